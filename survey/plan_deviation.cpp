#include "survey/plan_deviation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "survey/angles.h"
#include "survey/leg_arc.h"

namespace azturn::survey {
namespace {

// Below this dogleg (radians) a leg is drawn straight: its turn moves no point
// of it by more than dogleg x length / 8, far below a millimetre on any leg.
constexpr double kStraightBelow = 1e-12;

Vec3 Tangent(double inc, double azi) {
  const double i = Radians(inc), a = Radians(azi);
  const double s = std::sin(i);
  return {s * std::cos(a), s * std::sin(a), std::cos(i)};
}

double Dot(const Vec3& a, const Vec3& b) { return a.n * b.n + a.e * b.e + a.v * b.v; }

Vec3 Position(const StationPoint& p) { return {p.n, p.e, p.tvd}; }

Vec3 Minus(const Vec3& a, const Vec3& b) { return {a.n - b.n, a.e - b.e, a.v - b.v}; }

double Length(const Vec3& a) { return std::hypot(a.n, a.e, a.v); }

// The direction of a unit tangent, degrees; `azi` where it is vertical.
void SetDirection(PlanPoint& p, double azi) {
  const double horizontal = std::hypot(p.tangent.n, p.tangent.e);
  p.inc = Degrees(std::atan2(horizontal, p.tangent.v));
  p.azi = horizontal == 0 ? azi : AzimuthInCircle(Degrees(std::atan2(p.tangent.e, p.tangent.n)));
}

PlanPoint AtStation(const StationPoint& s) {
  PlanPoint p;
  p.md = s.md;
  p.tvd = s.tvd;
  p.n = s.n;
  p.e = s.e;
  p.tangent = Tangent(s.inc, s.azi);
  p.inc = s.inc;
  p.azi = s.azi;
  return p;
}

}  // namespace

Plan::Plan(std::vector<StationPoint> stations) : stations_(std::move(stations)) {
  if (stations_.empty()) throw std::invalid_argument("a plan has a station at least");
  for (std::size_t k = 0; k + 1 < stations_.size(); ++k) {
    const StationPoint& a = stations_[k];
    const StationPoint& b = stations_[k + 1];
    Leg leg;
    leg.md = a.md;
    leg.length = b.md - a.md;
    leg.start = Position(a);
    leg.t1 = Tangent(a.inc, a.azi);
    leg.to = k + 1;
    const double dogleg = LegDogleg(Radians(a.inc), Radians(a.azi), Radians(b.inc), Radians(b.azi));
    if (dogleg >= kStraightBelow) {
      // The normal: the end tangent without its part along the start tangent.
      const Vec3 t2 = Tangent(b.inc, b.azi);
      const double along = Dot(t2, leg.t1);
      Vec3 normal{t2.n - along * leg.t1.n, t2.e - along * leg.t1.e, t2.v - along * leg.t1.v};
      const double size = Length(normal);
      if (size > 0) {
        leg.normal = {normal.n / size, normal.e / size, normal.v / size};
        leg.curvature = dogleg / leg.length;
      }
    }
    legs_.push_back(leg);
  }
}

// The arc's point s along it: the start, sin(k s) / k along the start tangent
// and (1 - cos(k s)) / k = 2 sin^2(k s / 2) / k toward the centre (no
// cancellation on a gentle arc).
Vec3 Plan::PositionOnLeg(const Leg& leg, double s) const {
  if (s <= 0) return Position(stations_[leg.to - 1]);
  if (s >= leg.length) return Position(stations_[leg.to]);
  double along = s, across = 0;
  if (leg.curvature > 0) {
    const double x = leg.curvature * s;
    const double half = std::sin(x / 2);
    along = std::sin(x) / leg.curvature;
    across = 2 * half * half / leg.curvature;
  }
  return {leg.start.n + along * leg.t1.n + across * leg.normal.n, leg.start.e + along * leg.t1.e + across * leg.normal.e,
          leg.start.v + along * leg.t1.v + across * leg.normal.v};
}

PlanPoint Plan::OnLeg(const Leg& leg, double s) const {
  if (s <= 0) return AtStation(stations_[leg.to - 1]);
  if (s >= leg.length) return AtStation(stations_[leg.to]);
  const double x = leg.curvature * s;
  const double c = std::cos(x), sn = std::sin(x);
  const Vec3 at = PositionOnLeg(leg, s);
  PlanPoint p;
  p.md = leg.md + s;
  p.n = at.n;
  p.e = at.e;
  p.tvd = at.v;
  Vec3 t{c * leg.t1.n + sn * leg.normal.n, c * leg.t1.e + sn * leg.normal.e, c * leg.t1.v + sn * leg.normal.v};
  const double size = Length(t);
  p.tangent = {t.n / size, t.e / size, t.v / size};
  SetDirection(p, stations_[leg.to - 1].azi);
  return p;
}

// The straight extension through a station: s along its direction (negative
// before it).
PlanPoint Plan::Straight(const StationPoint& from, double s) const {
  PlanPoint p = AtStation(from);
  if (s == 0) return p;
  p.md = from.md + s;
  p.n += s * p.tangent.n;
  p.e += s * p.tangent.e;
  p.tvd += s * p.tangent.v;
  return p;
}

PlanPoint Plan::At(double md) const {
  const StationPoint& first = stations_.front();
  const StationPoint& last = stations_.back();
  if (md <= first.md) return Straight(first, md - first.md);
  if (md >= last.md) return Straight(last, md - last.md);
  // The leg whose depths hold md: the first station deeper than md ends it.
  const auto after = std::upper_bound(stations_.begin(), stations_.end(), md,
                                      [](double depth, const StationPoint& s) { return depth < s.md; });
  const Leg& leg = legs_[static_cast<std::size_t>(after - stations_.begin()) - 1];
  return OnLeg(leg, md - leg.md);
}

PlanPoint Plan::Closest(double tvd, double n, double e) const {
  const Vec3 at{n, e, tvd};
  const StationPoint& first = stations_.front();
  const StationPoint& last = stations_.back();
  // Each candidate compared by its position alone; the point itself is made
  // for the closest: on a leg (at its end, the station itself) or straight on
  // from a station.
  struct Best {
    const Leg* leg = nullptr;
    const StationPoint* from = nullptr;
    double s = 0, distance = INFINITY;
  } best;
  const auto consider = [&](const Leg* leg, const StationPoint* from, double s, const Vec3& position) {
    const double distance = Length(Minus(at, position));
    if (distance < best.distance) best = {leg, from, s, distance};
  };
  const auto straight = [&](const StationPoint& from, double s) {
    const Vec3 t = Tangent(from.inc, from.azi);
    consider(nullptr, &from, s, {from.n + s * t.n, from.e + s * t.e, from.tvd + s * t.v});
  };
  // Before the first station: the extension's closest point, or the station.
  straight(first, std::min(0.0, Dot(Minus(at, Position(first)), Tangent(first.inc, first.azi))));
  for (const Leg& leg : legs_) {
    const Vec3 d = Minus(at, leg.start);
    const double a = Dot(d, leg.t1);
    const auto on_leg = [&](double s) { consider(&leg, nullptr, s, PositionOnLeg(leg, s)); };
    if (leg.curvature == 0) {
      on_leg(std::clamp(a, 0.0, leg.length));
      continue;
    }
    // Seen from the centre, the point is at the angle atan2(a k, 1 - b k) from the
    // start; the distance grows with the angle away from it, so off the arc the
    // nearer end is the closest.
    const double b = Dot(d, leg.normal);
    const double angle = std::atan2(a * leg.curvature, 1 - b * leg.curvature);
    if (angle > 0 && angle < leg.curvature * leg.length) {
      on_leg(angle / leg.curvature);
    } else {
      on_leg(0);
      on_leg(leg.length);
    }
  }
  straight(last, std::max(0.0, Dot(Minus(at, Position(last)), Tangent(last.inc, last.azi))));
  return best.leg ? OnLeg(*best.leg, best.s) : Straight(*best.from, best.s);
}

PlanDeviation Plan::Deviation(const StationPoint& at) const {
  const PlanPoint p = Closest(at.tvd, at.n, at.e);
  PlanDeviation d;
  d.plan_md = p.md;
  d.dn = at.n - p.n;
  d.de = at.e - p.e;
  d.dv = at.tvd - p.tvd;
  d.to_plan = std::hypot(d.dn, d.de, d.dv);
  d.ahead_behind = p.md - at.md;
  const Vec3 t = p.tangent;
  const double horizontal = std::hypot(t.n, t.e);
  d.vertical = horizontal < kPlanVertical;
  if (d.vertical) {
    d.high_low = d.dn;
    d.left_right = d.de;
  } else {
    // The high side: the way the tangent turns when the hole builds, its up part
    // -horizontal; the right: the horizontal clockwise of the tangent.
    const Vec3 high{t.v * t.n / horizontal, t.v * t.e / horizontal, -horizontal};
    const Vec3 right{-t.e / horizontal, t.n / horizontal, 0};
    const Vec3 off{d.dn, d.de, d.dv};
    d.high_low = Dot(off, high);
    d.left_right = Dot(off, right);
  }
  return d;
}

}  // namespace azturn::survey
