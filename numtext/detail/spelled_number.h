#pragma once
// The one scanner of the grammar of an input box. It finds the parts a number is
// spelled with; turning them into a value is left to the exact path
// (exact_reading.h) and, outside its range, to the library (library_fallback.h).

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
bool ScanNumber(std::string_view text, char separator, SpelledNumber& number);

}  // namespace azturn::numtext_detail
