#include "calc/turn_enclosure.h"

#include <cmath>
#include <numbers>

#include "calc/steer.h"

namespace azturn {
namespace {

// Each step of the methods in calc/turn.cpp, in the same order; an empty
// optional anywhere ends the enclosure.
using Maybe = std::optional<Enclosure>;

// The threshold of the turns beyond a right angle (calc/turn.cpp), decided for
// the whole interval of the cosine, or not at all.
constexpr long double kBeyondRightAngleCosine = -1e-6L;
std::optional<bool> BeyondRightAngle(double change) {
  const Enclosure cosine = CosOf(Exactly(change));
  if (static_cast<long double>(cosine.High()) < kBeyondRightAngleCosine) return true;
  if (static_cast<long double>(cosine.Low()) >= kBeyondRightAngleCosine) return false;
  return std::nullopt;
}

// y / (0.01 k), or y per / k: k and per are held exactly, their product at
// extended precision within a step of the double one.
Maybe ArcLengthOf(Enclosure y, double k, double per) {
  if (per == 100.0) return QuotientOf(y, Product(Exactly(0.01), Exactly(k)));
  return QuotientOf(Product(y, Exactly(per)), Exactly(k));
}

struct Sides {
  Enclosure sin, cos;
};
Sides OfInclination(double a1) { return {SinOf(Exactly(a1)), CosOf(Exactly(a1))}; }

bool Ninety(const TTurnInput& in, double change, TTurnEnclosure& e, Enclosure& tangent, Enclosure& cos_a1) {
  const std::optional<bool> beyond = BeyondRightAngle(change);
  const Maybe t = TanOf(Exactly(change));
  if (!beyond || !t) return false;
  const Sides a1 = OfInclination(in.A1);
  e.Y = AbsOf(AtanOf(Product(a1.sin, *t)));
  if (*beyond) e.Y = PiMinus(e.Y);
  const Maybe a2 = AcosOf(Product(a1.cos, CosOf(e.Y)));
  const Maybe l = ArcLengthOf(e.Y, in.K, in.per);
  if (!a2 || !l) return false;
  e.A2 = *a2;
  e.L = *l;
  tangent = *t;
  cos_a1 = a1.cos;
  return true;
}

bool Hold(const TTurnInput& in, double change, TTurnEnclosure& e) {
  const Sides a1 = OfInclination(in.A1);
  const Enclosure c = Product(a1.cos, a1.cos);
  const Enclosure s = Product(a1.sin, a1.sin);
  const Maybe y = AcosOf(Sum(Product(CosOf(Exactly(change)), s), c));
  if (!y) return false;
  // Y / 2 is exact in both; the clamp of W's argument changes nothing strictly
  // inside (-1, 1), and the arc cosine asks for no less.
  const Maybe half_tangent = TanOf(Scaled(*y, 0.5));
  const Maybe a1_tangent = TanOf(Exactly(in.A1));
  if (!half_tangent || !a1_tangent) return false;
  const Maybe quotient = QuotientOf(Negated(*half_tangent), *a1_tangent);
  if (!quotient) return false;
  const Maybe w = AcosOf(*quotient);
  const Maybe l = ArcLengthOf(*y, in.K, in.per);
  if (!w || !l) return false;
  e.Y = *y;
  e.W = *w;
  e.L = *l;
  return true;
}

bool Full(const TTurnInput& in, double change, TTurnEnclosure& e) {
  const std::optional<bool> beyond = BeyondRightAngle(change);
  if (!beyond || *beyond) return false;
  const Sides a1 = OfInclination(in.A1);
  const Maybe dogleg = AsinOf(Product(SinOf(Exactly(change)), a1.sin));
  if (!dogleg) return false;
  const Enclosure y = AbsOf(*dogleg);
  const Maybe y_tangent = TanOf(y);
  const Maybe a1_tangent = TanOf(Exactly(in.A1));
  if (!y_tangent || !a1_tangent) return false;
  const Maybe w_cosine = QuotientOf(Negated(*y_tangent), *a1_tangent);
  const Maybe a2_cosine = QuotientOf(a1.cos, CosOf(y));
  if (!w_cosine || !a2_cosine) return false;
  const Maybe w = AcosOf(*w_cosine);
  const Maybe a2 = AcosOf(*a2_cosine);
  const Maybe l = ArcLengthOf(y, in.K, in.per);
  if (!w || !a2 || !l) return false;
  e.Y = y;
  e.W = *w;
  e.A2 = *a2;
  e.L = *l;
  return true;
}

// MethodToolfaces (calc/turn_toolface.cpp) over the intervals.
bool Toolfaces(TTurnMode mode, long double reduced_change, Enclosure tangent, Enclosure cos_a1,
               TTurnEnclosure& e) {
  // No toolface for no side or no dogleg: left to the extended calculation.
  if (reduced_change == 0 || !(e.Y.Low() > 0)) return false;
  const double side = reduced_change > 0 ? 1.0 : -1.0;
  const Enclosure right_angle = Exactly(side * std::numbers::pi / 2);
  e.toolfaces_shown = true;
  switch (mode) {
    case TTurnMode::NinetyDegreeTurn: {
      e.TF = right_angle;
      // |t| / sqrt(1 + t^2) moves by less than t does.
      const double t = tangent.mid;
      const Enclosure sine = Computed(std::fabs(t) / std::sqrt(1 + t * t), tangent.radius);
      const Maybe end = AcosOf(Product(cos_a1, sine));
      if (!end) return false;
      e.TF2 = Scaled(*end, side);
      break;
    }
    case TTurnMode::HoldInclinationTurn:
      e.TF = Scaled(e.W, side);
      e.TF2 = Scaled(PiMinus(e.W), side);
      break;
    case TTurnMode::FullPowerTurn:
      e.TF = Scaled(e.W, side);
      e.TF2 = right_angle;
      break;
  }
  // pi - Y is rounded alike for every Y: decided at the interval's ends.
  const bool shown_at_high = std::numbers::pi - e.Y.High() >= kReversal;
  const bool shown_at_low = std::numbers::pi - e.Y.Low() >= kReversal;
  if (shown_at_high != shown_at_low) return false;
  e.end_shown = shown_at_high;
  return true;
}

// Every interval within the doubles: then no store of the extended calculation
// overflows. The empty members are zeros.
bool Finite(const TTurnEnclosure& e) {
  for (const Enclosure& x : {e.Y, e.W, e.A2, e.L}) {
    if (!std::isfinite(x.Low()) || !std::isfinite(x.High())) return false;
  }
  return true;
}

}  // namespace

std::optional<TTurnEnclosure> EncloseTurn(TTurnMode mode, const TTurnInput& in,
                                          std::optional<long double> reduced_change_degrees) {
  // A vertical start or a rate of zero takes the extended calculation's own
  // paths (a 0/0, a zero build rate); so does anything not finite.
  if (in.A1 == 0 || in.K == 0 || !std::isfinite(in.A1) || !std::isfinite(in.K) || !std::isfinite(in.per))
    return std::nullopt;
  const long double change_extended = static_cast<long double>(in.Q2) - in.Q1;
  // The azimuth change as the methods store it; far beyond a turn's angles a
  // sine would lose its argument: left to the extended calculation.
  const double change = static_cast<double>(change_extended);
  if (!(std::fabs(change) < 1e6)) return std::nullopt;
  TTurnEnclosure e;
  Enclosure tangent, cos_a1;
  bool done = false;
  switch (mode) {
    case TTurnMode::NinetyDegreeTurn: done = Ninety(in, change, e, tangent, cos_a1); break;
    case TTurnMode::HoldInclinationTurn: done = Hold(in, change, e); break;
    case TTurnMode::FullPowerTurn: done = Full(in, change, e); break;
  }
  if (!done || !Finite(e)) return std::nullopt;
  if (reduced_change_degrees && !Toolfaces(mode, *reduced_change_degrees, tangent, cos_a1, e)) return std::nullopt;
  return e;
}

}  // namespace azturn
