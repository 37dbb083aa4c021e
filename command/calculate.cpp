#include "command/calculate.h"

#include <array>

#include "calc/fpfault.h"
#include "numtext/format_result.h"
#include "numtext/parse_number.h"

namespace azturn {
namespace {

constexpr std::array kNinetyResults{ResultName::Y, ResultName::A2, ResultName::L};
constexpr std::array kHoldResults{ResultName::Y, ResultName::W, ResultName::L};
constexpr std::array kFullResults{ResultName::Y, ResultName::W, ResultName::A2, ResultName::L};

double ConvertAngleText(const std::string& text) { return DegToRad(ParseNumber(text)); }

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

CalculateOutcome CalculateFromTexts(TTurnMode mode, const TurnTexts& inputs, const ResultSink& sink,
                                    const ZeroBuildRateNotifier& notify_zero_build_rate) {
  ClearFaults();
  // Each box is converted completely before the next is read, so a bad Q2 is
  // reported even when K is zero, and an overflowing input ends the command
  // before the zero test.
  TTurnInput in;
  in.A1 = ConvertAngleText(inputs.A1);
  in.Q1 = ConvertAngleText(inputs.Q1);
  in.K = ConvertAngleText(inputs.K);
  in.Q2 = ConvertAngleText(inputs.Q2);

  if (in.K == 0.0) {  // +0, -0, and rates whose radians underflow to zero
    if (notify_zero_build_rate) notify_zero_build_rate();
    return CalculateOutcome::ZeroBuildRate;
  }
  if (mode == TTurnMode::FullPowerTurn && TurnsBeyondRightAngle(in)) {
    if (notify_zero_build_rate) notify_zero_build_rate();
    return CalculateOutcome::Unreachable;
  }

  const TTurnResult result = ComputeTurn(mode, in);
  for (ResultName name : ResultsOf(mode)) {
    const std::string text = FormatResult(DisplayValue(name, result));
    if (sink) sink(name, text);
  }
  return CalculateOutcome::Results;
}

}  // namespace azturn
