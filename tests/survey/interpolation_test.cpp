// Points along a leg's arc, checked against the arc written another way: the
// rotation of the start tangent in the leg's plane, p(phi) = p1 + R (sin(phi) t1
// + (1 - cos(phi)) n), in long double. And the resampling of whole surveys: a
// station's depth gives the station, the ISCWSA paths resampled keep their
// stations, vertical depths reached once, twice or along a flat leg.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "survey/angles.h"
#include "survey/leg_point.h"
#include "survey/minimum_curvature.h"
#include "survey/resampling.h"
#include "survey/survey_reader.h"

namespace azturn::survey {
namespace {

using Long3 = std::array<long double, 3>;  // north, east, down

Long3 Tangent(long double inc_deg, long double azi_deg) {
  const long double k = 3.14159265358979323846264338327950288L / 180;
  const long double i = inc_deg * k, a = azi_deg * k;
  return {std::sin(i) * std::cos(a), std::sin(i) * std::sin(a), std::cos(i)};
}

struct Independent {
  Long3 position, tangent;
};

// The point at depth md of the arc from `from` (direction inc1, azi1) to the
// direction inc2, azi2 at depth md2, by rotation in the arc's plane.
Independent ArcPoint(const StationPoint& from, double inc2, double azi2, double md2, double md) {
  const Long3 t1 = Tangent(from.inc, from.azi), t2 = Tangent(inc2, azi2);
  const long double cos_b = std::clamp(t1[0] * t2[0] + t1[1] * t2[1] + t1[2] * t2[2], -1.0L, 1.0L);
  const long double b = std::acos(cos_b);
  const long double s = md - from.md;
  const Long3 p1{from.n, from.e, from.tvd};
  Independent out;
  if (b < 1e-12L) {
    for (int k = 0; k < 3; ++k) out.position[k] = p1[k] + s * t1[k], out.tangent[k] = t1[k];
    return out;
  }
  const long double radius = (md2 - from.md) / b, phi = s / radius;
  for (int k = 0; k < 3; ++k) {
    const long double normal = (t2[k] - cos_b * t1[k]) / std::sin(b);
    out.position[k] = p1[k] + radius * (std::sin(phi) * t1[k] + (1 - std::cos(phi)) * normal);
    out.tangent[k] = std::cos(phi) * t1[k] + std::sin(phi) * normal;
  }
  return out;
}

struct LegCase {
  const char* name;
  double inc1, azi1, inc2, azi2, course;
};

// Builds, turns, through vertical and horizontal, across north, nearly straight,
// nearly reversed.
constexpr LegCase kLegs[] = {
    {"build", 10, 40, 25, 40, 90},
    {"turn at ninety", 90, 10, 90, 70, 300},
    {"from vertical", 0, 0, 12, 135, 60},
    {"to vertical", 8, 300, 0, 0, 45},
    {"across north", 35, 350, 40, 20, 100},
    {"through horizontal", 80, 200, 100, 230, 150},
    {"upward", 120, 10, 150, 50, 100},
    {"nearly straight", 30, 40, 30.0001, 40.0001, 30},
    {"nearly reversed", 5, 0, 170, 180, 500},
};

TEST(PointAtDepth, MatchesTheArcRotatedInItsPlane) {
  for (const LegCase& leg : kLegs) {
    StationPoint from;
    from.md = 1000;
    from.inc = leg.inc1;
    from.azi = leg.azi1;
    from.tvd = 950;
    from.n = -120;
    from.e = 75;
    const StationPoint to = NextPoint(from, from.md + leg.course, leg.inc2, leg.azi2, 2, 30);
    for (const double f : {1e-6, 0.1, 0.25, 0.5, 0.75, 0.999999}) {
      const double md = from.md + f * leg.course;
      const StationPoint p = PointAtDepth(from, to, md, 30);
      const Independent want = ArcPoint(from, leg.inc2, leg.azi2, to.md, md);
      const double scale = std::max({std::abs(from.tvd), std::abs(from.n), std::abs(from.e), leg.course});
      EXPECT_NEAR(p.n, static_cast<double>(want.position[0]), 1e-9 * scale) << leg.name << " f " << f;
      EXPECT_NEAR(p.e, static_cast<double>(want.position[1]), 1e-9 * scale) << leg.name << " f " << f;
      EXPECT_NEAR(p.tvd, static_cast<double>(want.position[2]), 1e-9 * scale) << leg.name << " f " << f;
      const Long3 t = Tangent(p.inc, p.azi);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(static_cast<double>(t[k] - want.tangent[k]), 0, 1e-9) << leg.name;
      EXPECT_EQ(p.md, md);
      ASSERT_TRUE(p.leg.has_value());
      // The severity of a sliver of an arc comes from directions read back from
      // its tangent: good to far below the shown thousandth, not to 1e-9.
      EXPECT_NEAR(p.leg->dls, to.leg->dls, 1e-6 * std::max(1.0, to.leg->dls)) << leg.name << ": one arc, one DLS";
    }
  }
}

TEST(PointAtDepth, ApproachesTheStationsAtItsEnds) {
  for (const LegCase& leg : kLegs) {
    StationPoint from;
    from.md = 200;
    from.inc = leg.inc1;
    from.azi = leg.azi1;
    const StationPoint to = NextPoint(from, from.md + leg.course, leg.inc2, leg.azi2, 2, 30);
    const StationPoint near_end = PointAtDepth(from, to, std::nextafter(to.md, 0.0), 30);
    const double scale = std::max({std::abs(to.tvd), std::abs(to.n), std::abs(to.e), leg.course});
    EXPECT_NEAR(near_end.tvd, to.tvd, 1e-9 * scale) << leg.name;
    EXPECT_NEAR(near_end.n, to.n, 1e-9 * scale) << leg.name;
    EXPECT_NEAR(near_end.e, to.e, 1e-9 * scale) << leg.name;
    EXPECT_NEAR(near_end.inc, to.inc, 1e-6) << leg.name;
    const StationPoint at_end = PointAtDepth(from, to, to.md, 30);
    EXPECT_EQ(at_end.tvd, to.tvd);
    EXPECT_EQ(at_end.n, to.n);
    EXPECT_EQ(at_end.line, 2) << "the station itself";
  }
}

StationPoint Start(double inc, double azi, double tvd) {
  StationPoint p;
  p.md = 500;
  p.inc = inc;
  p.azi = azi;
  p.tvd = tvd;
  return p;
}

TEST(DepthsAtVerticalDepth, OnceTwiceAlongAFlatLegOrNever) {
  // Down through horizontal and back up: the deepest point is inside the leg.
  const StationPoint a = Start(80, 0, 1000);
  const StationPoint b = NextPoint(a, 800, 110, 0, 2, 30);
  const Independent deepest = ArcPoint(a, 110, 0, b.md, a.md + (b.md - a.md) * 10.0 / 30.0);
  ASSERT_GT(static_cast<double>(deepest.position[2]), b.tvd);
  struct Case {
    double tvd;
    std::size_t count;
  };
  const double mid = (std::max(a.tvd, b.tvd) + static_cast<double>(deepest.position[2])) / 2;
  for (const Case c : {Case{mid, 2}, Case{(a.tvd + b.tvd) / 2, 1}, Case{b.tvd, 1}, Case{a.tvd, 2},
                       Case{static_cast<double>(deepest.position[2]) + 1e-3, 0}, Case{b.tvd - 1, 0}}) {
    const std::vector<double> depths = DepthsAtVerticalDepth(a, b, c.tvd);
    ASSERT_EQ(depths.size(), c.count) << "TVD " << c.tvd;
    for (const double md : depths) {
      const Independent want = ArcPoint(a, 110, 0, b.md, md);
      EXPECT_NEAR(static_cast<double>(want.position[2]), c.tvd, 1e-9 * c.tvd) << "MD " << md;
      EXPECT_NEAR(PointAtDepth(a, b, md, 30).tvd, c.tvd, 1e-9 * c.tvd);
    }
  }
  // A horizontal leg that only turns lies at its depth: its two ends.
  const StationPoint flat = Start(90, 0, 2000);
  const StationPoint turned = NextPoint(flat, 700, 90, 40, 2, 30);
  EXPECT_EQ(DepthsAtVerticalDepth(flat, turned, 2000), (std::vector<double>{500, 700}));
  EXPECT_TRUE(DepthsAtVerticalDepth(flat, turned, 2000.5).empty());
}

std::vector<StationPoint> Walk(const std::deque<SurveyStation>& stations, const TieOn& tie = {}) {
  std::vector<StationPoint> points;
  WalkStations(stations, tie, 30, [&](const StationPoint& p) { points.push_back(p); });
  return points;
}

const std::vector<StationPoint> kSurvey =
    Walk(ReadSurveyText("MD,Inc,Azi\n0,0,0\n300,0,0\n600,30,45\n900,60,50\n1200,95,60\n1500,95,80\n"));

TEST(Resample, ADepthOfAStationIsThatStationAndOthersLieBetween) {
  Resampling r;
  r.at_md = {900, 450, 0, 1500, 450};
  const auto out = Resample(kSurvey, r, 30);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_FALSE(out[0].interpolated);
  EXPECT_EQ(out[0].point.md, 0);
  EXPECT_TRUE(out[1].interpolated);
  EXPECT_EQ(out[1].point.md, 450);
  EXPECT_GT(out[1].point.inc, 0);
  EXPECT_LT(out[1].point.inc, 30);
  EXPECT_FALSE(out[2].interpolated);
  EXPECT_EQ(out[2].point.tvd, kSurvey[3].tvd);
  EXPECT_EQ(out[2].point.leg->dls, kSurvey[3].leg->dls);
  EXPECT_EQ(out[3].point.md, 1500);
}

TEST(Resample, EveryKeepsTheStationsAndFillsTheGrid) {
  Resampling r;
  r.every = 200;
  const auto out = Resample(kSurvey, r, 30);
  std::vector<double> mds;
  for (const auto& p : out) mds.push_back(p.point.md);
  EXPECT_EQ(mds, (std::vector<double>{0, 200, 300, 400, 600, 800, 900, 1000, 1200, 1400, 1500}));
  for (const auto& p : out) {
    const bool station = std::any_of(kSurvey.begin(), kSurvey.end(), [&](const auto& s) { return s.md == p.point.md; });
    EXPECT_EQ(p.interpolated, !station) << p.point.md;
  }
}

TEST(Resample, VerticalDepthsAndRefusals) {
  Resampling r;
  r.at_tvd = {kSurvey[3].tvd, 100};
  const auto out = Resample(kSurvey, r, 30);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].point.md, 100);  // straight down from the tie-on
  EXPECT_EQ(out[1].point.md, 900);
  EXPECT_FALSE(out[1].interpolated);

