#include "cli/predict_run.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/exceptions.h"
#include "cli/json_writer.h"
#include "command/exception_text.h"
#include "rows/row_status.h"

namespace azturn::cli {
namespace {

class PredictPrinter final : public PredictionObserver {
public:
  explicit PredictPrinter(ByteSink& out) : out_(out) {}
  void OnResult(std::string_view name, std::string_view text) override {
    out_.Write(std::string(name) + '\t' + std::string(text) + '\n');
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
  const auto result = [&](std::size_t i) -> std::optional<std::string_view> {
    if (collected.results[i]) return *collected.results[i];
    return std::nullopt;
  };
  std::string line;
  AppendJsonLine(line, {{"method", "predict"},
                        {"A1", in.A1},
                        {"Q1", in.Q1},
                        {"W", in.W},
                        {"K", in.K},
                        {"L", in.L},
                        {"Y", result(0)},
                        {"A2", result(1)},
                        {"Q2", result(2)},
                        {"N", result(3)},
                        {"E", result(4)},
                        {"V", result(5)},
                        {"status", rows::RowStatusWord(ok ? rows::RowStatus::Ok : rows::RowStatus::Error)},
                        {"message", message}});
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
