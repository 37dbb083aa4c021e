#include "survey/leg_point.h"

#include <algorithm>
#include <cmath>

#include "survey/angles.h"
#include "survey/leg_arc.h"

namespace azturn::survey {
namespace {

// Below this dogleg (radians) the tangent's weights sin((1 - f) b) / sin b and
// sin(f b) / sin b are 1 - f and f to the double.
constexpr double kStraightBelow = 1e-8;
// Bisection stops when the interval no longer shrinks; this bounds it anyway.
constexpr int kMostHalvings = 200;

struct Vector3 {
  double n = 0, e = 0, v = 0;
};

Vector3 Tangent(double inc, double azi) {
  const double i = Radians(inc), a = Radians(azi);
  const double s = std::sin(i);
  return {s * std::cos(a), s * std::sin(a), std::cos(i)};
}

// The leg's arc as its two end tangents and its dogleg.
struct Arc {
  const StationPoint& from;
  const StationPoint& to;
  Vector3 t1, t2;
  double dogleg = 0;  // radians
  double course = 0;

  Arc(const StationPoint& a, const StationPoint& b)
      : from(a),
        to(b),
        t1(Tangent(a.inc, a.azi)),
        t2(Tangent(b.inc, b.azi)),
        dogleg(LegDogleg(Radians(a.inc), Radians(a.azi), Radians(b.inc), Radians(b.azi))),
        course(b.md - a.md) {}

  // The unit tangent a fraction f of the way (the dogleg turned through f b).
  Vector3 TangentAt(double f) const {
    if (f <= 0) return t1;
    if (f >= 1) return t2;
    double w1 = 1 - f, w2 = f;
    if (dogleg >= kStraightBelow) {
      const double s = std::sin(dogleg);
      w1 = std::sin((1 - f) * dogleg) / s;
      w2 = std::sin(f * dogleg) / s;
    }
    Vector3 t{w1 * t1.n + w2 * t2.n, w1 * t1.e + w2 * t2.e, w1 * t1.v + w2 * t2.v};
    const double length = std::sqrt(t.n * t.n + t.e * t.e + t.v * t.v);
    return {t.n / length, t.e / length, t.v / length};
  }

  double Fraction(double md) const { return (md - from.md) / course; }

  // The position at depth md: the chord of the shorter arc, times its ratio factor.
  Vector3 PositionAt(double md, const Vector3& t) const {
    const double f = Fraction(md);
    const double half = (md - from.md) / 2 * RatioFactor(f * dogleg);
    return {from.n + half * (t1.n + t.n), from.e + half * (t1.e + t.e), from.tvd + half * (t1.v + t.v)};
  }

  double TvdAt(double md) const {
    if (md <= from.md) return from.tvd;
    if (md >= to.md) return to.tvd;
    return PositionAt(md, TangentAt(Fraction(md))).v;
  }
};

// The depth in [lo, hi] where the TVD, monotone there, crosses `tvd`.
double Bisect(const Arc& arc, double lo, double hi, double tvd) {
  const bool rising = arc.TvdAt(hi) >= arc.TvdAt(lo);
  for (int i = 0; i < kMostHalvings; ++i) {
    const double mid = lo + (hi - lo) / 2;
    if (mid <= lo || mid >= hi) break;
    if ((arc.TvdAt(mid) < tvd) == rising)
      lo = mid;
    else
      hi = mid;
  }
  return std::abs(arc.TvdAt(lo) - tvd) <= std::abs(arc.TvdAt(hi) - tvd) ? lo : hi;
}

// The depth in (from.md, to.md) where the tangent is horizontal, its vertical
// part changing sign there (the deepest or shallowest point of the arc).
double TurningDepth(const Arc& arc) {
  double lo = arc.from.md, hi = arc.to.md;
  const bool down_first = arc.t1.v > 0;
  for (int i = 0; i < kMostHalvings; ++i) {
    const double mid = lo + (hi - lo) / 2;
    if (mid <= lo || mid >= hi) break;
    if ((arc.TangentAt(arc.Fraction(mid)).v > 0) == down_first)
      lo = mid;
    else
      hi = mid;
  }
  return lo + (hi - lo) / 2;
}

}  // namespace

StationPoint PointAtDepth(const StationPoint& from, const StationPoint& to, double md, double per) {
  if (md <= from.md) return from;
  if (md >= to.md) return to;
  const Arc arc(from, to);
  const Vector3 t = arc.TangentAt(arc.Fraction(md));
  const Vector3 at = arc.PositionAt(md, t);
  StationPoint p;
  p.md = md;
  const double horizontal = std::hypot(t.n, t.e);
  p.inc = Degrees(std::atan2(horizontal, t.v));
  p.azi = horizontal == 0 ? from.azi : AzimuthInCircle(Degrees(std::atan2(t.e, t.n)));
  p.tvd = at.v;
  p.n = at.n;
  p.e = at.e;
  p.leg = LegBetween(from, p.md, p.inc, p.azi, per);
  return p;
}

std::vector<double> DepthsAtVerticalDepth(const StationPoint& from, const StationPoint& to, double tvd) {
  const Arc arc(from, to);
  std::vector<double> depths;
  if (arc.t1.v == 0 && arc.t2.v == 0) {
    // Horizontal all along: the arc lies in the plane of its start.
    if (from.tvd == tvd) depths = {from.md, to.md};
    return depths;
  }
  // The TVD is monotone between the ends and the one depth where the tangent
  // turns horizontal (an arc shorter than half a turn has at most one).
  std::vector<double> ends{from.md};
  if ((arc.t1.v > 0 && arc.t2.v < 0) || (arc.t1.v < 0 && arc.t2.v > 0)) ends.push_back(TurningDepth(arc));
  ends.push_back(to.md);
  for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
    const double a = arc.TvdAt(ends[k]), b = arc.TvdAt(ends[k + 1]);
    if (a == tvd) depths.push_back(ends[k]);
    if (b == tvd) depths.push_back(ends[k + 1]);
    if ((a < tvd && tvd < b) || (b < tvd && tvd < a)) depths.push_back(Bisect(arc, ends[k], ends[k + 1], tvd));
  }
  std::sort(depths.begin(), depths.end());
  depths.erase(std::unique(depths.begin(), depths.end()), depths.end());
  return depths;
}

}  // namespace azturn::survey
