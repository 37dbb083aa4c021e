#include "numtext/parse_number.h"
#include "tests/numtext/extended_values.h"
#include "tests/numtext/rejected_texts.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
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

// What the C library makes of a text both grammars spell alike: the double
// rounded once from the decimal (zero below half the smallest subnormal).
double RoundedOnce(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  EXPECT_EQ(end, text.c_str() + text.size()) << text;
  return value;
}

TEST(ParseDouble, RoundsOnceFromTheDecimal) {
  // Each of these lies so near a point halfway between two doubles that its
  // extended value is that point: rounded again to double, it would go the
  // wrong way.
  const char* const halfway_in_extended[] = {
      "0.79091231005182", "401528.797434565", "5.2047e28",        "8.10619e-20",
      "0.003695463020712", "6.99979e31",      "3.29887614195732e-13", "1.5920579667836e37",
  };
  for (const char* text : halfway_in_extended) {
    SCOPED_TRACE(text);
    EXPECT_NE(static_cast<double>(ParseNumber(text)), RoundedOnce(text));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ParseDouble(text)), std::bit_cast<std::uint64_t>(RoundedOnce(text)));
  }
  const char* const edges[] = {
      "9007199254740993",                 // exactly halfway: ties to even
      "9007199254740995",                 // the same, rounding up
      "1.7976931348623157e308",           // the largest double
      "4.9406564584124654e-324",          // the smallest subnormal
      "2.4703282292062328e-324",          // just past half of it: rounds up to it
      "2.4703282292062327e-324",          // just short: zero
      "2.2250738585072011e-308",          // the largest subnormal
      "2.2250738585072012e-308",          // rounds up to the smallest normal
      "-0",
      "123456789012345678901234567890",  // beyond the exact path
  };
  for (const char* text : edges) {
    SCOPED_TRACE(text);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ParseDouble(text)), std::bit_cast<std::uint64_t>(RoundedOnce(text)));
  }
  // Many short decimals as typed, over the whole double range.
  std::mt19937_64 random(24);
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    const int digits = 1 + static_cast<int>(random() % 20);
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    if (random() % 2) text.insert(random() % text.size(), ".");
    // From the subnormals to the largest doubles.
    text += "e" + std::to_string(static_cast<int>(random() % 620) - 320 - digits);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(ParseDouble(text)), std::bit_cast<std::uint64_t>(RoundedOnce(text)))
        << text;
  }
}

TEST(ParseDouble, ReadsTheGrammarOfTheBoxes) {
  // What from_chars would refuse but a box takes.
  const struct {
    std::string_view text;
    double value;
  } cases[] = {{"+30", 30}, {" 30 ", 30}, {"30.", 30}, {".5", 0.5}, {"1e", 1}, {".", 0}, {"-.", -0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseDouble(c.text), c.value);
    EXPECT_EQ(std::signbit(ParseDouble(c.text)), std::signbit(c.value));
  }
  for (const std::string_view text : testing::kRejectedTexts) {
    SCOPED_TRACE(::testing::Message() << "text <" << text << ">");
    try {
      ParseDouble(text);
      ADD_FAILURE() << "accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), ConvertErrorMessage(text));
    }
  }
}

TEST(ParseDouble, ANumberBeyondTheDoublesOverflows) {
  // Numbers of the grammar (ParseNumber reads them), too large for a double.
  for (const char* text : {"1e400", "-1e400", "1.7976931348623159e308",
                           // 2^1024 - 2^970, halfway past the largest double: the tie goes to even, 2^1024
                           "1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490"
                           "1797758720709633028641669288791094655554785194040263065748867150582068190890200070838367"
                           "6273854845817711531764475730270069855571366959622842914819860834936475292719074168444365"
                           "510704342711559699508093042880177904174497792"}) {
    SCOPED_TRACE(text);
    EXPECT_NO_THROW(ParseNumber(text));
    EXPECT_THROW(ParseDouble(text), EOverflow);
  }
  // Below the doubles: zero of the sign.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(ParseDouble("-1e-400")), std::bit_cast<std::uint64_t>(-0.0));
}

}  // namespace
}  // namespace azturn
