// The calculate command from texts. The first byte picks the method (its value
// modulo 3: ninety, hold, full; so "0", "1", "2"), the decimal separator (next
// bit: "." or ",") and the fault flags raised before the command (the next three
// bits); the rest is split at line breaks into A1, Q1, K and Q2, the last one
// keeping any further lines.
//
// Holds for any texts: the command ends with its results, the zero-build-rate
// notice (for a zero K, or a full-power turn beyond a right angle), or EConvertError, EZeroDivide, EInvalidOp
// or EOverflow, nothing else; results arrive in display order, and a failure stops the writing without
// skipping any; the fault flags are clear afterwards. Which ending is due up to
// the zero test is worked out here from the documented steps: the texts are
// converted in order (the first bad one ends the command with its conversion
// error, a product beyond the double range with EOverflow), then a zero K ends
// it with the notice, and so does a full-power turn beyond a right angle.

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/exceptions.h"
#include "base/fault_flags.h"
#include "calc/fpfault.h"
#include "calc/turn.h"
#include "command/calculate.h"
#include "fuzz/fuzz_check.h"
#include "numtext/decimal_separator.h"
#include "numtext/parse_number.h"

namespace {

using azturn::fuzz::Check;
using azturn::fuzz::Fail;

enum class Ending { Results, ZeroBuildRate, Unreachable, ConvertError, ZeroDivide, InvalidOp, Overflow };

const char* EndingName(Ending ending) {
  switch (ending) {
    case Ending::Results: return "results";
    case Ending::ZeroBuildRate: return "zero build rate";
    case Ending::Unreachable: return "unreachable";
    case Ending::ConvertError: return "EConvertError";
    case Ending::ZeroDivide: return "EZeroDivide";
    case Ending::InvalidOp: return "EInvalidOp";
    case Ending::Overflow: return "EOverflow";
  }
  return "?";
}

struct Run {
  Ending ending = Ending::Results;
  std::string message;  // of an exception
  std::vector<std::pair<azturn::ResultName, std::string>> written;
};

// The ending due before any result is computed, when there is one.
struct EarlyEnding {
  Ending ending;
  std::string message;
};

std::optional<EarlyEnding> EndingBeforeTheResults(azturn::TTurnMode mode, const azturn::TurnTexts& texts) {
  azturn::TTurnInput in;
  const std::pair<std::string_view, double*> boxes[] = {
      {texts.A1, &in.A1}, {texts.Q1, &in.Q1}, {texts.K, &in.K}, {texts.Q2, &in.Q2}};
  for (const auto& [text, radians] : boxes) {
    long double degrees = 0;
    try {
      degrees = azturn::ParseNumber(text);
    } catch (const azturn::EConvertError&) {
      return EarlyEnding{Ending::ConvertError, azturn::ConvertErrorMessage(text)};
    }
    try {
      *radians = azturn::DegToRad(degrees);
    } catch (const azturn::EOverflow& e) {
      return EarlyEnding{Ending::Overflow, e.Message()};
    }
  }
  if (in.K == 0) return EarlyEnding{Ending::ZeroBuildRate, ""};
  if (mode == azturn::TTurnMode::FullPowerTurn) {
    try {
      if (azturn::TurnsBeyondRightAngle(in)) return EarlyEnding{Ending::Unreachable, ""};
    } catch (const azturn::EOverflow& e) {
      return EarlyEnding{Ending::Overflow, e.Message()};
    }
  }
  return std::nullopt;
}

std::vector<std::string> Lines(std::string_view text, std::size_t count) {
  std::vector<std::string> lines;
  while (lines.size() + 1 < count) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) break;
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  lines.emplace_back(text);
  lines.resize(count);
  return lines;
}

long math_reports = 0;

