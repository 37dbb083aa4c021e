#pragma once
// The three azimuth-turn methods. Inputs and results are doubles in radians (L in
// the length unit of the build rate); the formulas run at extended precision and
// hand each mathematics function a double. A fault (division by zero, invalid
// operation, overflow) ends a method at the operation that causes it with the
// exception of calc/fpfault.h; out-of-domain arc cosines and arc sines are
// reported through ReportMathError and continue with a NaN.

namespace azturn {

// The value of pi used for every conversion between degrees and radians (not the
// true pi: the mathematics functions use that internally).
inline constexpr double PiApprox = 3.1415926;

enum class TTurnMode { NinetyDegreeTurn, HoldInclinationTurn, FullPowerTurn };

struct TTurnInput {
  double A1 = 0;  // inclination at station 1
  double Q1 = 0;  // azimuth at station 1
  double K = 0;   // build rate, radians per 100 length units; must not be zero
  double Q2 = 0;  // azimuth at station 2
  // The length over which K builds: K is radians per `per` length units. The
  // window's rates are per 100; L then comes out bit for bit as 100 Y / K always did.
  double per = 100;
};

// A method fills only the members it displays (see ResultsOf in the command layer).
struct TTurnResult {
  double Y = 0;   // dogleg angle, never negative
  double W = 0;   // toolface angle, 0..pi, no sign attached
  double A2 = 0;  // inclination at station 2
  double L = 0;   // length of the turning section; takes the sign of K
  // The 90-degree turn only: tan(Q2 - Q1) and cos A1, which it computes anyway;
  // the toolface where its arc ends follows from them (calc/turn_toolface.h).
  double change_tangent = 0;
  double cos_a1 = 0;
};

inline constexpr long double kReciprocal180 = 1.0L / 180.0L;
inline constexpr long double kReciprocalPiApprox = 1.0L / static_cast<long double>(PiApprox);

// Degrees (at extended precision, as typed) to radians: x * PiApprox, then times
// 1/180, stored as a double. A product beyond the double range raises EOverflow.
double DegToRad(long double degrees);

// The same product before it is stored.
inline long double ExtendedRadians(long double degrees) {
  return degrees * static_cast<long double>(PiApprox) * kReciprocal180;
}

// DegToRad for degrees of magnitude at most 1e6, whose radians never overflow:
// the same double, without the fault test.
inline double DegToRadInRange(long double degrees) { return static_cast<double>(ExtendedRadians(degrees)); }

// Radians to degrees: (r * 180) * (1/PiApprox), left at extended precision for display.
inline long double RadToDeg(double radians) {
  return (static_cast<long double>(radians) * 180.0L) * kReciprocalPiApprox;
}

// Whether the azimuth change turns the hole beyond a right angle: the cosine of
// Q2 - Q1 (the difference in radians the formulas use, taken with Cos) is below
// -1e-6, about 0.00006 degrees past the right angle. A NaN cosine (a difference
// of 2^53 radians or more) is not beyond. EOverflow when Q2 - Q1 is beyond the
// double range.
bool TurnsBeyondRightAngle(const TTurnInput& in);

// Toolface at 90 degrees: Y, A2, L. Beyond a right angle (and A1 not 0) the arc
// bends past the horizontal: Y = pi - |atan(sin A1 tan(Q2 - Q1))|, above 90
// degrees. A1 = 0 gives Y = A2 = L = 0: a vertical hole has no azimuth to turn.
TTurnResult NinetyDegreeTurn(const TTurnInput& in);

// Turn holding the inclination: Y, W, L. A1 = 0 raises EInvalidOp (0/0). The
// arc cosine of W gets its argument clamped to [-1, 1], so a reversal that
// rounding puts just outside is still a turn (W = 180 degrees); a NaN still
// reports its domain error.
TTurnResult HoldInclinationTurn(const TTurnInput& in);

// Full-power turn: Y, W, A2, L. A1 = 0 raises EInvalidOp (0/0). Only for a turn
// that is not TurnsBeyondRightAngle: beyond it the full-power relations have no
// solution (the caller refuses such a turn), and the formulas would give the
// numbers of the mirror turn.
TTurnResult FullPowerTurn(const TTurnInput& in);

// The method of one page.
TTurnResult ComputeTurn(TTurnMode mode, const TTurnInput& in);

}  // namespace azturn
