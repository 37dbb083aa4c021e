#include "calc/mathfunc.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "base/extended_format.h"
#include "base/fault_flags.h"
#include "calc/fpfault.h"
#include "calc/turn.h"
#include "tests/support/math_report_recorder.h"

namespace azturn {
namespace {

using testing::MathReportRecorder;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTwoTo53 = 9007199254740992.0;
constexpr long double kPi = std::numbers::pi_v<long double>;

class MathFunctions : public ::testing::Test {
protected:
  void SetUp() override { ClearFaults(); }
  void TearDown() override {
    EXPECT_EQ(std::fetestexcept(kFaultFlags), 0)
        << "mathematics functions never raise a floating-point fault";
  }
  MathReportRecorder recorder;
};

TEST_F(MathFunctions, ExactValuesAtTheEdgesWithoutReport) {
  EXPECT_EQ(Acos(1.0), 0.0L);
  EXPECT_EQ(Acos(-1.0), kPi);
  EXPECT_EQ(Acos(0.0), kPi / 2);
  EXPECT_EQ(Asin(-1.0), -kPi / 2);
  EXPECT_EQ(Asin(1.0), kPi / 2);
  EXPECT_EQ(Atan(1.0), kPi / 4);
  EXPECT_EQ(Atan(kInf), kPi / 2);
  EXPECT_EQ(Atan(-kInf), -kPi / 2);
  EXPECT_TRUE(std::signbit(Atan(-0.0)));
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(MathFunctions, ArcFunctionsReportDomainErrors) {
  struct Case {
    double argument;
    bool is_asin;
    const char* report;
  };
  const double above_one = std::nextafter(1.0, 2.0);
  const Case cases[] = {
      {above_one, false, "acos: DOMAIN error"}, {-above_one, false, "acos: DOMAIN error"},
      {kNaN, false, "acos: DOMAIN error"},      {kInf, false, "acos: DOMAIN error"},
      {above_one, true, "asin: DOMAIN error"},  {-kInf, true, "asin: DOMAIN error"},
      {kNaN, true, "asin: DOMAIN error"},
  };
  for (const Case& c : cases) {
    recorder.reports.clear();
    const long double result = c.is_asin ? Asin(c.argument) : Acos(c.argument);
    EXPECT_TRUE(std::isnan(result)) << c.argument;
    ASSERT_EQ(recorder.reports.size(), 1u) << c.argument;
    EXPECT_EQ(recorder.reports[0], c.report);
  }
}

TEST_F(MathFunctions, PeriodicFunctionsLoseTotallyAtTwoTo53Silently) {
  for (double x : {kTwoTo53, -kTwoTo53, 1e300, kInf, kNaN}) {
    EXPECT_TRUE(std::isnan(Sin(x))) << x;
    EXPECT_TRUE(std::isnan(Cos(x))) << x;
    EXPECT_TRUE(std::isnan(Tan(x))) << x;
  }
  EXPECT_TRUE(recorder.reports.empty());
  const double below = kTwoTo53 - 1;
  EXPECT_FALSE(std::isnan(Sin(below)));
  EXPECT_FALSE(std::isnan(Cos(below)));
  EXPECT_FALSE(std::isnan(Tan(below)));
}

bool SameBits(long double a, long double b) {
  // The 80-bit format: ten bytes of value; the rest is padding.
  return std::memcmp(&a, &b, 10) == 0;
}

// Arguments where the two ways could part: the turn's angles in hundredths of a
// degree, doubles next to multiples of pi/2 (the hardest reductions), random
// magnitudes up to 2^53, and the edges.
std::vector<double> PeriodicArguments() {
  std::vector<double> xs{0.0,
                         -0.0,
                         5e-324,
                         -5e-324,
                         2.2250738585072014e-308,
                         kTwoTo53 - 1,
                         static_cast<double>(kPi / 4),
                         std::nextafter(static_cast<double>(kPi / 4), 1.0),
                         kTwoTo53,
                         kInf,
                         kNaN};
  for (int hundredths = -36000; hundredths <= 72000; ++hundredths)
    xs.push_back(DegToRad(hundredths / 100.0L));
  for (long k = 1; k < 200000; k += 7) {
    const double near = static_cast<double>(k * (kPi / 2));
    xs.insert(xs.end(), {near, std::nextafter(near, 0.0), std::nextafter(near, kInf), -near});
  }
  std::mt19937_64 random(53);
  std::uniform_real_distribution<double> exponent(-60.0, 53.0);
  for (int i = 0; i < 100000; ++i) xs.push_back((i % 2 ? -1 : 1) * std::exp2(exponent(random)));
  return xs;
}

TEST_F(MathFunctions, SinCosGivesTheBitsAndFlagsOfSinAndCos) {
  for (const double x : PeriodicArguments()) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const long double sin = Sin(x);
    const long double cos = Cos(x);
    const int apart = std::fetestexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
    const SineCosine both = SinCos(x);
    const int together = std::fetestexcept(FE_ALL_EXCEPT);
    ASSERT_TRUE(SameBits(both.sin, sin)) << x;
    ASSERT_TRUE(SameBits(both.cos, cos)) << x;
    ASSERT_EQ(together, apart) << x;
  }
  EXPECT_TRUE(recorder.reports.empty());
}

// The extended functions behind Sin, Cos and Tan reduce an argument by pi/2
// with as many bits of pi as its size needs. The x87 unit's own reduction
// carries 66 bits, enough for small angles only (a C library that relies on it
// is wrong from the fourth digit at 1e15). Reference: K. C. Ng, "Argument
// reduction for huge arguments: good to the last bit" (1992): sin(1e22) =
// -0.8522008497671888017727..., cos(1e22) = 0.5232147853951389454975....
TEST(ExtendedFunctions, ReduceAHugeArgumentWithAllTheBitsOfPiItNeeds) {
  constexpr long double kHuge = 1e22L;
  constexpr long double kSine = -0.8522008497671888017727L, kCosine = 0.5232147853951389454975L;
  constexpr long double kWithin = 1e-18L;  // about 20 units in the last place
  EXPECT_NEAR(std::sin(kHuge), kSine, kWithin);
  EXPECT_NEAR(std::cos(kHuge), kCosine, kWithin);
  EXPECT_NEAR(std::tan(kHuge), kSine / kCosine, kWithin * 4);
  EXPECT_NEAR(std::sin(-kHuge), -kSine, kWithin);
  long double sine = 0, cosine = 0;
  ::sincosl(kHuge, &sine, &cosine);
  EXPECT_NEAR(sine, kSine, kWithin);
  EXPECT_NEAR(cosine, kCosine, kWithin);
  // In double, the same reduction.
  EXPECT_NEAR(std::sin(1e22), static_cast<double>(kSine), 2e-16);
  EXPECT_NEAR(std::cos(1e22), static_cast<double>(kCosine), 2e-16);
}

// The row `full 45 0 3 90.0000015345` takes both arc cosines of the full-power
// turn just past 1 in magnitude: its result rests on the last bit of every
// extended function on the way, and one bit off in cos Y brings A2's argument
// back to 1 (one domain report instead of two). Each value below is the
// correctly rounded one (mpmath at 300 bits), which the x87 build must give on
// every system it runs on, Windows included.
TEST(ExtendedFunctions, RoundCorrectlyOnTheWayToTheArcCosineEdge) {
  if (!kExtendedIsX87) GTEST_SKIP() << "the values are the x87 format's";
  struct Rounded {
    const char* what;
    long double (*function)(double);
    std::uint64_t argument_bits;
    std::uint64_t mantissa;  // the value is mantissa * 2^power
    int power;
  };
  const Rounded rows[] = {
      {"sin of the azimuth change", Sin, 0x3ff921fb54434b92, 0x8000000000000000, -63},
      {"cos of the azimuth change", Cos, 0x3ff921fb54434b92, 0xe186469898cc5170, -100},
      {"sin A1", Sin, 0x3fe921fb4d12d84a, 0xb504f30b49b9dc4e, -64},
      {"cos A1", Cos, 0x3fe921fb4d12d84a, 0xb504f35caa02e396, -64},
      {"asin of sin(change) sin A1", Asin, 0x3fe6a09e6169373c, 0xc90fda6896c2553a, -64},
      {"tan Y", Tan, 0x3fe921fb4d12d84b, 0xffffff8ceab34575, -64},
      {"tan A1", Tan, 0x3fe921fb4d12d84a, 0xffffff8ceab33575, -64},
      {"cos Y (0.44 units below the half)", Cos, 0x3fe921fb4d12d84b, 0xb504f35caa02dded, -64},
  };
  for (const Rounded& row : rows) {
    const double x = std::bit_cast<double>(row.argument_bits);
    const long double expected = std::ldexp(static_cast<long double>(row.mantissa), row.power);
    EXPECT_TRUE(SameBits(row.function(x), expected)) << row.what << ": " << std::hexfloat << row.function(x);
    if (row.function == Sin) {
      EXPECT_TRUE(SameBits(SinCos(x).sin, expected)) << row.what;
    } else if (row.function == Cos) {
      EXPECT_TRUE(SameBits(SinCos(x).cos, expected)) << row.what;
    }
  }
}

TEST_F(MathFunctions, AbsoluteValueClearsTheSignAlsoOfNaN) {
  EXPECT_EQ(Abs(-2.5), 2.5L);
  EXPECT_FALSE(std::signbit(Abs(-0.0)));
  EXPECT_FALSE(std::signbit(Abs(-kNaN)));
  EXPECT_TRUE(std::isnan(Atan(kNaN)));
}

TEST_F(MathFunctions, ReportedAndSilentKinds) {
  EXPECT_EQ(ReportMathError(MathErrorKind::Underflow, "exp", -1e6, 7.0L), 0.0L);
  EXPECT_EQ(ReportMathError(MathErrorKind::TLoss, "sin", 1e300, 7.0L), 7.0L);
  EXPECT_TRUE(recorder.reports.empty());
  EXPECT_EQ(ReportMathError(MathErrorKind::Sing, "log", 0, 3.0L), 3.0L);
  EXPECT_EQ(ReportMathError(MathErrorKind::PLoss, "tan", 1e10, 3.0L), 3.0L);
  EXPECT_EQ(ReportMathError(MathErrorKind::Overflow, "exp", 1e6, 3.0L), 3.0L);
  EXPECT_EQ(recorder.reports,
            (std::vector<std::string>{"log: SING error", "tan: PLOSS error", "exp: OVERFLOW error"}));
}

}  // namespace
}  // namespace azturn
