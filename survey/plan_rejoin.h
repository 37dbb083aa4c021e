#pragma once
// Back to the plan: from the bit, the curve-hold-curve (calc/target.h) to the
// plan's point a distance D further along the plan than the bit's closest point,
// arriving in the plan's direction there, both arcs at the build rate.
//
// The way is solved as `azturn-cli target A1 Q1 DN DE DV K --arrive A2 Q2` solves
// it, with the same conversion of degrees (calc/turn.h DegToRad), so that its
// legs typed into predict and holds land on the plan's point in its direction.
// Degrees; lengths in the survey's unit; K in degrees per `per`.

#include <optional>

#include "calc/target.h"
#include "survey/plan_deviation.h"

namespace azturn::survey {

struct Rejoin {
  PlanPoint from;       // the plan's closest point to the bit
  PlanPoint aim;        // the plan's point D further along
  double distance = 0;  // D
  // The legs from the bit; their N, E, V offsets from it. The target's way:
  // status, K and K_least (the least rate for this D) as calc/target.h says.
  TargetWay way;
  // Unreachable at K: the least D that is reached at K, when the search finds one.
  std::optional<double> distance_least;
};

// The rejoin from `bit` (its position and direction). Throws SurveyError for a
// distance below 0 or a build rate not above 0.
//
// The least D is searched when D is not reached: D from 0 in steps of a quarter
// of the turning radius (per / K in radians), past the plan's end by eight
// radii and twice the bit's distance from the plan (at most 4,000 steps), then
// halved between the last step not reached and the first reached until they
// are within 1e-9 of each other (relative to D, and at least 1e-9 of a length
// unit); the reached end is given. A window of reach narrower than a step can
// be missed.
Rejoin RejoinPlan(const Plan& plan, const StationPoint& bit, double distance, double k, double per);

}  // namespace azturn::survey
