// EncloseTurns four turns at a time; compiled for AVX2 and run only where
// the processor has it (calc/turn_lanes.cpp).

#include <immintrin.h>

#include "calc/turn_lanes_kernel.h"

// glibc's vector mathematics functions (libmvec), by their vector-ABI names.
extern "C" {
__m256d _ZGVdN4v_sin(__m256d);
__m256d _ZGVdN4v_cos(__m256d);
__m256d _ZGVdN4v_tan(__m256d);
__m256d _ZGVdN4v_atan(__m256d);
__m256d _ZGVdN4v_asin(__m256d);
__m256d _ZGVdN4v_acos(__m256d);
}

namespace azturn::turn_lanes {
namespace {

struct FourLanes {
  using V = __m256d;
  static constexpr int kLanes = 4;
  static V Sin(V x) { return _ZGVdN4v_sin(x); }
  static V Cos(V x) { return _ZGVdN4v_cos(x); }
  static V Tan(V x) { return _ZGVdN4v_tan(x); }
  static V Atan(V x) { return _ZGVdN4v_atan(x); }
  static V Asin(V x) { return _ZGVdN4v_asin(x); }
  static V Acos(V x) { return _ZGVdN4v_acos(x); }
  static V Sqrt(V x) { return _mm256_sqrt_pd(x); }
};

}  // namespace

void EncloseFourAtATime(TTurnMode mode, std::span<const TTurnInput> in, std::span<const long double> reduced_changes,
                         std::span<std::optional<TTurnEnclosure>> out) {
  Kernel<FourLanes>::Run(mode, in, reduced_changes, out);
}

void ApplyFourAtATime(LaneFunction function, std::span<const double> in, std::span<double> out) {
  ApplyEach<FourLanes>(function, in, out);
}

}  // namespace azturn::turn_lanes
