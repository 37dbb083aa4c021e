#include "python/text_value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include "numtext/shown_decimals.h"

namespace azturn::python {
namespace {

// 10^0 to 10^kShownDecimals, the powers a text of the common shape divides by.
constexpr auto kPowers = [] {
  std::array<double, kShownDecimals + 1> powers{1};
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

}  // namespace

// The common shape ("-12.345": at most 15 digits and the shown decimals) is read
// here, faster than from_chars: such a text is an integer of at most 2^53 over
// a power of ten, both exact as doubles, and an IEEE division rounds their
// quotient correctly, as from_chars rounds. Every other text goes to from_chars.
double TextValue(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  std::uint64_t digits = 0;
  int decimals = -1;
  int count = 0;
  for (; p != end; ++p) {
    if (*p == '.' && decimals < 0) {
      decimals = 0;
    } else if (*p >= '0' && *p <= '9' && count < 16) {
      digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
      ++count;
      if (decimals >= 0) ++decimals;
    } else {
      break;
    }
  }
  if (p == end && count > 0 && decimals <= kShownDecimals && digits <= (std::uint64_t{1} << 53)) {
    const double value = static_cast<double>(digits) / kPowers[static_cast<std::size_t>(std::max(decimals, 0))];
    return negative ? -value : value;
  }
  double value = 0;
  if (std::from_chars(text.data(), end, value).ec == std::errc::result_out_of_range) {
    // from_chars leaves the value as it was; the correctly rounded value is an
    // infinity past the range, a zero below it (no result shows so).
    const std::size_t e = text.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    if (negative) value = -value;
  }
  return value;
}

}  // namespace azturn::python
