#pragma once
// Integer tools of the exact conversion paths: 128-bit integers, powers of ten and
// five, and the fields of an 80-bit extended value (a 64-bit significand with an
// explicit integer bit, then the sign and a 15-bit exponent biased by 16383).
// Taking a value apart and putting one together is plain integer work: it raises
// no floating-point flag, which lets the exact paths run without a flag guard.

#include <array>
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

// A biased exponent inside the range and the integer bit set: the only finite,
// non-zero encodings arithmetic produces apart from subnormals (biased exponent 0).
inline bool IsNormal(const ExtendedBits& bits) {
  return bits.biased_exponent != 0 && bits.biased_exponent != kExponentMask &&
         (bits.significand & kIntegerBit) != 0;
}

}  // namespace azturn::numtext_detail
