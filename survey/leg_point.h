#pragma once
// Points along a leg's minimum-curvature arc: at a measured depth, and at a true
// vertical depth (none, one or two points: an arc that dips below a depth and
// comes back reaches it twice). Degrees; lengths in the survey's unit.

#include <vector>

#include "survey/minimum_curvature.h"

namespace azturn::survey {

// The point of the arc from `from` to `to` (a leg NextPoint computed) at depth
// md, from.md <= md <= to.md: its direction (the unit tangent turned by the
// part of the dogleg the depth has covered), its position (that shorter arc's
// chord by the ratio factor), and its leg values as the leg from `from` to it
// (LegBetween: the dogleg covered, the leg's severity, TF2 the toolface there).
// At to.md it is `to` itself; at from.md `from`. Line 0.
StationPoint PointAtDepth(const StationPoint& from, const StationPoint& to, double md, double per);

// The measured depths, increasing, at which the arc from `from` to `to` is at
// true vertical depth `tvd`, both ends included. A leg lying at that depth
// (horizontal all along) gives its two ends. Each depth found is the double
// closest to the crossing that bisection reaches (the position at it is within
// a few units in the last place of `tvd`).
std::vector<double> DepthsAtVerticalDepth(const StationPoint& from, const StationPoint& to, double tvd);

}  // namespace azturn::survey
