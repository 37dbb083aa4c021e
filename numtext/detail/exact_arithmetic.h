#pragma once
// Integer tools of the exact conversion paths: 128-bit integers, powers of ten and
// five, and the fields of an 80-bit extended value (a 64-bit significand with an
// explicit integer bit, then the sign and a 15-bit exponent biased by 16383).
// Where long double is IEEE quadruple precision, its values are taken apart
// rounded to those fields, so every path below works at the x87 precision.
// Taking a value apart and putting one together is plain integer work: it raises
// no floating-point flag, which lets the exact paths run without a flag guard.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "base/extended_format.h"

namespace azturn::numtext_detail {

__extension__ typedef unsigned __int128 u128;

// base^0 to base^largest, computed at compile time.
template <std::uint64_t base, int largest>
constexpr std::array<std::uint64_t, largest + 1> Powers() {
  std::array<std::uint64_t, largest + 1> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= base;  // wraps only after the last one is stored
  }
  return powers;
}

// 10^0 to 10^19: every power of ten that fits a uint64.
inline constexpr int kLargestTenPower = 19;
inline constexpr std::array<std::uint64_t, kLargestTenPower + 1> kPow10 = Powers<10, kLargestTenPower>();

// 5^0 to 5^27: 5^27 is the last power below 2^63, so times any uint64 it stays
// below 2^127. Also 10^27 = 2^27 x 5^27 is the last power of ten exact in extended.
inline constexpr int kLargestFivePower = 27;
inline constexpr std::array<std::uint64_t, kLargestFivePower + 1> kPow5 = Powers<5, kLargestFivePower>();
static_assert(kPow10[kLargestTenPower] == 10000000000000000000ULL);
static_assert(kPow5[kLargestFivePower] == 7450580596923828125ULL);

inline constexpr int kExponentBias = 16383;
inline constexpr int kExponentMask = 0x7FFF;  // all ones: infinities and NaNs
inline constexpr int kSignificandBits = 64;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << (kSignificandBits - 1);

struct ExtendedBits {
  std::uint64_t significand = 0;
  int biased_exponent = 0;
  bool negative = false;
};

#if __LDBL_MANT_DIG__ == 64

inline ExtendedBits Decompose(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof(long double));
  ExtendedBits bits;
  std::memcpy(&bits.significand, bytes, sizeof bits.significand);
  std::uint16_t sign_and_exponent = 0;
  std::memcpy(&sign_and_exponent, bytes + sizeof bits.significand, sizeof sign_and_exponent);
  bits.biased_exponent = sign_and_exponent & kExponentMask;
  bits.negative = (sign_and_exponent & 0x8000) != 0;
  return bits;
}

inline long double Compose(const ExtendedBits& bits) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &bits.significand, sizeof bits.significand);
  const auto sign_and_exponent =
      static_cast<std::uint16_t>((bits.biased_exponent & kExponentMask) | (bits.negative ? 0x8000 : 0));
  std::memcpy(bytes + sizeof bits.significand, &sign_and_exponent, sizeof sign_and_exponent);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

#else  // IEEE quadruple precision (base/extended_format.h)

// Its fields: a sign, the same 15-bit exponent and bias, and 112 bits of
// fraction under an implicit integer bit. An x87 significand's 63 bits below
// its integer bit are the top of that fraction.
inline constexpr int kQuadFractionBits = 112;
inline constexpr int kBelowX87 = kQuadFractionBits - (kSignificandBits - 1);  // 49
// The x87 subnormals' unit, 2^(1 - 16383 - 63), is 2^49 of the quadruple
// subnormals' one, 2^(1 - 16383 - 112).
inline constexpr int kX87SubnormalShift = kBelowX87;

