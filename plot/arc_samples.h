#pragma once
// A turn as points along its true arc, for the picture: the circular arc that
// ProjectArc (calc/projection.h, the arc `azturn-cli predict` follows) takes from
// a station, not the chord between its ends.

#include <vector>

#include "calc/projection.h"
#include "calc/target.h"
#include "plot/picture.h"

namespace azturn::plot {

inline constexpr int kArcSteps = 64;

// steps + 1 points: ProjectArc of `arc` over the lengths i L / steps for
// i = 0 .. steps, each added to `start` (V as TVD). The first is `start`, the last
// is exactly where ProjectArc over the whole L ends. `arc` is in ProjectArc's
// units (radians; L in the length unit of the points). steps below 1:
// std::invalid_argument.
// A floating-point fault of ProjectArc leaves as its exception (calc/fpfault.h).
std::vector<Point> ArcSamples(const TProjectionInput& arc, const Point& start, int steps = kArcSteps);

// A solved way's legs (calc/target.h) one after another from `start`, in the
// direction (a1, q1): each arc along the arc predict follows at the way's K,
// each hold straight, a leg of length 0 left out. The first point is `start`.
// `per` and `half_turn` as in TProjectionInput.
std::vector<Point> WaySamples(const TargetWay& way, double a1, double q1, double per, double half_turn,
                              const Point& start);

}  // namespace azturn::plot
