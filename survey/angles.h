#pragma once
// The survey's angle conversions, with the true pi (the turn methods keep their
// own conversion, calc/turn.h PiApprox), and its reductions of angles. How an
// angle is shown is command/angle_display.h's.

#include <numbers>

#include "calc/steer.h"

namespace azturn::survey {

inline constexpr double kRadiansPerDegree = std::numbers::pi / 180;

inline double Radians(double degrees) { return degrees * kRadiansPerDegree; }
inline double Degrees(double radians) { return radians * (180 / std::numbers::pi); }

// An azimuth in degrees brought into [0, 360): 370 and -350 are both 10.
inline double AzimuthInCircle(double degrees) { return WithinTurn(degrees, 180.0); }

// An angle difference in degrees brought into (-180, 180]: 355 -> 5 is +10.
inline double TurnInHalfCircle(double degrees) { return static_cast<double>(WithinHalfTurn(degrees, 180)); }

// The same in radians, into (-pi, pi].
inline double AngleInHalfTurn(double radians) {
  return static_cast<double>(WithinHalfTurn(radians, std::numbers::pi));
}

}  // namespace azturn::survey
