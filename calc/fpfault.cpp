#include "calc/fpfault.h"

#include <cfenv>

#include "calc/exceptions.h"

namespace azturn {
namespace {
constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

int FaultFlags() noexcept { return std::fetestexcept(kFaultFlags); }

}  // namespace

// Testing is much cheaper than clearing (which rewrites the whole environment), and
// after a clean step there is nothing to clear.
void ClearFaults() noexcept {
  if (FaultFlags() != 0) std::feclearexcept(FE_ALL_EXCEPT);
}

void RaisePendingFault() {
  const int flags = FaultFlags();
  if (flags == 0) return;
  std::feclearexcept(FE_ALL_EXCEPT);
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
