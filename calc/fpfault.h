#pragma once
// Floating-point faults. Division by zero, invalid operations and overflow end a
// calculation with EZeroDivide, EInvalidOp or EOverflow; underflow and inexact
// results stay silent. Faults are detected from the <cfenv> status flags: a
// calculation clears them, and every step that can fault tests them right after
// the operation, so nothing later in the calculation runs after a fault.
//
// A thread may instead defer the tests for a while (DeferredFaultTests): the
// status flags stay set until cleared, so one test at the end (FaultPending) sees
// every fault the per-operation tests would have raised. The fault itself is then
// found by running the same calculation again with the per-operation tests.

#include <cfenv>

#include "base/extended_format.h"
#include "base/floating_point_environment.h"

namespace azturn {

// Clears the fault flags (with the others) when any is set: the start of a clean
// calculation. Underflow and inexact flags alone are left, as they fault nothing.
// While fault tests are deferred it does nothing, so a fault raised earlier in
// the deferred stretch stays visible to FaultPending.
void ClearFaults() noexcept;

// Throws the fault that a flag records (invalid operation first, then division by
// zero, then overflow), clearing all flags first so the next calculation starts
// clean. Does nothing when no fault flag is set.
void RaisePendingFault();

// Sets a calculation's floating-point state aside while other code runs in the
// middle of it (a message box and its event loop): the other code starts with
// clear status flags, and when this object goes the calculation gets back its
// flags and control settings exactly as they were, whatever the other code
// raised or changed. Without it a flag raised by toolkit or font code would be
// read as the calculation's own fault.
class FloatingPointStateSetAside {
public:
  FloatingPointStateSetAside() noexcept { HoldFloatingPoint(saved_); }
  ~FloatingPointStateSetAside() { RestoreFloatingPoint(saved_); }
  FloatingPointStateSetAside(const FloatingPointStateSetAside&) = delete;
  FloatingPointStateSetAside& operator=(const FloatingPointStateSetAside&) = delete;

private:
  FloatingPointEnvironment saved_;
};

// True when a fault flag (invalid operation, division by zero, overflow) is set,
// in the x87 status word or in the SSE status register (on arm64, in FPSR).
bool FaultPending() noexcept;

namespace fpfault_detail {
// Whether the calling thread defers its fault tests (DeferredFaultTests).
extern thread_local constinit bool tests_deferred;
double StoredAndTested(long double value);
long double QuotientAndTested(long double dividend, long double divisor);

// An empty instruction said to read and change the value in its register (x87
// "t" for extended, SSE "x" for double; on arm64 the floating-point registers
// "w" hold both): the compiler can neither fold what made it nor, volatile,
// drop it unused.
#if defined(__x86_64__) || defined(__i386__)
inline void Opaque(long double& value) { __asm__("" : "+t"(value)); }
inline void Used(long double& value) { __asm__ volatile("" : "+t"(value)); }
inline void Used(double& value) { __asm__ volatile("" : "+x"(value)); }
#elif defined(__aarch64__)
inline void Opaque(long double& value) { __asm__("" : "+w"(value)); }
inline void Used(long double& value) { __asm__ volatile("" : "+w"(value)); }
inline void Used(double& value) { __asm__ volatile("" : "+w"(value)); }
#else
inline void Opaque(long double& value) { __asm__("" : "+m"(value)); }
inline void Used(long double& value) { __asm__ volatile("" : "+m"(value)); }
inline void Used(double& value) { __asm__ volatile("" : "+m"(value)); }
#endif
}  // namespace fpfault_detail

// Stores an extended value as a double; a value beyond the double range raises
// EOverflow. NaNs pass through without a fault. While fault tests are deferred
// the overflow only sets its flag and the value becomes an infinity.
inline double Stored(long double value) {
  // Deferred, the flags wait for FaultPending and nothing is ordered against a
  // test: the plain conversion, inline, does it (the same rounding, the same
  // flags) without a call and a trip of the extended value through memory.
  if (fpfault_detail::tests_deferred) {
    // The compiler must neither fold the conversion of a known value (an
    // overflow would then raise no flag) nor drop one whose result goes unused.
    fpfault_detail::Opaque(value);
    double stored = static_cast<double>(value);
    fpfault_detail::Used(stored);
    return stored;
  }
  return fpfault_detail::StoredAndTested(value);
}

// dividend / divisor at extended precision: EZeroDivide for a finite non-zero
// number divided by zero, EInvalidOp for 0/0; a NaN operand gives a NaN quietly.
// While fault tests are deferred these only set their flags (the quotient is then
// an infinity or a NaN).
inline long double Quotient(long double dividend, long double divisor) {
  if (fpfault_detail::tests_deferred) {
    fpfault_detail::Opaque(dividend);  // as in Stored: divided at run time, always
    long double quotient = dividend / divisor;
    fpfault_detail::Used(quotient);
    return quotient;
  }
  return fpfault_detail::QuotientAndTested(dividend, divisor);
}

// For its lifetime, the calling thread's Stored, Quotient and ClearFaults skip
// their tests and clearing; the constructor clears the flags, so FaultPending
// afterwards reports exactly the faults raised inside the stretch. The caller
// must test FaultPending before using any result: a calculation with a fault
// goes on with infinities and NaNs, which may also reach the mathematics
// functions' reports. The destructor clears the flags again and restores the
// previous mode. Stretches do not nest.
class DeferredFaultTests {
public:
  DeferredFaultTests() noexcept;
  ~DeferredFaultTests();
  DeferredFaultTests(const DeferredFaultTests&) = delete;
  DeferredFaultTests& operator=(const DeferredFaultTests&) = delete;

private:
  bool previous_;
};

}  // namespace azturn
