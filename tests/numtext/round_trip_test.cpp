// Seeded random values of many magnitudes: the three-decimal text reads back to
// the value it was made from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "numtext/detail/digit_form.h"
#include "numtext/format_result.h"
#include "numtext/parse_number.h"

namespace azturn {
namespace {

using numtext_detail::FormatThreeDecimals;

constexpr int kSamples = 20000;

// A random extended value with a full 64-bit significand and a magnitude from
// 2^min_power up to (not including) 2^(max_power + 1), either sign.
class RandomExtended {
public:
  RandomExtended(int min_power, int max_power) : power_(min_power, max_power) {}

  long double operator()() {
    const std::uint64_t significand = engine_() | (std::uint64_t{1} << 63);
    const long double magnitude = std::ldexp(static_cast<long double>(significand), power_(engine_) - 63);
    return (engine_() & 1) != 0 ? -magnitude : magnitude;
  }

private:
  std::mt19937_64 engine_{20240607};
  std::uniform_int_distribution<int> power_;
};

// "-"?, at least one digit, ".", exactly three digits.
bool HasThreeDecimalShape(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  if (point == 0 || point == std::string_view::npos || text.size() - point != 4) return false;
  return text.find_first_not_of("0123456789", 0) == point &&
         text.find_first_not_of("0123456789", point + 1) == std::string_view::npos;
}

// The three-decimal text without trailing zeros after the point, nor a bare point.
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

TEST(RoundTrip, ThreeDecimalTextReadsBackWithinHalfAThousandth) {
  // Up to just below 10^18, where the pattern gives way to the general format.
  RandomExtended random(-30, 58);
  for (int i = 0; i < kSamples; ++i) {
    const long double value = random();
    const std::string text = FormatThreeDecimals(value);
    SCOPED_TRACE(::testing::Message() << "value " << value << " text " << text);
    ASSERT_TRUE(HasThreeDecimalShape(text));
    const long double read_back = ParseNumber(text);
    // Half a unit of the third decimal, plus the rounding to 18 digits.
    EXPECT_LE(std::fabs(read_back - value), 0.0005L + 1e-17L * std::fabs(value));
    EXPECT_EQ(text.starts_with('-'), read_back < 0) << "no minus sign on zero";
  }
}

TEST(RoundTrip, BelowATrillionTheBoxShowsTheThreeDecimalTextTrimmed) {
  // Twelve integer digits and three decimals fit in 15 significant digits.
  RandomExtended random(-30, 38);
  for (int i = 0; i < kSamples; ++i) {
    const long double value = random();
    ASSERT_LT(std::fabs(value), 1e12L);
    const std::string three_decimals = FormatThreeDecimals(value);
    EXPECT_EQ(FormatResult(value), Trimmed(three_decimals)) << value;
  }
}

}  // namespace
}  // namespace azturn
