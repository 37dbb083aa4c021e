#pragma once
// A direction of the hole and what a motor does to it: the arc a slide drills
// (calc/projection.h), the arc between two directions (calc/steer.h), and the
// steady change of inclination and azimuth while rotating. Angles are doubles in
// radians of the true pi, as the survey's (so that a whole turn of azimuth is
// one: 375 degrees is 15); the toolface is clockwise from the high side, at a
// vertical hole the azimuth toward which it builds.

#include "calc/steer.h"

namespace azturn {

struct HoleDirection {
  double A = 0;  // inclination, 0..half turn
  double Q = 0;  // azimuth, any value
};

// Inclination and azimuth change while rotating, radians per `per` length units.
struct RotatingRates {
  double build = 0;
  double turn = 0;
  bool None() const { return build == 0 && turn == 0; }
};

// Degrees to radians and back with the true pi.
double Radians(long double degrees);
long double Degrees(double radians);

// Pi: straight up.
double CommandHalfTurn();

// The one arc from `from` to `to` (ArcBetween), the azimuth change reduced into a
// half turn first.
TArc ArcFrom(HoleDirection from, HoleDirection to);

// Where a slide of `length` at toolface `tf` and build rate `k` (radians per
// `per`) takes the direction: the arc predict follows.
HoleDirection AfterSlide(HoleDirection from, double tf, double k, double length, double per);

// After rotating `length` at `rates`; BeforeRotating is its inverse. An
// inclination taken outside 0..half turn is returned as it is: the caller
// refuses it (InclinationInRange).
HoleDirection AfterRotating(HoleDirection from, RotatingRates rates, double length, double per);
HoleDirection BeforeRotating(HoleDirection to, RotatingRates rates, double length, double per);
bool InclinationInRange(HoleDirection d);

// The toolface of the arc from `from` to `to` at its middle, where the arc's
// toolface is what a driller holds on average along it. The arc's start toolface
// where the arc is too short to have a middle of its own; nothing-meaning 0 for
// the same direction.
double MidArcToolface(HoleDirection from, HoleDirection to);

}  // namespace azturn
