#include "job/target_point.h"

#include <cmath>

#include "base/exceptions.h"
#include "calc/target.h"
#include "calc/turn.h"
#include "command/angle_display.h"
#include "command/exception_text.h"
#include "command/input_entry.h"
#include "command/toolface_side.h"
#include "numtext/format_result.h"
#include "numtext/parse_number.h"
#include "survey/survey_error.h"

// The texts below follow azturn-cli target (cli/target_run.cpp) step for step,
// so that the window and the command line agree digit for digit.

namespace azturn::job {
namespace {

std::string Shown(long double value) { return FormatResult(value); }

double Degrees(const std::string& text) { return DegToRad(InputEntry(text).Read()); }

void RequireInclination(const char* name, const std::string& text) {
  const long double degrees = InputEntry(text).Read();
  if (degrees >= 0 && degrees <= 180) return;
  throw Exception(std::string(name) + " = " + text + " is outside 0 to 180 degrees");
}

std::string ToolfaceText(double radians, bool vertical) {
  if (vertical) return Shown(DisplayToolfaceDegrees(RadToDeg(radians)));
  return ToolfaceWithSide(RadToDeg(radians));
}

std::string RateText(double radians) { return Shown(RadToDeg(radians)); }

std::string Why(const azturn::TargetWay& way, double k) {
  const std::string given = RateText(k);
  const std::string least = way.K_least ? RateText(*way.K_least) : "";
  switch (way.outcome) {
    case TargetOutcome::kReached: return "";
    case TargetOutcome::kAtStart: return "the target is where the hole is: no direction leads to it";
    case TargetOutcome::kBehind:
      return "the target is straight behind: every plane through the hole turns toward it, so none is given";
    case TargetOutcome::kInsideTurn:
      return "the target is inside the turning circle of K = " + given +
             "; the least build rate that reaches it is " + least;
    case TargetOutcome::kNeedsMoreRate:
      return "the single arc through the target needs a build rate of " + least + ", more than K = " + given;
    case TargetOutcome::kNoConnector:
      if (!way.K_least) return "no curve-hold-curve arrives there in that direction at any build rate";
      return "no curve-hold-curve at K = " + given +
             " arrives there in that direction; the least build rate that does is " + least;
  }
  return "";
}

// The target's coordinate less the start's, or a message naming the box.
std::string Offset(const char* name, const std::string& typed, double start) {
  try {
    return survey::MessageNumber(ParseDouble(typed) - start);
  } catch (const Exception& e) {
    throw Exception(std::string(name) + ": " + e.Message());
  }
}

}  // namespace

TargetPointAnswer ComputeTargetPoint(const TargetPointRequest& r) {
  TargetPointAnswer answer;
  TargetInput in;
  azturn::TargetWay way;
  try {
    answer.DN = Offset("Target N", r.n, r.from.n);
    answer.DE = Offset("Target E", r.e, r.from.e);
    answer.DV = Offset("Target TVD", r.tvd, r.from.tvd);
    answer.command = "azturn-cli " + (r.per == 100 ? "" : "--per " + survey::MessageNumber(r.per) + " ") +
                     "target " + r.A1 + " " + r.Q1 + " " + answer.DN + " " + answer.DE + " " + answer.DV + " " + r.K;
    if (r.way == TargetApproach::ArcOnly) answer.command += " --arc-only";
    if (r.way == TargetApproach::Arrive) answer.command += " --arrive " + r.A2 + " " + r.Q2;
    in.A1 = Degrees(r.A1);
    in.Q1 = Degrees(r.Q1);
    in.N = static_cast<double>(InputEntry(answer.DN).Read());
    in.E = static_cast<double>(InputEntry(answer.DE).Read());
    in.V = static_cast<double>(InputEntry(answer.DV).Read());
    in.K = Degrees(r.K);
    in.per = r.per;
    in.half_turn = DegToRad(180.0L);
    RequireInclination("A1", r.A1);
    std::optional<std::pair<double, double>> arrive;
    if (r.way == TargetApproach::Arrive) {
      RequireInclination("A2", r.A2);
      arrive = {Degrees(r.A2), Degrees(r.Q2)};
    }
    if (!(in.K > 0)) throw Exception("K = " + r.K + ": the build rate must be positive");
    if (!std::isfinite(in.N) || !std::isfinite(in.E) || !std::isfinite(in.V))
      throw Exception("the target's offset is beyond the range of the numbers");
    way = arrive ? CurveHoldCurve(in, arrive->first, arrive->second)
          : r.way == TargetApproach::ArcOnly ? ArcThrough(in)
                                        : CurveHold(in);
  } catch (const Exception& e) {
    answer.status = "error";
    answer.message = ExceptionBoxText(e.Message());
    return answer;
  }
  answer.message = Why(way, in.K);
  if (way.outcome != TargetOutcome::kReached) {
    answer.status = "unreachable";
    if (way.K_least) answer.K_least = RateText(*way.K_least);
    return answer;
  }
  answer.status = "ok";
  bool start_vertical = in.A1 == 0.0 || in.A1 == in.half_turn;
  for (std::size_t i = 0; i < way.leg_count; ++i) {
    const TargetLeg& leg = way.legs[i];
    answer.legs.push_back({leg.arc ? "arc" : "hold", Shown(leg.L), leg.W ? ToolfaceText(*leg.W, start_vertical) : "-",
                           leg.W2 ? ToolfaceText(*leg.W2, leg.vertical_end) : "-", Shown(RadToDeg(leg.Y)),
                           Shown(RadToDeg(leg.A)), Shown(DisplayAzimuth(leg.Q)), Shown(leg.N), Shown(leg.E),
                           Shown(leg.V)});
    start_vertical = leg.vertical_end;
  }
  const TargetLeg& last = way.legs[way.leg_count - 1];
  answer.N = Shown(last.N);
  answer.E = Shown(last.E);
  answer.V = Shown(last.V);
  answer.K = RateText(way.K);
  if (r.way == TargetApproach::ArcOnly) answer.slide = Shown(static_cast<long double>(way.K) / in.K);
  return answer;
}

}  // namespace azturn::job
