#pragma once
// The floating-point status flags that count as faults: an invalid operation, a
// division by zero, an overflow. Underflow and inexact results fault nothing.

#include <cfenv>

namespace azturn {

inline constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

}  // namespace azturn
