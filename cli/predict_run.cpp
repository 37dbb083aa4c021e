#include "cli/predict_run.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/exceptions.h"
#include "cli/row_printer.h"
#include "command/exception_text.h"
#include "rows/columns.h"
#include "rows/row_status.h"

namespace azturn::cli {
namespace {

using rows::CellKind;

// The JSON object's columns: the results in the order predict hands them over.
constexpr std::array<rows::Column, 14> kPredictColumns{{
    {"method", CellKind::Word},
    {"A1", CellKind::Input},
    {"Q1", CellKind::Input},
    {"W", CellKind::Input},
    {"K", CellKind::Input},
    {"L", CellKind::Input},
    {"Y", CellKind::Result},
    {"A2", CellKind::Result},
    {"Q2", CellKind::Result},
    {"N", CellKind::Result},
    {"E", CellKind::Result},
    {"V", CellKind::Result},
    {"status", CellKind::Word},
    {"message", CellKind::Message},
}};

class PredictPrinter final : public PredictionObserver {
public:
  explicit PredictPrinter(ByteSink& out) : out_(out) {}
  void OnResult(std::string_view name, std::string_view text) override {
    std::string line;
    AppendTextLine(line, name, text);
    out_.Write(line);
  }

private:
  ByteSink& out_;
};

// Keeps the texts for the JSON object, Y to V in display order.
class PredictCollector final : public PredictionObserver {
public:
  void OnResult(std::string_view /*name*/, std::string_view text) override { results[count++] = text; }
  std::array<std::optional<std::string>, 6> results;
  std::size_t count = 0;
};

int RunAsJson(const PredictTexts& in, double per, ByteSink& out) {
  PredictCollector collected;
  std::string message;
  bool ok = true;
  try {
    PredictFromTexts(in, collected, per);
  } catch (const Exception& e) {
    message = ExceptionBoxText(e.Message());
    ok = false;
  }
  std::array<rows::Cell, kPredictColumns.size()> cells{"predict", in.A1, in.Q1, in.W, in.K, in.L};
  constexpr std::size_t kFirstResult = rows::ColumnIndex(kPredictColumns, "Y");
  for (std::size_t i = 0; i < collected.results.size(); ++i) {
    if (collected.results[i]) cells[kFirstResult + i] = *collected.results[i];
  }
  cells[rows::ColumnIndex(kPredictColumns, "status")] =
      rows::RowStatusWord(ok ? rows::RowStatus::Ok : rows::RowStatus::Error);
  cells[rows::ColumnIndex(kPredictColumns, "message")] = message;
  std::string line;
  RowPrinter<kPredictColumns>(RowForm::JsonLines).AppendRow(line, cells);
  out.Write(line);
  return ok ? 0 : 1;
}

}  // namespace

int RunPredict(const PredictTexts& inputs, OutputForm form, double per, ByteSink& out, std::FILE* err) {
  if (form == OutputForm::Json) return RunAsJson(inputs, per, out);
  PredictPrinter printer(out);
  try {
    PredictFromTexts(inputs, printer, per);
    return 0;
  } catch (const Exception& e) {
    const std::string text = ExceptionBoxText(e.Message());
    std::fprintf(err, "%s\n", text.c_str());
    return 1;
  }
}

}  // namespace azturn::cli
