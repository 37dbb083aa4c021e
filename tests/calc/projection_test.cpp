#include "calc/projection.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/exceptions.h"
#include "calc/turn.h"
#include "tests/support/math_report_recorder.h"

namespace azturn {
namespace {

constexpr auto kNinety = TTurnMode::NinetyDegreeTurn;
constexpr auto kHold = TTurnMode::HoldInclinationTurn;
constexpr auto kFull = TTurnMode::FullPowerTurn;

double AngleGap(double a, double b) { return std::remainder(a - b, 2 * std::numbers::pi); }

class Projection : public ::testing::Test {
protected:
  testing::MathReportRecorder recorder;
};

// Each method's answer, projected from (A1, Q1) with its dogleg, toolface (signed
// by the side of the turn; 90 degrees on the first page) and length, ends at Q2
// and at the method's A2 (A1 when it holds the inclination).
TEST_F(Projection, EveryMethodsAnswerEndsWhereTheMethodAims) {
  std::vector<double> up_to_179, up_to_90;
  for (double turn : {0.5, 5.0, 20.0, 45.0, 89.0, 90.0, 91.0, 100.0, 130.0, 150.0, 170.0, 179.0, 180.0}) {
    up_to_179.push_back(turn);
    up_to_179.push_back(-turn);
  }
  for (double turn : {0.5, 5.0, 20.0, 45.0, 60.0, 80.0, 89.0, 90.0}) {
    up_to_90.push_back(turn);
    up_to_90.push_back(-turn);
  }
  const struct {
    TTurnMode mode;
    const std::vector<double>& turns;
  } methods[] = {{kNinety, up_to_179}, {kHold, up_to_179}, {kFull, up_to_90}};
  for (const auto& method : methods) {
    for (double a1_deg : {1.0, 5.0, 30.0, 45.0, 60.0, 88.0, 120.0}) {
      for (double q1_deg : {0.0, 40.0, 350.0}) {
        for (double turn : method.turns) {
          // The first page turns up to 179 degrees: at 180 its arc passes the vertical.
          if (method.mode == kNinety && std::fabs(turn) == 180.0) continue;
          SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(method.mode) << " A1 " << a1_deg
                                            << " Q1 " << q1_deg << " turn " << turn);
          const TTurnInput in{DegToRad(a1_deg), DegToRad(q1_deg), DegToRad(3), DegToRad(q1_deg + turn)};
          if (method.mode == kFull && TurnsBeyondRightAngle(in)) continue;  // refused, as the program does
          const TTurnResult r = ComputeTurn(method.mode, in);
          const double toolface = method.mode == kNinety ? std::numbers::pi / 2 : r.W;
          const TProjection p = ProjectArc({in.A1, in.Q1, turn > 0 ? toolface : -toolface, in.K, r.L});
          const double a2 = method.mode == kHold ? in.A1 : r.A2;
          // At the exact reversal holding the inclination, and at the right angle of
          // the full-power turn, W = acos(-1 + e) = pi - sqrt(2e) (and there A2 =
          // acos(1 - e)): a rounding e of 1e-16 moves the end by about 1e-8.
          const bool edge = std::fabs(turn) == (method.mode == kFull ? 90.0 : 180.0);
          const double tolerance = edge ? 1e-7 : 1e-9;
          EXPECT_NEAR(p.Y, r.Y, 1e-15 * std::max(1.0, r.Y));
          EXPECT_NEAR(p.A2, a2, tolerance);
          // The miss across the hole: an azimuth gap counts by the horizontal part
          // of the direction, so a nearly vertical end is not held to its azimuth.
          EXPECT_NEAR(AngleGap(p.Q2, in.Q2) * std::sin(a2), 0.0, tolerance);
        }
      }
    }
  }
  EXPECT_TRUE(recorder.reports.empty());
}

using Vec = std::array<double, 3>;
Vec Direction(double inclination, double azimuth) {
  return {std::sin(inclination) * std::cos(azimuth), std::sin(inclination) * std::sin(azimuth),
          std::cos(inclination)};
}

// A circular arc's chord runs along the sum of its end directions, and is as long
// as 2 R sin(Y/2); a dogleg past 180 degrees folds the chord back.
TEST_F(Projection, TheDisplacementIsTheChordOfTheArc) {
  for (double y_deg : {0.001, 3.0, 45.0, 90.0, 179.0, 250.0, 359.0, 400.0}) {
    for (double w_deg : {0.0, 37.0, 90.0, 180.0, -135.0}) {
      for (double a1_deg : {0.0, 10.0, 90.0, 150.0}) {
        SCOPED_TRACE(::testing::Message() << "Y " << y_deg << " W " << w_deg << " A1 " << a1_deg);
        const double length = 250;
        const TProjectionInput in{DegToRad(a1_deg), DegToRad(70), DegToRad(w_deg), DegToRad(y_deg / 2.5),
                                  length};
        const TProjection p = ProjectArc(in);
        const double y = p.Y;
        const Vec d1 = Direction(in.A1, in.Q1), d2 = Direction(p.A2, p.Q2);
        const Vec chord{p.N, p.E, p.V};
        const double chord_length = std::hypot(p.N, p.E, p.V);
        EXPECT_NEAR(chord_length, std::fabs(2 * (length / y) * std::sin(y / 2)), 1e-9 * length);
        const Vec sum{d1[0] + d2[0], d1[1] + d2[1], d1[2] + d2[2]};
        const Vec cross{chord[1] * sum[2] - chord[2] * sum[1], chord[2] * sum[0] - chord[0] * sum[2],
                        chord[0] * sum[1] - chord[1] * sum[0]};
        EXPECT_NEAR(std::hypot(cross[0], cross[1], cross[2]), 0.0, 1e-9 * length);
        // The end direction is the start turned by Y.
        const double cos_turned = d1[0] * d2[0] + d1[1] * d2[1] + d1[2] * d2[2];
        EXPECT_NEAR(cos_turned, std::cos(y), 1e-12);
      }
    }
  }
}

TEST_F(Projection, AStraightHoleAndTheFaults) {
  // K = 0: the direction stays, the displacement runs along it.
  const TProjection straight = ProjectArc({DegToRad(30), DegToRad(40), DegToRad(90), 0.0, 100});
  EXPECT_EQ(straight.Y, 0.0);
  EXPECT_NEAR(straight.A2, DegToRad(30), 1e-15);
  EXPECT_NEAR(straight.Q2, DegToRad(40), 1e-15);
  EXPECT_NEAR(straight.V, 100 * std::cos(DegToRad(30)), 1e-12);
  // Vertical and staying vertical: the azimuth is undefined and stays Q1.
  const TProjection vertical = ProjectArc({0.0, DegToRad(-30), DegToRad(45), DegToRad(3), 0});
  EXPECT_TRUE(vertical.vertical_end);
  EXPECT_EQ(vertical.Q2, DegToRad(-30));
  EXPECT_THROW(ProjectArc({DegToRad(30), 0, 0, DegToRad(1e300), 1e300}), EOverflow);
}

}  // namespace
}  // namespace azturn
