#include "numtext/parse_number.h"
#include "tests/numtext/extended_values.h"
#include "tests/numtext/rejected_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "base/exceptions.h"

namespace azturn {
namespace {

using namespace std::string_view_literals;

// The message of the conversion error, or nullopt when the text is accepted.
std::optional<std::string> Rejection(std::string_view text) {
  try {
    ParseNumber(text);
  } catch (const EConvertError& e) {
    return e.Message();
  }
  return std::nullopt;
}

struct Accepted {
  std::string_view text;
  long double value;  // the sign of a zero counts
};

TEST(ParseNumber, AcceptsTheGrammar) {
  const Accepted cases[] = {
      {"12.5", 12.5L},
      {"  12.5  ", 12.5L},
      {"+12.5", 12.5L},
      {"12.50e0", 12.5L},
      {"-7", -7.0L},
      {"007", 7.0L},
      {".5", 0.5L},
      {"5.", 5.0L},
      {".", 0.0L},
      {"+.", 0.0L},
      {"0.000", 0.0L},
      {"-.", -0.0L},
      {"-0", -0.0L},
      {"-0e9", -0.0L},
      {".e5", 0.0L},
      {"1e3", 1000.0L},
      {"1e0000000003", 1000.0L},
      {"1E-3", 0.001L},
      {"2.5e+2", 250.0L},
      {"1e", 1.0L},
      {"1e+", 1.0L},
      {"1e-", 1.0L},
      {"1e499", 1e499L},
      {"1e400", 1e400L},
      {"-1e400", -1e400L},
      {"1e-4999", 0.0L},
      {"-1e-4999", -0.0L},
      {"0e4999", 0.0L},
      {"25000e-3", 25.0L},
      {"0.000000000000000000000000000001", 1e-30L},
      {"123456789012345678901234567890", 123456789012345678901234567890.0L},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.text);
    const long double value = ParseNumber(c.text);
    EXPECT_EQ(value, testing::AtExtendedPrecision(c.value));
    EXPECT_EQ(std::signbit(value), std::signbit(c.value));
  }
}

TEST(ParseNumber, RoundsToTheNearestExtendedValue) {
  const long double two_to_64 = std::ldexp(1.0L, 64);  // neighbours 2 apart
  // Exactly halfway between two neighbours: ties go to the even one.
  EXPECT_EQ(ParseNumber("18446744073709551617"), two_to_64);
  EXPECT_EQ(ParseNumber("18446744073709551619"), two_to_64 + 4);
  // A far-off digit breaks the tie.
  EXPECT_EQ(ParseNumber("18446744073709551617.00000000000000000000001"), two_to_64 + 2);
  EXPECT_EQ(ParseNumber("18446744073709551616.99999999999999999999999"), two_to_64);
}

TEST(ParseNumber, ExtremesOfTheExtendedRange) {
  constexpr long double kMax = testing::kExtendedMax;
  EXPECT_EQ(ParseNumber("1.18973149535723176502e4932"), kMax);
  EXPECT_EQ(ParseNumber("-1.18973149535723176502e+4932"), -kMax);

  const long double smallest = ParseNumber("3.6452e-4951");
  EXPECT_EQ(smallest, testing::kExtendedDenormMin);
  const long double subnormal = ParseNumber("1e-4940");
  EXPECT_EQ(std::fpclassify(subnormal), FP_SUBNORMAL);
  EXPECT_EQ(subnormal, testing::AtExtendedPrecision(1e-4940L));
  // Below half the smallest subnormal the magnitude is zero.
  EXPECT_EQ(ParseNumber("1.8e-4951"), 0.0L);
}

TEST(ParseNumber, RejectsEverythingElseWithTheTextQuoted) {
  for (const std::string_view text : testing::kRejectedTexts) {
    SCOPED_TRACE(::testing::Message() << "text <" << text << ">");
    const std::optional<std::string> message = Rejection(text);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(*message, ConvertErrorMessage(text));
  }
}

TEST(ParseNumber, MessageKeepsTheTextByteForByte) {
  EXPECT_EQ(ConvertErrorMessage(""), "'' is not a valid floating point value");
  EXPECT_EQ(Rejection(" 1.5x "), "' 1.5x ' is not a valid floating point value");
  EXPECT_EQ(Rejection("a'b"), "'a'b' is not a valid floating point value");
  EXPECT_EQ(Rejection("\xEF\xBC\x91"), "'\xEF\xBC\x91' is not a valid floating point value");
}

}  // namespace
}  // namespace azturn