  const auto refused = [](const Resampling& bad) -> std::string {
    try {
      Resample(kSurvey, bad, 30);
    } catch (const SurveyError& e) {
      return e.what();
    }
    return "not refused";
  };
  Resampling beyond;
  beyond.at_md = {1600};
  EXPECT_EQ(refused(beyond), "MD 1600 is outside the survey (MD 0 to 1500)");
  Resampling deep;
  deep.at_tvd = {5000};
  EXPECT_NE(refused(deep).find("TVD 5000 is not reached by the survey"), std::string::npos) << refused(deep);
  Resampling no_step;
  no_step.every = 0;
  EXPECT_EQ(refused(no_step), "the spacing 0 is not a positive length");
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class IscwsaResampled : public ::testing::TestWithParam<const char*> {};

// Resampled every 10 m, a path keeps each of its own stations as it was, and
// every point between lies on the arc of its leg.
TEST_P(IscwsaResampled, KeepsItsStationsAndFillsItsArcs) {
  const auto stations = Walk(ReadSurveyText(FileText(std::string(AZTURN_SURVEY_DATA "/iscwsa/") + GetParam())));
  Resampling r;
  r.every = 10;
  const auto out = Resample(stations, r, 30);
  std::size_t k = 0, between = 0;
  for (const ResampledPoint& p : out) {
    while (stations[k].md < p.point.md) ++k;
    if (!p.interpolated) {
      EXPECT_EQ(p.point.md, stations[k].md);
      EXPECT_EQ(p.point.tvd, stations[k].tvd);
      EXPECT_EQ(p.point.n, stations[k].n);
      EXPECT_EQ(p.point.e, stations[k].e);
      continue;
    }
    ++between;
    EXPECT_EQ(std::fmod(p.point.md, 10.0), 0) << p.point.md;
    const Independent want = ArcPoint(stations[k - 1], stations[k].inc, stations[k].azi, stations[k].md, p.point.md);
    const double scale = std::max({std::abs(p.point.tvd), std::abs(p.point.n), std::abs(p.point.e), 1.0});
    EXPECT_NEAR(p.point.tvd, static_cast<double>(want.position[2]), 1e-9 * scale) << GetParam() << " " << p.point.md;
    EXPECT_NEAR(p.point.n, static_cast<double>(want.position[0]), 1e-9 * scale) << GetParam() << " " << p.point.md;
    EXPECT_NEAR(p.point.e, static_cast<double>(want.position[1]), 1e-9 * scale) << GetParam() << " " << p.point.md;
  }
  EXPECT_EQ(out.size() - between, stations.size()) << "every station, once";
  EXPECT_GT(between, stations.size()) << "the 30 m legs get points between";
}

INSTANTIATE_TEST_SUITE_P(NinePaths, IscwsaResampled,
                         ::testing::Values("reference.csv", "well-01.csv", "well-02.csv", "well-03.csv",
                                           "well-04.csv", "well-05.csv", "well-06.csv", "well-07.csv",
                                           "well-08.csv"),
                         [](const ::testing::TestParamInfo<const char*>& param_info) {
                           std::string name = param_info.param;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
}  // namespace azturn::survey
