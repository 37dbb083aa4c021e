#pragma once
// The fast path of writing a number: the 18-digit form of a normal value worked
// out exactly in 128-bit integers. It gives exactly the digits std::to_chars
// gives, or says that the value lies outside its exact range.

#include <cstdint>

#include "numtext/detail/exact_arithmetic.h"

namespace azturn::numtext_detail {

// The magnitude of a normal value given by its fields (the sign left aside)
// rounded to 18 significant digits, ties to even: `digits` in [10^17, 10^18) and
// `exponent` E such that the value is about 0.d1...d18 x 10^E. False when the
// value lies outside the range done exactly in 128-bit integers (about 10^-19 to
// 10^46). Integer work only: raises no floating-point flag.
bool EighteenDigitsOfNormal(const ExtendedBits& bits, std::uint64_t& digits, int& exponent);

// floor(b x log10(2)), exact for |b| up to 1650 and at most one off out to the
// whole exponent range.
constexpr int FloorLog10OfPowerOfTwo(int b) { return (b * 78913) >> 18; }

}  // namespace azturn::numtext_detail
