#include "numtext/parse_number.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "base/exceptions.h"
#include "numtext/decimal_separator.h"
#include "numtext/exact_arithmetic.h"
#include "numtext/exact_conversions.h"
#include "numtext/fault_flags_kept.h"
#include "numtext/reference_conversions.h"

namespace azturn {
namespace numtext_detail {
namespace {

// Only the space character is a blank; a tab or any other white space is not.
constexpr char kBlank = ' ';
// Exponent digits are taken while the exponent read so far is below this, so at
// most four digits after leading zeros are ever taken.
constexpr int kExponentReadLimit = 500;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ---- The library path ------------------------------------------------------

// The number a text spells: sign x digits x 10^exponent.
struct Spelled {
  bool negative = false;
  std::string digits;         // every mantissa digit, the separator left out
  std::int64_t exponent = 0;  // already lowered by the number of digits after the separator
};

// Reads the grammar of an input box; nullopt when any character is left over or
// the mantissa has neither a digit nor the separator.
class Reader {
public:
  Reader(std::string_view text, char separator) : text_(text), separator_(separator) {}

  std::optional<Spelled> Read() {
    Spelled number;
    SkipBlanks();
    if (!Take('+')) number.negative = Take('-');

    bool took_mantissa = false;
    while (AtDigit()) {
      number.digits += text_[pos_++];
      took_mantissa = true;
    }
    std::int64_t decimals = 0;
    if (Take(separator_)) {
      took_mantissa = true;
      while (AtDigit()) {
        number.digits += text_[pos_++];
        ++decimals;
      }
    }
    if (!took_mantissa) return std::nullopt;

    number.exponent = ReadExponent() - decimals;
    SkipBlanks();
    if (pos_ != text_.size()) return std::nullopt;
    return number;
  }

private:
  // Missing exponent digits mean 0: "1e" and "1e-" are 1.
  int ReadExponent() {
    if (!Take('e') && !Take('E')) return 0;
    bool negative = false;
    if (!Take('+')) negative = Take('-');
    int exponent = 0;
    while (exponent < kExponentReadLimit && AtDigit()) {
      exponent = exponent * 10 + (text_[pos_++] - '0');
    }
    return negative ? -exponent : exponent;
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == kBlank) ++pos_;
  }

  bool AtDigit() const { return pos_ < text_.size() && IsDigit(text_[pos_]); }

