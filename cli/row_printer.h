#pragma once
// The one printer of rows, for every kind of row and every form. A kind's table
// of columns (rows/columns.h) says the columns' names and what each holds; the
// form says how a cell is written:
//   text        a line NAME<TAB>TEXT per result or number column, "-" where the
//               row has none: the results of one case
//   CSV         RFC 4180: a header line of the names, then a line per row. Input,
//               result and message cells are quoted when they hold a comma, a
//               quote, CR or LF (a plain row's inputs are not looked at); numbers
//               and words never hold one. An absent cell is an empty field. A
//               column InCsv::WhenAsked only when asked for, InCsv::Never never.
//   JSON Lines  an object per row with every column, keys in column order: a
//               string for each cell, the number itself for a number, null where
//               the row has none (cli/json_writer.h)
// The table is known while compiling, and each form goes through it unrolled,
// each cell written as its column needs: the batch's rows pass here. A CSV row
// is written into room made for it at once.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "rows/columns.h"
#include "rows/row_texts.h"

namespace azturn::cli {

enum class RowForm { Text, Csv, JsonLines };

// What a form needs to know of a row beside its cells.
struct RowFacts {
  // CSV: the inputs are known to hold no comma, quote, CR or LF.
  bool inputs_plain = false;
  // Text: false for a row that failed, whose results end before the first it
  // lacks (what the command handed over before the failure).
  bool complete = true;
};

// A line of the text form; also for results printed as they arise.
inline void AppendTextLine(std::string& out, std::string_view name, std::string_view text) {
  ((out += name) += '\t') += text;
  out += '\n';
}

template <const auto& kColumns>
class RowPrinter {
  // Every CSV line has a field, whatever is asked for.
  static_assert(std::ranges::any_of(kColumns, [](const rows::Column& c) { return c.in_csv == rows::InCsv::Always; }));
  // The names go into a CSV header and JSON keys as they stand.
  static_assert(std::ranges::all_of(kColumns, [](const rows::Column& c) {
    return !c.name.empty() && std::ranges::all_of(c.name, [](char l) {
      return (l >= 'A' && l <= 'Z') || (l >= 'a' && l <= 'z') || (l >= '0' && l <= '9');
    });
  }));

public:
  using Cells = std::array<rows::Cell, std::size(kColumns)>;

  // `asked_columns`: the CSV form has the columns written only when asked for.
  constexpr explicit RowPrinter(RowForm form, bool asked_columns = false) noexcept
      : form_(form), asked_columns_(asked_columns) {}

  // The CSV header line; nothing in the other forms.
  void AppendHeader(std::string& out) const {
    if (form_ != RowForm::Csv) return;
    AppendNames(out, Each());
    out.back() = '\n';
  }

  // One row, its cells by the columns, with its line break.
  void AppendRow(std::string& out, const Cells& cells, const RowFacts& facts = {}) const {
    switch (form_) {
      case RowForm::Text: return AppendText(out, cells, facts.complete, Each());
      case RowForm::Csv: return AppendCsv(out, cells, facts.inputs_plain, Each());
      case RowForm::JsonLines: return AppendJson(out, cells, Each());
    }
  }

private:
  static constexpr std::size_t kCount = std::size(kColumns);
  using Each = std::make_index_sequence<kCount>;

  // Each form goes through the columns by a fold over their places, each cell's
  // writing made for its column.
  template <std::size_t... I>
  void AppendNames(std::string& out, std::index_sequence<I...>) const {
    (AppendName<I>(out), ...);
  }
  template <std::size_t... I>
  void AppendText(std::string& out, const Cells& cells, bool complete, std::index_sequence<I...>) const {
    (AppendTextCell<I>(out, cells[I], complete) && ...);
  }
  // Into room made once for the row: every cell quoted with each byte doubled,
  // and its separator.
  template <std::size_t... I>
  void AppendCsv(std::string& out, const Cells& cells, bool inputs_plain, std::index_sequence<I...>) const {
    const std::size_t room = ((cells[I] ? CsvFieldRoom(*cells[I]) + 1 : 1) + ...);
    const std::size_t start = out.size();
    out.resize(start + room);
    char* const begin = out.data() + start;
    char* at = begin;
    ((at = WriteCsvCell<I>(at, cells[I], inputs_plain)), ...);
    at[-1] = '\n';
    out.resize(start + static_cast<std::size_t>(at - begin));
  }
  template <std::size_t... I>
  void AppendJson(std::string& out, const Cells& cells, std::index_sequence<I...>) const {
    (AppendJsonCell<I>(out, cells[I]), ...);
    out.append("}\n", 2);
  }

  template <std::size_t I>
  bool InCsv() const noexcept {
    constexpr rows::InCsv kIn = kColumns[I].in_csv;
    return kIn == rows::InCsv::Always || (kIn == rows::InCsv::WhenAsked && asked_columns_);
  }

  template <std::size_t I>
  void AppendName(std::string& out) const {
    if (InCsv<I>()) (out += kColumns[I].name) += ',';
  }

  // False where a failed row's results end.
  template <std::size_t I>
  bool AppendTextCell(std::string& out, const rows::Cell& cell, bool complete) const {
    constexpr rows::CellKind kKind = kColumns[I].kind;
    if constexpr (kKind == rows::CellKind::Result || kKind == rows::CellKind::Number) {
      if (!cell && !complete) return false;
      AppendTextLine(out, kColumns[I].name, cell.value_or("-"));
    }
    return true;
  }

  template <std::size_t I>
  char* WriteCsvCell(char* at, const rows::Cell& cell, bool inputs_plain) const {
    if (!InCsv<I>()) return at;
    if (cell) {
      constexpr rows::CellKind kKind = kColumns[I].kind;
      const bool as_it_is = kKind == rows::CellKind::Word || kKind == rows::CellKind::Number ||
                            (kKind == rows::CellKind::Input && inputs_plain);
      if (as_it_is) {
        if (!cell->empty()) std::memcpy(at, cell->data(), cell->size());
        at += cell->size();
      } else {
        at = WriteCsvField(at, *cell);
      }
    }
    *at++ = ',';
    return at;
  }

  // `,"NAME":`, `{"NAME":` for the first column.
  template <std::size_t I>
  static constexpr auto kJsonKey = [] {
    constexpr std::string_view kName = kColumns[I].name;
    std::array<char, kName.size() + 4> key{};
    key[0] = I == 0 ? '{' : ',';
    key[1] = '"';
    for (std::size_t c = 0; c < kName.size(); ++c) key[c + 2] = kName[c];
    key[kName.size() + 2] = '"';
    key[kName.size() + 3] = ':';
    return key;
  }();

  template <std::size_t I>
  void AppendJsonCell(std::string& out, const rows::Cell& cell) const {
    out.append(kJsonKey<I>.data(), kJsonKey<I>.size());
    if (!cell) {
      out.append("null", 4);
    } else if constexpr (kColumns[I].kind == rows::CellKind::Number) {
      out.append(*cell);  // FormatResult's digits are a JSON number as they stand
    } else {
      AppendJsonString(out, *cell);
    }
  }

  RowForm form_;
  bool asked_columns_;
};

// The turn rows of the batch (rows::RowAppender), in CSV (the toolfaces when the
// row asks for them) or JSON Lines, with the row's facts.
void AppendCsvRow(std::string& out, const rows::RowTexts& row);
void AppendJsonRow(std::string& out, const rows::RowTexts& row);

}  // namespace azturn::cli
