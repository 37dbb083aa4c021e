#pragma once
// Floating-point faults. Division by zero, invalid operations and overflow end a
// calculation with EZeroDivide, EInvalidOp or EOverflow; underflow and inexact
// results stay silent. Faults are detected from the <cfenv> status flags: a
// calculation clears them, and every step that can fault tests them right after
// the operation, so nothing later in the calculation runs after a fault.

#include <cfenv>
#include <limits>

namespace azturn {

// Extended precision is the x87 80-bit format; other formats would print other digits.
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "azturn needs long double to be the 80-bit extended format (64-bit significand)");

// Clears the fault flags (with the others) when any is set: the start of a clean
// calculation. Underflow and inexact flags alone are left, as they fault nothing.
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
  FloatingPointStateSetAside() noexcept { std::feholdexcept(&saved_); }
  ~FloatingPointStateSetAside() { std::fesetenv(&saved_); }
  FloatingPointStateSetAside(const FloatingPointStateSetAside&) = delete;
  FloatingPointStateSetAside& operator=(const FloatingPointStateSetAside&) = delete;

private:
  std::fenv_t saved_;
};

// Stores an extended value as a double; a value beyond the double range raises
// EOverflow. NaNs pass through without a fault.
double Stored(long double value);

// dividend / divisor at extended precision: EZeroDivide for a finite non-zero
// number divided by zero, EInvalidOp for 0/0; a NaN operand gives a NaN quietly.
long double Quotient(long double dividend, long double divisor);

}  // namespace azturn
