// The one text of an interval is the text FormatResult gives every value in it,
// and there is none where the values show two texts: checked at the ends and
// inside, against FormatResult itself, across the boundaries of the rounding.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "numtext/decimal_separator.h"
#include "numtext/format_result.h"

namespace azturn {
namespace {

std::string Text(ShownThousandths shown) {
  std::array<char, kFormattedResultRoom> room;
  return std::string(room.data(), FormatThousandthsTo(shown, room.data()));
}

// Both ways in: extended ends, and double ends.
std::optional<ShownThousandths> Shown(long double low, long double high, bool doubles) {
  if (!doubles) return ShownThroughout(low, high);
  ShownThousandths shown;
  if (!ShownThroughoutDoubles(static_cast<double>(low), static_cast<double>(high), shown)) return std::nullopt;
  return shown;
}

// Whenever an interval has a text, FormatResult shows it at the ends and at
// points between; an interval whose ends show two texts has none.
void ExpectOneTextOrNone(long double low, long double high, bool doubles, std::mt19937_64& rng) {
  if (doubles) {
    low = static_cast<double>(low);
    high = static_cast<double>(high);
  }
  const std::optional<ShownThousandths> shown = Shown(low, high, doubles);
  if (FormatResult(low) != FormatResult(high)) {
    EXPECT_FALSE(shown) << static_cast<double>(low) << " .. " << static_cast<double>(high);
    return;
  }
  if (!shown) return;
  const std::string text = Text(*shown);
  std::uniform_real_distribution<long double> between(low, high);
  for (const long double v : {low, high, between(rng), between(rng), (low + high) / 2}) {
    EXPECT_EQ(FormatResult(v), text) << static_cast<double>(v);
  }
}

TEST(ShownThroughout, IsTheTextOfEveryValueBetween) {
  std::mt19937_64 rng(12);
  std::uniform_int_distribution<long long> count(-2'000'000'000, 2'000'000'000);
  std::uniform_real_distribution<double> offset(-0.5, 0.5), width(0, 1e-9);
  std::uniform_int_distribution<int> scale(-3, 9);
  for (int i = 0; i < 200'000; ++i) {
    // Around a rounding boundary one time in two, anywhere the other.
    const long double power = std::pow(10.0L, scale(rng) - 3);
    const long double boundary = (static_cast<long double>(count(rng)) + 0.5L) * power;
    const long double centre =
        i % 2 == 0 ? boundary + offset(rng) * 1e-12L * power * 1000 : boundary + offset(rng) * power;
    const long double half = width(rng) * std::fabs(centre) + 1e-15L;
    ExpectOneTextOrNone(centre - half, centre + half, i % 3 == 0, rng);
  }
}

TEST(ShownThroughout, KnowsTheEdgesOfItsShape) {
  struct Case {
    long double low, high;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {1.2341L, 1.2344L, "1.234"},
      {1.2344L, 1.2346L, std::nullopt},  // 1.2345 lies between
      {-1.2346L, -1.2344L, std::nullopt},
      {-0.0004L, 0.0004L, "0"},  // across zero, "0" throughout
      {-0.0006L, 0.0001L, std::nullopt},
      {-12.5L, -12.5L, "-12.5"},
      {179.9996L, 180.0004L, "180"},
      {999'999'999.9991L, 999'999'999.9992L, "999999999.999"},
      {2e12L, 2e12L, std::nullopt},  // past the thousandths: another shape
      {2.0L, 1.0L, std::nullopt},    // no interval
      {std::nanl(""), 1.0L, std::nullopt},
  };
  for (const Case& c : cases) {
    for (const bool doubles : {false, true}) {
      const std::optional<ShownThousandths> shown = Shown(c.low, c.high, doubles);
      ASSERT_EQ(shown.has_value(), c.text.has_value()) << static_cast<double>(c.low) << " " << doubles;
      if (shown) {
        EXPECT_EQ(Text(*shown), *c.text);
      }
    }
  }
}

// A separator that is a digit makes the texts read back as other numbers: the
// thousandths are not the text then.
TEST(ShownThroughout, NoneWhereTheSeparatorIsADigit) {
  SetDecimalSeparatorFromSetting("5");
  ShownThousandths shown;
  const bool none = !ShownThroughout(1.2341L, 1.2344L) && !ShownThroughoutDoubles(1.2341, 1.2344, shown);
  SetDecimalSeparatorFromSetting(".");
  EXPECT_TRUE(none);
}

}  // namespace
}  // namespace azturn
