#include "calc/fpfault.h"

#include <cfenv>

#include "base/exceptions.h"
#include "base/fault_flags.h"

namespace azturn {
namespace {

int FaultFlags() noexcept { return std::fetestexcept(kFaultFlags); }

}  // namespace

namespace fpfault_detail {
// Per thread: the batch calculates rows on worker threads, each in its own mode.
thread_local constinit bool tests_deferred = false;
}  // namespace fpfault_detail

using fpfault_detail::tests_deferred;

bool FaultPending() noexcept { return FaultFlags() != 0; }

DeferredFaultTests::DeferredFaultTests() noexcept : previous_(tests_deferred) {
  tests_deferred = false;
  ClearFaults();
  tests_deferred = true;
}

DeferredFaultTests::~DeferredFaultTests() {
  tests_deferred = false;
  ClearFaults();
  tests_deferred = previous_;
}

// Testing is much cheaper than clearing (which rewrites the whole environment), and
// after a clean step there is nothing to clear.
void ClearFaults() noexcept {
  if (!tests_deferred && FaultFlags() != 0) std::feclearexcept(FE_ALL_EXCEPT);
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
namespace fpfault_detail {

double StoredAndTested(long double value) {
  volatile double stored = static_cast<double>(value);
  RaisePendingFault();
  return stored;
}

long double QuotientAndTested(long double dividend, long double divisor) {
  volatile long double quotient = dividend / divisor;
  RaisePendingFault();
  return quotient;
}

}  // namespace fpfault_detail

}  // namespace azturn
