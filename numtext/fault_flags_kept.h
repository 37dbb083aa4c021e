#pragma once
// Keeps the caller's floating-point status flags across a conversion: the flags
// are cleared on entry and the caller's environment is put back on the way out,
// whether the conversion returns or throws. Conversions may raise inexact,
// underflow or overflow internally; none of that may reach a calculation's flag tests.

#include <cfenv>

namespace azturn::numtext_detail {

class FaultFlagsKept {
public:
  FaultFlagsKept() noexcept { std::feholdexcept(&saved_); }
  ~FaultFlagsKept() { std::fesetenv(&saved_); }
  FaultFlagsKept(const FaultFlagsKept&) = delete;
  FaultFlagsKept& operator=(const FaultFlagsKept&) = delete;

private:
  std::fenv_t saved_{};
};

}  // namespace azturn::numtext_detail
