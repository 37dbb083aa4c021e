// The ways to a target point, followed leg by leg as a driller follows them:
// each arc with the projection predict makes from its degrees (the numbers as
// the JSON gives them, converted back as typed), each hold straight on.

#include "calc/target.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "calc/projection.h"
#include "calc/steer.h"
#include "calc/turn.h"

namespace azturn {
namespace {

const double kHalfTurn = DegToRad(180.0L);

// A number in degrees as the JSON writes it, read back as predict reads it.
double ThroughDegrees(double radians) { return DegToRad(static_cast<double>(RadToDeg(radians))); }

struct Landing {
  double N = 0, E = 0, V = 0, A = 0, Q = 0;
  bool vertical = false;
};

Landing Follow(const TargetWay& way, const TargetInput& in) {
  Landing at{0, 0, 0, in.A1, in.Q1};
  for (std::size_t i = 0; i < way.leg_count; ++i) {
    const TargetLeg& leg = way.legs[i];
    TProjectionInput p;
    p.A1 = ThroughDegrees(at.A);
    p.Q1 = ThroughDegrees(at.Q);
    p.W = leg.W ? ThroughDegrees(*leg.W) : 0;
    p.K = leg.W ? ThroughDegrees(way.K) : 0;
    p.L = leg.L;
    p.per = in.per;
    p.half_turn = kHalfTurn;
    const TProjection r = ProjectArc(p);
    at = {at.N + r.N, at.E + r.E, at.V + r.V, r.A2, r.Q2, r.vertical_end};
  }
  return at;
}

double Miss(const Landing& at, const TargetInput& in) {
  return std::hypot(at.N - in.N, at.E - in.E, at.V - in.V) / std::hypot(in.N, in.E, in.V);
}

double DirectionMiss(const Landing& at, double a2, double q2) {
  double dq = at.Q - q2;
  dq = static_cast<double>(WithinHalfTurn(dq, std::numbers::pi));
  return Dogleg({at.A, a2, at.Q, dq, std::numbers::pi});
}

TargetInput Input(double a1, double q1, double n, double e, double v, double k, double per = 100) {
  return {DegToRad(a1), DegToRad(q1), n, e, v, DegToRad(k), per, kHalfTurn};
}

// The point an arc of `length` at `k` degrees per 100 from (a1, q1) at toolface w reaches.
TProjection ArcEnd(double a1, double q1, double w, double k, double length) {
  return ProjectArc({DegToRad(a1), DegToRad(q1), DegToRad(w), DegToRad(k), length, 100, kHalfTurn});
}

struct NamedCase {
  std::string name;
  TargetInput in;
  TargetOutcome curve_hold;
};

TEST(Target, NamedCasesOfCurveHoldLandOrAreRefusedForTheirReason) {
  const TProjection on = ArcEnd(30, 40, 60, 3, 700);
  const TProjection inside = ArcEnd(30, 40, 60, 6, 700);
  const NamedCase cases[] = {
      {"vertical start, target east and down", Input(0, 0, 0, 1500, 3000, 3), TargetOutcome::kReached},
      {"horizontal start, target left and level", Input(90, 0, 3000, -1500, 0, 3), TargetOutcome::kReached},
      {"horizontal start, target up", Input(90, 90, 100, 2000, -300, 3), TargetOutcome::kReached},
      {"straight up, target aside", Input(180, 0, 300, 0, -2000, 3), TargetOutcome::kReached},
      {"straight ahead", Input(0, 0, 0, 0, 1000, 3), TargetOutcome::kReached},
      {"straight behind", Input(0, 0, 0, 0, -1000, 3), TargetOutcome::kBehind},
      {"the start itself", Input(45, 10, 0, 0, 0, 3), TargetOutcome::kAtStart},
      {"on the turning circle", Input(30, 40, on.N, on.E, on.V, 3), TargetOutcome::kReached},
      {"inside the turning circle", Input(30, 40, inside.N, inside.E, inside.V, 3), TargetOutcome::kInsideTurn},
      {"behind but aside: an arc past 180", Input(60, 0, -2500 * std::sin(DegToRad(60)), 500, -1250, 3), TargetOutcome::kReached},
  };
  for (const NamedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TargetWay way = CurveHold(c.in);
    ASSERT_EQ(way.outcome, c.curve_hold);
    if (way.outcome == TargetOutcome::kReached) {
      EXPECT_LE(Miss(Follow(way, c.in), c.in), 1e-9);
      EXPECT_EQ(way.legs[way.leg_count - 1].arc, false);  // ends on a hold
    }
  }
  // On the circle the hold is 0 and the arc's rate is the one given.
  const TargetWay onto = CurveHold(Input(30, 40, on.N, on.E, on.V, 3));
  EXPECT_NEAR(onto.legs[1].L, 0, 1e-12);
  EXPECT_NEAR(onto.K / DegToRad(3), 1, 1e-9);
  EXPECT_NEAR(onto.legs[0].L, 700, 1e-6);
  // Inside it the least rate is that of the arc through the target.
  const TargetWay refused = CurveHold(Input(30, 40, inside.N, inside.E, inside.V, 3));
  ASSERT_TRUE(refused.K_least);
  EXPECT_NEAR(*refused.K_least / DegToRad(6), 1, 1e-9);
  // Behind but aside: the arc passes a half turn.
  EXPECT_GT(CurveHold(cases[9].in).legs[0].Y, std::numbers::pi);
}

// Each way is a calculation of its own: a fault flag that code before it left
// set (here an invalid operation, as a turn's enclosure may leave one) is not
// the way's fault.
TEST(Target, AFaultFlagLeftByEarlierCodeIsNotTheWaysFault) {
  const auto leave_invalid_flag = [] {
    volatile double zero = 0;
    volatile double not_a_number = zero / zero;
    static_cast<void>(not_a_number);
    ASSERT_NE(std::fetestexcept(FE_INVALID), 0);
  };
  const TargetInput down_and_east = Input(0, 0, 0, 1500, 3000, 3);
  const TProjection end = ArcEnd(20, 300, -45, 2, 500);
  const TargetInput on_an_arc = Input(20, 300, end.N, end.E, end.V, 3);
  const TargetInput to_horizontal = Input(10, 0, 1500, 1000, 2500, 4);
  const double a2 = DegToRad(90), q2 = DegToRad(60);
  leave_invalid_flag();
  EXPECT_EQ(CurveHold(down_and_east).outcome, TargetOutcome::kReached);
  leave_invalid_flag();
  EXPECT_EQ(ArcThrough(on_an_arc).outcome, TargetOutcome::kReached);
  leave_invalid_flag();
  EXPECT_EQ(CurveHoldCurve(to_horizontal, a2, q2).outcome, TargetOutcome::kReached);
}

TEST(Target, ArcThroughGivesTheRateItNeedsAndRefusesMoreThanK) {
  const TProjection end = ArcEnd(20, 300, -45, 2, 500);
  const TargetInput in = Input(20, 300, end.N, end.E, end.V, 3);
  const TargetWay way = ArcThrough(in);
  ASSERT_EQ(way.outcome, TargetOutcome::kReached);
  ASSERT_EQ(way.leg_count, 1u);
  EXPECT_NEAR(way.K / DegToRad(2), 1, 1e-9);
  EXPECT_NEAR(way.legs[0].L, 500, 1e-6);
  EXPECT_NEAR(RadToDeg(*way.legs[0].W), -45, 1e-9);
  EXPECT_LE(Miss(Follow(way, in), in), 1e-9);
  const TargetWay refused = ArcThrough(Input(20, 300, end.N, end.E, end.V, 1.5));
  EXPECT_EQ(refused.outcome, TargetOutcome::kNeedsMoreRate);
  ASSERT_TRUE(refused.K_least);
  EXPECT_NEAR(*refused.K_least / DegToRad(2), 1, 1e-9);
}

TEST(Target, CurveHoldCurveArrivesInTheDirectionAsked) {
  struct Arrive {
    std::string name;
    TargetInput in;
    double a2, q2;
  };
  const Arrive cases[] = {
      {"build and turn to horizontal", Input(10, 0, 1500, 1000, 2500, 4), 90, 60},
      {"vertical start to horizontal", Input(0, 0, 0, 1000, 1000, 6), 90, 90},
      {"straight ahead, same direction", Input(45, 45, 500, 500, std::sqrt(2.0) * 500, 3), 45, 45},
      {"horizontal, an S back to the same direction", Input(90, 0, 2000, 300, 0, 3), 90, 0},
      {"arrive vertical", Input(30, 200, -200, -50, 1500, 6), 0, 0},
  };
  for (const Arrive& c : cases) {
    SCOPED_TRACE(c.name);
    const TargetWay way = CurveHoldCurve(c.in, DegToRad(c.a2), DegToRad(c.q2));
    ASSERT_EQ(way.outcome, TargetOutcome::kReached);
    ASSERT_EQ(way.leg_count, 3u);
    EXPECT_LT(way.legs[0].Y, std::numbers::pi);
    EXPECT_LT(way.legs[2].Y, std::numbers::pi);
    EXPECT_GE(way.legs[1].L, 0);
    const Landing at = Follow(way, c.in);
    EXPECT_LE(Miss(at, c.in), 1e-9);
    EXPECT_LE(DirectionMiss(at, DegToRad(c.a2), DegToRad(c.q2)), 1e-9);
  }
}

TEST(Target, CurveHoldCurveTooGentleGivesTheLeastRateThatConnects) {
  // 300 ahead and 300 aside, arriving horizontal at right angles: needs a tight turn.
  const TargetInput in = Input(90, 0, 300, 300, 0, 3);
  const double a2 = DegToRad(90), q2 = DegToRad(90);
  const TargetWay refused = CurveHoldCurve(in, a2, q2);
  ASSERT_EQ(refused.outcome, TargetOutcome::kNoConnector);
  ASSERT_TRUE(refused.K_least);
  TargetInput at_least = in;
  at_least.K = *refused.K_least;
  const TargetWay way = CurveHoldCurve(at_least, a2, q2);
  ASSERT_EQ(way.outcome, TargetOutcome::kReached);
  EXPECT_LT(way.legs[1].L, 0.01);  // at the least rate the hold all but vanishes
  EXPECT_LE(Miss(Follow(way, at_least), at_least), 1e-9);
  at_least.K = *refused.K_least * (1 - 1e-4);
  EXPECT_EQ(CurveHoldCurve(at_least, a2, q2).outcome, TargetOutcome::kNoConnector);
}

// Random cases of every kind, each followed: what is reached lands within 1e-9
// of the distance (and in the direction asked), what is refused is refused for
// its reason, and its least rate reaches the target while a rate just below it
// does not.
TEST(Target, RandomCasesLandOrGiveTheLeastRate) {
  std::mt19937_64 random(20261216);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto pick = [&](double lo, double hi) { return lo + (hi - lo) * unit(random); };
  int reached = 0, refused = 0;
  for (int i = 0; i < 100000; ++i) {
    const double kind = unit(random);
    double a1 = pick(0, 180);
    if (kind < 0.1) a1 = 0;
    else if (kind < 0.2) a1 = 90;
    else if (kind < 0.25) a1 = 180;
    const double q1 = pick(0, 360), k = pick(0.5, 30);
    const double per = i % 3 == 0 ? 30 : 100;
    const double distance = pick(1, 5000);
    const TProjection d = ArcEnd(a1, q1, 0, 0, 1);  // the start direction as a unit
    const int shape = i % 6;
    double n = 0, e = 0, v = 0;
    if (shape == 0) {  // straight ahead
      n = distance * d.N, e = distance * d.E, v = distance * d.V;
    } else if (shape == 1) {  // straight behind
      n = -distance * d.N, e = -distance * d.E, v = -distance * d.V;
    } else if (shape == 2) {  // on the turning circle, or inside it
      const double rate = unit(random) < 0.5 ? k : k * pick(1.01, 3);
      const double radius = 100 / DegToRad(rate);
      const TProjection on = ArcEnd(a1, q1, pick(-180, 180), rate, pick(0.01, 6.2) * radius);
      n = on.N, e = on.E, v = on.V;
    } else {
      n = pick(-1, 1) * distance, e = pick(-1, 1) * distance, v = pick(-1, 1) * distance;
    }
    TargetInput in = Input(a1, q1, n, e, v, k * per / 100, per);
    // Curve-hold-curve, which solves for its hold's direction, on one case in 20.
    const int way_kind = i % 20 == 7 ? 2 : (i / 6) % 2;
    const double a2 = DegToRad(pick(0, 180)), q2 = DegToRad(pick(0, 360));
    const auto solve = [&](const TargetInput& x) {
      return way_kind == 0 ? CurveHold(x) : way_kind == 1 ? ArcThrough(x) : CurveHoldCurve(x, a2, q2);
    };
    const TargetWay way = solve(in);
    SCOPED_TRACE("case " + std::to_string(i) + " shape " + std::to_string(shape) + " way " +
                 std::to_string(way_kind));
    if (shape == 1) {  // no plane turns toward it, and no two short arcs come back to it
      EXPECT_EQ(way.outcome, TargetOutcome::kBehind);
      EXPECT_FALSE(way.K_least);
      continue;
    }
    if (way.outcome != TargetOutcome::kReached) {
      ++refused;
      ASSERT_TRUE(way.K_least) << static_cast<int>(way.outcome);
      EXPECT_GT(*way.K_least, in.K);
      TargetInput least = in;
      least.K = *way.K_least;
      const TargetWay again = solve(least);
      ASSERT_EQ(again.outcome, TargetOutcome::kReached)
          << a1 << " " << q1 << " " << n << " " << e << " " << v << " " << k << " " << a2 << " " << q2 << " "
          << *way.K_least / in.K;
      EXPECT_LE(Miss(Follow(again, least), least), 1e-9);
      least.K = *way.K_least * (1 - (way_kind == 2 ? 1e-4 : 1e-6));
      EXPECT_NE(solve(least).outcome, TargetOutcome::kReached);
      continue;
    }
    ++reached;
    const Landing at = Follow(way, in);
    ASSERT_LE(Miss(at, in), 1e-9) << a1 << " " << q1 << " " << n << " " << e << " " << v << " " << k;
    if (way_kind == 2) {
      ASSERT_LE(DirectionMiss(at, a2, q2), 1e-9);
      EXPECT_LT(way.legs[0].Y, std::numbers::pi);
      EXPECT_LT(way.legs[2].Y, std::numbers::pi);
    }
    if (way_kind == 0 && way.legs[0].arc) {
      EXPECT_NEAR(way.K / in.K, 1, 1e-9);
    }
    if (way_kind == 1 && way.legs[0].arc) {
      EXPECT_LE(way.K, in.K * (1 + kOnTheCircle));
    }
  }
  EXPECT_GT(reached, 50000);
  EXPECT_GT(refused, 1000);
}

}  // namespace
}  // namespace azturn
