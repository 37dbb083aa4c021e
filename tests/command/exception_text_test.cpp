#include "command/exception_text.h"

#include <gtest/gtest.h>

namespace azturn {
namespace {

TEST(ExceptionBoxText, FinalPeriodOnlyAfterCharactersAboveThePeriod) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Floating point division by zero", "Floating point division by zero."},
      {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
      {"already ends.", "already ends."},
      {"bracket (x)", "bracket (x)"},
      {"shout!", "shout!"},
      {"dash -", "dash -"},
      {"trailing blank ", "trailing blank "},
      {"tab\t", "tab\t"},
      {"slash /", "slash /."},
      {"digit 7", "digit 7."},
      {"给的条件错了", "给的条件错了."},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExceptionBoxText(c.message), c.shown) << c.message;
}

}  // namespace
}  // namespace azturn
