#pragma once
// Extended precision is the x87 80-bit format: the arithmetic and the number texts
// are worked out for its 64-bit significand and 15-bit exponent, and any other
// format would give other digits.
//
// Where long double is IEEE quadruple precision instead (arm64: the same 15-bit
// exponent, a 113-bit significand), every x87 value is one of its values, and
// the texts are read and written at the x87 precision (numtext/detail/
// exact_arithmetic.h): a text reads as the same value there, and a value of x87
// precision shows the same text. The arithmetic and the mathematics functions
// carry more bits, so a result may differ from x86-64's in its last bits.

#include <limits>

namespace azturn {

inline constexpr bool kExtendedIsX87 = std::numeric_limits<long double>::digits == 64;

}  // namespace azturn

static_assert((azturn::kExtendedIsX87 || std::numeric_limits<long double>::digits == 113) &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "azturn needs long double to be the 80-bit extended format (64-bit significand) or IEEE "
              "quadruple precision");
