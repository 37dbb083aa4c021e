// ParseNumber on any bytes. The first byte is the decimal separator (NUL stands
// for "."), the rest is the text of the box.
//
// Holds for every text: either a value or EConvertError whose message quotes the
// text byte for byte, nothing else; the fault flags are as they were. The grammar
// is read a second time here, literally, step by step, and the value of an
// accepted text must be the one strtold gives for its plain "DIGITSeEXP" spelling,
// bit for bit (ParseNumber rounds correctly); a text the grammar accepts is
// rejected only when that value is beyond the extended range. ParseDouble
// rejects the same texts with the same message; of the others it gives the
// double strtod gives for the same spelling (rounded once, bit for bit), or
// EOverflow where that is beyond the doubles.

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "base/exceptions.h"
#include "fuzz/fuzz_check.h"
#include "numtext/decimal_separator.h"
#include "numtext/parse_number.h"

namespace {

using azturn::fuzz::Check;
using azturn::fuzz::Fail;

struct Spelled {
  bool negative = false;
  std::string digits;         // every mantissa digit, the separator left out
  std::int64_t exponent = 0;  // lowered by the number of digits after the separator
};

// The grammar of an input box, one step after the other.
std::optional<Spelled> ReadGrammar(std::string_view text, char separator) {
  std::size_t pos = 0;
  const auto at = [&](char c) { return pos < text.size() && text[pos] == c; };
  const auto at_digit = [&] { return pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; };
  Spelled number;

  while (at(' ')) ++pos;
  if (at('+')) {
    ++pos;
  } else if (at('-')) {
    number.negative = true;
    ++pos;
  }
  bool mantissa = false;
  while (at_digit()) {
    number.digits += text[pos++];
    mantissa = true;
  }
  std::int64_t decimals = 0;
  if (at(separator)) {
    ++pos;
    mantissa = true;
    while (at_digit()) {
      number.digits += text[pos++];
      ++decimals;
    }
  }
  if (!mantissa) return std::nullopt;
  std::int64_t exponent = 0;
  if (at('e') || at('E')) {
    ++pos;
    bool negative = false;
    if (at('+')) {
      ++pos;
    } else if (at('-')) {
      negative = true;
      ++pos;
    }
    while (exponent < 500 && at_digit()) exponent = exponent * 10 + (text[pos++] - '0');
    if (negative) exponent = -exponent;
  }
  while (at(' ')) ++pos;
  if (pos != text.size()) return std::nullopt;
  number.exponent = exponent - decimals;
  return number;
}

// The plain "DIGITSeEXP" spelling of the magnitude; empty for zero.
std::string Plain(const Spelled& number) {
  const std::size_t first = number.digits.find_first_not_of('0');
  if (first == std::string::npos) return {};
  return number.digits.substr(first) + "e" + std::to_string(number.exponent);
}

#if __LDBL_MANT_DIG__ == 113
// Where long double is quadruple precision, ParseNumber still rounds to the x87
// precision (base/extended_format.h). The library reads the text toward zero,
// and upward to tell whether that was exact; the floating-point unit then
// rounds the truncated value once to 64 significant bits (and to the x87 least
// subnormal at the least), ties to even, the inexact rest above a tie.
long double LibraryRead(const char* plain) {
  const int mode = std::fegetround();
  std::fesetround(FE_TOWARDZERO);
  const long double truncated = std::strtold(plain, nullptr);
  std::fesetround(FE_UPWARD);
  const bool inexact = std::strtold(plain, nullptr) != truncated;
  std::fesetround(mode);
  if (truncated == 0) return 0.0L;
  const long double unit = std::ldexp(1.0L, std::max(std::ilogb(truncated) - 63, -16445));
  const long double scaled = truncated / unit;  // a power of two: exact
  long double whole = std::trunc(scaled);
  const long double rest = scaled - whole;
  if (rest > 0.5L || (rest == 0.5L && (inexact || std::fmod(whole, 2.0L) != 0))) whole += 1;
  return whole * unit;  // past the x87 maximum, an infinity
}
#else
long double LibraryRead(const char* plain) { return std::strtold(plain, nullptr); }
#endif

// The magnitude, rounded correctly by the C library.
long double LibraryMagnitude(const Spelled& number) {
  const std::string plain = Plain(number);
  if (plain.empty()) return 0.0L;
  const int saved_errno = errno;
  const long double magnitude = LibraryRead(plain.c_str());
  errno = saved_errno;
  return magnitude;
}

// The same rounded once to a double.
double LibraryDouble(const Spelled& number) {
  const std::string plain = Plain(number);
  if (plain.empty()) return 0.0;
  const int saved_errno = errno;
  const double magnitude = std::strtod(plain.c_str(), nullptr);
  errno = saved_errno;
  return magnitude;
}

// ParseDouble of a text ParseNumber gave `extended` for (nullopt: rejected).
void CheckDouble(std::string_view text, const std::optional<Spelled>& spelled,
                 const std::optional<long double>& extended, std::string_view input) {
  const int flags_before = azturn::fuzz::FaultFlagsFromBits(static_cast<unsigned>(input.size() + 1));
  azturn::fuzz::SetFaultFlags(flags_before);
  std::optional<double> value;
  bool overflow = false, rejected = false;
  try {
    value = azturn::ParseDouble(text);
  } catch (const azturn::EConvertError& e) {
    rejected = true;
    Check(e.Message() == azturn::ConvertErrorMessage(text), "ParseDouble's message is not ConvertErrorMessage",
          input);
  } catch (const azturn::EOverflow&) {
    overflow = true;
  } catch (...) {
    Fail("ParseDouble raised something other than EConvertError or EOverflow", input);
  }
  azturn::fuzz::CheckFlagsUnchanged(flags_before, input);
  std::feclearexcept(FE_ALL_EXCEPT);
  Check(rejected == !extended, "ParseDouble and ParseNumber disagree on whether the text is a number", input);
  if (rejected) return;
  const double magnitude = LibraryDouble(*spelled);
  std::feclearexcept(FE_ALL_EXCEPT);
  if (std::isinf(magnitude)) {
    Check(overflow, "a magnitude beyond the doubles did not overflow", input);
    return;
  }
  Check(!overflow, "a magnitude within the doubles overflowed", input);
  const double expected = spelled->negative ? -magnitude : magnitude;
  Check(std::memcmp(&*value, &expected, sizeof expected) == 0, "ParseDouble is not the double rounded once", input);
}

bool SameBits(long double a, long double b) {
  // The bits of the value: 80 of the x87 format, the padding bytes of the
  // type left out; all 128 of quadruple precision.
  return std::memcmp(&a, &b, std::numeric_limits<long double>::digits == 64 ? 10 : sizeof a) == 0;
}

std::string Show(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", value);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = azturn::fuzz::Bytes(data, size);
  if (input.empty()) return 0;
  const char separator = input[0] == '\0' ? '.' : input[0];
  const std::string_view text = input.substr(1);
  azturn::SetDecimalSeparatorFromSetting(std::string_view(&separator, 1));

  const int flags_before = azturn::fuzz::FaultFlagsFromBits(static_cast<unsigned>(size));
  azturn::fuzz::SetFaultFlags(flags_before);
  std::optional<long double> value;
  try {
    value = azturn::ParseNumber(text);
  } catch (const azturn::EConvertError& e) {
    Check(e.Message() == azturn::ConvertErrorMessage(text), "message is not ConvertErrorMessage(text)",
          input);
    Check(e.Message() == "'" + std::string(text) + "' is not a valid floating point value",
          "message does not quote the text byte for byte: " + e.Message(), input);
  } catch (...) {
    Fail("ParseNumber raised something other than EConvertError", input);
  }
  azturn::fuzz::CheckFlagsUnchanged(flags_before, input);
  std::feclearexcept(FE_ALL_EXCEPT);

  const std::optional<Spelled> spelled = ReadGrammar(text, separator);
  CheckDouble(text, spelled, value, input);
  if (!spelled) {
    Check(!value, "a text outside the grammar was accepted as " + (value ? Show(*value) : ""), input);
    return 0;
  }
  const long double magnitude = LibraryMagnitude(*spelled);
  std::feclearexcept(FE_ALL_EXCEPT);
  if (std::isinf(magnitude)) {
    Check(!value, "a magnitude beyond the extended range was accepted", input);
    return 0;
  }
  if (!value) Fail("a text of the grammar within the extended range was rejected", input);
  const long double expected = spelled->negative ? -magnitude : magnitude;
  Check(SameBits(*value, expected),
        "value " + Show(*value) + " is not the correctly rounded " + Show(expected), input);
  return 0;
}
