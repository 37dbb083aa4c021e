#pragma once
// The motor's yield from two surveys: the course between them is one circular
// arc (as steer gives it); the part of it slid gives the dogleg the motor made,
// per basis, once the rotating part (steady rates of inclination and azimuth)
// is taken out, with the slide at the course's start or at its end. The
// effective toolface is the slide's arc's toolface at its middle: what the
// toolface held along the slide came to.

#include <optional>

#include "command/hole_direction.h"
#include "command/input_entry.h"
#include "command/slide_sheet.h"

namespace azturn {

struct MotorYieldRequest {
  HoleDirection from, to;
  double course = 0;  // length between the surveys; positive
  double slid = 0;    // of it slid; positive, at most the course
  double per = 100;
  RotatingRates rotate;  // radians per `per`
  SlidePlace place = SlidePlace::First;
};

struct MotorYield {
  double Y = 0;  // the course's dogleg, radians
  // The course's arc's toolface at its start and end; none for the same direction.
  std::optional<double> TF, TF2;
  // The slide's arc's toolface at its middle; none where the slide did not turn.
  std::optional<double> TFeff;
  double DLS = 0;    // the course's dogleg per `per`, radians
  double yield = 0;  // the slide's dogleg per `per`, radians
  bool vertical_start = false;  // TF is an azimuth
  bool vertical_end = false;    // TF2 is an azimuth
};

// Exception for opposite directions, or when taking the rotating part out
// leaves an inclination outside 0..180.
MotorYield SolveMotorYield(const MotorYieldRequest& request);

// The toolface error: TFeff - set in degrees, brought into (-180, 180]; + is
// clockwise of the setting.
long double ToolfaceErrorDegrees(double tfeff_radians, long double set_degrees);

struct MotorYieldEntries {
  InputEntry A1, Q1, A2, Q2, course, slid;
};

struct MotorYieldOptions {
  double per = 100;
  double rotate_build = 0, rotate_turn = 0;  // degrees per `per`
  SlidePlace place = SlidePlace::First;
};

// Reads and checks the entries (an inclination outside 0..180, a course that is
// not positive, a slid length not in (0, course]: Exception), then solves.
MotorYield MotorYieldFromEntries(const MotorYieldEntries& entries, const MotorYieldOptions& options);

}  // namespace azturn
