#pragma once
// How an angle in degrees is shown: brought into the range a driller reads it in,
// with the rounding to the shown decimals minded so that its text never leaves
// that range. An azimuth shows in [0, 360): one that would show as 360 shows as
// 0. A toolface shows in (-180, 180]: one that would show as -180 shows as 180
// (and, like every text, 0 has no sign). The rule is decided once, on the shown
// count (AzimuthAsShown, ToolfaceAsShown); the values and texts below follow it.

#include <cstddef>

#include "numtext/format_result.h"

namespace azturn {

// The rule on a text of the common shape, as its count of the last decimal: a
// count of a whole turn is 0, a negative half turn is the positive one. Every
// other count is itself.
ShownThousandths AzimuthAsShown(ShownThousandths shown);
ShownThousandths ToolfaceAsShown(ShownThousandths shown);

// An azimuth in degrees brought into [0, 360), at extended precision for
// FormatResult: one that would show as 360 is 0.
long double DisplayAzimuthDegrees(long double degrees);
// The same for an azimuth in radians (DegToRad's conversion).
long double DisplayAzimuth(double radians);

// A toolface in degrees brought into (-180, 180]: one that would show as -180
// is 180.
long double DisplayToolfaceDegrees(long double degrees);

// The survey's angles, doubles in degrees already in their ranges (survey/
// angles.h), as they are shown: the same rule, and the same double unless the
// rule moves it.
double ShownAzimuth(double degrees);
double ShownToolface(double degrees);

// A toolface's text from its radians (DegToRad's conversion), written as
// FormatResultTo writes (room for kFormattedResultRoom characters; returns the
// length). Fails as FormatResult does (a NaN toolface raises EConvertError).
std::size_t FormatToolfaceTo(double radians, char* out);

}  // namespace azturn
