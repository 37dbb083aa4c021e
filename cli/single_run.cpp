#include "cli/single_run.h"

#include "calc/exceptions.h"
#include "calc/mathfunc.h"
#include "command/exception_text.h"

namespace azturn::cli {

int RunSingle(TTurnMode mode, const TurnTexts& inputs, std::FILE* out, std::FILE* err) {
  // Reports are printed the moment they arise, between results already printed.
  const MathErrorReporter previous = SetMathErrorReporter([out, err](const std::string& text) {
    std::fflush(out);
    std::fprintf(err, "%s\n", text.c_str());
    std::fflush(err);
  });
  int status = 0;
  try {
    const auto sink = [out](ResultName name, const std::string& text) {
      std::fprintf(out, "%s\t%s\n", ResultNameText(name), text.c_str());
    };
    const auto zero = [out, err, &status] {
      std::fflush(out);
      std::fprintf(err, "%s\n", ZeroBuildRateMessage);
      status = 1;
    };
    CalculateFromTexts(mode, inputs, sink, zero);
  } catch (const Exception& e) {
    std::fflush(out);
    std::fprintf(err, "%s\n", ExceptionBoxText(e.Message()).c_str());
    status = 1;
  }
  SetMathErrorReporter(previous);
  std::fflush(out);
  return status;
}

}  // namespace azturn::cli
