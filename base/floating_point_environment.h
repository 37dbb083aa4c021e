#pragma once
// Saving and restoring the floating-point environment and status flags, the
// way glibc's <cfenv> does: x87 and SSE together, on every processor <cfenv>
// knows. mingw-w64's run time falls short on Windows x86-64: its feholdexcept
// neither saves nor clears MXCSR (SSE flags stay set and leak back), its
// fesetenv keeps the current MXCSR instead of the saved one, and its
// fesetexceptflag writes the flags into MXCSR's exception masks (1f80 becomes
// 0080: the next invalid operation traps). There the registers are handled
// here directly.

#include <cfenv>

namespace azturn {

#if defined(_WIN32) && defined(__x86_64__)

// The x87 environment as fnstenv stores it, and MXCSR.
struct FloatingPointEnvironment {
  unsigned short x87[14];
  unsigned int mxcsr;
};
struct FloatingPointFlags {
  unsigned short x87_status;
  unsigned int mxcsr;
};

namespace fp_environment_detail {
inline constexpr unsigned kStatusFlags = 0x3f;      // both units: IE DE ZE OE UE PE
inline constexpr unsigned kMxcsrMasks = 0x3f << 7;  // SSE: every exception masked
inline constexpr int kX87StatusWord = 2;            // in the fnstenv image
}  // namespace fp_environment_detail

// Saves the whole environment, clears every flag and masks every exception
// (non-stop): feholdexcept.
inline void HoldFloatingPoint(FloatingPointEnvironment& saved) noexcept {
  using namespace fp_environment_detail;
  __asm__ volatile("fnstenv %0\n\tfnclex" : "=m"(saved.x87));  // fnstenv also masks x87's
  __asm__ volatile("stmxcsr %0" : "=m"(saved.mxcsr));
  unsigned held = (saved.mxcsr & ~kStatusFlags) | kMxcsrMasks;
  __asm__ volatile("ldmxcsr %0" : : "m"(held));
}

// Restores the environment exactly as saved, flags included: fesetenv.
inline void RestoreFloatingPoint(const FloatingPointEnvironment& saved) noexcept {
  __asm__ volatile("fldenv %0" : : "m"(saved.x87));
  __asm__ volatile("ldmxcsr %0" : : "m"(saved.mxcsr));
}

// The status flags as they are: fegetexceptflag for every flag.
inline FloatingPointFlags SaveFloatingPointFlags() noexcept {
  FloatingPointFlags flags{};
  __asm__ volatile("fnstsw %0" : "=m"(flags.x87_status));
  __asm__ volatile("stmxcsr %0" : "=m"(flags.mxcsr));
  return flags;
}

// Sets the status flags back as saved, controls and masks untouched:
// fesetexceptflag for every flag.
inline void RestoreFloatingPointFlags(const FloatingPointFlags& flags) noexcept {
  using namespace fp_environment_detail;
  unsigned short x87[14];
  __asm__ volatile("fnstenv %0" : "=m"(x87));
  x87[kX87StatusWord] = static_cast<unsigned short>((x87[kX87StatusWord] & ~kStatusFlags) |
                                                    (flags.x87_status & kStatusFlags));
  __asm__ volatile("fldenv %0" : : "m"(x87));
  unsigned mxcsr = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  mxcsr = (mxcsr & ~kStatusFlags) | (flags.mxcsr & kStatusFlags);
  __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
}

#else

using FloatingPointEnvironment = std::fenv_t;
using FloatingPointFlags = std::fexcept_t;

inline void HoldFloatingPoint(FloatingPointEnvironment& saved) noexcept { std::feholdexcept(&saved); }
inline void RestoreFloatingPoint(const FloatingPointEnvironment& saved) noexcept { std::fesetenv(&saved); }
inline FloatingPointFlags SaveFloatingPointFlags() noexcept {
  FloatingPointFlags flags;
  std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
  return flags;
}
inline void RestoreFloatingPointFlags(const FloatingPointFlags& flags) noexcept {
  std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
}

#endif

}  // namespace azturn
