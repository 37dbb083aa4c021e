#include "command/calculate.h"

#include <array>
#include <string>
#include <utility>

#include "calc/fpfault.h"
#include "calc/mathfunc.h"
#include "numtext/format_result.h"
#include "numtext/parse_number.h"

namespace azturn {
namespace {

constexpr std::array kNinetyResults{ResultName::Y, ResultName::A2, ResultName::L};
constexpr std::array kHoldResults{ResultName::Y, ResultName::W, ResultName::L};
constexpr std::array kFullResults{ResultName::Y, ResultName::W, ResultName::A2, ResultName::L};

double ConvertAngleText(std::string_view text) { return DegToRad(ParseNumber(text)); }

// Routes this thread's math-library reports to the observer while a command runs.
class ReportsToObserver {
public:
  explicit ReportsToObserver(CalculationObserver& observer)
      : previous_(
            SetMathErrorReporter([&observer](const std::string& text) { observer.OnMathReport(text); })) {}
  ~ReportsToObserver() { SetMathErrorReporter(std::move(previous_)); }
  ReportsToObserver(const ReportsToObserver&) = delete;
  ReportsToObserver& operator=(const ReportsToObserver&) = delete;

private:
  MathErrorReporter previous_;
};

// Angles are shown in degrees at extended precision; L is shown as computed.
long double DisplayValue(ResultName name, const TTurnResult& r) {
  switch (name) {
    case ResultName::Y: return RadToDeg(r.Y);
    case ResultName::W: return RadToDeg(r.W);
    case ResultName::A2: return RadToDeg(r.A2);
    case ResultName::L: return r.L;
  }
  return r.L;
}

}  // namespace

const char* ResultNameText(ResultName name) noexcept {
  switch (name) {
    case ResultName::Y: return "Y";
    case ResultName::W: return "W";
    case ResultName::A2: return "A2";
    case ResultName::L: return "L";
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

CalculateOutcome CalculateFromTexts(TTurnMode mode, const TurnTexts& inputs, CalculationObserver& observer) {
  const ReportsToObserver reports(observer);
  ClearFaults();
  // Each box is converted completely before the next is read, so a bad Q2 is
  // reported even when K is zero, and an overflowing input ends the command
  // before the zero test.
  TTurnInput in;
  in.A1 = ConvertAngleText(inputs.A1);
  in.Q1 = ConvertAngleText(inputs.Q1);
  in.K = ConvertAngleText(inputs.K);
  in.Q2 = ConvertAngleText(inputs.Q2);

  // +0, -0, and rates whose radians underflow to zero.
  if (in.K == 0.0) return CalculateOutcome::ZeroBuildRate;
  if (mode == TTurnMode::FullPowerTurn && TurnsBeyondRightAngle(in)) return CalculateOutcome::Unreachable;

  const TTurnResult result = ComputeTurn(mode, in);
  for (ResultName name : ResultsOf(mode)) {
    observer.OnResult(name, FormatResult(DisplayValue(name, result)));
  }
  return CalculateOutcome::Results;
}

}  // namespace azturn
