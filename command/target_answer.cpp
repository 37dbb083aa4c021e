/*
 * Turns the target command's entries into a solved way, then into two views of it: NumbersOf gives
 * full-precision degrees, and ShownOf gives the formatted texts. SolveTarget must run first. It
 * converts and checks the inputs, chooses CurveHoldCurve, ArcThrough or CurveHold from the
 * options, and stores why a target is not reached. Both views read only the TargetAnswer, so they
 * may be called in either order.
 */
#include "command/target_answer.h"

#include <cmath>
#include <string>

#include "base/exceptions.h"
#include "calc/fpfault.h"
#include "calc/turn.h"
#include "command/angle_display.h"
#include "command/toolface_side.h"
#include "numtext/format_result.h"

namespace azturn {
namespace {

double RadiansOf(const InputEntry& entry) { return DegToRad(entry.Read()); }

void RequireInclination(const char* name, const InputEntry& entry) {
  const long double degrees = entry.Read();
  if (degrees >= 0 && degrees <= 180) return;
  throw Exception(std::string(name) + " = " + entry.Text() + " is outside 0 to 180 degrees");
}

std::string RateText(double radians) { return FormatResult(RadToDeg(radians)); }

// The arrive flag changes the wording only for a target straight behind; a reached target gets an
// empty message, which NumbersOf passes on as it is.
std::string Why(const TargetWay& way, const TargetInput& in, bool arrive) {
  const std::string k = RateText(in.K);
  const std::string least = way.K_least ? RateText(*way.K_least) : "";
  switch (way.outcome) {
    case TargetOutcome::kReached: return "";
    case TargetOutcome::kAtStart: return "the target is where the hole is: no direction leads to it";
    case TargetOutcome::kBehind:
      if (arrive)
        return "the target is straight behind: no curve-hold-curve with both arcs under 180 degrees comes back to it "
               "at any build rate";
      return "the target is straight behind: every plane through the hole turns toward it, so none is given";
    case TargetOutcome::kInsideTurn:
      return "the target is inside the turning circle of K = " + k + "; the least build rate that reaches it is " +
             least;
    case TargetOutcome::kNeedsMoreRate:
      return "the single arc through the target needs a build rate of " + least + ", more than K = " + k;
    case TargetOutcome::kNoConnector:
      if (!way.K_least) return "no curve-hold-curve arrives there in that direction at any build rate";
      return "no curve-hold-curve at K = " + k + " arrives there in that direction; the least build rate that does is " +
             least;
  }
  return "";
}

// A toolface as shown to a driller: with its side, or where the hole is
// vertical and has no high side the azimuth toward which it builds. Both in
// (-180, 180], as predict reads them back to the same radians.
std::string ToolfaceText(double radians, bool vertical) {
  // Vertical: a bare angle, since it is an azimuth; otherwise the size with R or L, or HS or LS
  // alone.
  if (vertical) return FormatResult(DisplayToolfaceDegrees(RadToDeg(radians)));
  return ToolfaceWithSide(RadToDeg(radians));
}

double ToolfaceNumber(double radians) { return static_cast<double>(DisplayToolfaceDegrees(RadToDeg(radians))); }

}  // namespace

TargetAnswer SolveTarget(const TargetEntries& entries, const TargetOptions& options) {
  ClearFaults();  // as every command: a fault an earlier calculation left is none of this one's
  TargetAnswer answer;
  answer.arc_only = options.arc_only;
  const bool arrive = options.arrive_A2.has_value();
  // Checked before any entry is read, so the conflict is reported even when a text is no number.
  if (options.arc_only && arrive) throw Exception("--arc-only and --arrive are two ways; give one");
  TargetInput& in = answer.in;
  in.A1 = RadiansOf(entries.A1);
  in.Q1 = RadiansOf(entries.Q1);
  // N, E and V stay in length units; narrowing to double may give an infinity, which is refused
  // below.
  in.N = static_cast<double>(entries.N.Read());
  in.E = static_cast<double>(entries.E.Read());
  in.V = static_cast<double>(entries.V.Read());
  in.K = RadiansOf(entries.K);
  in.per = options.per;
  in.half_turn = DegToRad(180.0L);
  RequireInclination("A1", entries.A1);
  double a2 = 0, q2 = 0;
  if (arrive) {
    // A2's range is checked before Q2 is read; arrive_Q2 is dereferenced whenever arrive_A2 is
    // given.
    RequireInclination("A2", *options.arrive_A2);
    a2 = RadiansOf(*options.arrive_A2);
    q2 = RadiansOf(*options.arrive_Q2);
  }
  // The negated test also refuses a NaN K, which fails every comparison.
  if (!(in.K > 0)) throw Exception("K = " + entries.K.Text() + ": the build rate must be positive");
  if (!std::isfinite(in.N) || !std::isfinite(in.E) || !std::isfinite(in.V))
    throw Exception("the target's offset is beyond the range of the numbers");
  answer.way = arrive ? CurveHoldCurve(in, a2, q2) : options.arc_only ? ArcThrough(in) : CurveHold(in);
  answer.message = Why(answer.way, in, arrive);
  return answer;
}

TargetNumbers NumbersOf(const TargetAnswer& answer) {
  TargetNumbers numbers;
  const TargetWay& way = answer.way;
  numbers.status = answer.Reached() ? "ok" : "unreachable";
  numbers.message = answer.message;
  for (std::size_t i = 0; i < way.leg_count; ++i) {
    const TargetLeg& leg = way.legs[i];
    TargetLegNumbers n;
    n.arc = leg.arc;
    n.L = leg.L;
    if (leg.W) n.TF = ToolfaceNumber(*leg.W);
    if (leg.W2) n.TF2 = ToolfaceNumber(*leg.W2);
    n.Y = static_cast<double>(RadToDeg(leg.Y));
    n.A = static_cast<double>(RadToDeg(leg.A));
    n.Q = static_cast<double>(DisplayAzimuth(leg.Q));
    n.N = leg.N, n.E = leg.E, n.V = leg.V;
    numbers.legs.push_back(n);
  }
  // With no legs, N, E and V stay unset.
  if (!numbers.legs.empty()) {
    numbers.N = numbers.legs.back().N;
    numbers.E = numbers.legs.back().E;
    numbers.V = numbers.legs.back().V;
  }
  // When the target is reached, the way's own rate is reported; for the single arc this can differ
  // from the rate given.
  numbers.K = static_cast<double>(RadToDeg(answer.Reached() ? way.K : answer.in.K));
  if (way.K_least) numbers.K_least = static_cast<double>(RadToDeg(*way.K_least));
  // For example, a way rate of 2 degrees against a given 3 makes slide 2/3, about 0.667.
  if (answer.arc_only && answer.Reached()) numbers.slide = way.K / answer.in.K;
  bool finite = std::isfinite(numbers.K);
  for (const TargetLegNumbers& leg : numbers.legs) {
    // A missing toolface counts as 0, so a hold does not fail the test; K_least and slide are not
    // checked here.
    for (const double value : {leg.L, leg.Y, leg.A, leg.Q, leg.N, leg.E, leg.V, leg.TF.value_or(0), leg.TF2.value_or(0)})
      finite = finite && std::isfinite(value);
  }
  if (!finite) {
    numbers.status = "error";
    numbers.message = "the way to the target is beyond the range of the numbers (their JSON is null)";
  }
  return numbers;
}

TargetShown ShownOf(const TargetAnswer& answer) {
  TargetShown texts;
  const TargetWay& way = answer.way;
  if (!answer.Reached()) {
    if (way.K_least) texts.K_least = RateText(*way.K_least);
    return texts;
  }
  const auto shown = [](long double value) { return FormatResult(value); };
  // The first leg starts vertical only at an A1 of exactly 0 or the same rounded half turn; each
  // later leg starts where the previous one ended.
  bool start_vertical = answer.in.A1 == 0.0 || answer.in.A1 == answer.in.half_turn;
  for (std::size_t i = 0; i < way.leg_count; ++i) {
    const TargetLeg& leg = way.legs[i];
    texts.legs.push_back({leg.arc ? "arc" : "hold", shown(leg.L), leg.W ? ToolfaceText(*leg.W, start_vertical) : "-",
                          leg.W2 ? ToolfaceText(*leg.W2, leg.vertical_end) : "-", shown(RadToDeg(leg.Y)),
                          shown(RadToDeg(leg.A)), shown(DisplayAzimuth(leg.Q)), shown(leg.N), shown(leg.E),
                          shown(leg.V)});
    start_vertical = leg.vertical_end;
  }
  // A reached way is taken to have at least one leg; the end of its last leg is the point shown as
  // the total.
  const TargetLeg& last = way.legs[way.leg_count - 1];
  texts.N = shown(last.N);
  texts.E = shown(last.E);
  texts.V = shown(last.V);
  texts.K = RateText(way.K);
  // Divided in long double so the fraction is formatted at that precision.
  if (answer.arc_only) texts.slide = shown(static_cast<long double>(way.K) / answer.in.K);
  return texts;
}

}  // namespace azturn
