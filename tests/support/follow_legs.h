// Legs printed as JSON (azturn-cli target, the survey's way back to its plan)
// followed as a driller types each into predict: an arc at the answer's build
// rate and its toolface, a hold at a build rate of 0. What the tests of those
// answers check is where this lands.
#pragma once

#include <nlohmann/json.hpp>

#include "calc/projection.h"
#include "calc/turn.h"

namespace azturn::testing {

struct FollowedPoint {
  double N = 0, E = 0, V = 0;  // position
  double A = 0, Q = 0;         // inclination and azimuth, radians
};

// From `start`, each of `answer["legs"]`; `per` is the build rate's basis.
inline FollowedPoint FollowLegs(const nlohmann::ordered_json& answer, FollowedPoint start, double per) {
  FollowedPoint at = start;
  for (const auto& leg : answer["legs"]) {
    const bool arc = !leg["TF"].is_null();
    TProjectionInput p;
    p.A1 = at.A;
    p.Q1 = at.Q;
    p.W = arc ? DegToRad(leg["TF"].get<double>()) : 0;
    p.K = arc ? DegToRad(answer["K"].get<double>()) : 0;
    p.L = leg["L"].get<double>();
    p.per = per;
    p.half_turn = DegToRad(180.0L);
    const TProjection r = ProjectArc(p);
    // Each leg starts from the direction as the one before printed it.
    at = {at.N + r.N, at.E + r.E, at.V + r.V, DegToRad(RadToDeg(r.A2)), DegToRad(RadToDeg(r.Q2))};
  }
  return at;
}

}  // namespace azturn::testing
