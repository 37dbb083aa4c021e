#pragma once
// The fast path of reading a number: the spelled parts rounded to extended
// precision in integers alone. It gives exactly what strtold gives, or says that
// the number lies outside its exact range. Defined here, inline, because it runs
// on nearly every conversion.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "numtext/detail/exact_arithmetic.h"
#include "numtext/detail/spelled_number.h"

namespace azturn::numtext_detail {

// The value of `number` rounded correctly to extended precision (ties to even),
// the sign applied last so that "-0" is negative zero. False, with `value` left
// alone, when the mantissa has more than 19 significant digits or the power of ten
// left over is beyond 10^+-27. Integer work only: raises no floating-point flag.
inline bool ReadExactly(const SpelledNumber& number, ExtendedBits& value);

// ---- How it is done ----------------------------------------------------------

// Every integer of up to 19 digits fits a uint64, and every uint64 is exact in the
// 64-bit significand of an extended value.
inline constexpr int kExactDigits = kLargestTenPower;

// The mantissa digits gathered as an integer: leading zeros skipped, the first 19
// significant digits kept, and zeros after them counted as powers of ten. A
// non-zero digit past the 19th means the integer cannot hold the mantissa.
class Mantissa {
public:
  void Add(std::string_view digits) {
    for (const char c : digits) {
      const auto digit = static_cast<std::uint64_t>(c - '0');
      if (kept_ < kExactDigits) {
        value_ = value_ * 10 + digit;
        if (value_ != 0) ++kept_;
      } else if (digit == 0) {
        ++dropped_zeros_;
      } else {
        too_long_ = true;
      }
    }
  }

  bool too_long() const { return too_long_; }
  std::uint64_t value() const { return value_; }
  std::int64_t dropped_zeros() const { return dropped_zeros_; }

private:
  std::uint64_t value_ = 0;
  int kept_ = 0;  // digits in value_, from its first non-zero one
  std::int64_t dropped_zeros_ = 0;
  bool too_long_ = false;
};

inline int BitWidth(u128 n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(n));
}

// integer x 2^scale (integer not zero) rounded to the nearest extended value, ties
// to even; `sticky` tells of a non-zero remainder below the integer's last bit.
// False when the integer has too few bits to round with a remainder.
inline bool RoundToExtended(u128 integer, int scale, bool sticky, ExtendedBits& bits) {
  const int width = BitWidth(integer);
  int top_bit_exponent = width - 1 + scale;
  if (width <= kSignificandBits) {
    if (sticky) return false;
    bits.significand = static_cast<std::uint64_t>(integer) << (kSignificandBits - width);
  } else {
    const int dropped = width - kSignificandBits;
    const u128 one = 1;
    const u128 rest = integer & ((one << dropped) - 1);
    const u128 half = one << (dropped - 1);
    bits.significand = static_cast<std::uint64_t>(integer >> dropped);
    const bool up = rest > half || (rest == half && (sticky || (bits.significand & 1) != 0));
    if (up && ++bits.significand == 0) {  // carried out of the top: the next power of two
      bits.significand = kIntegerBit;
      ++top_bit_exponent;
    }
  }
  bits.biased_exponent = top_bit_exponent + kExponentBias;
  return true;
}

// (high x 2^64) / divisor and whether it leaves a remainder, as two 64-bit
// divisions, long division by hand: the library's general 128-bit division costs
// a call and its general case on every decimal text read.
struct ShiftedQuotient {
  u128 quotient;
  bool inexact;  // a non-zero remainder
};

inline ShiftedQuotient DivideShifted(std::uint64_t high, std::uint64_t divisor) {
  const std::uint64_t upper = high / divisor;
  std::uint64_t remainder = high % divisor;
  std::uint64_t lower = 0;
#if defined(__x86_64__)
  // remainder < divisor, so (remainder x 2^64) / divisor fits 64 bits: one divq
  // of rdx:rax, quotient to rax and remainder to rdx.
  __asm__("divq %2"
          : "=a"(lower), "=d"(remainder)
          : "rm"(divisor), "a"(std::uint64_t{0}), "d"(remainder)
          : "cc");
#else
  const u128 rest = static_cast<u128>(remainder) << 64;
  lower = static_cast<std::uint64_t>(rest / divisor);
  remainder = static_cast<std::uint64_t>(rest % divisor);
#endif
  return {(static_cast<u128>(upper) << 64) | lower, remainder != 0};
}

// value x 10^exponent rounded correctly, all in integers, so no flag is raised;
// false outside the range where 5^|exponent| fits 64 bits. 10^q = 5^q x 2^q: a
// product with 5^q, or a 128-by-64-bit quotient by 5^q carrying 64 more bits
// than the significand needs.
inline bool ScaleExactly(std::uint64_t value, std::int64_t exponent, ExtendedBits& result) {
  // Move surplus powers into the integer while it stays exact: 1e30 is 1000e27.
  while (exponent > kLargestFivePower && value <= std::numeric_limits<std::uint64_t>::max() / 10) {
    value *= 10;
    --exponent;
  }
  if (exponent > kLargestFivePower || exponent < -kLargestFivePower) return false;
  if (exponent >= 0) {
    const u128 product = static_cast<u128>(value) * kPow5[static_cast<std::size_t>(exponent)];
    return RoundToExtended(product, static_cast<int>(exponent), false, result);
  }
  const auto tens = static_cast<int>(-exponent);
  const std::uint64_t divisor = kPow5[static_cast<std::size_t>(tens)];
  const int leading_zeros = std::countl_zero(value);
  // value x 2^(64 + leading_zeros): its top bit at 127, so the quotient has 65 bits or more.
  const ShiftedQuotient divided = DivideShifted(value << leading_zeros, divisor);
  return RoundToExtended(divided.quotient, -kSignificandBits - leading_zeros - tens, divided.inexact, result);
}

inline bool ReadExactly(const SpelledNumber& number, ExtendedBits& value) {
  Mantissa mantissa;
  mantissa.Add(number.integer_digits);
  mantissa.Add(number.decimal_digits);
  if (mantissa.too_long()) return false;
  const auto decimals = static_cast<std::int64_t>(number.decimal_digits.size());
  ExtendedBits bits;  // zero
  if (mantissa.value() != 0 &&
      !ScaleExactly(mantissa.value(), number.exponent - decimals + mantissa.dropped_zeros(), bits)) {
    return false;
  }
  // The sign comes last, so "-0" and "-." are negative zero.
  bits.negative = number.negative;
  value = bits;
  return true;
}

}  // namespace azturn::numtext_detail
