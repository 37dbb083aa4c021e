#include "numtext/detail/library_fallback.h"

#include <array>
#include <cerrno>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "numtext/detail/display_shape.h"
#include "numtext/detail/exact_arithmetic.h"
#include "numtext/detail/fault_flags_kept.h"

namespace azturn::numtext_detail {
namespace {

// strtold of a plain text, at extended precision.
long double ExtendedByLibrary(const char* plain) {
#if __LDBL_MANT_DIG__ == 64
  return std::strtold(plain, nullptr);
#else
  // strtold rounds to quadruple precision, and a second rounding to the x87's
  // could go the wrong way from a tie the first one made. Read toward zero
  // instead, and upward to learn whether that was exact: then one rounding,
  // with what lies below the truncated value, gives the x87 value.
  const int mode = std::fegetround();
  std::fesetround(FE_TOWARDZERO);
  const long double truncated = std::strtold(plain, nullptr);
  std::fesetround(FE_UPWARD);
  const long double raised = std::strtold(plain, nullptr);
  std::fesetround(mode);
  return Compose(RoundedToX87(truncated, raised != truncated));
#endif
}

}  // namespace

namespace {

// The library is handed a plain "DIGITSeEXP" copy: no decimal point, so the C
// locale's point cannot matter. Empty for a zero magnitude.
std::string PlainText(const SpelledNumber& number) {
  std::string digits;
  digits.reserve(number.integer_digits.size() + number.decimal_digits.size());
  digits += number.integer_digits;
  digits += number.decimal_digits;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return {};
  const std::size_t last = digits.find_last_not_of('0');
  const auto trailing_zeros = static_cast<std::int64_t>(digits.size() - 1 - last);
  const std::int64_t exponent =
      number.exponent - static_cast<std::int64_t>(number.decimal_digits.size()) + trailing_zeros;

  std::string plain = digits.substr(first, last + 1 - first);
  plain += 'e';
  plain += std::to_string(exponent);
  return plain;
}

}  // namespace

std::optional<long double> MagnitudeByLibrary(const SpelledNumber& number) {
  const std::string plain = PlainText(number);
  if (plain.empty()) return 0.0L;
  const FaultFlagsKept kept;
  const int saved_errno = errno;
  const long double magnitude = ExtendedByLibrary(plain.c_str());
  errno = saved_errno;
  // Underflow to zero or a subnormal is accepted; only overflow rejects the text.
  if (std::isinf(magnitude)) return std::nullopt;
  return magnitude;
}

std::optional<double> DoubleMagnitudeByLibrary(const SpelledNumber& number) {
  const std::string plain = PlainText(number);
  if (plain.empty()) return 0.0;
  const FaultFlagsKept kept;
  const int saved_errno = errno;
  const double magnitude = std::strtod(plain.c_str(), nullptr);
  errno = saved_errno;
  if (std::isinf(magnitude)) return std::nullopt;
  return magnitude;
}

EighteenDigitText EighteenDigitsByLibrary(long double magnitude) {
  const FaultFlagsKept kept;  // to_chars may raise inexact
  std::array<char, 64> buffer{};
  const std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                                     std::chars_format::scientific, kFormDigits - 1);
  // "d.ddddde+XX": keep the digits up to the "e" whatever the point looks like.
  EighteenDigitText form;
  const char* p = buffer.data();
  for (; p != written.ptr && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') form.digits += *p;
  }
  ++p;  // the "e"
  if (p != written.ptr && *p == '+') ++p;
  int scientific = 0;
  std::from_chars(p, written.ptr, scientific);
  form.exponent = scientific + 1;
  return form;
}

int ClassifyByLibrary(long double value) {
  const FaultFlagsKept kept;  // an odd encoding is an invalid operand
  return std::fpclassify(value);
}

}  // namespace azturn::numtext_detail
