#pragma once
// The extended values the conversions work in (base/extended_format.h), for the
// tests that name the extremes, step to a neighbour or write an expected value
// as a literal. Where long double is the x87 format these are the library's
// own; where it is quadruple precision (arm64), the x87 values among its values.

#include <algorithm>
#include <cmath>
#include <limits>

namespace azturn::testing {

#if __LDBL_MANT_DIG__ == 64

inline constexpr long double kExtendedMax = std::numeric_limits<long double>::max();
inline constexpr long double kExtendedDenormMin = std::numeric_limits<long double>::denorm_min();
inline long double NextExtended(long double from, long double to) { return std::nextafter(from, to); }
inline long double AtExtendedPrecision(long double value) { return value; }

#else

inline constexpr long double kExtendedMax = 0x1.fffffffffffffffep16383L;  // 64 significant bits
inline constexpr long double kExtendedDenormMin = 0x1p-16445L;

// The unit in the last place of x87 values from the magnitude up to the next
// power of two.
inline long double ExtendedUnit(long double magnitude) {
  return std::ldexp(1.0L, std::max(std::ilogb(magnitude), -16382) - 63);
}

// std::nextafter among the x87 values.
inline long double NextExtended(long double from, long double to) {
  if (std::isnan(from) || std::isnan(to)) return from + to;
  if (from == to) return to;
  if (from == 0) return to > 0 ? kExtendedDenormMin : -kExtendedDenormMin;
  const long double magnitude = std::fabs(from);
  long double next;
  if ((to > from) == (from > 0)) {  // away from zero
    next = magnitude >= kExtendedMax ? HUGE_VALL : magnitude + ExtendedUnit(magnitude);
  } else if (std::isinf(magnitude)) {
    next = kExtendedMax;
  } else {  // below a power of two the unit is half as large
    const bool power_of_two = magnitude == std::ldexp(1.0L, std::ilogb(magnitude)) && std::ilogb(magnitude) > -16382;
    next = magnitude - (power_of_two ? ExtendedUnit(magnitude) / 2 : ExtendedUnit(magnitude));
  }
  return std::copysign(next, from);
}

// The nearest x87 value, ties to even (an infinity past the x87 maximum): what
// a literal would be in the x87 format.
inline long double AtExtendedPrecision(long double value) {
  if (!std::isfinite(value) || value == 0) return value;
  const long double unit = std::ldexp(1.0L, std::max(std::ilogb(value) - 63, -16445));
  const long double nearest = std::nearbyint(value / unit) * unit;
  return std::fabs(nearest) > kExtendedMax ? std::copysign(HUGE_VALL, value) : nearest;
}

#endif

}  // namespace azturn::testing
