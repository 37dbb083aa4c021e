#include "calc/turn.h"

#include <cmath>
#include <numbers>

#include "calc/fpfault.h"
#include "calc/mathfunc.h"
#include "calc/steer.h"

namespace azturn {
namespace {

// Hands an extended intermediate to a mathematics function, which takes a double.
double Arg(long double value) { return Stored(value); }


// The azimuth change enters every method unnormalised: 350 -> 10 is -340 degrees.
double AzimuthChange(const TTurnInput& in) { return Arg(static_cast<long double>(in.Q2) - in.Q1); }

// Typed differences of exactly 90 or 270 degrees convert (with PiApprox) to within
// about 1e-7 of a right angle, on either side; the margin keeps them on the
// ordinary formulas.
constexpr long double kBeyondRightAngleCosine = -1e-6L;

// A quiet comparison: a NaN cosine is not beyond, and raises no flag.
bool BeyondRightAngle(double azimuth_change) {
  return std::isless(Cos(azimuth_change), kBeyondRightAngleCosine);
}

// Clamps an arc-cosine argument that rounding has put just outside [-1, 1]; a
// NaN passes unchanged. Quiet comparisons throughout.
double ClampedToUnit(double x) {
  if (std::isgreater(x, 1.0)) return 1.0;
  if (std::isless(x, -1.0)) return -1.0;
  return x;
}

}  // namespace

double DegToRad(long double degrees) { return Stored(ExtendedRadians(degrees)); }

bool TurnsBeyondRightAngle(const TTurnInput& in) { return BeyondRightAngle(AzimuthChange(in)); }

TTurnResult NinetyDegreeTurn(const TTurnInput& in) {
  ClearFaults();
  TTurnResult r;
  const double change = AzimuthChange(in);
  const double t = Stored(Tan(change));
  // Sine and cosine raise no fault, so taking both at once moves no point of failure.
  const SineCosine a1 = SinCos(in.A1);
  r.Y = Stored(Abs(Arg(Atan(Arg(a1.sin * t)))));
  // atan gives the dogleg below 90 degrees; past a right angle the 90-degree arc
  // needs the one above it, whose tangent has the other sign.
  if (in.A1 != 0.0 && BeyondRightAngle(change)) r.Y = Stored(std::numbers::pi_v<long double> - r.Y);
  r.A2 = Stored(Acos(Arg(a1.cos * Cos(r.Y))));
  // |sin(Q2 - Q1)| from its tangent, which holds past the right angle too.
  r.change_tangent = t;
  r.cos_a1 = static_cast<double>(a1.cos);
  r.L = ArcLength(r.Y, in.K, in.per);
  return r;
}

TTurnResult HoldInclinationTurn(const TTurnInput& in) {
  ClearFaults();
  TTurnResult r;
  const SineCosine a1 = SinCos(in.A1);
  const double c = Stored(a1.cos * a1.cos);
  const double s = Stored(a1.sin * a1.sin);
  r.Y = Stored(Acos(Arg(Cos(AzimuthChange(in)) * s + c)));
  // From cos A2 = cos A1 cos Y - sin A1 sin Y cos W with A2 = A1:
  // cos W = -tan(Y/2) / tan(A1). The quotient is tested before acos sees it, so
  // A1 = 0 (0/0) ends here without a domain report.
  r.W = Stored(Acos(ClampedToUnit(Arg(Quotient(-Tan(Arg(r.Y * 0.5L)), Tan(in.A1))))));
  r.L = ArcLength(r.Y, in.K, in.per);
  return r;
}

TTurnResult FullPowerTurn(const TTurnInput& in) {
  ClearFaults();
  TTurnResult r;
  const double change = AzimuthChange(in);
  const SineCosine a1 = SinCos(in.A1);
  r.Y = Stored(Abs(Arg(Asin(Arg(Sin(change) * a1.sin)))));
  r.W = Stored(Acos(Arg(Quotient(-Tan(r.Y), Tan(in.A1)))));
  r.A2 = Stored(Acos(Arg(Quotient(a1.cos, Cos(r.Y)))));
  r.L = ArcLength(r.Y, in.K, in.per);
  return r;
}

TTurnResult ComputeTurn(TTurnMode mode, const TTurnInput& in) {
  switch (mode) {
    case TTurnMode::NinetyDegreeTurn: return NinetyDegreeTurn(in);
    case TTurnMode::HoldInclinationTurn: return HoldInclinationTurn(in);
    case TTurnMode::FullPowerTurn: return FullPowerTurn(in);
  }
  return {};
}

}  // namespace azturn
