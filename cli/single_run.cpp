#include "cli/single_run.h"

#include <string_view>

#include "calc/exceptions.h"
#include "command/exception_text.h"

namespace azturn::cli {
namespace {

// Results on standard output; reports on standard error the moment they arise,
// between results already printed.
class PrintingObserver final : public CalculationObserver {
public:
  PrintingObserver(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

  void OnResult(ResultName name, std::string_view text) override {
    std::fprintf(out_, "%s\t%.*s\n", ResultNameText(name), static_cast<int>(text.size()), text.data());
  }

  void OnMathReport(std::string_view text) override { Error(text); }

  void Error(std::string_view text) {
    std::fflush(out_);
    std::fprintf(err_, "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(err_);
  }

private:
  std::FILE* out_;
  std::FILE* err_;
};

}  // namespace

int RunSingle(TTurnMode mode, const TurnTexts& inputs, std::FILE* out, std::FILE* err) {
  PrintingObserver observer(out, err);
  int status = 0;
  try {
    if (CalculateFromTexts(mode, inputs, observer) != CalculateOutcome::Results) {
      observer.Error(ZeroBuildRateMessage);
      status = 1;
    }
  } catch (const Exception& e) {
    observer.Error(ExceptionBoxText(e.Message()));
    status = 1;
  }
  std::fflush(out);
  return status;
}

}  // namespace azturn::cli
