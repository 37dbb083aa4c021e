#pragma once
// The texts of one output row of a turn method, by the turn row's columns: what
// every form of azturn-cli writes and what the Python module returns, so all
// carry the same texts.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "command/calculate.h"
#include "rows/columns.h"

namespace azturn::rows {

// The turn row's columns. The toolfaces TF and TF2 (after W) are in the CSV form
// only when asked for.
inline constexpr std::array<Column, 13> kTurnColumns{{
    {"method", CellKind::Input},
    {"A1", CellKind::Input},
    {"Q1", CellKind::Input},
    {"K", CellKind::Input},
    {"Q2", CellKind::Input},
    {"Y", CellKind::Result},
    {"W", CellKind::Result},
    {"TF", CellKind::Result, InCsv::WhenAsked},
    {"TF2", CellKind::Result, InCsv::WhenAsked},
    {"A2", CellKind::Result},
    {"L", CellKind::Result},
    {"status", CellKind::Word},
    {"message", CellKind::Message},
}};

// The column of a turn row's column name.
consteval std::size_t TurnColumn(std::string_view name) { return ColumnIndex(kTurnColumns, name); }

struct RowTexts {
  // By kTurnColumns: the inputs as given (empty where the input row had no such
  // field); the results, absent where the method has none or stopped before it
  // (TF and TF2 where the row did not ask for them); the status word; the row's
  // messages joined by "; " (empty when none).
  std::array<Cell, kTurnColumns.size()> cells{};
  // Set when the inputs are known to hold no comma, quote, CR or LF: the CSV
  // writer then need not look for them.
  bool inputs_plain = false;
  // The CSV form carries the columns written only when asked for: TF and TF2.
  bool toolface_columns = false;

  // A result's text, by its name.
  Cell Result(ResultName name) const noexcept;
  std::string_view StatusWord() const noexcept { return cells[TurnColumn("status")].value_or(""); }
  std::string_view Message() const noexcept { return cells[TurnColumn("message")].value_or(""); }
};

// Appends one row with its line break: the printer's forms (cli/row_printer.h).
using RowAppender = void (*)(std::string& out, const RowTexts& row);

}  // namespace azturn::rows
