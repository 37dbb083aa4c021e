#include "calc/fpfault.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "base/exceptions.h"
#include "base/fault_flags.h"

namespace azturn {
namespace {

// Values read through volatile so the compiler cannot fold the faulting operations.
long double Runtime(long double v) {
  volatile long double x = v;
  return x;
}

bool AnyFaultFlag() { return std::fetestexcept(kFaultFlags) != 0; }

TEST(FpFault, ExceptionClassesCarryTheirMessagesWithoutPeriod) {
  EXPECT_EQ(EZeroDivide().Message(), "Floating point division by zero");
  EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation");
  EXPECT_EQ(EOverflow().Message(), "Floating point overflow");
  const EMathError& as_math = EOverflow();
  const EExternal& as_external = as_math;
  const Exception& as_base = as_external;
  EXPECT_STREQ(as_base.what(), "Floating point overflow");
}

TEST(FpFault, DivisionFaultsByKind) {
  ClearFaults();
  EXPECT_THROW(Quotient(Runtime(1), Runtime(0)), EZeroDivide);
  EXPECT_FALSE(AnyFaultFlag());
  EXPECT_THROW(Quotient(Runtime(-5), Runtime(-0.0L)), EZeroDivide);
  EXPECT_THROW(Quotient(Runtime(0), Runtime(0)), EInvalidOp);
  EXPECT_FALSE(AnyFaultFlag()) << "a fault leaves the state clean for the next calculation";
}

TEST(FpFault, NaNOperandIsQuiet) {
  ClearFaults();
  const long double nan = Runtime(std::numeric_limits<long double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(Quotient(nan, Runtime(0))));
  EXPECT_TRUE(std::isnan(Stored(nan)));
  EXPECT_FALSE(AnyFaultFlag());
}

TEST(FpFault, StoringBeyondDoubleRangeOverflows) {
  ClearFaults();
  EXPECT_THROW(Stored(Runtime(1e310L)), EOverflow);
  EXPECT_THROW(Stored(Runtime(-1e310L)), EOverflow);
  EXPECT_EQ(Stored(Runtime(1e308L)), 1e308);
}

TEST(FpFault, UnderflowAndInexactAreSilent) {
  ClearFaults();
  const double denormal = Stored(Quotient(Runtime(1e-300L), Runtime(1e20L)));
  EXPECT_EQ(std::fpclassify(denormal), FP_SUBNORMAL);
  EXPECT_EQ(Stored(Runtime(1e-4000L)), 0.0);
  EXPECT_NEAR(Stored(Quotient(Runtime(1), Runtime(3))), 1.0 / 3.0, 1e-16);
}

TEST(FpFault, StaleFlagIsRaisedAndCleared) {
  ClearFaults();
  std::feraiseexcept(FE_DIVBYZERO);
  EXPECT_THROW(RaisePendingFault(), EZeroDivide);
  EXPECT_NO_THROW(RaisePendingFault());
}

// What runs while a calculation is set aside neither sees its flags nor leaves
// its own: the x87 flags (extended arithmetic) and the SSE flags (doubles) alike.
TEST(FpFault, SettingTheCalculationAsideKeepsBothSidesFlags) {
  ClearFaults();
  const long double huge = Runtime(1e4000L);
  volatile double overflowed = static_cast<double>(huge);  // the calculation's own overflow
  (void)overflowed;
  ASSERT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), FE_OVERFLOW);
  {
    const FloatingPointStateSetAside aside;
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << "the other code starts clean";
    volatile long double invalid = Runtime(0) / Runtime(0);  // x87
    volatile double zero = 0.0;
    volatile double divided = 1.0 / zero;  // SSE
    (void)invalid;
    (void)divided;
    EXPECT_TRUE(std::fetestexcept(FE_INVALID) && std::fetestexcept(FE_DIVBYZERO));
  }
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), FE_OVERFLOW)
      << "the calculation gets its own flags back, and only those";
  EXPECT_THROW(RaisePendingFault(), EOverflow);
}

}  // namespace
}  // namespace azturn
