#include "command/motor_yield.h"

#include <cmath>
#include <string>

#include "base/exceptions.h"
#include "calc/fpfault.h"
#include "calc/steer.h"
#include "command/steer.h"

namespace azturn {
namespace {

TArc Checked(const TArc& arc) {
  if (arc.reversal) throw Exception(ReversalMessage);
  return arc;
}

double PerBasis(double radians, double length, double per) {
  return static_cast<double>(static_cast<long double>(radians) * per / length);
}

void RequireInclination(const char* name, const InputEntry& typed, long double degrees) {
  if (degrees >= 0 && degrees <= 180) return;
  throw Exception(std::string(name) + " = " + typed.Text() + " is outside 0 to 180 degrees");
}

}  // namespace

MotorYield SolveMotorYield(const MotorYieldRequest& r) {
  MotorYield result;
  const TArc course = Checked(ArcFrom(r.from, r.to));
  result.Y = course.Y;
  result.DLS = PerBasis(course.Y, r.course, r.per);
  if (!course.same_direction) {
    result.TF = course.TF;
    result.TF2 = course.TF2;
    result.vertical_start = r.from.A == 0.0 || r.from.A == CommandHalfTurn();
    result.vertical_end = r.to.A == 0.0 || r.to.A == CommandHalfTurn();
  }
  const double rotated = r.course - r.slid;
  HoleDirection start = r.place == SlidePlace::First ? r.from : AfterRotating(r.from, r.rotate, rotated, r.per);
  HoleDirection end = r.place == SlidePlace::First ? BeforeRotating(r.to, r.rotate, rotated, r.per) : r.to;
  // A rotating part of a few rounding errors (the course and the slide as
  // typed) may put a vertical end a hair past vertical: it is vertical.
  for (HoleDirection* d : {&start, &end}) {
    if (d->A < 0 && d->A > -1e-12) d->A = 0;
    if (d->A > CommandHalfTurn() && d->A < CommandHalfTurn() + 1e-12) d->A = CommandHalfTurn();
  }
  if (!InclinationInRange(start) || !InclinationInRange(end))
    throw Exception("taking out the rotating part leaves an inclination outside 0 to 180 degrees");
  const TArc slide = Checked(ArcFrom(start, end));
  result.yield = PerBasis(slide.Y, r.slid, r.per);
  if (!slide.same_direction) result.TFeff = MidArcToolface(start, end);
  return result;
}

long double ToolfaceErrorDegrees(double tfeff_radians, long double set_degrees) {
  return WithinHalfTurn(Degrees(tfeff_radians) - set_degrees, 180.0L);
}

MotorYield MotorYieldFromEntries(const MotorYieldEntries& entries, const MotorYieldOptions& options) {
  ClearFaults();
  const long double a1 = entries.A1.Read();
  const long double q1 = entries.Q1.Read();
  const long double a2 = entries.A2.Read();
  const long double q2 = entries.Q2.Read();
  const long double course = entries.course.Read();
  const long double slid = entries.slid.Read();
  RequireInclination("A1", entries.A1, a1);
  RequireInclination("A2", entries.A2, a2);
  if (!(course > 0) || !std::isfinite(static_cast<double>(course)))
    throw Exception("COURSE = " + entries.course.Text() + ": the course must be a positive length");
  if (!(slid > 0) || slid > course)
    throw Exception("SLID = " + entries.slid.Text() + ": the slid length must be more than 0 and at most the course");
  if (!(options.per > 0)) throw Exception("the basis of the build rate must be a positive length");

  MotorYieldRequest request;
  request.from = {Radians(a1), Radians(WithinTurn(q1, 180.0L))};
  request.to = {Radians(a2), Radians(WithinTurn(q2, 180.0L))};
  request.course = static_cast<double>(course);
  request.slid = static_cast<double>(slid);
  request.per = options.per;
  request.rotate = {Radians(options.rotate_build), Radians(options.rotate_turn)};
  request.place = options.place;
  return SolveMotorYield(request);
}

}  // namespace azturn
