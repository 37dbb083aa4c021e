#include "plot/arc_samples.h"

#include <stdexcept>

namespace azturn::plot {

std::vector<Point> ArcSamples(const TProjectionInput& arc, const Point& start, int steps) {
  if (steps < 1) throw std::invalid_argument("ArcSamples: steps must be at least 1");
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(steps) + 1);
  points.push_back(start);
  TProjectionInput part = arc;
  for (int i = 1; i <= steps; ++i) {
    // The last length is L itself, not steps * (L / steps), so the line ends
    // where the whole arc does.
    part.L = i == steps ? arc.L : arc.L * i / steps;
    const TProjection to = ProjectArc(part);
    points.push_back({start.N + to.N, start.E + to.E, start.TVD + to.V});
  }
  return points;
}

std::vector<Point> WaySamples(const TargetWay& way, double a1, double q1, double per, double half_turn,
                              const Point& start) {
  std::vector<Point> points{start};
  double a = a1, q = q1;
  for (std::size_t i = 0; i < way.leg_count; ++i) {
    const TargetLeg& leg = way.legs[i];
    if (leg.L > 0) {
      TProjectionInput arc;
      arc.A1 = a;
      arc.Q1 = q;
      arc.W = leg.W.value_or(0);
      arc.K = leg.W ? way.K : 0;
      arc.L = leg.L;
      arc.per = per;
      arc.half_turn = half_turn;
      const std::vector<Point> leg_points = ArcSamples(arc, points.back(), leg.W ? kArcSteps : 1);
      points.insert(points.end(), leg_points.begin() + 1, leg_points.end());
    }
    a = leg.A;
    q = leg.Q;
  }
  return points;
}

}  // namespace azturn::plot
