// FormatResult on the value of any text. The first byte picks the decimal
// separator ("," for a comma, "." for anything else), the rest is read with
// ParseNumber; texts it rejects, and values beyond the double range, are skipped.
//
// Holds for every such value: FormatResult raises nothing and leaves the fault
// flags as they were; the text it shows has no trailing zero after the separator,
// no bare separator and no negative zero; ParseNumber reads it back; and the value
// read back lies within the rounding the display allows of the value shown:
//   half a unit of the third decimal (the "0.000" pattern),
// + half a unit of the fifteenth significant digit (the general format),
// + one unit of the eighteenth (both roundings start from an 18-digit form),
// + one unit in the last place of a double (the read-back is stored as a double).

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "base/exceptions.h"
#include "fuzz/fuzz_check.h"
#include "numtext/decimal_separator.h"
#include "numtext/format_result.h"
#include "numtext/parse_number.h"

namespace {

using azturn::fuzz::Check;
using azturn::fuzz::Fail;

std::optional<long double> Parsed(std::string_view text) {
  try {
    return azturn::ParseNumber(text);
  } catch (const azturn::EConvertError&) {
    return std::nullopt;
  }
}

// True when the value is finite once stored as a double; the flags the store
// raises are cleared.
bool FitsDouble(long double value) {
  const volatile double stored = static_cast<double>(value);
  const bool finite = std::isfinite(stored);
  std::feclearexcept(FE_ALL_EXCEPT);
  return finite;
}

// 10^(E-1) <= m < 10^E for a positive magnitude. Near a power of ten the
// comparisons choose the larger E, which only widens the bound.
int DecimalExponent(long double m) {
  int e = static_cast<int>(std::floor(std::log10(m))) + 1;
  while (std::pow(10.0L, e - 1) > m) --e;
  while (std::pow(10.0L, e) <= m) ++e;
  return e;
}

long double Allowed(long double value, long double shown) {
  const long double m = std::fmax(std::fabs(value), std::fabs(shown));
  if (m == 0) return 0.0005L;
  const int e = DecimalExponent(m);
  const long double bound = 0.0005L + 0.5L * std::pow(10.0L, e - 15) + std::pow(10.0L, e - 18) + m * 0x1p-52L;
  std::feclearexcept(FE_ALL_EXCEPT);
  return bound * (1 + 0x1p-50L);  // the bound's own rounding
}

std::string Show(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", value);
  return text;
}

// No trailing zero after the separator and no bare separator, in the digits
// before any exponent; no minus sign on a zero.
void CheckShape(const std::string& shown, char separator, std::string_view input) {
  const std::string mantissa = shown.substr(0, shown.find('E'));
  Check(!mantissa.empty(), "empty mantissa in " + shown, input);
  if (mantissa.find(separator) != std::string::npos) {
    Check(mantissa.back() != '0' && mantissa.back() != separator,
          "trailing zero or bare separator in " + shown, input);
  }
  Check(mantissa != "-0", "negative zero shown: " + shown, input);
  for (const char c : shown) {
    const bool allowed = (c >= '0' && c <= '9') || c == '-' || c == 'E' || c == separator;
    Check(allowed, "unexpected character in " + shown, input);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = azturn::fuzz::Bytes(data, size);
  if (input.empty()) return 0;
  const char separator = input[0] == ',' ? ',' : '.';
  azturn::SetDecimalSeparatorFromSetting(std::string_view(&separator, 1));
  std::feclearexcept(FE_ALL_EXCEPT);

  const std::optional<long double> value = Parsed(input.substr(1));
  if (!value || !FitsDouble(*value)) return 0;

  const int flags_before = azturn::fuzz::FaultFlagsFromBits(static_cast<unsigned>(size));
  azturn::fuzz::SetFaultFlags(flags_before);
  std::string shown;
  try {
    shown = azturn::FormatResult(*value);
  } catch (const std::exception& e) {
    Fail(std::string("FormatResult raised for a finite value: ") + e.what(), input);
  } catch (...) {
    Fail("FormatResult raised something that is not a std::exception", input);
  }
  azturn::fuzz::CheckFlagsUnchanged(flags_before, input);
  std::feclearexcept(FE_ALL_EXCEPT);

  CheckShape(shown, separator, input);
  const std::optional<long double> read_back = Parsed(shown);
  if (!read_back) Fail("the shown text " + shown + " is not read back", input);
  const long double difference = std::fabs(*read_back - *value);
  const long double allowed = Allowed(*value, *read_back);
  Check(difference <= allowed,
        "shown " + shown + " for " + Show(*value) + ": off by " + Show(difference) + ", allowed " +
            Show(allowed),
        input);
  std::feclearexcept(FE_ALL_EXCEPT);
  return 0;
}
