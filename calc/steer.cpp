#include "calc/steer.h"

#include <cmath>

#include "calc/fpfault.h"
#include "calc/mathfunc.h"

namespace azturn {
namespace {

constexpr double kHundredth = 0.01;

// Sine and cosine of an inclination; exact at the vertical ends, where the
// conversion's half turn is not the true pi and its sine would not be 0.
SineCosine OfInclination(double a, double half_turn) {
  if (a == 0.0) return {0, 1};
  if (a == half_turn) return {0, -1};
  return SinCos(a);
}

bool Vertical(double a, double half_turn) { return a == 0.0 || a == half_turn; }

// The sines and cosines both the dogleg and the toolfaces take.
struct ArcSines {
  SineCosine a1, a2, half_dq;
};

ArcSines SinesOf(const TArcEnds& ends) {
  return {OfInclination(ends.A1, ends.half_turn), OfInclination(ends.A2, ends.half_turn),
          SinCos(static_cast<double>(ends.dQ * 0.5L))};
}

double DoglegOf(const TArcEnds& ends, const ArcSines& s) {
  const long double sin2_half_dq = s.half_dq.sin * s.half_dq.sin;
  const long double cos2_half_dq = s.half_dq.cos * s.half_dq.cos;
  const long double sin_half_diff = Sin(static_cast<double>((static_cast<long double>(ends.A2) - ends.A1) * 0.5L));
  const long double cos_half_sum = Cos(static_cast<double>((static_cast<long double>(ends.A1) + ends.A2) * 0.5L));
  const long double sines = s.a1.sin * s.a2.sin;
  return static_cast<double>(2 * std::atan2(std::sqrt(sin_half_diff * sin_half_diff + sines * sin2_half_dq),
                                            std::sqrt(cos_half_sum * cos_half_sum + sines * cos2_half_dq)));
}

}  // namespace

long double WithinHalfTurn(long double angle, long double half_turn) {
  if (angle > -half_turn && angle <= half_turn) return angle + 0.0L;  // most angles: no division
  const long double turn = 2 * half_turn;
  long double a = std::fmod(angle, turn);
  if (a > half_turn) a -= turn;
  if (a <= -half_turn) a += turn;
  return a + 0.0L;  // no negative zero
}

double Dogleg(const TArcEnds& ends) { return DoglegOf(ends, SinesOf(ends)); }

TArc ArcBetween(const TArcEnds& ends) {
  const double h = ends.half_turn;
  const ArcSines sines = SinesOf(ends);
  const SineCosine& a1 = sines.a1;
  const SineCosine& a2 = sines.a2;
  const long double sin2_half_dq = sines.half_dq.sin * sines.half_dq.sin;

  TArc arc;
  arc.Y = DoglegOf(ends, sines);
  arc.same_direction = arc.Y < kSameDirection;
  arc.reversal = IsReversal(arc.Y);
  if (arc.same_direction || arc.reversal) return arc;

  const long double sin_dq = Sin(ends.dQ);
  const long double sin_diff = Sin(static_cast<double>(static_cast<long double>(ends.A2) - ends.A1));
  // Leaving a vertical hole it builds toward the end's azimuth; arriving at a
  // vertical one it was heading away from the start's.
  if (Vertical(ends.A1, h)) {
    arc.TF = static_cast<double>(WithinHalfTurn(static_cast<double>(static_cast<long double>(ends.Q1) + ends.dQ), h));
  } else {
    arc.TF = static_cast<double>(std::atan2(a2.sin * sin_dq, sin_diff - 2 * a2.sin * a1.cos * sin2_half_dq));
  }
  if (Vertical(ends.A2, h)) {
    arc.TF2 = static_cast<double>(WithinHalfTurn(static_cast<double>(static_cast<long double>(ends.Q1) + h), h));
  } else {
    arc.TF2 = static_cast<double>(std::atan2(a1.sin * sin_dq, sin_diff + 2 * a1.sin * a2.cos * sin2_half_dq));
  }
  return arc;
}

double ArcLength(double y, double k, double per) {
  if (per == 100.0) return Stored(Quotient(y, static_cast<long double>(kHundredth) * k));
  return Stored(Quotient(static_cast<long double>(y) * per, k));
}

}  // namespace azturn
