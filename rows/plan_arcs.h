#pragma once
// The plan and the way back to it as a picture draws them (plot/picture.h):
// what azturn-cli survey --svg --plan and the planner's picture share.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/picture.h"
#include "survey/plan_deviation.h"
#include "survey/plan_rejoin.h"

namespace azturn::rows {

// The keys of the series' captions (plot::Caption), for a front end that says
// the names in its own language: the plan kPlanCaption, with no texts; the way
// back kWayBackCaption, with the distance along the plan and the MD it aims at.
inline constexpr std::string_view kPlanCaption = "plan";
inline constexpr std::string_view kWayBackCaption = "way back";
// The plan's point the way back aims at, with its MD.
inline constexpr std::string_view kPlanPointCaption = "plan point";
// The note of a way back not drawn (unreachable), with no texts.
inline constexpr std::string_view kWayBackNotDrawnCaption = "way back not drawn";

struct PlanDrawing {
  // "Plan", along its arcs; then, when the way back is reached, the way, each
  // leg along the arc predict follows from the leg before.
  std::vector<plot::Series> series;
  std::optional<plot::Marker> aim;  // the plan's point the way back aims at, ringed
  std::optional<plot::Note> note;  // the way back not drawn, and why
};

// The plan, and with `rejoin` the way back from `from` (K per `per`).
PlanDrawing DrawPlan(const survey::Plan& plan, const survey::Rejoin* rejoin, const survey::StationPoint& from,
                     double per);

}  // namespace azturn::rows
