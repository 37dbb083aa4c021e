#pragma once
// The fast paths of the number-text conversions. Each one either gives exactly
// what the library-based conversions of reference_conversions.h give, or says
// that the value lies outside its exact range and the library must be asked.

#include <cstdint>
#include <string_view>

#include "numtext/exact_arithmetic.h"

namespace azturn::numtext_detail {

enum class Reading {
  Value,         // `value` holds the number, rounded correctly to extended precision
  NotANumber,    // the grammar of an input box rejects the text
  NeedsLibrary,  // a number, but not one the exact path can round (or beyond the range)
};

// Reads a whole text with the grammar of ParseNumber; on Value, `value` holds the
// fields of the number. Integer work only: raises no floating-point flag.
Reading ReadNumberExactly(std::string_view text, char separator, ExtendedBits& value);

// The magnitude of a finite, normal, positive value rounded to 18 significant
// digits, ties to even: `digits` in [10^17, 10^18) and `exponent` E such that the
// value is about 0.d1...d18 x 10^E. False when the value lies outside the range
// done exactly in 128-bit integers (or is not positive, finite and normal).
// Integer work only: raises no floating-point flag.
bool EighteenDigitsExactly(long double magnitude, std::uint64_t& digits, int& exponent);

// EighteenDigitsExactly on the fields of a normal value, the sign left aside.
bool EighteenDigitsOfNormal(const ExtendedBits& bits, std::uint64_t& digits, int& exponent);

// floor(b x log10(2)), exact for |b| up to 1650 and at most one off out to the
// whole exponent range.
constexpr int FloorLog10OfPowerOfTwo(int b) { return (b * 78913) >> 18; }

}  // namespace azturn::numtext_detail
