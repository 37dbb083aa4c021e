#pragma once
// The one scanner of the grammar of an input box. It finds the parts a number is
// spelled with; turning them into a value is left to the exact path
// (exact_reading.h) and, outside its range, to the library (library_fallback.h).
// Defined here, inline, because it runs on every conversion.

#include <cstddef>
#include <string_view>

namespace azturn::numtext_detail {

// A number as written: sign x (integer_digits decimal_digits) x 10^(exponent -
// number of decimal digits). The digit views point into the scanned text.
struct SpelledNumber {
  bool negative = false;
  std::string_view integer_digits;  // the digits before the separator, maybe none
  std::string_view decimal_digits;  // the digits after it, maybe none
  int exponent = 0;                 // as written: |exponent| at most 4999
};

// Reads the whole text: blanks (spaces only), one optional sign, digits with at
// most one `separator`, then an optional exponent ("e"/"E", an optional sign,
// digits taken while the exponent read so far is below 500; none means 0),
// blanks. False when a character is left over, or when the mantissa has neither
// a digit nor the separator. Says nothing about the range of the value.
inline bool ScanNumber(std::string_view text, char separator, SpelledNumber& number);

// ---- How it is done ----------------------------------------------------------

// Only the space character is a blank; a tab or any other white space is not.
inline constexpr char kBlank = ' ';
// Exponent digits are taken while the exponent read so far is below this, so at
// most four digits after leading zeros are ever taken.
inline constexpr int kExponentReadLimit = 500;

// The checks run in the grammar's order, so a separator that is also a digit, a
// sign, a blank or an exponent letter is understood by where it stands.
inline bool ScanNumber(std::string_view text, char separator, SpelledNumber& number) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const auto at = [&p, end](char c) { return p != end && *p == c; };
  const auto at_digit = [&p, end] { return p != end && *p >= '0' && *p <= '9'; };
  const auto digits_from = [&p](const char* first) {
    return std::string_view(first, static_cast<std::size_t>(p - first));
  };

  while (at(kBlank)) ++p;
  number.negative = false;
  if (at('+')) {
    ++p;
  } else if (at('-')) {
    number.negative = true;
    ++p;
  }

  const char* const integer_digits = p;
  while (at_digit()) ++p;
  number.integer_digits = digits_from(integer_digits);
  bool took_mantissa = !number.integer_digits.empty();
  number.decimal_digits = {};
  if (at(separator)) {
    ++p;
    took_mantissa = true;
    const char* const decimal_digits = p;
    while (at_digit()) ++p;
    number.decimal_digits = digits_from(decimal_digits);
  }
  if (!took_mantissa) return false;

  number.exponent = 0;
  if (at('e') || at('E')) {
    ++p;
    bool exponent_negative = false;
    if (at('+')) {
      ++p;
    } else if (at('-')) {
      exponent_negative = true;
      ++p;
    }
    int exponent = 0;
    while (exponent < kExponentReadLimit && at_digit()) exponent = exponent * 10 + (*p++ - '0');
    number.exponent = exponent_negative ? -exponent : exponent;
  }
  while (at(kBlank)) ++p;
  return p == end;
}

}  // namespace azturn::numtext_detail
