#pragma once
// A toolface as a driller says it: its size and its side of the high side,
// "34.7R", "124.7L", "HS" when it shows as 0 and "LS" when it shows as 180.
// The side is read off the shown text, so it never contradicts the number
// beside it (179.9996 shows as 180 and is "LS", -0.0004 is "HS"). At an
// inclination of 0 or 180 a toolface is an azimuth and has no side: callers
// show the azimuth instead.

#include <string>

namespace azturn {

enum class ToolfaceSide { kHighSide, kRight, kLowSide, kLeft };

// The side of a toolface in degrees, brought into (-180, 180] and rounded as
// it is shown. A NaN toolface raises EConvertError, as its text would.
ToolfaceSide SideOfToolface(long double degrees);

// "HS", "R", "LS", "L".
const char* SideWord(ToolfaceSide side);

// The short form: the shown size followed by R or L; HS and LS alone.
std::string ToolfaceWithSide(long double degrees);

}  // namespace azturn
