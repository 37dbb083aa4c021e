#include "calc/target.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "calc/fpfault.h"
#include "calc/mathfunc.h"
#include "calc/projection.h"
#include "calc/steer.h"

namespace azturn {
namespace {

using Real = long double;
constexpr Real kPi = std::numbers::pi_v<long double>;

struct Vec {
  Real n = 0, e = 0, v = 0;
};

Vec operator+(const Vec& a, const Vec& b) { return {a.n + b.n, a.e + b.e, a.v + b.v}; }
Vec operator-(const Vec& a, const Vec& b) { return {a.n - b.n, a.e - b.e, a.v - b.v}; }
Vec operator*(Real s, const Vec& a) { return {s * a.n, s * a.e, s * a.v}; }
Real Dot(const Vec& a, const Vec& b) { return a.n * b.n + a.e * b.e + a.v * b.v; }
Real Norm(const Vec& a) { return std::sqrt(Dot(a, a)); }
Vec Unit(const Vec& a) { return (1 / Norm(a)) * a; }
Vec Cross(const Vec& a, const Vec& b) {
  return {a.e * b.v - a.v * b.e, a.v * b.n - a.n * b.v, a.n * b.e - a.e * b.n};
}

bool Vertical(double a, double half_turn) { return a == 0.0 || a == half_turn; }

// The unit direction of (A, Q) as ProjectArc takes it.
Vec Direction(double a, double q, double half_turn) {
  const bool up = a == half_turn;
  const Real sin_a = up ? 0.0L : Sin(a), cos_a = up ? -1.0L : Cos(a);
  return {sin_a * Cos(q), sin_a * Sin(q), cos_a};
}

// The toolface that points a hole in direction (A, Q) toward `across` (square to
// it): clockwise from the high side, or at a vertical hole the azimuth.
double ToolfaceToward(double a, double q, double half_turn, const Vec& across) {
  if (Vertical(a, half_turn)) return static_cast<double>(std::atan2(across.e, across.n));
  const Real sin_a = Sin(a), cos_a = Cos(a), sin_q = Sin(q), cos_q = Cos(q);
  const Vec high_side{cos_a * cos_q, cos_a * sin_q, -sin_a};
  const Vec right{-sin_q, cos_q, 0};
  return static_cast<double>(std::atan2(Dot(across, right), Dot(across, high_side)));
}

// The angle between two unit vectors, without the arc cosine of their product.
Real AngleBetween(const Vec& a, const Vec& b) { return 2 * std::atan2(Norm(a - b), Norm(a + b)); }

// The part of `b` square to the unit `a`.
Vec Across(const Vec& a, const Vec& b) { return b - Dot(a, b) * a; }

struct Start {
  double A = 0, Q = 0;
  Vec at;  // where the leg starts, from the way's start
};

Start EndOf(const TargetLeg& leg) { return {leg.A, leg.Q, {leg.N, leg.E, leg.V}}; }

TargetLeg Projected(const Start& from, double w, double k, double length, const TargetInput& in) {
  TProjectionInput p;
  p.A1 = from.A;
  p.Q1 = from.Q;
  p.W = w;
  p.K = k;
  p.L = length;
  p.per = in.per;
  p.half_turn = in.half_turn;
  const TProjection r = ProjectArc(p);
  TargetLeg leg;
  leg.L = length;
  leg.Y = r.Y;
  leg.A = r.A2;
  leg.Q = r.Q2;
  leg.vertical_end = r.vertical_end;
  leg.N = static_cast<double>(from.at.n + r.N);
  leg.E = static_cast<double>(from.at.e + r.E);
  leg.V = static_cast<double>(from.at.v + r.V);
  return leg;
}

TargetLeg Hold(const Start& from, double length, const TargetInput& in) {
  return Projected(from, 0, 0, length, in);
}

// An arc from `from` turning by `y` toward `across` (square to its direction) at
// rate k; no turn below kSameDirection.
TargetLeg Arc(const Start& from, const Vec& across, Real y, double k, const TargetInput& in) {
  if (y < kSameDirection) {
    TargetLeg leg = Hold(from, 0, in);
    leg.arc = true;
    return leg;
  }
  const double w = ToolfaceToward(from.A, from.Q, in.half_turn, across);
  TargetLeg leg = Projected(from, w, k, ArcLength(static_cast<double>(y), k, in.per), in);
  leg.arc = true;
  leg.W = w;
  // Where the toolface points at the arc's end: the start's across turned by Y.
  const Vec d = Direction(from.A, from.Q, in.half_turn);
  const Vec t = Unit(across);
  const Real sin_y = std::sin(static_cast<Real>(leg.Y)), cos_y = std::cos(static_cast<Real>(leg.Y));
  const Vec end_across = cos_y * t - sin_y * d;
  leg.W2 = leg.vertical_end ? static_cast<double>(std::atan2(end_across.e, end_across.n))
                            : ToolfaceToward(leg.A, leg.Q, in.half_turn, end_across);
  return leg;
}

TargetWay Reached(double k, std::initializer_list<TargetLeg> legs) {
  TargetWay way;
  way.K = k;
  for (const TargetLeg& leg : legs) way.legs[way.leg_count++] = leg;
  return way;
}

TargetWay NotReached(TargetOutcome outcome, std::optional<double> k_least = std::nullopt) {
  TargetWay way;
  way.outcome = outcome;
  way.K_least = k_least;
  return way;
}

// The target in the plane of the start's direction d and the target: `ahead`
// along d, `aside` (never negative) along `across`.
struct InPlane {
  Vec d, across;
  Real ahead = 0, aside = 0, squared = 0;  // squared: the distance squared
  Real angle = 0;                          // between d and the target, 0..pi
};

InPlane PlaneOf(const TargetInput& in) {
  InPlane p;
  p.d = Direction(in.A1, in.Q1, in.half_turn);
  const Vec target{in.N, in.E, in.V};
  p.squared = Dot(target, target);
  p.ahead = Dot(target, p.d);
  const Vec side = Across(p.d, target);
  p.aside = Norm(side);
  p.across = p.aside > 0 ? (1 / p.aside) * side : Vec{};
  p.angle = std::atan2(p.aside, p.ahead);
  return p;
}

// The outcomes every way shares: the target at the start, straight behind.
std::optional<TargetWay> Degenerate(const InPlane& p) {
  if (p.squared == 0) return NotReached(TargetOutcome::kAtStart);
  if (kPi - p.angle < kReversal) return NotReached(TargetOutcome::kBehind);
  return std::nullopt;
}

bool StraightAhead(const InPlane& p) { return p.angle < kSameDirection; }

// The rate of the single arc through the target: 2 aside / distance^2 per unit.
double ThroughRate(const InPlane& p, const TargetInput& in) {
  return static_cast<double>(2 * p.aside * in.per / p.squared);
}

TargetWay ThroughArc(const InPlane& p, double rate, const TargetInput& in) {
  return Reached(rate, {Arc({in.A1, in.Q1, {}}, p.across, 2 * p.angle, rate, in)});
}

}  // namespace

TargetWay ArcThrough(const TargetInput& in) {
  ClearFaults();  // a calculation of its own: no flag from before it is its fault
  const InPlane p = PlaneOf(in);
  if (auto degenerate = Degenerate(p)) return *degenerate;
  if (StraightAhead(p)) return Reached(0, {Hold({in.A1, in.Q1, {}}, static_cast<double>(p.ahead), in)});
  const double rate = ThroughRate(p, in);
  if (rate > in.K * (1 + kOnTheCircle)) return NotReached(TargetOutcome::kNeedsMoreRate, rate);
  return ThroughArc(p, rate, in);
}

TargetWay CurveHold(const TargetInput& in) {
  ClearFaults();  // a calculation of its own: no flag from before it is its fault
  const InPlane p = PlaneOf(in);
  if (auto degenerate = Degenerate(p)) return *degenerate;
  const Start start{in.A1, in.Q1, {}};
  if (StraightAhead(p)) return Reached(0, {Hold(start, static_cast<double>(p.ahead), in)});
  const double through = ThroughRate(p, in);
  if (through > in.K * (1 + kOnTheCircle)) return NotReached(TargetOutcome::kInsideTurn, through);
  if (through >= in.K * (1 - kOnTheCircle)) {
    TargetWay way = ThroughArc(p, through, in);
    way.legs[way.leg_count] = Hold(EndOf(way.legs[0]), 0, in);
    ++way.leg_count;
    return way;
  }
  // In the plane: the turning circle's centre at (0, R); the hold leaves it at
  // the tangent point that sees the target, after an arc of Y.
  const Real radius = in.per / static_cast<Real>(in.K);
  const Real hold = std::sqrt(p.squared - 2 * p.aside * radius);
  Real y = std::atan2(p.aside - radius, p.ahead) + kPi / 2 - std::atan2(hold, radius);
  if (y < 0) y += 2 * kPi;
  if (y >= 2 * kPi) y -= 2 * kPi;
  const TargetLeg arc = Arc(start, p.across, y, in.K, in);
  return Reached(in.K, {arc, Hold(EndOf(arc), static_cast<double>(hold), in)});
}

// ---- curve-hold-curve ----
namespace {

// The connector at one radius: the hold's direction u and length.
struct Connector {
  Vec u;
  Real hold = 0;
};

struct ConnectorProblem {
  Vec d0, d1, target;
  Real distance = 0;
};

// tan(Y/2) of the angle between two unit vectors; empty at (or within rounding
// of) a half turn, where an arc between them would not be the short way.
std::optional<Real> HalfTangent(const Vec& a, const Vec& b) {
  const Real sum = Norm(a + b);
  if (sum < 1e-12L) return std::nullopt;
  return Norm(a - b) / sum;
}

// What is left after both arcs for the hold: target - R tan(Y1/2)(d0 + u) -
// R tan(Y2/2)(u + d1). Each arc's displacement is R tan(Y/2) times the sum of
// its end directions.
std::optional<Vec> LeftForHold(const ConnectorProblem& c, const Vec& u, Real radius) {
  const auto t1 = HalfTangent(c.d0, u);
  const auto t2 = HalfTangent(u, c.d1);
  if (!t1 || !t2) return std::nullopt;
  return c.target - (radius * *t1) * (c.d0 + u) - (radius * *t2) * (u + c.d1);
}

// Two unit vectors square to u and to each other.
std::pair<Vec, Vec> SquareTo(const Vec& u) {
  const Vec pick = std::fabs(u.n) < 0.6L ? Vec{1, 0, 0} : Vec{0, 1, 0};
  const Vec e1 = Unit(Across(u, pick));
  return {e1, Cross(u, e1)};
}

// Solves for u with LeftForHold(u) along u by Newton's method on its part square
// to u; from a rough start first a few plain steps u <- LeftForHold(u) (which a
// short hold would throw off). Empty when it does not settle, an arc would pass
// a half turn, or the hold comes out negative.
std::optional<Connector> SolveConnector(const ConnectorProblem& c, Real radius, Vec u, bool rough_start = false) {
  for (int i = 0; rough_start && i < 4; ++i) {
    const auto g = LeftForHold(c, u, radius);
    if (!g || Norm(*g) == 0) break;
    u = Unit(*g);
  }
  const Real tolerance = 1e-15L * (c.distance + radius);
  const auto settled = [&](const Vec& at) -> std::optional<Connector> {
    const Real hold = Dot(*LeftForHold(c, at, radius), at);
    if (hold < -1e-13L * c.distance) return std::nullopt;
    return Connector{at, std::fmax(hold, 0.0L)};
  };
  // Where an arc all but vanishes its length has a kink in u and Newton's steps
  // stall short of the tolerance: the best u is kept, and taken when it lands
  // within 1e-12 of the distance.
  Vec best = u;
  Real best_residual = std::numeric_limits<Real>::infinity();
  for (int iteration = 0; iteration < 40; ++iteration) {
    const auto [e1, e2] = SquareTo(u);
    // The part of LeftForHold square to the trial direction, on e1 and e2.
    const auto residual = [&](Real x, Real y) -> std::optional<std::pair<Real, Real>> {
      const Vec trial = Unit(u + x * e1 + y * e2);
      const auto g = LeftForHold(c, trial, radius);
      if (!g) return std::nullopt;
      const Vec side = Across(trial, *g);
      return std::pair{Dot(side, e1), Dot(side, e2)};
    };
    const auto r = residual(0, 0);
    if (!r) return std::nullopt;
    const Real size = std::hypot(r->first, r->second);
    if (size <= tolerance) return settled(u);
    if (size < best_residual) {
      best = u;
      best_residual = size;
    }
    constexpr Real h = 1e-7L;
    const auto xp = residual(h, 0), xm = residual(-h, 0), yp = residual(0, h), ym = residual(0, -h);
    if (!xp || !xm || !yp || !ym) return std::nullopt;
    const Real j11 = (xp->first - xm->first) / (2 * h), j21 = (xp->second - xm->second) / (2 * h);
    const Real j12 = (yp->first - ym->first) / (2 * h), j22 = (yp->second - ym->second) / (2 * h);
    const Real det = j11 * j22 - j12 * j21;
    if (det == 0 || !std::isfinite(det)) break;
    Real dx = -(j22 * r->first - j12 * r->second) / det;
    Real dy = -(-j21 * r->first + j11 * r->second) / det;
    const Real step = std::hypot(dx, dy);
    if (step > 0.5L) {  // no leaps: keep to the branch followed from a small radius
      dx *= 0.5L / step;
      dy *= 0.5L / step;
    }
    u = Unit(u + dx * e1 + dy * e2);
  }
  if (best_residual <= 1e-12L * c.distance) return settled(best);
  return std::nullopt;
}

// The connector at `radius`, followed outward from one at a smaller radius, so
// that it is the one of that branch. Otherwise the largest radius that has one.
struct Followed {
  std::optional<Connector> at_radius;
  std::optional<Real> largest_radius;
};

// Whether a connector lies at a bound of its branch: its hold all but gone, or
// an arc all but a half turn (beyond either the connector is no longer one).
bool AtABound(const ConnectorProblem& c, const Connector& at) {
  return at.hold <= 1e-9L * c.distance || kPi - AngleBetween(c.d0, at.u) < 1e-5L ||
         kPi - AngleBetween(at.u, c.d1) < 1e-5L;
}

Followed FollowFrom(const ConnectorProblem& c, Real r, Connector solved, Real radius) {
  Vec u = solved.u;
  int retries = 0;  // far ends tried again after halving, each a bound or a step too long
  while (r < radius) {
    const Real next = std::fmin(radius, 2 * r);
    if (auto at_next = SolveConnector(c, next, u)) {
      r = next;
      u = at_next->u;
      solved = *at_next;
      continue;
    }
    // A bound lies between r and next, or the step was too long for the
    // solver: halve the interval down to 1e-9 of r, then try the far end from
    // there again.
    Real good = r, bad = next;
    Connector at_good = solved;
    while (bad - good > 1e-9L * good) {
      const Real mid = (good + bad) / 2;
      if (auto at_mid = SolveConnector(c, mid, u)) {
        good = mid;
        u = at_mid->u;
        at_good = *at_mid;
      } else {
        bad = mid;
      }
    }
    // At a bound the far end is tried again only where it is the radius asked
    // for: a rate a little above the least comes there from below.
    const bool retry = (!AtABound(c, at_good) || bad == radius) && ++retries <= 16;
    if (auto at_bad = retry ? SolveConnector(c, bad, u) : std::nullopt) {
      r = bad;
      u = at_bad->u;
      solved = *at_bad;
      continue;
    }
    return {std::nullopt, good};
  }
  return {solved, std::nullopt};
}

// A connector at a small radius, where the hold points at the target.
std::optional<std::pair<Real, Connector>> FromSmallRadius(const ConnectorProblem& c, Real radius) {
  Real r = std::fmin(radius, c.distance / 64);
  const Vec u = Unit(c.target);
  for (int shrink = 0; shrink <= 8; ++shrink, r /= 4) {
    if (auto solved = SolveConnector(c, r, u, true)) return std::pair{r, *solved};
  }
  return std::nullopt;
}

// The connector at `radius`; else the largest radius that has one, when a
// smaller one does.
Followed FollowConnector(const ConnectorProblem& c, Real radius) {
  const auto seed = FromSmallRadius(c, radius);
  if (!seed) return {};
  return FollowFrom(c, seed->first, seed->second, radius);
}

}  // namespace

TargetWay CurveHoldCurve(const TargetInput& in, double A2, double Q2) {
  ClearFaults();  // a calculation of its own: no flag from before it is its fault
  ConnectorProblem c;
  c.d0 = Direction(in.A1, in.Q1, in.half_turn);
  c.d1 = Direction(A2, Q2, in.half_turn);
  c.target = {in.N, in.E, in.V};
  c.distance = Norm(c.target);
  if (c.distance == 0) return NotReached(TargetOutcome::kAtStart);
  // Straight behind, the first arc would turn by a half turn at any rate short
  // enough to point the hold back at the target, and no wider turn comes back
  // to the line behind with both arcs the short way.
  if (kPi - PlaneOf(in).angle < kReversal) return NotReached(TargetOutcome::kBehind);
  const Real radius = in.per / static_cast<Real>(in.K);
  const Followed followed = FollowConnector(c, radius);
  if (!followed.at_radius) {
    std::optional<double> k_least;
    // 1e-5 above the bound: where the connectors of two rates meet, the solver
    // settles slowly, and the rate given back must reach the target.
    if (followed.largest_radius) k_least = static_cast<double>(in.per / *followed.largest_radius * (1 + 1e-5L));
    return NotReached(TargetOutcome::kNoConnector, k_least);
  }
  const Connector& found = *followed.at_radius;
  const Start start{in.A1, in.Q1, {}};
  const TargetLeg first = Arc(start, Across(c.d0, found.u), AngleBetween(c.d0, found.u), in.K, in);
  const TargetLeg hold = Hold(EndOf(first), static_cast<double>(found.hold), in);
  // The last arc from the direction the hold really has, as a follower has it.
  const Vec held = Direction(hold.A, hold.Q, in.half_turn);
  const TargetLeg last = Arc(EndOf(hold), Across(held, c.d1), AngleBetween(held, c.d1), in.K, in);
  return Reached(in.K, {first, hold, last});
}

}  // namespace azturn
