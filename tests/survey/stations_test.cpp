// Stations by minimum curvature, proved by geometry: a circular arc surveyed at
// many stations is where calc/projection.h puts it, each leg's toolfaces steer
// the arc from one station to the next, and the rates and reductions are the
// field's.

#include "survey/minimum_curvature.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <string>

#include "calc/projection.h"
#include "calc/steer.h"
#include "numtext/format_result.h"
#include "survey/angles.h"
#include "survey/leg_arc.h"
#include "survey/vertical_section.h"

namespace azturn::survey {
namespace {

using Vector = std::array<double, 3>;  // north, east, down

Vector Direction(double inc_deg, double azi_deg) {
  const double i = Radians(inc_deg), a = Radians(azi_deg);
  return {std::sin(i) * std::cos(a), std::sin(i) * std::sin(a), std::cos(i)};
}

double Gap(const Vector& a, const Vector& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// ProjectArc in the survey's terms: degrees, DLS per `per`.
TProjection Project(double inc, double azi, double toolface, double dls, double length, double per) {
  TProjectionInput in;
  in.A1 = Radians(inc);
  in.Q1 = Radians(azi);
  in.W = Radians(toolface);
  in.K = Radians(dls);
  in.per = per;
  in.L = length;
  return ProjectArc(in);
}

TEST(MinimumCurvature, AQuarterCircleBuiltFromVertical) {
  const double radius = 1000, length = radius * std::numbers::pi / 2;
  const std::deque<SurveyStation> stations{{0, 0, 30, 1}, {length, 90, 30, 2}};
  const StationPoint end = WalkStations(stations, {}, 30, [](const StationPoint&) {});
  EXPECT_NEAR(end.tvd, radius, 1e-9);
  EXPECT_NEAR(end.n, radius * std::cos(Radians(30)), 1e-9);
  EXPECT_NEAR(end.e, radius * std::sin(Radians(30)), 1e-9);
  ASSERT_TRUE(end.leg);
  EXPECT_NEAR(end.leg->dogleg, 90, 1e-12);
  EXPECT_NEAR(end.leg->dls, 90 / length * 30, 1e-12);
  EXPECT_NEAR(end.leg->build, 90 / length * 30, 1e-12);
  EXPECT_FALSE(end.leg->turn);           // the start is vertical
  EXPECT_NEAR(*end.leg->tf, 30, 1e-12);  // vertical start: the azimuth it builds toward
  EXPECT_NEAR(*end.leg->tf2, 0, 1e-12);  // and at the end it builds still
}

// A circular arc in any plane, surveyed every few metres: every station lies
// where the arc is, whatever the leg lengths, also across north and through
// vertical.
TEST(MinimumCurvature, AnArcSurveyedAtManyStationsLiesOnTheArc) {
  const struct {
    double inc, azi, toolface, dls;
  } arcs[] = {{0, 0, 45, 3}, {30, 350, 90, 4}, {60, 10, -120, 2.5}, {89, 180, 180, 6}, {5, 200, 170, 3}};
  std::mt19937 random(7);
  std::uniform_real_distribution<double> step(0.5, 40);
  for (const auto& arc : arcs) {
    std::deque<SurveyStation> stations{{100, arc.inc, arc.azi, 1}};
    std::vector<TProjection> expected{{}};
    double md = 100;
    while (md < 700) {
      md += step(random);
      const TProjection p = Project(arc.inc, arc.azi, arc.toolface, arc.dls, md - 100, 30);
      stations.push_back(
          {md, Degrees(p.A2), AzimuthInCircle(Degrees(p.Q2)), static_cast<int>(stations.size()) + 1});
      expected.push_back(p);
    }
    std::size_t i = 0;
    WalkStations(stations, {1000, 50, -20}, 30, [&](const StationPoint& s) {
      EXPECT_NEAR(s.tvd, 1000 + expected[i].V, 1e-9) << arc.toolface << " station " << i;
      EXPECT_NEAR(s.n, 50 + expected[i].N, 1e-9) << arc.toolface << " station " << i;
      EXPECT_NEAR(s.e, -20 + expected[i].E, 1e-9) << arc.toolface << " station " << i;
      if (i > 0) {
        EXPECT_NEAR(s.leg->dls, arc.dls, 1e-9);
      }
      ++i;
    });
  }
}

// Each leg's TF, with its dogleg severity over its length, steers the arc from
// the station before to this station; TF2 continues the same arc beyond it.
TEST(MinimumCurvature, LegToolfacesSteerFromStationToStation) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> inc(0, 180), azi(-400, 400), course(1, 100), beyond(1, 50);
  for (int n = 0; n < 2000; ++n) {
    const double i1 = n % 50 == 0 ? 0 : inc(random), a1 = AzimuthInCircle(azi(random));
    const double i2 = n % 70 == 1 ? 0 : inc(random), a2 = AzimuthInCircle(azi(random));
    const double length = course(random), more = beyond(random);
    const std::deque<SurveyStation> stations{{0, i1, a1, 1}, {length, i2, a2, 2}};
    StationPoint end;
    try {
      end = WalkStations(stations, {}, 100, [](const StationPoint&) {});
    } catch (const SurveyError&) {
      continue;  // within 1e-6 rad of a reversal
    }
    const LegValues& leg = *end.leg;
    ASSERT_TRUE(leg.tf && leg.tf2) << i1 << " " << a1 << " -> " << i2 << " " << a2;
    const std::string trace = std::to_string(i1) + " " + std::to_string(a1) + " -> " + std::to_string(i2) +
                              " " + std::to_string(a2);
    // The toolfaces are steer's for the same two directions, in (-180, 180].
    const TArc steer =
        ArcBetween({Radians(i1), Radians(i2), Radians(a1), Radians(TurnInHalfCircle(a2 - a1))});
    EXPECT_NEAR(std::remainder(*leg.tf - Degrees(steer.TF), 360), 0, 1e-9) << trace;
    EXPECT_NEAR(std::remainder(*leg.tf2 - Degrees(steer.TF2), 360), 0, 1e-9) << trace;
    EXPECT_TRUE(*leg.tf > -180 && *leg.tf <= 180 && *leg.tf2 > -180 && *leg.tf2 <= 180) << trace;
    const TProjection there = Project(i1, a1, *leg.tf, leg.dls, length, 100);
    EXPECT_LT(Gap(Direction(Degrees(there.A2), Degrees(there.Q2)), Direction(i2, a2)), 1e-9) << trace;
    EXPECT_LT(Gap({there.N, there.E, there.V}, {end.n, end.e, end.tvd}), 1e-9 * length) << trace;
    const TProjection further = Project(i1, a1, *leg.tf, leg.dls, length + more, 100);
    const TProjection on = Project(i2, a2, *leg.tf2, leg.dls, more, 100);
    EXPECT_LT(
        Gap(Direction(Degrees(further.A2), Degrees(further.Q2)), Direction(Degrees(on.A2), Degrees(on.Q2))),
        1e-9)
        << trace;
    EXPECT_LT(Gap({further.N, further.E, further.V}, {there.N + on.N, there.E + on.E, there.V + on.V}),
              1e-9 * length)
        << trace;
  }
}

// The checking pass leaves the toolfaces out: the same positions and rates, and
// the last station in full when asked; the dogleg agrees with steer's.
TEST(MinimumCurvature, AWalkWithoutToolfacesGivesTheSamePositions) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> inc(0, 120), azi(0, 360), course(1, 40);
  std::deque<SurveyStation> stations;
  double md = 0;
  for (int n = 0; n < 300; ++n) stations.push_back({md += course(random), inc(random), azi(random), n + 1});
  StationWalker full({10, 20, 30}, 30), light({10, 20, 30}, 30, LegDetail::NoToolfaces);
  for (const SurveyStation& s : stations) {
    const StationPoint a = full.Next(s), b = light.Next(s);
    EXPECT_EQ(a.tvd, b.tvd);
    EXPECT_EQ(a.n, b.n);
    EXPECT_EQ(a.e, b.e);
    if (a.leg) {
      EXPECT_EQ(a.leg->dls, b.leg->dls);
      EXPECT_EQ(a.leg->turn, b.leg->turn);
      EXPECT_TRUE(a.leg->tf && !b.leg->tf);
      const TArc steer =
          ArcBetween({Radians(stations[static_cast<std::size_t>(s.line) - 2].inc), Radians(s.inc),
                      Radians(stations[static_cast<std::size_t>(s.line) - 2].azi),
                      Radians(TurnInHalfCircle(s.azi - stations[static_cast<std::size_t>(s.line) - 2].azi))});
      EXPECT_NEAR(Radians(a.leg->dogleg), steer.Y, 4e-16 * (1 + steer.Y));
    }
  }
  const StationPoint last = light.LastInFull();
  EXPECT_EQ(last.leg->tf, full.LastInFull().leg->tf);
  EXPECT_EQ(last.leg->tf2, full.LastInFull().leg->tf2);
  EXPECT_EQ(last.n, full.LastInFull().n);
}

TEST(MinimumCurvature, RatesAndTheirReductions) {
  const struct {
    double i1, a1, i2, a2;
    double build;
    std::optional<double> turn;
  } legs[] = {
      {30, 355, 30, 5, 0, 20},     // 355 -> 5 is +10 over 50, per 100
      {30, 5, 30, 355, 0, -20},    // and back
      {30, 10, 40, 190, 20, 360},  // exactly half a turn counts as +180
      {30, 190, 40, 10, 20, 360},        {0, 0, 10, 45, 20, std::nullopt},  // a vertical end: no turn rate
      {10, 45, 0, 0, -20, std::nullopt}, {20, 0, 10, 0, -20, 0},
  };
  for (const auto& l : legs) {
    const std::deque<SurveyStation> stations{{1000, l.i1, l.a1, 1}, {1050, l.i2, l.a2, 2}};
    const StationPoint end = WalkStations(stations, {}, 100, [](const StationPoint&) {});
    EXPECT_DOUBLE_EQ(end.leg->build, l.build) << l.a1 << " -> " << l.a2;
    EXPECT_EQ(end.leg->turn.has_value(), l.turn.has_value());
    if (l.turn && end.leg->turn) {
      EXPECT_NEAR(*end.leg->turn, *l.turn, 1e-12) << l.a1 << " -> " << l.a2;
    }
  }
}

TEST(MinimumCurvature, AStraightLegHasNoToolface) {
  const std::deque<SurveyStation> stations{{0, 42, 17, 1}, {100, 42, 17, 2}};
  const StationPoint end = WalkStations(stations, {}, 100, [](const StationPoint&) {});
  EXPECT_EQ(end.leg->dogleg, 0);
  EXPECT_FALSE(end.leg->tf);
  EXPECT_FALSE(end.leg->tf2);
  EXPECT_NEAR(Gap({end.n, end.e, end.tvd},
                  [] {
                    auto d = Direction(42, 17);
                    return Vector{100 * d[0], 100 * d[1], 100 * d[2]};
                  }()),
              0, 1e-12);
}

// The ratio factor is smooth across the change to its series, and both sides
// agree with the extended-precision quotient.
TEST(MinimumCurvature, RatioFactorAcrossItsSeries) {
  for (double b : {1e-12, 1e-8, 5e-5, 9.99e-5, 1e-4, 1.001e-4, 1e-3, 0.1, 1.0, 3.0}) {
    const long double exact = 2.0L / b * std::tan(static_cast<long double>(b) / 2);
    EXPECT_NEAR(RatioFactor(b), static_cast<double>(exact), 4e-16 * static_cast<double>(exact)) << b;
  }
  EXPECT_EQ(RatioFactor(0), 1);
}

TEST(MinimumCurvature, ADoglegOf180DegreesIsRefused) {
  const std::deque<SurveyStation> cases[] = {
      {{0, 0, 0, 2}, {100, 0, 0, 3}, {200, 180, 0, 5}},
      {{0, 90, 10, 2}, {100, 90, 190, 3}},
      {{0, 30, 10, 2}, {100, 150, 190, 3}},
  };
  for (const auto& stations : cases) {
    try {
      WalkStations(stations, {}, 100, [](const StationPoint&) {});
      ADD_FAILURE() << "not refused";
    } catch (const SurveyError& e) {
      const auto& last = stations.back();
      const auto& before = stations[stations.size() - 2];
      EXPECT_EQ(std::string(e.what()), "line " + std::to_string(last.line) + ": the leg from line " +
                                           std::to_string(before.line) +
                                           " turns the hole by 180 degrees: no single arc does that");
    }
  }
}

// A leg's dogleg is steer's, bit for bit, with or without its toolfaces; and a
// leg is refused as a reversal exactly where steer finds one, on both sides of
// the tolerance.
TEST(MinimumCurvature, TheDoglegAndTheReversalAreSteers) {
  std::mt19937 random(24);
  std::uniform_real_distribution<double> inc(0, 180), azi(-400, 400), side(-1, 1);
  const double reversal_degrees = Degrees(kReversal);
  for (int n = 0; n < 20000; ++n) {
    double i1 = n % 50 == 0 ? 0 : inc(random), a1 = azi(random);
    double i2 = n % 70 == 1 ? 180 : inc(random), a2 = azi(random);
    if (n % 3 == 0) {  // nearly a half turn: the dogleg within a few tolerances of 180
      i2 = 180 - i1 + side(random) * 3 * reversal_degrees;
      a2 = a1 + 180 + side(random) * 3 * reversal_degrees;
      if (i2 < 0 || i2 > 180) continue;
    }
    const TArcEnds ends{Radians(i1), Radians(i2), Radians(a1), AngleInHalfTurn(Radians(a2) - Radians(a1))};
    const TArc steer = ArcBetween(ends);
    const std::string trace = std::to_string(i1) + " " + std::to_string(a1) + " -> " + std::to_string(i2) +
                              " " + std::to_string(a2);
    ASSERT_EQ(LegDogleg(ends.A1, ends.Q1, ends.A2, Radians(a2)), steer.Y) << trace;
    ASSERT_EQ(ArcOfLeg(ends.A1, ends.Q1, ends.A2, Radians(a2)).dogleg, steer.Y) << trace;
    for (const LegDetail detail : {LegDetail::Full, LegDetail::NoToolfaces}) {
      bool refused = false;
      try {
        NextPoint(TieOnPoint({0, i1, a1, 1}, {}), 100, i2, a2, 2, 100, detail);
      } catch (const SurveyError&) {
        refused = true;
      }
      ASSERT_EQ(refused, steer.reversal) << trace;
    }
  }
}

// The shown figures of every leg of the published well paths and of the
// example survey are the texts of the exact ones (worked out another way, in
// extended precision: the angle between the directions as vectors): the
// dogleg, the DLS and the position. A dogleg worked out in doubles throughout,
// a few units in the last place further off, shows the same texts too: the
// shown decimals lie far above the errors of either.
TEST(MinimumCurvature, TheShownFiguresOfSurveyedWellsAreTheExactOnes) {
  using Vec = std::array<long double, 3>;
  const auto direction = [](double inc, double azi) {
    const long double i = inc * std::numbers::pi_v<long double> / 180;
    const long double a = azi * std::numbers::pi_v<long double> / 180;
    return Vec{std::sin(i) * std::cos(a), std::sin(i) * std::sin(a), std::cos(i)};
  };
  const auto in_doubles = [](double i1, double q1, double i2, double q2) {
    const double dq = AngleInHalfTurn(q2 - q1);
    const double s_dif = std::sin((i2 - i1) / 2), c_sum = std::cos((i1 + i2) / 2);
    const double sines = std::sin(i1) * std::sin(i2);
    const double s_half = std::sin(dq / 2), c_half = std::cos(dq / 2);
    return 2 * std::atan2(std::sqrt(s_dif * s_dif + sines * s_half * s_half),
                          std::sqrt(c_sum * c_sum + sines * c_half * c_half));
  };
  const char* files[] = {"tests/survey/data/iscwsa/reference.csv", "tests/survey/data/iscwsa/well-01.csv",
                         "tests/survey/data/iscwsa/well-02.csv",   "tests/survey/data/iscwsa/well-03.csv",
                         "tests/survey/data/iscwsa/well-04.csv",   "tests/survey/data/iscwsa/well-05.csv",
                         "tests/survey/data/iscwsa/well-06.csv",   "tests/survey/data/iscwsa/well-07.csv",
                         "tests/survey/data/iscwsa/well-08.csv",   "docs/examples/survey.csv"};
  std::size_t legs = 0;
  for (const char* file : files) {
    std::ifstream in(std::string(AZTURN_SOURCE_DIR "/") + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::deque<SurveyStation> stations = ReadSurveyText(text.str());
    ASSERT_GT(stations.size(), 4u) << file;
    for (const double per : {30.0, 100.0}) {
      Vec position{};  // north, east, down from the tie-on
      const SurveyStation* before = nullptr;
      std::size_t i = 0;
      WalkStations(stations, {}, per, [&](const StationPoint& p) {
        const SurveyStation& s = stations[i++];
        if (before != nullptr) {
          const Vec d1 = direction(before->inc, before->azi), d2 = direction(s.inc, s.azi);
          long double apart = 0, together = 0;
          for (std::size_t k = 0; k < 3; ++k) {
            apart += (d1[k] - d2[k]) * (d1[k] - d2[k]);
            together += (d1[k] + d2[k]) * (d1[k] + d2[k]);
          }
          const long double dogleg = 2 * std::atan2(std::sqrt(apart), std::sqrt(together));
          const long double ratio =
              dogleg < 1e-6L ? 1 + dogleg * dogleg / 12 : 2 / dogleg * std::tan(dogleg / 2);
          const long double course = static_cast<long double>(s.md) - before->md;
          for (std::size_t k = 0; k < 3; ++k) position[k] += course / 2 * ratio * (d1[k] + d2[k]);
          const long double dogleg_degrees = dogleg * 180 / std::numbers::pi_v<long double>;
          const std::string trace = std::string(file) + " MD " + std::to_string(s.md);
          EXPECT_EQ(FormatResult(p.leg->dogleg), FormatResult(dogleg_degrees)) << trace;
          EXPECT_EQ(FormatResult(p.leg->dls), FormatResult(dogleg_degrees / course * per)) << trace;
          const double doubles =
              Degrees(in_doubles(Radians(before->inc), Radians(before->azi), Radians(s.inc), Radians(s.azi)));
          EXPECT_EQ(FormatResult(doubles), FormatResult(p.leg->dogleg)) << trace;
          ++legs;
        }
        EXPECT_EQ(FormatResult(p.n), FormatResult(position[0])) << file << " MD " << p.md;
        EXPECT_EQ(FormatResult(p.e), FormatResult(position[1])) << file << " MD " << p.md;
        EXPECT_EQ(FormatResult(p.tvd), FormatResult(position[2])) << file << " MD " << p.md;
        before = &s;
      });
    }
  }
  EXPECT_GT(legs, 1500u);
}

TEST(VerticalSection, AlongTheClosureIsTheHorizontalDistance) {
  StationPoint p;
  p.n = 13;
  p.e = -4;
  const TieOn origin{100, 10, 0};
  EXPECT_NEAR(ClosureAzimuth(p, origin), 360 - Degrees(std::atan2(4, 3)), 1e-12);
  EXPECT_NEAR(VerticalSection(p, origin, ClosureAzimuth(p, origin)), 5, 1e-12);
  EXPECT_NEAR(VerticalSection(p, origin, 90), -4, 1e-12);
  p.n = 10;
  p.e = 0;
  EXPECT_EQ(ClosureAzimuth(p, origin), 0);  // below the tie-on: no closure
}

}  // namespace
}  // namespace azturn::survey
