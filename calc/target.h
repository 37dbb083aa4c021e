#pragma once
// The way from a direction at a point to a target point: the legs a driller
// follows. Angles are doubles in radians in the caller's conversion (`half_turn`
// says what 180 degrees is in it, as in calc/projection.h), the target's offset
// north, east and down and every length in the unit of the build rate's basis.
//
// Three ways, each the standard one of well planning:
//  - curve-hold: an arc at the build rate in the plane of the direction and the
//    target, turning toward the target (it may pass 180 degrees), then a
//    straight hold onto it;
//  - the single arc through the target, at the rate it needs;
//  - curve-hold-curve: an arc, a hold and an arc, both arcs at the build rate and
//    each the short way (under 180 degrees), arriving in a given direction.
// Every arc leg is the arc ProjectArc follows (its end direction and end point
// are ProjectArc's), so following the legs with predict and holds lands where
// the legs say.

#include <array>
#include <cstddef>
#include <numbers>
#include <optional>

namespace azturn {

struct TargetInput {
  double A1 = 0, Q1 = 0;       // the direction at the start
  double N = 0, E = 0, V = 0;  // the target's offset from the start: north, east, down
  double K = 0;                // build rate, radians per `per` length units; positive
  double per = 100;
  double half_turn = std::numbers::pi;
};

// One leg. A hold has no toolface: W and W2 are empty, Y is 0. An arc that turns
// by less than kSameDirection has no toolface either (L = 0).
struct TargetLeg {
  bool arc = false;
  double L = 0;
  double Y = 0;
  std::optional<double> W, W2;  // toolface at the arc's start and at its end
  double A = 0, Q = 0;          // the direction at the leg's end
  bool vertical_end = false;    // the leg ends exactly vertical: Q is the start's
  double N = 0, E = 0, V = 0;   // the leg's end point, from the start
};

enum class TargetOutcome {
  kReached,
  kAtStart,       // the target is the start point: no direction leads there
  kBehind,        // straight behind: every plane through the hole turns toward it
  kInsideTurn,    // inside the turning circle of the build rate (curve-hold)
  kNeedsMoreRate, // the single arc needs more than the build rate
  kNoConnector,   // no curve-hold-curve at the build rate
};

struct TargetWay {
  TargetOutcome outcome = TargetOutcome::kReached;
  std::array<TargetLeg, 3> legs{};
  std::size_t leg_count = 0;
  double K = 0;  // the build rate of the arcs, radians per `per`; 0 with no arc
  // Not reached: the least build rate that reaches the target the same way, when
  // there is one (empty for kAtStart and kBehind).
  std::optional<double> K_least;
};

// Within this fraction, a target on the turning circle counts as on it (hold 0,
// the single arc through it) and a rate needed as the rate given.
inline constexpr double kOnTheCircle = 1e-9;

// Curve-hold. Straight ahead (the target within kSameDirection of the
// direction): one hold. On the turning circle: the single arc through the
// target at the rate it needs, which is within kOnTheCircle of K, then a hold of 0.
TargetWay CurveHold(const TargetInput& in);

// The single arc through the target at the rate it needs (K of the answer); more
// than K (beyond kOnTheCircle) is kNeedsMoreRate with that rate as K_least.
TargetWay ArcThrough(const TargetInput& in);

// Curve-hold-curve arriving in the direction (A2, Q2). kNoConnector with the
// least rate that has one as K_least (within 1e-5 above the least, so that it
// surely has one); without K_least when none is found at any rate. A target
// straight behind is kBehind: a first arc short enough to point the hold back
// at it is a half turn, and wider turns do not come back to the line behind.
TargetWay CurveHoldCurve(const TargetInput& in, double A2, double Q2);

}  // namespace azturn
