// Plan versus actual: the closest point on the plan against a brute-force one
// sampled every millimetre along the plan's arcs (survey/leg_point.h, the
// interpolation of the rows, not the plan's own arithmetic), on plans that curl
// back toward themselves; the parts of a known offset; the straight extensions.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <deque>
#include <vector>

#include "survey/leg_point.h"
#include "survey/minimum_curvature.h"
#include "survey/plan_deviation.h"

namespace azturn::survey {
namespace {

std::vector<StationPoint> Stations(const std::vector<std::array<double, 3>>& rows, TieOn tie = {}) {
  std::deque<SurveyStation> stations;
  int line = 1;
  for (const auto& [md, inc, azi] : rows) {
    SurveyStation s;
    s.md = md;
    s.inc = inc;
    s.azi = azi;
    s.line = line++;
    stations.push_back(s);
  }
  std::vector<StationPoint> points;
  WalkStations(stations, tie, 30, [&points](const StationPoint& p) { points.push_back(p); });
  return points;
}

StationPoint PointAt(double n, double e, double tvd, double md = 0) {
  StationPoint p;
  p.n = n;
  p.e = e;
  p.tvd = tvd;
  p.md = md;
  return p;
}

struct Sampled {
  double md = 0, distance = INFINITY;
  StationPoint point;
};

// The closest of the points every `step` along the plan's arcs between `from`
// and `to` (depths on the plan).
Sampled BruteForce(const std::vector<StationPoint>& plan, const StationPoint& at, double from, double to,
                   double step) {
  Sampled best;
  std::size_t leg = 1;
  const long count = std::lround((to - from) / step);
  for (long i = 0; i <= count; ++i) {
    const double md = from + static_cast<double>(i) * step;
    while (leg + 1 < plan.size() && plan[leg].md < md) ++leg;
    const StationPoint p = PointAtDepth(plan[leg - 1], plan[leg], md, 30);
    const double d = std::hypot(at.n - p.n, at.e - p.e, at.tvd - p.tvd);
    if (d < best.distance) best = {md, d, p};
  }
  return best;
}

// The parts of the offset from a sampled point in its normal plane.
std::array<double, 2> Parts(const StationPoint& p, const StationPoint& at) {
  const double i = p.inc * std::numbers::pi / 180, a = p.azi * std::numbers::pi / 180;
  const double dn = at.n - p.n, de = at.e - p.e, dv = at.tvd - p.tvd;
  const double high = dn * std::cos(i) * std::cos(a) + de * std::cos(i) * std::sin(a) - dv * std::sin(i);
  const double right = -dn * std::sin(a) + de * std::cos(a);
  return {high, right};
}

TEST(PlanDeviation, TheClosestPointIsTheBruteForceOneAlsoWhereThePlanCurlsBack) {
  // A build, a hard turn round to the way back, and a drop: a point between the
  // outward and the returning legs is near both.
  const std::vector<StationPoint> plan =
      Stations({{0, 0, 0}, {30, 0, 0}, {60, 40, 90}, {90, 80, 180}, {120, 80, 270}, {150, 60, 330}});
  const StationPoint points[] = {
      PointAt(-3, 14, 40),    // inside the curl
      PointAt(8, 10, 30),     // between the outward and the returning legs
      PointAt(1.5, 2.5, 12),  // beside the vertical leg: north and east parts
  };
  const Plan p(plan);
  for (const StationPoint& at : points) {
    SCOPED_TRACE(testing::Message() << at.n << "," << at.e << "," << at.tvd);
    const PlanDeviation d = p.Deviation(at);
    const Sampled coarse = BruteForce(plan, at, 0, 150, 0.001);
    EXPECT_NEAR(d.to_plan, coarse.distance, 1e-6);
    EXPECT_NEAR(d.plan_md, coarse.md, 0.001);
    // Refined to a micrometre around the sample: the parts in its normal plane.
    const Sampled fine = BruteForce(plan, at, std::max(0.0, coarse.md - 0.001), std::min(150.0, coarse.md + 0.001),
                                    1e-6);
    const auto [high, right] = Parts(fine.point, at);
    if (d.vertical) {
      EXPECT_NEAR(d.high_low, at.n - fine.point.n, 1e-6);
      EXPECT_NEAR(d.left_right, at.e - fine.point.e, 1e-6);
    } else {
      EXPECT_NEAR(d.high_low, high, 1e-6);
      EXPECT_NEAR(d.left_right, right, 1e-6);
    }
    EXPECT_NEAR(std::hypot(d.high_low, d.left_right), d.to_plan, 1e-9);
    EXPECT_DOUBLE_EQ(d.ahead_behind, d.plan_md - at.md);
  }
}

TEST(PlanDeviation, APlanStationIsOnThePlanExactly) {
  const std::vector<StationPoint> plan = Stations({{0, 0, 0}, {300, 20, 45}, {600, 60, 100}, {900, 90, 100}});
  const Plan p(plan);
  for (const StationPoint& s : plan) {
    const PlanDeviation d = p.Deviation(s);
    EXPECT_EQ(d.to_plan, 0);
    EXPECT_EQ(d.plan_md, s.md);
    EXPECT_EQ(d.high_low, 0);
    EXPECT_EQ(d.left_right, 0);
    EXPECT_EQ(d.ahead_behind, 0);
  }
}

TEST(PlanDeviation, AnOffsetInTheNormalPlaneGivesItsParts) {
  const std::vector<StationPoint> plan = Stations({{0, 0, 0}, {300, 30, 60}, {700, 75, 140}});
  const Plan p(plan);
  const struct {
    double md, high, right;
  } cases[] = {{150, 2, -3}, {450, -5, 0.5}, {699, 0.25, 7}, {800, -4, -4}, {-50, 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.md);
    const PlanPoint on = p.At(c.md);
    const Vec3 t = on.tangent;
    const double h = std::hypot(t.n, t.e);
    // The vertical start: high side north, right east.
    const Vec3 high = h == 0 ? Vec3{1, 0, 0} : Vec3{t.v * t.n / h, t.v * t.e / h, -h};
    const Vec3 right = h == 0 ? Vec3{0, 1, 0} : Vec3{-t.e / h, t.n / h, 0};
    const StationPoint at = PointAt(on.n + c.high * high.n + c.right * right.n,
                                    on.e + c.high * high.e + c.right * right.e,
                                    on.tvd + c.high * high.v + c.right * right.v, c.md - 10);
    const PlanDeviation d = p.Deviation(at);
    EXPECT_NEAR(d.plan_md, c.md, 1e-9);
    EXPECT_NEAR(d.high_low, c.high, 1e-9);
    EXPECT_NEAR(d.left_right, c.right, 1e-9);
    EXPECT_NEAR(d.ahead_behind, 10, 1e-9);
    EXPECT_NEAR(d.dn, at.n - on.n, 1e-9);
  }
}

TEST(PlanDeviation, PastItsEndsThePlanRunsStraight) {
  const Plan p(Stations({{100, 30, 90}, {200, 30, 90}}, {50, 0, 0}));
  // 100 past the end, along inclination 30 toward the east.
  const PlanPoint past = p.At(300);
  EXPECT_NEAR(past.e, 200 * 0.5, 1e-9);
  EXPECT_NEAR(past.tvd, 50 + 200 * std::sqrt(3.0) / 2, 1e-9);
  const PlanDeviation before = p.Deviation(PointAt(0, -50 * 0.5, 50 - 50 * std::sqrt(3.0) / 2, 0));
  EXPECT_NEAR(before.plan_md, 50, 1e-9);
  EXPECT_NEAR(before.to_plan, 0, 1e-9);
}

}  // namespace
}  // namespace azturn::survey
