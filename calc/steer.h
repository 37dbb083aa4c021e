#pragma once
// The circular arc between two directions of the hole: its dogleg and the
// toolface at each end. Angles are doubles in radians, in whichever conversion
// the caller uses (DegToRad's PiApprox for the commands, the true pi for a
// survey): `half_turn` says what 180 degrees is in it.
//
// Toolface, clockwise from the high side looking down the hole: 0 builds, pi/2
// turns right, pi drops, -pi/2 turns left. Where a direction is vertical
// (inclination exactly 0 or half_turn) the high side is undefined and the
// toolface there is the azimuth toward which the hole builds.
//
// With d1 and d2 the two unit directions, the arc leaves d1 toward the part of d2
// square to d1 and arrives at d2 from the part of d1 square to d2. The formulas
// avoid the arc cosine of a dot product and the difference of nearly equal
// vectors, so a dogleg of 1e-9 or of pi - 1e-9 and its toolfaces keep their
// digits:
//   sin^2(Y/2) = sin^2((A2-A1)/2) + sin A1 sin A2 sin^2(dQ/2)
//   cos^2(Y/2) = cos^2((A1+A2)/2) + sin A1 sin A2 cos^2(dQ/2)
//   TF  = atan2(sin A2 sin dQ, sin(A2-A1) - 2 sin A2 cos A1 sin^2(dQ/2))
//   TF2 = atan2(sin A1 sin dQ, sin(A2-A1) + 2 sin A1 cos A2 sin^2(dQ/2))

#include <cmath>
#include <concepts>
#include <numbers>

namespace azturn {

struct TArcEnds {
  double A1 = 0;  // inclination at the start, 0..half_turn (the caller checks)
  double A2 = 0;  // inclination at the end, 0..half_turn
  double Q1 = 0;  // azimuth at the start; used only where an end is vertical
  double dQ = 0;  // azimuth change Q2 - Q1, already reduced into (-half_turn, half_turn]
  double half_turn = std::numbers::pi;
};

struct TArc {
  double Y = 0;    // dogleg, 0..pi
  // Toolface at the start and at the end of the arc: from atan2, in [-pi, pi];
  // at a vertical end an azimuth, in (-half_turn, half_turn].
  double TF = 0;
  double TF2 = 0;
  // No arc to steer: Y below kSameDirection. TF and TF2 are 0 and mean nothing.
  bool same_direction = false;
  // pi - Y below kReversal: every plane through the hole turns it round, so no
  // one toolface is the answer. TF and TF2 are 0 and mean nothing.
  bool reversal = false;
};

// A dogleg this small is no turn: 1e-10 rad is 6e-9 degrees, which shows as 0.
inline constexpr double kSameDirection = 1e-10;
// A dogleg this close to a half turn is a reversal. Typed angles converted with
// PiApprox put an intended reversal up to about 1e-7 rad short of pi.
inline constexpr double kReversal = 1e-6;

// A dogleg this close to a half turn: a reversal.
inline bool IsReversal(double dogleg) { return std::numbers::pi - dogleg < kReversal; }

// Raises no fault for inclinations in range and a reduced dQ.
TArc ArcBetween(const TArcEnds& ends);

// ArcBetween's Y alone, the same bits: for a caller that needs no toolface (a
// survey's positions). The one dogleg of the project's arcs.
double Dogleg(const TArcEnds& ends);

// The length of an arc of dogleg y at build rate k (radians per `per` length
// units): y / (k / per). For per = 100 it is the methods' own y / (0.01 k),
// bit for bit. k must not be zero (the caller refuses it first); a length beyond
// the double range raises EOverflow.
double ArcLength(double y, double k, double per);

// An angle brought into (-half_turn, half_turn] by whole turns of 2 half_turn,
// at extended precision (the division is exact); never a negative zero.
long double WithinHalfTurn(long double angle, long double half_turn);

// An angle brought into [0, 2 half_turn) by whole turns: 370 and -350 degrees are
// both 10. One so close below 0 that adding the turn rounds to a whole turn is
// 0; never a negative zero. In the angle's own type, so that a double is
// rounded once.
template <std::floating_point T>
T WithinTurn(T angle, T half_turn) {
  const T turn = 2 * half_turn;
  T a = std::fmod(angle, turn);
  if (a < 0) a += turn;
  return a >= turn ? T{0} : a + T{0};
}

}  // namespace azturn