// The value rounded to the x87 precision, ties to even, as x87 fields; `sticky`
// tells of a non-zero remainder below the value's last bit (the value then
// rounded toward zero). A magnitude rounding past the x87 maximum gives an
// infinity, one below half its least subnormal a zero.
inline ExtendedBits RoundedToX87(long double value, bool sticky) {
  u128 raw;
  static_assert(sizeof raw == sizeof value);
  std::memcpy(&raw, &value, sizeof raw);
  ExtendedBits bits;
  bits.negative = (raw >> 127) != 0;
  const int biased = static_cast<int>(raw >> kQuadFractionBits) & kExponentMask;
  const u128 fraction = raw & ((u128{1} << kQuadFractionBits) - 1);
  if (biased == kExponentMask) {  // an infinity, or a NaN (made quiet)
    bits.biased_exponent = kExponentMask;
    bits.significand = kIntegerBit | static_cast<std::uint64_t>(fraction >> kBelowX87);
    if (fraction != 0) bits.significand |= kIntegerBit >> 1;
    return bits;
  }
  // value = whole x 2^(exponent - 16383 - 112)
  const u128 whole = biased != 0 ? fraction | (u128{1} << kQuadFractionBits) : fraction;
  const int exponent = biased != 0 ? biased : 1;
  if (whole == 0) return bits;  // a zero, or less than a quadruple subnormal: far below half an x87 one
  const auto high = static_cast<std::uint64_t>(whole >> 64);
  const int width = high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(whole));
  // Bits to drop: down to 64, and never below the x87 subnormals' unit; at
  // least 49, as `whole` has 113 bits unless it is a quadruple subnormal.
  const int dropped = std::max(width - kSignificandBits, kX87SubnormalShift + 1 - exponent);
  const u128 one = 1;
  const u128 rest = whole & ((one << dropped) - 1);
  const u128 half = one << (dropped - 1);
  u128 kept = whole >> dropped;
  if (rest > half || (rest == half && (sticky || (kept & 1) != 0))) ++kept;
  // kept x 2^unit, unit = exponent - 16383 - 112 + dropped
  int unit_biased = exponent + dropped - kQuadFractionBits;  // the unit's exponent + 16383
  if (kept >> kSignificandBits != 0) {  // carried to 2^64
    kept >>= 1;
    ++unit_biased;
  }
  bits.significand = static_cast<std::uint64_t>(kept);
  if ((bits.significand & kIntegerBit) == 0) {  // an x87 subnormal: its unit is fixed
    bits.biased_exponent = 0;
    return bits;
  }
  bits.biased_exponent = unit_biased + (kSignificandBits - 1);
  if (bits.biased_exponent >= kExponentMask) {
    bits.biased_exponent = kExponentMask;
    bits.significand = kIntegerBit;
  }
  return bits;
}

inline ExtendedBits Decompose(long double value) { return RoundedToX87(value, false); }

// Every x87 encoding the arithmetic reads, exactly; an unnormal or a pseudo-
// infinity (which x87 arithmetic takes for an invalid operand) as a NaN.
inline long double Compose(const ExtendedBits& bits) {
  const u128 sign = u128{bits.negative ? 1U : 0U} << 127;
  const bool integer_bit = (bits.significand & kIntegerBit) != 0;
  const u128 below = static_cast<u128>(bits.significand & ~kIntegerBit) << kBelowX87;
  int biased = bits.biased_exponent & kExponentMask;
  u128 fraction = below;
  if (biased == kExponentMask || (biased != 0 && !integer_bit)) {
    const bool infinity = biased == kExponentMask && integer_bit && below == 0;
    biased = kExponentMask;
    fraction = infinity ? 0 : below | (u128{1} << (kQuadFractionBits - 1));
  } else if (biased == 0 && integer_bit) {
    biased = 1;  // a pseudo-denormal: the x87 reads it as the normal of the same value
  }  // an x87 subnormal is a quadruple subnormal, its significand 49 bits up
  const u128 raw = sign | (static_cast<u128>(biased) << kQuadFractionBits) | fraction;
  long double value;
  std::memcpy(&value, &raw, sizeof value);
  return value;
}

#endif

// A biased exponent inside the range and the integer bit set: the only finite,
// non-zero encodings arithmetic produces apart from subnormals (biased exponent 0).
inline bool IsNormal(const ExtendedBits& bits) {
  return bits.biased_exponent != 0 && bits.biased_exponent != kExponentMask &&
         (bits.significand & kIntegerBit) != 0;
}

}  // namespace azturn::numtext_detail
