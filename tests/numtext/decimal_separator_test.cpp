/*
 * Tests that the decimal separator is one process-wide setting, read back by DecimalSeparator and
 * taken from a setting string only when that string is a single non-NUL byte. The same separator
 * then governs both parsing and formatting of numbers. Each test that changes it sets it back to a
 * point, so later tests see the default.
 */
#include "numtext/decimal_separator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "base/exceptions.h"
#include "numtext/detail/digit_form.h"
#include "numtext/format_result.h"
#include "numtext/parse_number.h"

namespace azturn {
namespace {

using namespace std::string_view_literals;
using numtext_detail::FormatGeneral;
using numtext_detail::FormatThreeDecimals;

TEST(DecimalSeparator, IsAPointUntilSet) { EXPECT_EQ(DecimalSeparator(), '.'); }

TEST(DecimalSeparator, OnlyASingleNonNulByteIsUsed) {
  struct Case {
    std::string_view setting;
    char separator;
  };
  const Case cases[] = {
      {",", ','},  {"'", '\''},   {".", '.'},        {"", '.'},
      {",,", '.'}, {"\0"sv, '.'}, {"\xC2\xB7", '.'},  // a middle dot is two bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "setting <" << c.setting << ">");
    // Starting from "/" means a case that expects '.' passes only because the setting fell back to
    // a point, not because the previous case left one.
    SetDecimalSeparatorFromSetting("/");  // start away from every expected value
    SetDecimalSeparatorFromSetting(c.setting);
    EXPECT_EQ(DecimalSeparator(), c.separator);
  }
  SetDecimalSeparatorFromSetting(".");
}

// Numbers typed and shown with a comma, as in many European regional settings.
class CommaSeparator : public ::testing::Test {
protected:
  void SetUp() override { SetDecimalSeparatorFromSetting(","); }
  void TearDown() override { SetDecimalSeparatorFromSetting("."); }
};

TEST_F(CommaSeparator, ReadsTheComma) {
  EXPECT_EQ(ParseNumber("12,5"), 12.5L);
  EXPECT_EQ(ParseNumber(" -0,25e1 "), -2.5L);
  EXPECT_EQ(ParseNumber(",5"), 0.5L);
  // "-," has no digits yet still parses, to a negative zero, which only signbit tells apart from
  // plain zero.
  EXPECT_TRUE(std::signbit(ParseNumber("-,")));
  for (const std::string_view text : {"12.5", "1,5,2", "1.5"}) {
    EXPECT_THROW(ParseNumber(text), EConvertError) << text;
  }
}

TEST_F(CommaSeparator, WritesTheComma) {
  EXPECT_EQ(FormatResult(12.3456L), "12,346");
  EXPECT_EQ(FormatResult(1234567890123.4567L), "1234567890123,46");
  EXPECT_EQ(FormatResult(1.5e25L), "1,5E25");
  EXPECT_EQ(FormatThreeDecimals(5), "5,000");
  EXPECT_EQ(FormatGeneral(1.5e-5L), "1,5E-5");
}

}  // namespace
}  // namespace azturn
