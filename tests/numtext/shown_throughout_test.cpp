// The one text of an interval is the text FormatResult gives every value in it,
// and there is none where the values show two texts: checked at the ends and
// inside, against FormatResult itself, across the boundaries of the rounding.
// The count one value rounds to is its text and reads back as the text does.

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "numtext/decimal_separator.h"
#include "numtext/format_result.h"
#include "tests/numtext/extended_values.h"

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

// The count a value rounds to is the text FormatResult shows, and its value is
// the double that text reads back as: around rounding boundaries and anywhere,
// at every magnitude of the shape, both signs.
TEST(RoundedToShown, IsTheTextAndReadsBackAsIt) {
  std::mt19937_64 rng(24);
  std::uniform_int_distribution<long long> count(-2'000'000'000, 2'000'000'000);
  std::uniform_real_distribution<long double> offset(-0.5L, 0.5L);
  std::uniform_int_distribution<int> scale(-6, 11);
  for (int i = 0; i < 200'000; ++i) {
    const long double power = std::pow(10.0L, scale(rng) - 3);
    const long double boundary = (static_cast<long double>(count(rng)) + 0.5L) * power;
    long double v = boundary + offset(rng) * (i % 2 == 0 ? 1e-12L : 1.0L) * power;
    if (i % 3 == 0) v = static_cast<double>(v);
    if (!(std::fabs(v) < 1e12L)) continue;
    const std::optional<ShownThousandths> rounded = RoundedToShown(v);
    ASSERT_TRUE(rounded) << static_cast<double>(v);
    const std::string text = FormatResult(v);
    ASSERT_EQ(Text(*rounded), text) << static_cast<double>(v);
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    ASSERT_EQ(ShownValue(*rounded), read) << text;
    ASSERT_FALSE(std::signbit(ShownValue(*rounded)) && read == 0) << text;
  }
}

TEST(RoundedToShown, KnowsTheEdgesOfItsShapeWhateverTheSeparator) {
  struct Case {
    long double value;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {359.9995L, "360"},
      {-179.9995L, "-180"},
      {-0.0004L, "0"},
      {-0.0L, "0"},
      {0.0005L, "0.001"},
      {999'999'999'999.9994L, "999999999999.999"},
      {1e12L, std::nullopt},  // another shape
      {azturn::testing::kExtendedDenormMin, std::nullopt},  // the least extended value, x87's everywhere
      {std::numeric_limits<long double>::infinity(), std::nullopt},
      {std::nanl(""), std::nullopt},
  };
  for (const char* separator : {".", ",", "5"}) {
    SetDecimalSeparatorFromSetting(separator);
    for (const Case& c : cases) {
      const std::optional<ShownThousandths> rounded = RoundedToShown(c.value);
      ASSERT_EQ(rounded.has_value(), c.text.has_value()) << static_cast<double>(c.value) << " " << separator;
      SetDecimalSeparatorFromSetting(".");
      if (rounded) {
        EXPECT_EQ(Text(*rounded), *c.text) << separator;
      }
      SetDecimalSeparatorFromSetting(separator);
    }
  }
  SetDecimalSeparatorFromSetting(".");
}

// Counts are equal when their texts are: zero has no sign.
TEST(ShownThousandths, EqualWhenTheTextsAreAndWholeUnitsShowAsWholeNumbers) {
  EXPECT_EQ((ShownThousandths{0, true}), (ShownThousandths{0, false}));
  EXPECT_NE((ShownThousandths{5, true}), (ShownThousandths{5, false}));
  EXPECT_NE((ShownThousandths{5, false}), (ShownThousandths{6, false}));
  EXPECT_EQ(Text(ShownWhole(90)), "90");
  EXPECT_EQ(Text(ShownWhole(180, true)), "-180");
  EXPECT_EQ(ShownValue(ShownWhole(180, true)), -180.0);
  EXPECT_FALSE(std::signbit(ShownValue({0, true})));
}

}  // namespace
}  // namespace azturn
