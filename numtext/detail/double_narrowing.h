#pragma once
// An extended value rounded to a double in integers alone, so that no
// floating-point flag is raised. Rounding a decimal first to extended precision
// and then to double can differ from rounding it once only where the extended
// value lies exactly halfway between two doubles; that case is handed back for
// the caller to settle from the digits.

#include <bit>
#include <cstdint>

#include "numtext/detail/exact_arithmetic.h"

namespace azturn::numtext_detail {

enum class Narrowing {
  Rounded,   // `out` holds the value rounded to the nearest double
  Overflow,  // the rounded magnitude is beyond the largest double
  Halfway,   // exactly halfway between two doubles: `out` left alone
};

// Rounds `value` (zero, subnormal or normal) to the nearest double, to even on a
// tie it cannot have come from; see Narrowing.
inline Narrowing NarrowToDouble(const ExtendedBits& value, double& out);

// ---- How it is done ----------------------------------------------------------

inline constexpr int kDoubleFractionBits = 52;
inline constexpr int kDoubleBias = 1023;
inline constexpr int kDoubleMinExponent = -1022;  // of the smallest normal double
inline constexpr std::uint64_t kDoubleInfinityBits = std::uint64_t{0x7FF} << kDoubleFractionBits;

inline Narrowing NarrowToDouble(const ExtendedBits& value, double& out) {
  const std::uint64_t sign = value.negative ? std::uint64_t{1} << 63 : 0;
  // An extended subnormal (below 2^-16382) is far below half the smallest double.
  if (value.biased_exponent == 0 || value.significand == 0) {
    out = std::bit_cast<double>(sign);
    return Narrowing::Rounded;
  }
  // value = significand x 2^(exponent - 63), the significand in [2^63, 2^64).
  const int exponent = value.biased_exponent - kExponentBias;
  if (exponent > kDoubleBias) return Narrowing::Overflow;
  // The bits below a double's last place: 11 for a normal double, more below.
  int dropped = kSignificandBits - (kDoubleFractionBits + 1);
  if (exponent < kDoubleMinExponent) dropped += kDoubleMinExponent - exponent;
  if (dropped > kSignificandBits) {
    // Below 2^-1075, half the smallest subnormal (and not equal to it): zero.
    out = std::bit_cast<double>(sign);
    return Narrowing::Rounded;
  }
  const u128 significand = value.significand;
  const u128 half = u128{1} << (dropped - 1);
  const u128 rest = significand & ((u128{1} << dropped) - 1);
  if (rest == half) return Narrowing::Halfway;
  const auto kept = static_cast<std::uint64_t>(significand >> dropped) + (rest > half ? 1 : 0);
  // A normal double: the kept bits in [2^52, 2^53], a carry into 2^53 moving the
  // exponent up by itself. A subnormal: below 2^52, or 2^52 that is the smallest normal.
  const std::uint64_t bits =
      exponent >= kDoubleMinExponent
          ? (static_cast<std::uint64_t>(exponent + kDoubleBias) << kDoubleFractionBits) +
                (kept - (std::uint64_t{1} << kDoubleFractionBits))
          : kept;
  if (bits >= kDoubleInfinityBits) return Narrowing::Overflow;
  out = std::bit_cast<double>(bits | sign);
  return Narrowing::Rounded;
}

}  // namespace azturn::numtext_detail