class Recorder final : public azturn::CalculationObserver {
public:
  explicit Recorder(Run& run) : run_(run) {}
  void OnResult(azturn::ResultName name, std::string_view text) override {
    run_.written.emplace_back(name, std::string(text));
  }
  void OnMathReport(std::string_view) override { ++math_reports; }

private:
  Run& run_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = azturn::fuzz::Bytes(data, size);
  if (input.empty()) return 0;
  const auto control = static_cast<unsigned char>(input[0]);
  const auto mode = static_cast<azturn::TTurnMode>(control % 3);
  azturn::SetDecimalSeparatorFromSetting((control / 3) % 2 ? "," : ".");
  const int flags_before = azturn::fuzz::FaultFlagsFromBits(control / 6U);
  const std::vector<std::string> lines = Lines(input.substr(1), 4);
  const azturn::TurnTexts texts{lines[0], lines[1], lines[2], lines[3]};

  Run run;
  Recorder recorder(run);
  azturn::fuzz::SetFaultFlags(flags_before);
  try {
    const azturn::CalculateOutcome outcome = azturn::CalculateFromTexts(mode, texts, recorder);
    switch (outcome) {
      case azturn::CalculateOutcome::Results: run.ending = Ending::Results; break;
      case azturn::CalculateOutcome::ZeroBuildRate: run.ending = Ending::ZeroBuildRate; break;
      case azturn::CalculateOutcome::Unreachable: run.ending = Ending::Unreachable; break;
    }
  } catch (const azturn::EConvertError& e) {
    run = {Ending::ConvertError, e.Message(), run.written};
  } catch (const azturn::EZeroDivide& e) {
    run = {Ending::ZeroDivide, e.Message(), run.written};
  } catch (const azturn::EInvalidOp& e) {
    run = {Ending::InvalidOp, e.Message(), run.written};
  } catch (const azturn::EOverflow& e) {
    run = {Ending::Overflow, e.Message(), run.written};
  } catch (const std::exception& e) {
    Fail(std::string("the command raised an unexpected exception: ") + e.what(), input);
  } catch (...) {
    Fail("the command raised something that is not a std::exception", input);
  }
  const int flags_after = std::fetestexcept(azturn::kFaultFlags);
  Check(flags_after == 0, "fault flags left set: " + azturn::fuzz::FlagNames(flags_after), input);

  const std::string ending = EndingName(run.ending);
  // Written results: a prefix of the display order, each one a number again.
  const std::span<const azturn::ResultName> order = azturn::ResultsOf(mode);
  Check(run.written.size() <= order.size(), "more results than the method shows", input);
  for (std::size_t i = 0; i < run.written.size(); ++i) {
    Check(run.written[i].first == order[i],
          std::string("result ") + std::to_string(i) + " is " + azturn::ResultNameText(run.written[i].first) +
              ", not " + azturn::ResultNameText(order[i]),
          input);
    try {
      (void)azturn::ParseNumber(run.written[i].second);
    } catch (const azturn::EConvertError&) {
      Fail("a written result is not a number: " + run.written[i].second, input);
    }
  }
  const bool refused = run.ending == Ending::ZeroBuildRate || run.ending == Ending::Unreachable;
  if (run.ending == Ending::Results) {
    Check(run.written.size() == order.size(), "results missing at a normal end", input);
  } else if (run.ending != Ending::ConvertError) {
    // Faults come from the inputs or the computation, both before the first write.
    Check(run.written.empty(), ending + " after results were written", input);
  }

  const std::optional<EarlyEnding> early = EndingBeforeTheResults(mode, texts);
  azturn::ClearFaults();
  if (early) {
    Check(run.ending == early->ending,
          ending + " where the steps give " + EndingName(early->ending) + " " + early->message, input);
    Check(run.message == early->message, "message '" + run.message + "', not '" + early->message + "'",
          input);
  } else {
    Check(!refused, ending + " for a K that is not zero and a turn the method reaches", input);
    if (run.ending == Ending::ConvertError) {
      // Only the display of a NaN or an infinity fails once the inputs are read.
      const bool display = run.message == azturn::ConvertErrorMessage("NAN") ||
                           run.message == azturn::ConvertErrorMessage("INF") ||
                           run.message == azturn::ConvertErrorMessage("-INF");
      Check(display, "conversion error after the inputs were read: " + run.message, input);
      Check(run.written.size() < order.size(), "conversion error after every result was written", input);
    }
  }
  return 0;
}
