#include "cli/all_methods.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cli/row_printer.h"
#include "cli/toolface_texts.h"
#include "rows/methods.h"
#include "rows/turn_row.h"

namespace azturn::cli {
namespace {

constexpr std::size_t kColumns = 10;  // method, Y, W, TF, TF2, side, A2, L, status, side2
using TableRow = std::array<std::string, kColumns>;

// Columns left-aligned, two blanks apart; the texts are ASCII.
std::string Table(const std::vector<TableRow>& rows) {
  std::array<std::size_t, kColumns> width{};
  for (const TableRow& row : rows) {
    for (std::size_t c = 0; c < kColumns; ++c) width[c] = std::max(width[c], row[c].size());
  }
  std::string text;
  for (const TableRow& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < kColumns; ++c) {
      line += row[c];
      if (c + 1 < kColumns) line += std::string(width[c] + 2 - row[c].size(), ' ');
    }
    text += line + '\n';
  }
  return text;
}

// The short form of a toolface read at inclination `a1`, "-" for none.
std::string SideCell(std::optional<std::string_view> toolface, std::string_view a1) {
  if (!toolface) return "-";
  return ToolfaceSideText(*toolface, a1).value_or("-");
}

}  // namespace

int RunAllMethods(const TurnTexts& inputs, OutputForm form, double per, ByteSink& out) {
  std::vector<TableRow> table{{"method", "Y", "W", "TF", "TF2", "side", "A2", "L", "status", "side2"}};
  TurnOptions options;
  options.per = per;
  options.toolfaces = true;
  std::string json;
  std::string messages;
  bool all_ok = true;
  rows::TurnRow row;
  for (const rows::MethodEntry& method : rows::kMethods) {
    row.Reset();
    row.Calculate(method.mode, inputs, options);
    all_ok = all_ok && row.Ok();
    const rows::RowTexts texts = row.Texts({method.word, inputs.A1, inputs.Q1, inputs.K, inputs.Q2});
    if (form == OutputForm::Json) {
      AppendJsonRow(json, texts);
      continue;
    }
    TableRow line{std::string(method.word)};
    const auto shown = [](std::optional<std::string_view> text) { return std::string(text.value_or("-")); };
    line[1] = shown(texts.Result(ResultName::Y));
    line[2] = shown(texts.Result(ResultName::W));
    line[3] = shown(texts.Result(ResultName::TF));
    line[4] = shown(texts.Result(ResultName::TF2));
    line[5] = SideCell(texts.Result(ResultName::TF), inputs.A1);
    line[6] = shown(texts.Result(ResultName::A2));
    line[7] = shown(texts.Result(ResultName::L));
    line[8] = texts.StatusWord();
    line[9] = SideCell(texts.Result(ResultName::TF2), inputs.A1);
    table.push_back(std::move(line));
    if (!texts.Message().empty())
      messages += std::string(method.word) + ": " + std::string(texts.Message()) + '\n';
  }
  out.Write(form == OutputForm::Json ? json : Table(table) + messages);
  return all_ok ? 0 : 1;
}

}  // namespace azturn::cli
