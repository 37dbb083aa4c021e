#pragma once
// The library-based conversions, the yardstick the exact paths are held to by the
// tests, the fuzz targets and the benchmarks: every number handed to strtold,
// every digit taken from std::to_chars, the cutting and writing done plainly on
// strings. Correct for every input but slow; not part of the shipped program.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numtext/detail/digit_form.h"
#include "numtext/detail/library_fallback.h"

namespace azturn::numtext_detail {

// ParseNumber with the spelled number handed to strtold, never rounded exactly.
long double ParseNumberByLibrary(std::string_view text);

// The digit form and the three text patterns, every digit taken from std::to_chars
// and the read-back of FormatResult done by ParseNumberByLibrary.
DigitForm DecimalDigitsByLibrary(long double value, int precision, std::optional<int> decimals);
std::string FormatThreeDecimalsByLibrary(long double value);
std::string FormatGeneralByLibrary(long double value);
std::string FormatResultByLibrary(long double value);

// The exact 18-digit form (exact_digits.h) of a magnitude: false unless it is
// positive, finite and normal and within the exact range.
bool EighteenDigitsExactly(long double magnitude, std::uint64_t& digits, int& exponent);

}  // namespace azturn::numtext_detail
