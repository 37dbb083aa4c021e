// Conversions run in the middle of calculations that test the floating-point
// status flags, so they must leave those flags exactly as they found them.
#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <limits>

#include "base/exceptions.h"
#include "numtext/format_result.h"
#include "numtext/parse_number.h"

namespace azturn {
namespace {

struct Conversion {
  const char* name;
  std::function<void()> run;
};

// Each of these raises flags inside the library: inexact, underflow, overflow.
const Conversion kConversions[] = {
    {"parse 0.1", [] { ParseNumber("0.1"); }},
    {"parse 1e-4999 (underflow)", [] { ParseNumber("1e-4999"); }},
    {"parse 1e-4940 (subnormal)", [] { ParseNumber("1e-4940"); }},
    {"parse 1e4999 (overflow, rejected)", [] { EXPECT_THROW(ParseNumber("1e4999"), EConvertError); }},
    {"parse text", [] { EXPECT_THROW(ParseNumber("x"), EConvertError); }},
    {"double 0.1", [] { ParseDouble("0.1"); }},
    {"double 0.79091231005182 (halfway in extended)", [] { ParseDouble("0.79091231005182"); }},
    {"double 1e-400 (underflow)", [] { ParseDouble("1e-400"); }},
    {"double 1e-320 (subnormal)", [] { ParseDouble("1e-320"); }},
    {"double 1e400 (overflow)", [] { EXPECT_THROW(ParseDouble("1e400"), EOverflow); }},
    {"double 1.7976931348623159e308 (rounds past the largest)",
     [] { EXPECT_THROW(ParseDouble("1.7976931348623159e308"), EOverflow); }},
    {"format 1/3", [] { FormatResult(1.0L / 3); }},
    {"format 1e-320", [] { FormatResult(1e-320L); }},
    {"format double max (rounds past it)", [] { FormatResult(std::numeric_limits<double>::max()); }},
    {"format NaN",
     [] { EXPECT_THROW(FormatResult(std::numeric_limits<long double>::quiet_NaN()), EConvertError); }},
};

// The one flag set, and no other: raising it may set others with it (on arm64
// an overflow is inexact too), which are cleared again. (Not through
// fesetexceptflag: mingw-w64's unmasks SSE exceptions.)
void SetOnly(int flag) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(flag);
  std::feclearexcept(FE_ALL_EXCEPT & ~flag);
}

class FaultFlags : public ::testing::Test {
protected:
  void TearDown() override { std::feclearexcept(FE_ALL_EXCEPT); }
};

TEST_F(FaultFlags, NoneRaisedWhenNoneWereSet) {
  for (const Conversion& c : kConversions) {
    std::feclearexcept(FE_ALL_EXCEPT);
    c.run();
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << c.name;
  }
}

TEST_F(FaultFlags, ASetFlagStaysSetAndAloneAfterward) {
  for (const int flag : {FE_DIVBYZERO, FE_INVALID, FE_OVERFLOW, FE_INEXACT}) {
    for (const Conversion& c : kConversions) {
      SetOnly(flag);
      c.run();
      EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), flag) << c.name << ", flag " << flag;
    }
  }
}

}  // namespace
}  // namespace azturn
