#pragma once
// What the conversions ask the C++ library for when a number lies outside the
// range of their exact paths: strtold for more than 19 significant digits or a
// far exponent, strtod for a double whose extended value lies halfway between
// two doubles, std::to_chars for the 18 digits of a far magnitude, and the
// library's view of an encoding no arithmetic produces. Correct for every input,
// but slow. Each keeps the caller's floating-point flags (fault_flags_kept.h).

#include <optional>
#include <string>

#include "numtext/detail/spelled_number.h"

namespace azturn::numtext_detail {

// The magnitude of a spelled number (its sign left aside) rounded correctly to
// extended precision by strtold; below the extended range zero or a subnormal,
// beyond it nullopt.
std::optional<long double> MagnitudeByLibrary(const SpelledNumber& number);

// The same rounded correctly to a double by strtod; below the double range zero
// or a subnormal, beyond it nullopt.
std::optional<double> DoubleMagnitudeByLibrary(const SpelledNumber& number);

// The magnitude of a finite, normal value to 18 significant digits, rounded
// correctly (ties to even) by std::to_chars: digits d1..d18 and the exponent E of
// 0.d1...d18 x 10^E.
struct EighteenDigitText {
  std::string digits;
  int exponent = 0;
};
EighteenDigitText EighteenDigitsByLibrary(long double magnitude);

// std::fpclassify of a value (FP_NAN, FP_INFINITE, FP_ZERO, FP_SUBNORMAL or
// FP_NORMAL): what the library makes of a pseudo-denormal, an unnormal, a
// pseudo-infinity or a pseudo-NaN.
int ClassifyByLibrary(long double value);

}  // namespace azturn::numtext_detail
