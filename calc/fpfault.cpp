#include "calc/fpfault.h"

#include <cfenv>

#include "calc/exceptions.h"

namespace azturn {
namespace {
constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

void ClearFaults() noexcept { std::feclearexcept(FE_ALL_EXCEPT); }

void RaisePendingFault() {
  const int flags = std::fetestexcept(kFaultFlags);
  if (flags == 0) return;
  ClearFaults();
  if (flags & FE_INVALID) throw EInvalidOp();
  if (flags & FE_DIVBYZERO) throw EZeroDivide();
  throw EOverflow();
}

// The volatile stores keep the compiler from moving the operation past the flag
// test that follows it.
double Stored(long double value) {
  volatile double stored = static_cast<double>(value);
  RaisePendingFault();
  return stored;
}

long double Quotient(long double dividend, long double divisor) {
  volatile long double quotient = dividend / divisor;
  RaisePendingFault();
  return quotient;
}

}  // namespace azturn
