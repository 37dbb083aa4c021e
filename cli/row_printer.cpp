#include "cli/row_printer.h"

namespace azturn::cli {
namespace {

constexpr RowPrinter<rows::kTurnColumns> kTurnCsv(RowForm::Csv);
constexpr RowPrinter<rows::kTurnColumns> kTurnCsvWithToolfaces(RowForm::Csv, true);
constexpr RowPrinter<rows::kTurnColumns> kTurnJson(RowForm::JsonLines);

}  // namespace

void AppendCsvRow(std::string& out, const rows::RowTexts& row) {
  if (row.toolface_columns) {
    kTurnCsvWithToolfaces.AppendRow(out, row.cells, {.inputs_plain = row.inputs_plain});
  } else {
    kTurnCsv.AppendRow(out, row.cells, {.inputs_plain = row.inputs_plain});
  }
}

void AppendJsonRow(std::string& out, const rows::RowTexts& row) { kTurnJson.AppendRow(out, row.cells); }

}  // namespace azturn::cli
