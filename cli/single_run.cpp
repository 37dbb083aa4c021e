#include "cli/single_run.h"

#include <string>
#include <string_view>

#include "base/exceptions.h"
#include "cli/row_printer.h"
#include "cli/toolface_texts.h"
#include "command/exception_text.h"
#include "rows/methods.h"
#include "rows/turn_row.h"

namespace azturn::cli {
namespace {

// Results on standard output; reports on standard error the moment they arise,
// between results already printed (each result line is written at once). TF
// and TF2 carry their side as a third field; the methods' arcs keep the side
// along them, and both are azimuths where A1 is 0 or 180.
class PrintingObserver final : public CalculationObserver {
public:
  PrintingObserver(ByteSink& out, std::FILE* err, std::string_view a1) : out_(out), err_(err), a1_(a1) {}

  void OnResult(ResultName name, std::string_view text) override {
    line_.clear();
    AppendTextLine(line_, ResultNameText(name), text);
    if (name == ResultName::TF || name == ResultName::TF2) {
      if (const auto side = ToolfaceSideText(text, a1_)) {
        line_.back() = '\t';
        (line_ += *side) += '\n';
      }
    }
    out_.Write(line_);
  }

  void OnMathReport(std::string_view text) override { Error(text); }

  void OnNoResult(ResultName name) override { OnResult(name, "-"); }

  void Error(std::string_view text) {
    std::fprintf(err_, "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(err_);
  }

private:
  ByteSink& out_;
  std::FILE* err_;
  std::string_view a1_;
  std::string line_;
};

int RunAsText(TTurnMode mode, const TurnTexts& inputs, const TurnOptions& options, ByteSink& out,
              std::FILE* err) {
  PrintingObserver observer(out, err, inputs.A1);
  try {
    if (CalculateFromTexts(mode, inputs, observer, FaultTesting::AfterEveryOperation, options) ==
        CalculateOutcome::Results)
      return 0;
    observer.Error(ZeroBuildRateMessage);
  } catch (const Exception& e) {
    observer.Error(ExceptionBoxText(e.Message()));
  }
  return 1;
}

int RunAsJson(TTurnMode mode, const TurnTexts& inputs, const TurnOptions& options, ByteSink& out) {
  rows::TurnRow row;
  row.Calculate(mode, inputs, options);
  std::string line;
  AppendJsonRow(line, row.Texts({rows::MethodWord(mode), inputs.A1, inputs.Q1, inputs.K, inputs.Q2}));
  out.Write(line);
  return row.Ok() ? 0 : 1;
}

}  // namespace

int RunSingle(TTurnMode mode, const TurnTexts& inputs, OutputForm form, double per, ByteSink& out,
              std::FILE* err) {
  TurnOptions options;
  options.per = per;
  options.toolfaces = true;
  return form == OutputForm::Json ? RunAsJson(mode, inputs, options, out)
                                  : RunAsText(mode, inputs, options, out, err);
}

}  // namespace azturn::cli
