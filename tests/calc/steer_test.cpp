#include "calc/steer.h"

#include <gtest/gtest.h>
#if __LDBL_MANT_DIG__ != 113
#include <quadmath.h>
#endif

#include <array>
#include <cmath>
#include <numbers>
#include <random>

#include "calc/projection.h"
#include "calc/turn.h"
#include "calc/turn_toolface.h"
#include "tests/support/math_report_recorder.h"

namespace azturn {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180;

// The ends of an arc given in degrees, with the true pi.
TArcEnds EndsInDegrees(double a1, double a2, double dq, double q1 = 0) {
  TArcEnds ends;
  ends.A1 = a1 * kDegree;
  ends.A2 = a2 * kDegree;
  ends.dQ = dq * kDegree;
  ends.Q1 = q1 * kDegree;
  return ends;
}

using Vec = std::array<long double, 3>;
Vec Direction(long double inclination, long double azimuth) {
  return {std::sin(inclination) * std::cos(azimuth), std::sin(inclination) * std::sin(azimuth),
          std::cos(inclination)};
}
long double Gap(const Vec& a, const Vec& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// The angle between two directions from their cross and dot products in
// quadruple precision: another way, and accurate enough at 0 and at 180 degrees
// to hold a double to its last bits.
#if __LDBL_MANT_DIG__ == 113  // long double is quadruple precision (arm64)
using Quad = long double;
Quad sinq(Quad x) { return std::sin(x); }
Quad cosq(Quad x) { return std::cos(x); }
Quad sqrtq(Quad x) { return std::sqrt(x); }
Quad atan2q(Quad y, Quad x) { return std::atan2(y, x); }
#else
using Quad = __float128;
#endif
long double AngleBetween(double a1, double q1, double a2, double q2) {
  const Quad a[3] = {sinq(a1) * cosq(q1), sinq(a1) * sinq(q1), cosq(a1)};
  const Quad b[3] = {sinq(a2) * cosq(q2), sinq(a2) * sinq(q2), cosq(a2)};
  const Quad cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const Quad sine = sqrtq(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
  return static_cast<long double>(atan2q(sine, a[0] * b[0] + a[1] * b[1] + a[2] * b[2]));
}

TProjection Slide(double a1, double q1, double toolface, double k, double length) {
  TProjectionInput in;
  in.A1 = a1;
  in.Q1 = q1;
  in.W = toolface;
  in.K = k;
  in.L = length;
  return ProjectArc(in);
}

class Steer : public ::testing::Test {
protected:
  testing::MathReportRecorder recorder;
};

// Follow the arc: a slide from (A1, Q1) with the toolface and length steer gives
// ends in the aimed direction; from there, a slide with the end toolface goes on
// along the same circle as one longer slide from the start.
TEST_F(Steer, TheArcArrivesAndTheEndToolfaceContinuesIt) {
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> inclination(0, kPi), azimuth(0, 2 * kPi), change(-kPi, kPi),
      rate(0.1 * kDegree, 20 * kDegree), further(1, 500);
  // Vertical ends, exactly, among the random ones.
  const std::array<double, 4> verticals{0, kPi, 0, kPi};
  int arcs = 0;
  for (int i = 0; i < 20000; ++i) {
    TArcEnds ends;
    ends.A1 = i % 50 == 0 ? verticals[(i / 50) % 4] : inclination(random);
    ends.A2 = i % 70 == 1 ? verticals[(i / 70) % 4] : inclination(random);
    ends.Q1 = azimuth(random);
    ends.dQ = change(random);
    const double k = rate(random), more = further(random);
    SCOPED_TRACE(::testing::Message() << "A1 " << ends.A1 << " A2 " << ends.A2 << " Q1 " << ends.Q1 << " dQ "
                                      << ends.dQ);
    const TArc arc = ArcBetween(ends);
    const Vec d2 = Direction(ends.A2, ends.Q1 + ends.dQ);
    EXPECT_NEAR(arc.Y, AngleBetween(ends.A1, ends.Q1, ends.A2, ends.Q1 + ends.dQ), 1e-15);
    if (arc.same_direction || arc.reversal) continue;
    ++arcs;
    const double length = ArcLength(arc.Y, k, 100);
    const TProjection p = Slide(ends.A1, ends.Q1, arc.TF, k, length);
    ASSERT_LT(Gap(Direction(p.A2, p.Q2), d2), 1e-9);

    const TProjection on = Slide(ends.A2, ends.Q1 + ends.dQ, arc.TF2, k, more);
    const TProjection whole = Slide(ends.A1, ends.Q1, arc.TF, k, length + more);
    EXPECT_LT(Gap(Direction(on.A2, on.Q2), Direction(whole.A2, whole.Q2)), 1e-9);
    const Vec reached{p.N + on.N, p.E + on.E, p.V + on.V};
    EXPECT_LT(Gap(reached, {whole.N, whole.E, whole.V}), 1e-9 * (length + more));
  }
  EXPECT_GT(arcs, 19000);
  EXPECT_TRUE(recorder.reports.empty());
}

// Near 0 and near 180 degrees the dogleg keeps its digits, where the arc cosine
// of a dot product would lose half of them.
TEST_F(Steer, TheDoglegIsAccurateAtBothEnds) {
  const struct {
    double a1, a2, dq;
  } cases[] = {
      {30, 30 + 1e-7, 0},  {30, 30, 1e-7},     {0.5, 0.5, 1e-6},        {89, 89, 2e-8},
      {30, 150, 179.999},  {10, 170, 179.99},  {60, 120 - 1e-6, 180},   {0, 180 - 1e-5, 90},
      {45, 45.1, -0.2},    {179, 179.5, 40},   {90, 90, 179.9999},      {20, 160 + 1e-4, -179.9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a1 << " " << c.a2 << " " << c.dq);
    const TArcEnds ends = EndsInDegrees(c.a1, c.a2, c.dq);
    const long double expected = AngleBetween(ends.A1, 0, ends.A2, ends.dQ);
    // Within a few units in the last place of the dogleg, also of pi - dogleg.
    EXPECT_NEAR(ArcBetween(ends).Y / expected, 1.0, 1e-14);
    EXPECT_NEAR((kPi - ArcBetween(ends).Y) / (std::numbers::pi_v<long double> - expected), 1.0, 1e-6);
  }
}

TEST_F(Steer, NoToolfaceForTheSameDirectionOrAReversal) {
  const struct {
    double a1, a2, dq;
    bool same, reversal;
  } cases[] = {
      {30, 30, 0, true, false},       {0, 0, 120, true, false},     {180, 180, -45, true, false},
      {30, 30, 1e-7, false, false},   {30, 150, 180, false, true},  {0, 180, 0, false, true},
      {90, 90, 180, false, true},     {90, 90, 179.9, false, false}, {0, 179.99, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a1 << " " << c.a2 << " " << c.dq);
    const TArcEnds ends = EndsInDegrees(c.a1, c.a2, c.dq);
    const TArc arc = ArcBetween(ends);
    EXPECT_EQ(arc.same_direction, c.same);
    EXPECT_EQ(arc.reversal, c.reversal);
  }
  // The commands' conversion puts 30 -> 150 across north a little short of pi:
  // still a reversal.
  TArcEnds typed;
  typed.A1 = DegToRad(30);
  typed.A2 = DegToRad(150);
  typed.dQ = DegToRad(180);
  typed.half_turn = DegToRad(180);
  EXPECT_TRUE(ArcBetween(typed).reversal);
}

// Leaving a vertical hole the toolface is the azimuth the hole builds toward; at
// a vertical end it is the azimuth it would build toward if the arc went on.
TEST_F(Steer, ToolfacesAtVerticalEndsAreAzimuths) {
  const struct {
    double a1, q1, a2, dq, tf, tf2;
  } cases[] = {
      {0, 10, 30, 40, 50, 0},        // builds toward 50; the arc goes on building
      {0, 350, 30, 40, 30, 0},       // 350 + 40 is 30
      {180, 10, 150, 40, 50, 180},   // from straight up toward 50, then dropping
      {30, 200, 0, 0, 180, 20},      // dropping to vertical, heading away from 200
      {30, 200, 180, 0, 0, 20},      // building to straight up
      {20, 100, 0, 60, 180, -80},    // the change of azimuth means nothing at the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a1 << " " << c.q1 << " " << c.a2 << " " << c.dq);
    const TArcEnds ends = EndsInDegrees(c.a1, c.a2, c.dq, c.q1);
    const TArc arc = ArcBetween(ends);
    EXPECT_NEAR(std::remainder(arc.TF - c.tf * kDegree, 2 * kPi), 0, 1e-12);
    EXPECT_NEAR(std::remainder(arc.TF2 - c.tf2 * kDegree, 2 * kPi), 0, 1e-12);
  }
}

// Each method's end direction given to steer gives back the method's dogleg,
// length and signed toolface: across north both ways, and past a right angle.
TEST_F(Steer, EachMethodsEndDirectionGivesBackTheMethod) {
  const TTurnMode modes[] = {TTurnMode::NinetyDegreeTurn, TTurnMode::HoldInclinationTurn,
                             TTurnMode::FullPowerTurn};
  for (TTurnMode mode : modes) {
    for (double a1 : {2.0, 30.0, 60.0, 89.0, 135.0}) {
      for (double q1 : {10.0, 175.0, 350.0}) {
        for (double turn : {-150.0, -89.0, -40.0, -20.0, -1.0, 0.5, 20.0, 40.0, 89.0, 150.0}) {
          SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(mode) << " A1 " << a1 << " Q1 " << q1
                                            << " turn " << turn);
          const long double q2 = q1 + turn;
          const TTurnInput in{DegToRad(a1), DegToRad(q1), DegToRad(2.5), DegToRad(q2)};
          if (mode == TTurnMode::FullPowerTurn && TurnsBeyondRightAngle(in)) continue;
          const TTurnResult r = ComputeTurn(mode, in);
          const long double change = ReducedAzimuthChange(q1, q2);
          const TMethodToolfaces t = MethodToolfaces(mode, in, r, change);
          TArcEnds ends;
          ends.A1 = in.A1;
          ends.A2 = mode == TTurnMode::HoldInclinationTurn ? in.A1 : r.A2;
          ends.Q1 = in.Q1;
          ends.dQ = DegToRad(change);
          ends.half_turn = DegToRad(180.0L);
          const TArc arc = ArcBetween(ends);
          // The typed turn through north converts 360 degrees short of a whole
          // turn by about 1e-7 rad: the methods keep that difference, steer does not.
          const double tolerance = std::fabs(turn) == 150 || q1 == 350 ? 3e-7 : 1e-9;
          EXPECT_NEAR(arc.Y, r.Y, tolerance);
          EXPECT_NEAR(ArcLength(arc.Y, in.K, 100), r.L, tolerance * std::fabs(r.L));
          ASSERT_TRUE(t.shown);
          EXPECT_NEAR(arc.TF, t.TF, 1e-6);
          EXPECT_NEAR(arc.TF2, t.TF2, 1e-11);
        }
      }
    }
  }
}

TEST(ArcLength, PerHundredIsTheMethodsLengthBitForBitAndOtherBasesScale) {
  for (double y : {1e-9, 0.1, 1.3, 3.0}) {
    for (double k : {DegToRad(3), DegToRad(-2.5), DegToRad(1e-3)}) {
      EXPECT_EQ(ArcLength(y, k, 100), static_cast<double>(y / (static_cast<long double>(0.01) * k)));
      EXPECT_NEAR(ArcLength(y, k, 30) / ArcLength(y, k, 100), 0.3, 1e-15);
      EXPECT_NEAR(ArcLength(y, k, 10) / ArcLength(y, k, 100), 0.1, 1e-15);
    }
  }
}

TEST(ReducedAzimuthChange, IntoTheHalfOpenHalfTurn) {
  const struct {
    long double q1, q2, change;
  } cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 360, 0}, {0, 180, 180},   {180, 0, 180},
               {0, -180, 180}, {30, 30, 0},   {-30, 690, 0}, {1e15L, 1e15L + 90, 90}, {0, 540.5, -179.5}};
  for (const auto& c : cases) {
    const long double got = ReducedAzimuthChange(c.q1, c.q2);
    EXPECT_EQ(got, c.change) << c.q1 << " -> " << c.q2;
    if (got == 0) {
      EXPECT_FALSE(std::signbit(got));  // never a negative zero
    }
  }
}

}  // namespace
}  // namespace azturn
