/*
 * Plans the way from the bit back onto a plan. RejoinPlan checks its inputs and finds the plan
 * point closest to the bit. A Way fixed at that point's measured depth then turns any distance
 * along the plan into a curve-hold-curve problem. When the requested distance cannot be reached at
 * the build rate, LeastDistance scans forward and then bisects to find the shortest distance that
 * can.
 */
#include "survey/plan_rejoin.h"

#include <algorithm>
#include <cmath>

#include "calc/turn.h"
#include "survey/survey_error.h"

namespace azturn::survey {
namespace {

// Caps the scan, so that a small turning radius on a long plan still costs at most this many
// solves before the bisection.
constexpr int kMostSteps = 4000;
// The bisection's tolerance, relative to the distance found.
constexpr double kSearchClose = 1e-9;

// Holds references to the plan and the bit, so both must outlive the Way; only the target offsets
// change from one call to the next.
struct Way {
  const Plan& plan;
  const StationPoint& bit;
  double from_md = 0;
  TargetInput in;

  // The way to the plan's point `distance` further along.
  TargetWay To(double distance, PlanPoint* aim = nullptr) const {
    // At extends the plan straight past its last station, so every distance gives a point.
    const PlanPoint p = plan.At(from_md + distance);
    if (aim) *aim = p;
    // The template already holds the start direction, rate and per; only the offsets from the bit
    // to the aimed point are filled in here.
    TargetInput target = in;
    target.N = p.n - bit.n;
    target.E = p.e - bit.e;
    target.V = p.tvd - bit.tvd;
    // The arrival direction is the plan's own direction at the aimed point, converted like the
    // start direction.
    return CurveHoldCurve(target, DegToRad(p.inc), DegToRad(p.azi));
  }

  bool Reached(double distance) const { return To(distance).outcome == TargetOutcome::kReached; }
};

std::optional<double> LeastDistance(const Way& way, double distance, double to_plan) {
  // The turning radius in length units. For example, K = 3 degrees per 100 is 0.05236 radians, so
  // with per = 100 the radius is about 1909.9.
  const double radius = way.in.per / way.in.K;
  const double plan_end = way.plan.Stations().back().md;
  // The search window: the larger of D and the distance to the plan's end, plus eight radii, plus
  // twice the bit's offset. With D = 500, the plan ending 2000 beyond from_md, radius 1909.9 and
  // to_plan 10, the window is about 2000 + 15279 + 20 = 17299.
  const double farthest = std::max(distance, plan_end - way.from_md) + 8 * radius + 2 * to_plan;
  // Steps of a quarter radius, clamped to between 1 and kMostSteps. In the example, 17299 / 477.5
  // rounds up to 37 steps of about 467.5 each.
  const int steps = static_cast<int>(std::clamp(std::ceil(farthest / (radius / 4)), 1.0, double{kMostSteps}));
  const double step = farthest / steps;
  // If the plan point right beside the bit is reached, no longer distance can be shorter.
  if (way.Reached(0)) return 0.0;
  double low = 0;
  for (int i = 1; i <= steps; ++i) {
    const double high = i * step;
    // low always holds the last distance found unreached, so the first reached step and low
    // bracket the boundary.
    if (!way.Reached(high)) {
      low = high;
      continue;
    }
    double reached = high;
    // Halves the bracket until its width is within 1e-9 of the reached end, or 1e-9 in absolute
    // terms once the distance is below 1.
    while (reached - low > kSearchClose * std::max(1.0, reached)) {
      const double middle = low + (reached - low) / 2;
      // Stops when the midpoint can no longer be told apart from either end in doubles.
      if (middle <= low || middle >= reached) break;
      (way.Reached(middle) ? reached : low) = middle;
    }
    // The reached end is returned, so the value given has itself been solved as reached.
    return reached;
  }
  // No step in the window was reached; a reachable stretch narrower than one step may lie between
  // the steps tested.
  return std::nullopt;
}

}  // namespace

Rejoin RejoinPlan(const Plan& plan, const StationPoint& bit, double distance, double k, double per) {
  // Written as a negated comparison so that NaN fails as well as negative values.
  if (!(distance >= 0) || !std::isfinite(distance))
    throw SurveyError(0, "--rejoin: the distance along the plan must be 0 or more, not " + MessageNumber(distance));
  if (!(k > 0) || !std::isfinite(k))
    throw SurveyError(0, "--rejoin: the build rate must be above 0, not " + MessageNumber(k));
  Rejoin r;
  r.distance = distance;
  // The rejoin is measured from the bit's closest point, not from the bit's own measured depth.
  r.from = plan.Closest(bit.tvd, bit.n, bit.e);
  Way way{plan, bit, r.from.md, {}};
  way.in.A1 = DegToRad(bit.inc);
  way.in.Q1 = DegToRad(bit.azi);
  way.in.K = DegToRad(k);
  way.in.per = per;
  // The half turn is converted from a long double 180, like the other angles, through DegToRad.
  way.in.half_turn = DegToRad(180.0L);
  r.way = way.To(distance, &r.aim);
  if (r.way.outcome != TargetOutcome::kReached) {
    // The bit's straight-line distance from its closest point; it widens the search window.
    const double to_plan = std::hypot(bit.n - r.from.n, bit.e - r.from.e, bit.tvd - r.from.tvd);
    r.distance_least = LeastDistance(way, distance, to_plan);
  }
  return r;
}

}  // namespace azturn::survey
