#pragma once
// Plan versus actual: where a point of the hole is from a planned well path.
// The plan is its stations joined by their minimum-curvature arcs and extended
// straight past both ends (its first direction backward, its last forward), so
// every point has a closest point on it. Degrees; lengths in the survey's unit.
//
// The closest point is the global one, also on a plan that curls back toward
// itself: on each arc the distance to a point has one minimum, found in closed
// form (the angle of the point seen from the arc's centre, clamped to the arc's
// ends), and every arc and both extensions are compared. Of equally close
// points the shallowest on the plan is taken.

#include <cstddef>
#include <vector>

#include "survey/minimum_curvature.h"

namespace azturn::survey {

// A unit vector or a displacement: north, east, down.
struct Vec3 {
  double n = 0, e = 0, v = 0;
};

// A point of the plan: its measured depth, position and unit tangent.
struct PlanPoint {
  double md = 0;
  double tvd = 0, n = 0, e = 0;
  Vec3 tangent;
  double inc = 0, azi = 0;  // the tangent's direction; azi in [0, 360), the station's where vertical
};

// A point's deviation from the plan, at the plan's closest point:
//  - plan_md: that point's measured depth on the plan;
//  - to_plan: the distance;
//  - high_low, left_right: the distance's parts in the plan's normal plane there,
//    + above the plan (along its high side) and + right of it (looking down the
//    plan); where the plan is vertical, the north and the east parts;
//  - ahead_behind: plan_md - md, + ahead of the plan;
//  - dn, de, dv: the point minus the plan's point, north, east, down.
struct PlanDeviation {
  double plan_md = 0, to_plan = 0, high_low = 0, left_right = 0, ahead_behind = 0;
  double dn = 0, de = 0, dv = 0;
  bool vertical = false;  // the plan vertical at its closest point
};

// Below this horizontal part of the plan's tangent the plan counts as vertical
// (within about 2e-10 degrees): the sine of 180 degrees in doubles is 1.2e-16.
inline constexpr double kPlanVertical = 1e-12;

class Plan {
public:
  // The plan's stations as WalkStations computes them, in order; at least one.
  explicit Plan(std::vector<StationPoint> stations);

  const std::vector<StationPoint>& Stations() const noexcept { return stations_; }

  // The plan's point at measured depth md: along its arcs, straight before its
  // first station and past its last. A station's depth gives the station itself.
  PlanPoint At(double md) const;

  // The closest point of the plan to the position (tvd, n, e).
  PlanPoint Closest(double tvd, double n, double e) const;

  // The deviation of `at` from the plan.
  PlanDeviation Deviation(const StationPoint& at) const;

private:
  // A leg's arc, ready to search: its start, its start tangent, the unit normal
  // toward the centre of its turn, its curvature (radians per length unit, 0 for
  // a straight leg) and its length.
  struct Leg {
    double md = 0, length = 0, curvature = 0;
    Vec3 start, t1, normal;
    std::size_t to = 0;  // the station at its end
  };

  Vec3 PositionOnLeg(const Leg& leg, double s) const;
  PlanPoint OnLeg(const Leg& leg, double s) const;
  PlanPoint Straight(const StationPoint& from, double s) const;

  std::vector<StationPoint> stations_;
  std::vector<Leg> legs_;
};

}  // namespace azturn::survey
