#pragma once
// The library-based conversions: the text handed to strtold, the digits taken from
// std::to_chars. They are correct for every input but slow. The exact paths of
// parse_number.cpp and format_result.cpp (exact_conversions.h) fall back on them
// outside their ranges, and the tests hold the public conversions to these bit
// for bit.

#include <optional>
#include <string>
#include <string_view>

#include "numtext/format_result.h"

namespace azturn::numtext_detail {

// The magnitude of a finite, normal value to 18 significant digits, rounded
// correctly (ties to even) by std::to_chars: digits d1..d18 and the exponent E of
// 0.d1...d18 x 10^E.
struct EighteenDigitText {
  std::string digits;
  int exponent = 0;
};
EighteenDigitText EighteenDigitsByLibrary(long double magnitude);

// ParseNumber with the text read into a "DIGITSeEXP" copy for strtold.
long double ParseNumberByLibrary(std::string_view text);

// The digit form and the three text patterns, every digit taken from std::to_chars
// and the read-back of FormatResult done by ParseNumberByLibrary.
DigitForm DecimalDigitsByLibrary(long double value, int precision, std::optional<int> decimals);
std::string FormatThreeDecimalsByLibrary(long double value);
std::string FormatGeneralByLibrary(long double value);
std::string FormatResultByLibrary(long double value);

}  // namespace azturn::numtext_detail
