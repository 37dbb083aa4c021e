#pragma once
// Number to displayed text: round to three decimals ("0.000"), read that back,
// and show the double read back in the general format with 15 significant digits.

#include <optional>
#include <string>

namespace azturn {

// The decimal digit form of a number: 0.d1d2d3... x 10^exponent.
struct DigitForm {
  enum class Kind { Finite, Infinity, NaN };
  Kind kind = Kind::Finite;
  std::string digits;  // 0 to 18 ASCII digits, first non-zero, no trailing zeros; empty for zero
  int exponent = 0;
  bool negative = false;  // never set for zero or NaN
};

// The value rounded to 18 significant digits, then cut to at most `precision`
// digits and, when `decimals` is given, to that many places after the point,
// rounding half away from zero on the 18-digit form.
DigitForm DecimalDigits(long double value, int precision, std::optional<int> decimals);

// The pattern "0.000"; infinities, NaNs and magnitudes of 10^18 or more fall back
// to FormatGeneral.
std::string FormatThreeDecimals(long double value);

// The general format with 15 significant digits: "12.346", "1E20", "1.5E-5",
// "INF", "-INF", "NAN".
std::string FormatGeneral(long double value);

// The text of a result box. A NaN or an infinity raises EConvertError for the
// text "NAN", "INF" or "-INF". Raises no floating-point fault and leaves the fault
// flags as they were.
std::string FormatResult(long double value);

}  // namespace azturn
