#pragma once
// The decimal digit form of a number, and the two text patterns written from it:
// "0.000" (three decimals) and the general format (15 significant digits). These
// are the steps FormatResult is built of.

#include <array>
#include <optional>
#include <string>

#include "numtext/detail/display_shape.h"
#include "numtext/detail/exact_arithmetic.h"
#include "numtext/detail/text_writer.h"

namespace azturn::numtext_detail {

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
// rounding half away from zero on the 18-digit form. Leaves the floating-point
// flags as they were.
DigitForm DecimalDigits(long double value, int precision, std::optional<int> decimals);

// The pattern "0.000"; infinities, NaNs and magnitudes of 10^18 or more fall back
// to FormatGeneral.
std::string FormatThreeDecimals(long double value);

// The general format with 15 significant digits: "12.346", "1E20", "1.5E-5",
// "INF", "-INF", "NAN".
std::string FormatGeneral(long double value);

// ---- The same steps without allocation, as FormatResult runs them ----------

// A DigitForm in a fixed array.
struct FixedDigitForm {
  DigitForm::Kind kind = DigitForm::Kind::Finite;
  std::array<char, kFormDigits> digits{};
  int count = 0;  // digits in use; 0 for zero
  int exponent = 0;
  bool negative = false;

  // The digit at `index`, "0" outside the digits.
  char At(int index) const {
    return index >= 0 && index < count ? digits[static_cast<std::size_t>(index)] : '0';
  }
};

// DecimalDigits of the value with these fields into `form` (as constructed: the
// zero form). Integer work only unless the value lies outside the exact range,
// where the library's part keeps the flags.
void DigitsOf(const ExtendedBits& value, int precision, std::optional<int> decimals, FixedDigitForm& form);

// The general format of a finite digit form.
void WriteGeneralForm(const FixedDigitForm& form, char separator, TextWriter& text);
// FormatGeneral of the value with these fields.
void WriteGeneral(const ExtendedBits& value, char separator, TextWriter& text);
// FormatThreeDecimals of the value with these fields, its three-decimal form
// (precision 18, 3 decimals) already at hand.
void WriteThreeDecimals(const ExtendedBits& value, const FixedDigitForm& form, char separator,
                        TextWriter& text);

}  // namespace azturn::numtext_detail
