#include "numtext/detail/exact_digits.h"

#include <cstdint>

#include "numtext/detail/display_shape.h"

namespace azturn::numtext_detail {

namespace {

constexpr std::uint64_t kLowest18Digits = kPow10[kFormDigits - 1];
constexpr std::uint64_t kPast18Digits = kPow10[kFormDigits];

// A value times 10^k, split into its integer part and how the fraction compares
// with one half (-1 below, 0 exactly half, +1 above).
struct Scaled {
  u128 integer = 0;
  int fraction_vs_half = 0;
};

template <typename T>
int Compare(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// significand x 2^e x 10^k, exactly, in 128-bit integers; false when the operands
// do not fit.
bool ScaleByPowerOfTen(std::uint64_t significand, int e, int k, Scaled& scaled) {
  if (k >= 0) {
    // 10^k / 2^-e = 5^k / 2^(-e-k): a product and a shift.
    if (k > kLargestFivePower) return false;
    const int shift = -e - k;
    if (shift < 1 || shift > 127) return false;
    const u128 product = static_cast<u128>(significand) * kPow5[static_cast<std::size_t>(k)];
    const u128 one = 1;
    scaled.integer = product >> shift;
    scaled.fraction_vs_half = Compare(product & ((one << shift) - 1), one << (shift - 1));
    return true;
  }
  const int tens = -k;
  if (tens > kLargestTenPower) return false;
  u128 dividend = 0;
  u128 divisor = 0;
  if (e >= 0) {
    if (e >= kSignificandBits) return false;
    dividend = static_cast<u128>(significand) << e;
    divisor = kPow10[static_cast<std::size_t>(tens)];
  } else {
    if (-e >= kSignificandBits) return false;
    dividend = significand;
    divisor = static_cast<u128>(kPow10[static_cast<std::size_t>(tens)]) << -e;
  }
  scaled.integer = dividend / divisor;
  // divisor < 2^127, so twice the remainder cannot wrap.
  scaled.fraction_vs_half = Compare(2 * (dividend - scaled.integer * divisor), divisor);
  return true;
}

}  // namespace

bool EighteenDigitsOfNormal(const ExtendedBits& bits, std::uint64_t& digits, int& exponent) {
  // The value is significand x 2^e, and 2^(e+63) <= value < 2^(e+64).
  const int e = bits.biased_exponent - kExponentBias - (kSignificandBits - 1);
  // 10^(E-1) <= 2^(e+63) gives E as this guess or one above it (the estimate of
  // the logarithm is exact throughout the range done here); a guess one too low
  // shows as 19 digits in the integer part.
  int decimal_exponent = FloorLog10OfPowerOfTwo(e + kSignificandBits - 1) + 1;
  for (int guess = 0; guess < 2; ++guess) {
    Scaled scaled;
    if (!ScaleByPowerOfTen(bits.significand, e, kFormDigits - decimal_exponent, scaled) ||
        scaled.integer < kLowest18Digits) {
      return false;
    }
    if (scaled.integer >= kPast18Digits) {
      ++decimal_exponent;
      continue;
    }
    auto rounded = static_cast<std::uint64_t>(scaled.integer);
    // Ties to even.
    if (scaled.fraction_vs_half > 0 || (scaled.fraction_vs_half == 0 && (rounded & 1) != 0)) {
      ++rounded;
    }
    if (rounded == kPast18Digits) {  // 999...9.5 and up: one decade up
      rounded = kLowest18Digits;
      ++decimal_exponent;
    }
    digits = rounded;
    exponent = decimal_exponent;
    return true;
  }
  return false;
}

}  // namespace azturn::numtext_detail
