#pragma once
// Keeps the caller's floating-point status flags across a step that may raise
// some (inexact, underflow, overflow): the library conversions and the rounding
// of a read-back past the normal doubles. Whether the step returns or throws, a
// flag it raised is cleared again and a flag the caller had set stays set.
//
// Only the flags are looked at: reading them costs little, and most steps raise
// nothing the caller has not raised already, so nothing needs putting back.
// (The exact conversion paths are integer work and need no guard at all.)

#include <cfenv>

namespace azturn::numtext_detail {

class FaultFlagsKept {
public:
  FaultFlagsKept() noexcept : saved_(std::fetestexcept(FE_ALL_EXCEPT)) {}
  ~FaultFlagsKept() {
    const int now = std::fetestexcept(FE_ALL_EXCEPT);
    if (now == saved_) return;
    if (const int raised = now & ~saved_) std::feclearexcept(raised);
    if (const int lost = saved_ & ~now) std::feraiseexcept(lost);
  }
  FaultFlagsKept(const FaultFlagsKept&) = delete;
  FaultFlagsKept& operator=(const FaultFlagsKept&) = delete;

private:
  const int saved_;
};

}  // namespace azturn::numtext_detail