  bool Take(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  std::string_view text_;
  char separator_;
  std::size_t pos_ = 0;
};

// The magnitude rounded correctly to extended precision; nullopt beyond the
// extended range. The library conversion is handed a plain "DIGITSeEXP" copy: no
// decimal point, so the C locale's point cannot matter.
std::optional<long double> Magnitude(const Spelled& number) {
  const std::string_view digits = number.digits;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return 0.0L;
  const std::size_t last = digits.find_last_not_of('0');
  const auto trailing_zeros = static_cast<std::int64_t>(digits.size() - 1 - last);

  std::string plain(digits.substr(first, last + 1 - first));
  plain += 'e';
  plain += std::to_string(number.exponent + trailing_zeros);

  const int saved_errno = errno;
  const long double magnitude = std::strtold(plain.c_str(), nullptr);
  errno = saved_errno;
  // Underflow to zero or a subnormal is accepted; only overflow rejects the text.
  if (std::isinf(magnitude)) return std::nullopt;
  return magnitude;
}

// ---- The exact path --------------------------------------------------------

// Every integer of up to 19 digits fits a uint64, and every uint64 is exact in the
// 64-bit significand of an extended value.
constexpr int kExactDigits = kLargestTenPower;

// The mantissa digits gathered as an integer: leading zeros skipped, the first 19
// significant digits kept, and zeros after them counted as powers of ten. A
// non-zero digit past the 19th means the integer cannot hold the mantissa.
class Mantissa {
public:
  void Add(const char* first, const char* last) {
    for (const char* p = first; p != last; ++p) {
      const auto digit = static_cast<std::uint64_t>(*p - '0');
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

int BitWidth(u128 n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(n));
}

// integer x 2^scale (integer not zero) rounded to the nearest extended value, ties
// to even; `sticky` tells of a non-zero remainder below the integer's last bit.
// False when the integer has too few bits to round with a remainder.
bool RoundToExtended(u128 integer, int scale, bool sticky, ExtendedBits& bits) {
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

// value x 10^exponent rounded correctly, all in integers, so no flag is raised;
// false outside the range where 5^|exponent| fits 64 bits. 10^q = 5^q x 2^q: a
// product with 5^q, or a 128-by-64-bit quotient by 5^q carrying 64 more bits
// than the significand needs.
bool ScaleExactly(std::uint64_t value, std::int64_t exponent, ExtendedBits& result) {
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
  const u128 dividend = static_cast<u128>(value << leading_zeros) << 64;
  const u128 quotient = dividend / divisor;
  const bool sticky = dividend - quotient * divisor != 0;
  return RoundToExtended(quotient, -kSignificandBits - leading_zeros - tens, sticky, result);
}

}  // namespace

long double ParseNumberByLibrary(std::string_view text) {
  const FaultFlagsKept kept;
  const std::optional<Spelled> number = Reader(text, DecimalSeparator()).Read();
  const std::optional<long double> magnitude = number ? Magnitude(*number) : std::nullopt;
  if (!magnitude) throw EConvertError(ConvertErrorMessage(text));
  // The sign comes last, so "-0" and "-." are negative zero.
  return number->negative ? -*magnitude : *magnitude;
}

// The same grammar, read in the same order, as Reader: a separator that is also a
// digit, a sign, a blank or an exponent letter is understood the same way by both.
Reading ReadNumberExactly(std::string_view text, char separator, ExtendedBits& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const auto at = [&p, end](char c) { return p != end && *p == c; };
  const auto at_digit = [&p, end] { return p != end && IsDigit(*p); };

  while (at(kBlank)) ++p;
  bool negative = false;
  if (at('+')) {
    ++p;
  } else if (at('-')) {
    negative = true;
    ++p;
  }

  const char* const integer_digits = p;
  while (at_digit()) ++p;
  const char* const integer_end = p;
  bool took_mantissa = p != integer_digits;
  const char* decimal_digits = p;
  if (at(separator)) {
    ++p;
    took_mantissa = true;
    decimal_digits = p;
    while (at_digit()) ++p;
  }
  const char* const decimal_end = p;
  if (!took_mantissa) return Reading::NotANumber;

  // Missing exponent digits mean 0: "1e" and "1e-" are 1.
  int exponent = 0;
  if (at('e') || at('E')) {
    ++p;
    bool exponent_negative = false;
    if (at('+')) {
      ++p;
    } else if (at('-')) {
      exponent_negative = true;
      ++p;
    }
    while (exponent < kExponentReadLimit && at_digit()) exponent = exponent * 10 + (*p++ - '0');
    if (exponent_negative) exponent = -exponent;
  }
  while (at(kBlank)) ++p;
  if (p != end) return Reading::NotANumber;

  Mantissa mantissa;
  mantissa.Add(integer_digits, integer_end);
  mantissa.Add(decimal_digits, decimal_end);
  if (mantissa.too_long()) return Reading::NeedsLibrary;
  const std::int64_t decimals = decimal_end - decimal_digits;
  ExtendedBits bits;  // zero
  if (mantissa.value() != 0 &&
      !ScaleExactly(mantissa.value(), exponent - decimals + mantissa.dropped_zeros(), bits)) {
    return Reading::NeedsLibrary;
  }
  // The sign comes last, so "-0" and "-." are negative zero.
  bits.negative = negative;
  value = bits;
  return Reading::Value;
}

}  // namespace numtext_detail

std::string ConvertErrorMessage(std::string_view text) {
  std::string message = "'";
  message += text;
  message += "' is not a valid floating point value";
  return message;
}

long double ParseNumber(std::string_view text) {
  numtext_detail::ExtendedBits value;
  switch (numtext_detail::ReadNumberExactly(text, DecimalSeparator(), value)) {
    case numtext_detail::Reading::Value:
      return numtext_detail::Compose(value);  // integer work only: no flag was raised
    case numtext_detail::Reading::NotANumber: break;
    case numtext_detail::Reading::NeedsLibrary:
      return numtext_detail::ParseNumberByLibrary(text);  // under its own flag guard
  }
  throw EConvertError(ConvertErrorMessage(text));
}

}  // namespace azturn
