#include "command/hole_direction.h"

#include <array>
#include <cmath>
#include <numbers>

#include "calc/projection.h"
#include "calc/steer.h"

namespace azturn {

double Radians(long double degrees) {
  return static_cast<double>(degrees * (std::numbers::pi_v<long double> / 180));
}

long double Degrees(double radians) { return radians * (180 / std::numbers::pi_v<long double>); }

double CommandHalfTurn() { return std::numbers::pi; }

TArc ArcFrom(HoleDirection from, HoleDirection to) {
  TArcEnds ends;
  ends.A1 = from.A;
  ends.A2 = to.A;
  ends.Q1 = from.Q;
  ends.dQ = static_cast<double>(WithinHalfTurn(static_cast<long double>(to.Q) - from.Q, std::numbers::pi_v<long double>));
  ends.half_turn = CommandHalfTurn();
  return ArcBetween(ends);
}

HoleDirection AfterSlide(HoleDirection from, double tf, double k, double length, double per) {
  TProjectionInput in;
  in.A1 = from.A;
  in.Q1 = from.Q;
  in.W = tf;
  in.K = k;
  in.L = length;
  in.per = per;
  in.half_turn = CommandHalfTurn();
  const TProjection r = ProjectArc(in);
  return {r.A2, r.Q2};
}

HoleDirection AfterRotating(HoleDirection from, RotatingRates rates, double length, double per) {
  if (rates.None() || length == 0) return from;
  const long double share = static_cast<long double>(length) / per;
  return {static_cast<double>(from.A + rates.build * share), static_cast<double>(from.Q + rates.turn * share)};
}

HoleDirection BeforeRotating(HoleDirection to, RotatingRates rates, double length, double per) {
  return AfterRotating(to, {-rates.build, -rates.turn}, length, per);
}

bool InclinationInRange(HoleDirection d) { return d.A >= 0 && d.A <= CommandHalfTurn(); }

double MidArcToolface(HoleDirection from, HoleDirection to) {
  const TArc whole = ArcFrom(from, to);
  if (whole.same_direction || whole.reversal) return whole.TF;
  // The middle of the arc is the bisector of its two end directions.
  const auto unit = [](HoleDirection d) {
    const long double s = std::sin(static_cast<long double>(d.A));
    return std::array<long double, 3>{s * std::cos(static_cast<long double>(d.Q)),
                                      s * std::sin(static_cast<long double>(d.Q)),
                                      std::cos(static_cast<long double>(d.A))};
  };
  const auto a = unit(from), b = unit(to);
  const long double n = a[0] + b[0], e = a[1] + b[1], v = a[2] + b[2];
  const long double horizontal = std::hypot(n, e);
  HoleDirection middle{static_cast<double>(std::atan2(horizontal, v)),
                       horizontal == 0 ? from.Q : static_cast<double>(std::atan2(e, n))};
  const TArc half = ArcFrom(middle, to);
  return half.same_direction ? whole.TF : half.TF;
}

}  // namespace azturn
