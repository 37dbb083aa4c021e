#include "command/calculate.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "base/exceptions.h"
#include "calc/fpfault.h"
#include "calc/mathfunc.h"
#include "calc/turn_toolface.h"
#include "command/angle_display.h"
#include "command/proven_results.h"
#include "numtext/format_result.h"

namespace azturn {
namespace {

constexpr std::array kNinetyResults{ResultName::Y, ResultName::A2, ResultName::L};
constexpr std::array kHoldResults{ResultName::Y, ResultName::W, ResultName::L};
constexpr std::array kFullResults{ResultName::Y, ResultName::W, ResultName::A2, ResultName::L};
constexpr std::array kNinetyWithToolfaces{ResultName::Y, ResultName::TF, ResultName::TF2, ResultName::A2,
                                          ResultName::L};
constexpr std::array kHoldWithToolfaces{ResultName::Y, ResultName::W, ResultName::TF, ResultName::TF2,
                                        ResultName::L};
constexpr std::array kFullWithToolfaces{ResultName::Y,   ResultName::W,  ResultName::TF,
                                        ResultName::TF2, ResultName::A2, ResultName::L};

// The typed degrees and their radians.
struct ConvertedAngle {
  long double typed;
  double radians;
};
ConvertedAngle ConvertAngle(const InputEntry& entry) {
  const long double typed = entry.Read();
  return {typed, DegToRad(typed)};
}

// Routes this thread's math-library reports to a reporter while a command runs.
class ReportsRouted {
public:
  explicit ReportsRouted(MathErrorReporter reporter) : previous_(SetMathErrorReporter(std::move(reporter))) {}
  ~ReportsRouted() { SetMathErrorReporter(std::move(previous_)); }
  ReportsRouted(const ReportsRouted&) = delete;
  ReportsRouted& operator=(const ReportsRouted&) = delete;

private:
  MathErrorReporter previous_;
};

struct Calculated {
  CalculateOutcome outcome = CalculateOutcome::Results;
  TTurnResult result;
  TMethodToolfaces toolfaces;
};

// Angles are shown in degrees at extended precision; L is shown as computed.
long double DisplayValue(ResultName name, const TTurnResult& r) {
  switch (name) {
    case ResultName::Y: return RadToDeg(r.Y);
    case ResultName::W: return RadToDeg(r.W);
    case ResultName::A2: return RadToDeg(r.A2);
    case ResultName::L:
    case ResultName::TF:
    case ResultName::TF2: break;
  }
  return r.L;
}

// Every step before the results are shown.
Calculated Calculate(TTurnMode mode, const TurnEntries& inputs, const TurnOptions& options) {
  ClearFaults();
  // Each box is converted completely before the next is read, so a bad Q2 is
  // reported even when K is zero, and an overflowing input ends the command
  // before the zero test.
  TTurnInput in;
  in.A1 = ConvertAngle(inputs.A1).radians;
  const ConvertedAngle q1 = ConvertAngle(inputs.Q1);
  in.Q1 = q1.radians;
  in.K = ConvertAngle(inputs.K).radians;
  const ConvertedAngle q2 = ConvertAngle(inputs.Q2);
  in.Q2 = q2.radians;
  in.per = options.per;

  // +0, -0, and rates whose radians underflow to zero.
  if (in.K == 0.0) return {CalculateOutcome::ZeroBuildRate, {}, {}};
  if (mode == TTurnMode::FullPowerTurn && TurnsBeyondRightAngle(in))
    return {CalculateOutcome::Unreachable, {}, {}};
  Calculated done{CalculateOutcome::Results, ComputeTurn(mode, in), {}};
  if (options.toolfaces)
    done.toolfaces = MethodToolfaces(mode, in, done.result, ReducedAzimuthChange(q1.typed, q2.typed));
  return done;
}

// A toolface's text. Where it is W with a side (holding the inclination, full
// power) it is W's text with the side: the display is odd, so the text of -W is
// "-" and the text of W, but for the ends 0 and 180 of the range. A right angle
// (the 90-degree turn, the full-power arc's end) has a text that never changes.
std::size_t ToolfaceText(double toolface, std::string_view w_text, char* out) {
  constexpr double kRightAngle = std::numbers::pi / 2;
  if (std::fabs(toolface) == kRightAngle) return std::string_view(toolface > 0 ? "90" : "-90").copy(out, 3);
  if (w_text.empty()) return FormatToolfaceTo(toolface, out);
  std::size_t length = 0;
  if (toolface < 0 && w_text != "0" && w_text != "180") out[length++] = '-';
  return length + w_text.copy(out + length, kFormattedResultRoom - length);
}

void ShowResults(TTurnMode mode, const Calculated& done, const TurnOptions& options,
                 CalculationObserver& observer) {
  std::array<char, kFormattedResultRoom> text, w_text;
  std::size_t w_length = 0;
  const TMethodToolfaces& t = done.toolfaces;
  for (ResultName name : options.toolfaces ? ResultsWithToolfaces(mode) : ResultsOf(mode)) {
    std::size_t length = 0;
    if (name == ResultName::TF || name == ResultName::TF2) {
      const bool shown = t.shown && (name == ResultName::TF || t.end_shown);
      if (!shown) {
        observer.OnNoResult(name);
        continue;
      }
      const bool w_with_side = name == ResultName::TF && mode != TTurnMode::NinetyDegreeTurn;
      length = ToolfaceText(name == ResultName::TF ? t.TF : t.TF2,
                            w_with_side ? std::string_view(w_text.data(), w_length) : std::string_view(),
                            text.data());
    } else {
      length = FormatResultTo(DisplayValue(name, done.result), text.data());
      if (name == ResultName::W && options.toolfaces)
        w_length = std::string_view(text.data(), length).copy(w_text.data(), w_text.size());
    }
    observer.OnResult(name, {text.data(), length});
  }
}

CalculateOutcome CalculateTestingEveryOperation(TTurnMode mode, const TurnEntries& inputs,
                                                CalculationObserver& observer, const TurnOptions& options) {
  const ReportsRouted reports([&observer](const std::string& text) { observer.OnMathReport(text); });
  const Calculated done = Calculate(mode, inputs, options);
  if (done.outcome == CalculateOutcome::Results) ShowResults(mode, done, options, observer);
  return done.outcome;
}

CalculateOutcome CalculateTestingOnce(TTurnMode mode, const TurnEntries& inputs, CalculationObserver& observer,
                                      const TurnOptions& options, bool try_proof) {
  // Most rows are proven in double arithmetic: the same texts, at a fraction of
  // the cost of the extended functions.
  if (const std::optional<ProvenResults> proven =
          try_proof ? ProveResults(mode, inputs, options) : std::nullopt) {
    std::array<char, kFormattedResultRoom> text;
    for (std::size_t i = 0; i < proven->count; ++i) {
      const ProvenResult& result = proven->results[i];
      observer.OnResult(result.name, {text.data(), FormatThousandthsTo(result.shown, text.data())});
    }
    return CalculateOutcome::Results;
  }
  std::vector<std::string> held_reports;  // rare: allocates only when a report arises
  Calculated done;
  bool clean = false;
  {
    const ReportsRouted reports([&held_reports](const std::string& text) { held_reports.push_back(text); });
    const DeferredFaultTests deferred;
    try {
      done = Calculate(mode, inputs, options);
      clean = !FaultPending();
    } catch (const Exception&) {
      // A conversion error may come after a fault the per-operation tests would
      // have raised first: the replay decides.
    }
  }
  if (!clean) return CalculateTestingEveryOperation(mode, inputs, observer, options);
  // The results are shown outside the deferred stretch, exactly as the other
  // way shows them (a NaN still fails here with its conversion error); showing
  // them calls no mathematics function, so no report can arise meanwhile.
  for (const std::string& text : held_reports) observer.OnMathReport(text);
  if (done.outcome == CalculateOutcome::Results) ShowResults(mode, done, options, observer);
  return done.outcome;
}

}  // namespace

const char* ResultNameText(ResultName name) noexcept {
  switch (name) {
    case ResultName::Y: return "Y";
    case ResultName::W: return "W";
    case ResultName::A2: return "A2";
    case ResultName::L: return "L";
    case ResultName::TF: return "TF";
    case ResultName::TF2: return "TF2";
  }
  return "";
}

std::span<const ResultName> ResultsOf(TTurnMode mode) noexcept {
  switch (mode) {
    case TTurnMode::NinetyDegreeTurn: return kNinetyResults;
    case TTurnMode::HoldInclinationTurn: return kHoldResults;
    case TTurnMode::FullPowerTurn: return kFullResults;
  }
  return {};
}

std::span<const ResultName> ResultsWithToolfaces(TTurnMode mode) noexcept {
  switch (mode) {
    case TTurnMode::NinetyDegreeTurn: return kNinetyWithToolfaces;
    case TTurnMode::HoldInclinationTurn: return kHoldWithToolfaces;
    case TTurnMode::FullPowerTurn: return kFullWithToolfaces;
  }
  return {};
}

CalculateOutcome CalculateFromTexts(TTurnMode mode, const TurnTexts& inputs, CalculationObserver& observer,
                                    FaultTesting testing, const TurnOptions& options) {
  return CalculateFromEntries(mode, {inputs.A1, inputs.Q1, inputs.K, inputs.Q2}, observer, testing, options);
}

CalculateOutcome CalculateFromEntries(TTurnMode mode, const TurnEntries& inputs, CalculationObserver& observer,
                                      FaultTesting testing, const TurnOptions& options) {
  switch (testing) {
    case FaultTesting::AfterEveryOperation:
      return CalculateTestingEveryOperation(mode, inputs, observer, options);
    case FaultTesting::OncePerCommand: return CalculateTestingOnce(mode, inputs, observer, options, true);
    case FaultTesting::OncePerCommandUnproven: return CalculateTestingOnce(mode, inputs, observer, options, false);
  }
  return CalculateTestingEveryOperation(mode, inputs, observer, options);
}

}  // namespace azturn
