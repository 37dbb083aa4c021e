#include "numtext/reference/reference_conversions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "base/exceptions.h"
#include "numtext/decimal_separator.h"
#include "numtext/detail/display_shape.h"
#include "numtext/detail/exact_arithmetic.h"
#include "numtext/detail/exact_digits.h"
#include "numtext/detail/fault_flags_kept.h"
#include "numtext/detail/spelled_number.h"
#include "numtext/parse_number.h"

namespace azturn::numtext_detail {
namespace {

// Adds one unit in the last place, carrying through nines; a carry past the first
// digit (or an empty string) gives "1" one decade up.
void RoundUp(std::string& digits, int& exponent) {
  auto it = digits.end();
  while (it != digits.begin() && *(it - 1) == '9') *--it = '0';
  if (it == digits.begin()) {
    digits.assign(1, '1');
    ++exponent;
  } else {
    ++*(it - 1);
  }
}

std::string FormatInfinityOrNaN(const DigitForm& form) {
  if (form.kind == DigitForm::Kind::NaN) return "NAN";
  return form.negative ? "-INF" : "INF";
}

// `count` digits of a digit string from position `from`, "0" past its end.
std::string DigitRange(const std::string& digits, std::size_t from, std::size_t count) {
  std::string part = from < digits.size() ? digits.substr(from, count) : std::string();
  part.resize(count, '0');
  return part;
}

}  // namespace

long double ParseNumberByLibrary(std::string_view text) {
  SpelledNumber number;
  const std::optional<long double> magnitude =
      ScanNumber(text, DecimalSeparator(), number) ? MagnitudeByLibrary(number) : std::nullopt;
  if (!magnitude) throw EConvertError(ConvertErrorMessage(text));
  // The sign comes last, so "-0" and "-." are negative zero.
  return number.negative ? -*magnitude : *magnitude;
}

DigitForm DecimalDigitsByLibrary(long double value, int precision, std::optional<int> decimals) {
  DigitForm form;
  switch (std::fpclassify(value)) {
    case FP_NAN: form.kind = DigitForm::Kind::NaN; return form;
    case FP_INFINITE:
      form.kind = DigitForm::Kind::Infinity;
      form.negative = std::signbit(value);
      return form;
    case FP_ZERO:
    case FP_SUBNORMAL:  // a biased exponent of zero
      return form;
    default: break;
  }

  auto [digits, exponent] = EighteenDigitsByLibrary(std::fabs(value));

  int cut = decimals ? exponent + *decimals : precision;
  if (cut < 0) return form;
  cut = std::min(cut, precision);
  if (cut < kFormDigits) {
    // Half away from zero, judged on the 18-digit form rather than the binary value.
    const bool up = digits[static_cast<std::size_t>(cut)] >= '5';
    digits.resize(static_cast<std::size_t>(cut));
    if (up) RoundUp(digits, exponent);
  }

  const std::size_t last = digits.find_last_not_of('0');
  if (last == std::string::npos) return form;
  digits.resize(last + 1);
  form.digits = std::move(digits);
  form.exponent = exponent;
  form.negative = std::signbit(value);
  return form;
}

std::string FormatThreeDecimalsByLibrary(long double value) {
  const DigitForm form = DecimalDigitsByLibrary(value, kFormDigits, kShownDecimals);
  if (form.kind != DigitForm::Kind::Finite || form.exponent > kFormDigits) {
    return FormatGeneralByLibrary(value);
  }
  // A value that rounded to zero has no sign: the zero form is never negative.
  std::string text = form.negative ? "-" : "";
  if (form.exponent >= 1) {
    const auto integer_digits = static_cast<std::size_t>(form.exponent);
    text += DigitRange(form.digits, 0, integer_digits);
    text += DecimalSeparator();
    text += DigitRange(form.digits, integer_digits, kShownDecimals);
  } else {
    text += '0';
    text += DecimalSeparator();
    const std::string leading_zeros(static_cast<std::size_t>(-form.exponent), '0');
    text += DigitRange(leading_zeros + form.digits, 0, kShownDecimals);
  }
  return text;
}

std::string FormatGeneralByLibrary(long double value) {
  const DigitForm form = DecimalDigitsByLibrary(value, kGeneralDigits, std::nullopt);
  if (form.kind != DigitForm::Kind::Finite) return FormatInfinityOrNaN(form);

  std::string text = form.negative ? "-" : "";
  const std::string& digits = form.digits;
  if (form.exponent > kGeneralDigits || form.exponent < kLowestPlainExponent) {
    text += digits.front();
    if (digits.size() > 1) {
      text += DecimalSeparator();
      text += digits.substr(1);
    }
    text += 'E';
    text += std::to_string(form.exponent - 1);
  } else if (form.exponent <= 0) {
    text += '0';
    if (!digits.empty()) {
      text += DecimalSeparator();
      text.append(static_cast<std::size_t>(-form.exponent), '0');
      text += digits;
    }
  } else {
    const auto integer_digits = static_cast<std::size_t>(form.exponent);
    text += DigitRange(digits, 0, integer_digits);
    if (digits.size() > integer_digits) {
      text += DecimalSeparator();
      text += digits.substr(integer_digits);
    }
  }
  return text;
}

std::string FormatResultByLibrary(long double value) {
  const FaultFlagsKept kept;
  // Throws the conversion error for "NAN", "INF" and "-INF".
  const long double read_back = ParseNumberByLibrary(FormatThreeDecimalsByLibrary(value));
  // Shown as the double the result is stored in. The volatile store keeps the
  // rounding (and any overflow flag it raises) before the flags are put back.
  volatile double stored = static_cast<double>(read_back);
  const double shown = stored;
  // A read-back just below the double maximum can round past it; show the
  // read-back itself rather than INF.
  if (std::isinf(shown)) return FormatGeneralByLibrary(read_back);
  return FormatGeneralByLibrary(static_cast<long double>(shown));
}

bool EighteenDigitsExactly(long double magnitude, std::uint64_t& digits, int& exponent) {
  const ExtendedBits bits = Decompose(magnitude);
  return !bits.negative && IsNormal(bits) && EighteenDigitsOfNormal(bits, digits, exponent);
}

}  // namespace azturn::numtext_detail
