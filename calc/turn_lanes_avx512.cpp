// EncloseTurns eight turns at a time; compiled for AVX-512 and run only where
// the processor has it (calc/turn_lanes.cpp).

#include <immintrin.h>

#include "calc/turn_lanes_kernel.h"

// glibc's vector mathematics functions (libmvec), by their vector-ABI names.
extern "C" {
__m512d _ZGVeN8v_sin(__m512d);
__m512d _ZGVeN8v_cos(__m512d);
__m512d _ZGVeN8v_tan(__m512d);
__m512d _ZGVeN8v_atan(__m512d);
__m512d _ZGVeN8v_asin(__m512d);
__m512d _ZGVeN8v_acos(__m512d);
}

namespace azturn::turn_lanes {
namespace {

struct EightLanes {
  using V = __m512d;
  static constexpr int kLanes = 8;
  static V Sin(V x) { return _ZGVeN8v_sin(x); }
  static V Cos(V x) { return _ZGVeN8v_cos(x); }
  static V Tan(V x) { return _ZGVeN8v_tan(x); }
  static V Atan(V x) { return _ZGVeN8v_atan(x); }
  static V Asin(V x) { return _ZGVeN8v_asin(x); }
  static V Acos(V x) { return _ZGVeN8v_acos(x); }
  // The masked form names its fallback lanes: the plain one trips a GCC 12 warning.
  static V Sqrt(V x) { return _mm512_mask_sqrt_pd(x, 0xFF, x); }
};

}  // namespace

void EncloseEightAtATime(TTurnMode mode, std::span<const TTurnInput> in, std::span<const long double> reduced_changes,
                         std::span<std::optional<TTurnEnclosure>> out) {
  Kernel<EightLanes>::Run(mode, in, reduced_changes, out);
}

void ApplyEightAtATime(LaneFunction function, std::span<const double> in, std::span<double> out) {
  ApplyEach<EightLanes>(function, in, out);
}

}  // namespace azturn::turn_lanes
