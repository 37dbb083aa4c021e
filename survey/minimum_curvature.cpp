#include "survey/minimum_curvature.h"

#include <cmath>
#include <string>

#include "calc/steer.h"
#include "survey/angles.h"
#include "survey/leg_arc.h"

namespace azturn::survey {
namespace {

constexpr double kSeriesBelow = 1e-4;  // radians: 1 + b^2/12 is exact to the double there

bool Vertical(double inc) { return inc == 0 || inc == 180; }

LegValues LegFromArc(const StationPoint& from, double md, double inc, double azi, const LegArc& arc,
                     double per) {
  const double course = md - from.md;
  LegValues leg;
  leg.dogleg = Degrees(arc.dogleg);
  leg.dls = leg.dogleg / course * per;
  leg.build = (inc - from.inc) / course * per;
  if (!Vertical(from.inc) && !Vertical(inc)) leg.turn = TurnInHalfCircle(azi - from.azi) / course * per;
  if (arc.has_toolface) {
    leg.tf = Degrees(arc.tf);
    leg.tf2 = Degrees(arc.tf2);
  }
  return leg;
}

}  // namespace

double RatioFactor(double dogleg) {
  if (dogleg < kSeriesBelow) return 1 + dogleg * dogleg / 12;
  return 2 / dogleg * std::tan(dogleg / 2);
}

StationPoint TieOnPoint(const SurveyStation& first, const TieOn& tie) {
  StationPoint p;
  p.md = first.md;
  p.inc = first.inc;
  p.azi = first.azi;
  p.tvd = tie.tvd;
  p.n = tie.n;
  p.e = tie.e;
  p.line = first.line;
  return p;
}

LegValues LegBetween(const StationPoint& from, double md, double inc, double azi, double per) {
  return LegFromArc(from, md, inc, azi,
                    ArcOfLeg(Radians(from.inc), Radians(from.azi), Radians(inc), Radians(azi)), per);
}

StationPoint NextPoint(const StationPoint& from, double md, double inc, double azi, int line, double per,
                       LegDetail detail) {
  const double i1 = Radians(from.inc), a1 = Radians(from.azi), i2 = Radians(inc), a2 = Radians(azi);
  const LegArc arc = detail == LegDetail::Full ? ArcOfLeg(i1, a1, i2, a2) : LegArc{LegDogleg(i1, a1, i2, a2)};
  if (IsReversal(arc.dogleg))
    throw SurveyError(line, "line " + std::to_string(line) + ": the leg from line " +
                                std::to_string(from.line) +
                                " turns the hole by 180 degrees: no single arc does that");
  const double course = md - from.md;
  const double half = course / 2 * RatioFactor(arc.dogleg);
  StationPoint p;
  p.md = md;
  p.inc = inc;
  p.azi = azi;
  const double s1 = std::sin(i1), s2 = std::sin(i2);
  p.tvd = from.tvd + half * (std::cos(i1) + std::cos(i2));
  p.n = from.n + half * (s1 * std::cos(a1) + s2 * std::cos(a2));
  p.e = from.e + half * (s1 * std::sin(a1) + s2 * std::sin(a2));
  p.line = line;
  const LegValues leg = LegFromArc(from, md, inc, azi, arc, per);
  p.leg = leg;
  if (!std::isfinite(p.tvd) || !std::isfinite(p.n) || !std::isfinite(p.e) || !std::isfinite(leg.dls))
    throw SurveyError(line, "line " + std::to_string(line) + ": the position is beyond the range of numbers");
  return p;
}

}  // namespace azturn::survey
