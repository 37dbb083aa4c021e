#pragma once
// The columns of a kind of row: each a name and what it holds, which says how
// every form writes its cells (cli/row_printer.h). One table per kind of row:
// the turn row (kTurnColumns, rows/row_texts.h), the steer row (kSteerColumns,
// rows/steer_row.h) and the survey station (kStationColumns, rows/station_row.h).
// A row hands its cells over in the order of its table.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace azturn::rows {

// What a column's cells hold.
enum class CellKind {
  Input,    // a field of the input as given: any text
  Result,   // a result's text as the command handed it over
  Number,   // a number's text as FormatResult shows it: a JSON number
  Word,     // one of a few fixed words of letters and hyphens
  Message,  // the row's messages: any text
};

// Whether the CSV form has a column; JSON Lines has every column.
enum class InCsv {
  Always,
  WhenAsked,  // only when asked for (the turn row's toolfaces: --toolface)
  Never,      // a constant the CSV rows need not repeat (steer's method)
};

struct Column {
  std::string_view name;
  CellKind kind;
  InCsv in_csv = InCsv::Always;
};

// A cell's text; absent where the row has no such value.
using Cell = std::optional<std::string_view>;

// The place of the column named `name` in a table, found while compiling: a
// name the table lacks fails to compile.
consteval std::size_t ColumnIndex(std::span<const Column> columns, std::string_view name) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].name == name) return i;
  }
  throw "no column of that name";
}

}  // namespace azturn::rows
