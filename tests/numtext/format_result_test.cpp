#include "numtext/format_result.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <limits>
#include <string>

#include "base/exceptions.h"
#include "numtext/parse_number.h"
#include "tests/numtext/extended_values.h"

namespace azturn {
namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr double kDoubleMax = std::numeric_limits<double>::max();

// The extended value handed over as a double would be: the nearest double first.
long double ViaDouble(double value) { return value; }

// A value and the text its result box shows.
struct Shown {
  long double value;
  const char* text;
};

TEST(FormatResult, ShowsTheThreeDecimalRoundingAsADouble) {
  const Shown cases[] = {
      {12.3456L, "12.346"},
      {5, "5"},
      {100, "100"},
      {0.5L, "0.5"},
      {1.0L / 3, "0.333"},
      {-2.0L / 3, "-0.667"},
      {999.9995L, "1000"},
      {359.99999L, "360"},
      {9.9999999999999995L, "10"},  // the 18-digit form carries first
      {98765.4321L, "98765.432"},
      {1000000L, "1000000"},
      {0.01L, "0.01"},
      {-0.1L, "-0.1"},
      // Both sides of rounding to zero; zero never shows a sign.
      {0.0004L, "0"},
      {-0.0004L, "0"},
      {-0.0L, "0"},
      {0.0005L, "0.001"},
      {-0.0005L, "-0.001"},
      {0.000499999999999999999L, "0"},
      {0.0004999999999999999999L, "0.001"},  // its 18-digit form is the tie
      // Ties are judged on the 18-digit form of the value as handed over.
      {1.0005L, "1.001"},
      {ViaDouble(1.0005), "1"},
      {1234567.8915L, "1234567.892"},
      {ViaDouble(1234567.8915), "1234567.891"},
      // Large magnitudes: 15 significant digits, scientific from 10^15.
      {123456789012.3456L, "123456789012.346"},
      {999999999999.9994L, "999999999999.999"},
      {999999999999.9995L, "1000000000000"},
      {1234567890123.4567L, "1234567890123.46"},
      {99999999999999.9999L, "100000000000000"},
      {999999999999999.9996L, "1E15"},
      {1234567890123456.7L, "1.23456789012346E15"},
      {1e20L, "1E20"},
      {-1e19L, "-1E19"},
      {1.5e25L, "1.5E25"},
      // Read back exactly at extended precision, but the nearest double
      // (123456789012345504) is what gets cut to 15 digits.
      {123456789012345499.0L, "1.23456789012346E17"},
      // The double maximum reads back a little above itself; it is shown, not INF.
      {ViaDouble(kDoubleMax), "1.79769313486232E308"},
      {ViaDouble(-kDoubleMax), "-1.79769313486232E308"},
  };
  for (const Shown& c : cases) {
    EXPECT_EQ(FormatResult(c.value), c.text) << c.value;
  }
}

TEST(FormatResult, NaNAndInfinitiesFailWithTheirText) {
  struct Case {
    long double value;
    const char* message;
  };
  const Case cases[] = {
      {kNaN, "'NAN' is not a valid floating point value"},
      {-kNaN, "'NAN' is not a valid floating point value"},
      {kInf, "'INF' is not a valid floating point value"},
      {-kInf, "'-INF' is not a valid floating point value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      const std::string text = FormatResult(c.value);
      ADD_FAILURE() << "shown as " << text;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// The longest texts a result box can get, and a failure, written into a room
// with a margin that must stay untouched.
TEST(FormatResultTo, WritesIntoTheCallersRoomAndNoFurther) {
  const Shown cases[] = {
      {12.3456L, "12.346"},
      {-2.0L / 3, "-0.667"},
      {-123456789012.3456L, "-123456789012.346"},
      {-1234567890123456.7L, "-1.23456789012346E15"},
      {ViaDouble(-kDoubleMax), "-1.79769313486232E308"},
      {-testing::kExtendedMax, "-1.18973149535723E4932"},
  };
  constexpr char kUntouched = '#';
  for (const Shown& c : cases) {
    std::array<char, kFormattedResultRoom + 8> room;
    room.fill(kUntouched);
    const std::size_t size = FormatResultTo(c.value, room.data());
    ASSERT_LE(size, kFormattedResultRoom) << c.text;
    EXPECT_EQ(std::string(room.data(), size), c.text);
    for (std::size_t i = size; i < room.size(); ++i) EXPECT_EQ(room[i], kUntouched) << c.text << " at " << i;
  }
  std::array<char, kFormattedResultRoom> room{};
  EXPECT_THROW(FormatResultTo(kNaN, room.data()), EConvertError);
}

}  // namespace
}  // namespace azturn
