#include "calc/turn_toolface.h"

#include <cmath>
#include <numbers>

#include "calc/fpfault.h"
#include "calc/mathfunc.h"
#include "calc/steer.h"

namespace azturn {

long double ReducedAzimuthChange(long double q1_degrees, long double q2_degrees) {
  return WithinHalfTurn(q2_degrees - q1_degrees, 180);
}


TMethodToolfaces MethodToolfaces(TTurnMode mode, const TTurnInput& /*in*/, const TTurnResult& r,
                                 long double reduced_change_degrees) {
  TMethodToolfaces t;
  // A NaN dogleg (sines of 2^53 rad or more) fails at its own display first; the
  // toolfaces must not add a math-library report of their own before it.
  if (reduced_change_degrees == 0 || r.Y == 0.0 || std::isnan(r.Y)) return t;
  const double side = reduced_change_degrees > 0 ? 1.0 : -1.0;
  constexpr double kRightAngle = std::numbers::pi / 2;
  t.shown = true;
  // Each method's arc ends with a toolface its own geometry gives in closed form
  // (in the spherical triangle of the vertical, the start and the end):
  // - 90 degrees: a right angle at the start, so cos TF2 = cos A1 |sin dQ|
  //   (dQ as typed, reduced);
  // - holding the inclination: the triangle is isosceles, TF2 = 180 - W;
  // - full power: the least dogleg to the vertical plane of Q2 meets it square,
  //   so the arc ends turning at a right angle, TF2 = 90.
  double tf2 = kRightAngle;
  switch (mode) {
    case TTurnMode::NinetyDegreeTurn: {
      t.TF = side * kRightAngle;
      // |sin(Q2 - Q1)| from its tangent, which holds past the right angle too.
      const long double tangent = r.change_tangent;
      tf2 = Stored(Acos(Stored(r.cos_a1 * (std::fabs(tangent) / std::sqrt(1 + tangent * tangent)))));
      break;
    }
    case TTurnMode::HoldInclinationTurn:
      t.TF = side * r.W;
      tf2 = Stored(std::numbers::pi_v<long double> - r.W);
      break;
    case TTurnMode::FullPowerTurn: t.TF = side * r.W; break;
  }
  t.TF2 = side * tf2;
  // A reversal (the 90-degree turn of a half turn, the inclination of 90 held
  // through one) ends in a direction every plane reaches: no end toolface.
  t.end_shown = !IsReversal(r.Y);
  return t;
}

}  // namespace azturn
