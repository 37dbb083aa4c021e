/*
 * Builds what a picture draws of a plan and, when given, the way back to it. The plan is one
 * series sampled along each leg between stations. A way back adds a marker at the plan point it
 * aims at, then either the way's own samples or a note that it is not drawn. Captions carry keys
 * plus the shown numbers, so a front end can word them itself.
 */
#include "rows/plan_arcs.h"

#include "calc/turn.h"
#include "numtext/format_result.h"
#include "plot/arc_samples.h"

namespace azturn::rows {
namespace {

// Each leg gets 15 interior samples (i from 1 to 15), so a leg is drawn as 16 segments.
constexpr int kPlanLegSteps = 16;

plot::Point At(const survey::StationPoint& station) { return {station.n, station.e, station.tvd}; }

std::string Shown(double value) {
  char text[kFormattedResultRoom];
  return std::string(text, FormatResultTo(value, text));
}

plot::Series PlanSeries(const survey::Plan& plan) {
  plot::Series series{"Plan", {}, {std::string(kPlanCaption), {}}};
  const auto& stations = plan.Stations();
  for (std::size_t k = 0; k < stations.size(); ++k) {
    if (k > 0) {
      const double from = stations[k - 1].md, course = stations[k].md - from;
      for (int i = 1; i < kPlanLegSteps; ++i) {
        const survey::PlanPoint p = plan.At(from + course * i / kPlanLegSteps);
        series.points.push_back({p.n, p.e, p.tvd});
      }
    }
    // The station follows its leg's interior points, so points run in depth order and each station
    // appears once.
    series.points.push_back(At(stations[k]));
  }
  return series;
}

plot::Series RejoinSeries(const survey::Rejoin& r, const survey::StationPoint& from, double per) {
  // Each number is formatted once and used in both the label and the caption's texts, so the two
  // read alike.
  const std::string along = Shown(r.distance), md = Shown(r.aim.md);
  plot::Series series{
      "Back to the plan: " + along + " along, MD " + md, {}, {std::string(kWayBackCaption), {along, md}}};
  series.points =
      plot::WaySamples(r.way, DegToRad(from.inc), DegToRad(from.azi), per, DegToRad(180.0L), At(from));
  return series;
}

}  // namespace

PlanDrawing DrawPlan(const survey::Plan& plan, const survey::Rejoin* rejoin, const survey::StationPoint& from,
                     double per) {
  PlanDrawing drawing;
  drawing.series.push_back(PlanSeries(plan));
  if (!rejoin) return drawing;
  const std::string md = Shown(rejoin->aim.md);
  drawing.aim = plot::Marker{"Plan at MD " + md,
                             {rejoin->aim.n, rejoin->aim.e, rejoin->aim.tvd},
                             {std::string(kPlanPointCaption), {md}}};
  if (rejoin->way.outcome == TargetOutcome::kReached) {
    drawing.series.push_back(RejoinSeries(*rejoin, from, per));
  } else {
    drawing.note = plot::Note{"Not drawn: the way back (unreachable at this build rate)",
                              {std::string(kWayBackNotDrawnCaption), {}}};
  }
  return drawing;
}

}  // namespace azturn::rows
