#include "survey/leg_arc.h"

#include <numbers>

#include "calc/steer.h"
#include "survey/angles.h"

namespace azturn::survey {
namespace {

TArcEnds EndsOfLeg(double a1, double q1, double a2, double q2) {
  TArcEnds ends;
  ends.A1 = a1;
  ends.A2 = a2;
  ends.Q1 = q1;
  ends.dQ = AngleInHalfTurn(q2 - q1);
  ends.half_turn = std::numbers::pi;
  return ends;
}

}  // namespace

double LegDogleg(double a1, double q1, double a2, double q2) { return Dogleg(EndsOfLeg(a1, q1, a2, q2)); }

LegArc ArcOfLeg(double a1, double q1, double a2, double q2) {
  const TArc arc = ArcBetween(EndsOfLeg(a1, q1, a2, q2));
  LegArc leg;
  leg.dogleg = arc.Y;
  leg.has_toolface = !arc.same_direction && !arc.reversal;
  if (leg.has_toolface) {
    leg.tf = AngleInHalfTurn(arc.TF);
    leg.tf2 = AngleInHalfTurn(arc.TF2);
  }
  return leg;
}

}  // namespace azturn::survey
