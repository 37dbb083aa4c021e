/*
 * Picks the lane width for turn enclosures and lane functions from what the build includes and
 * what the processor reports. EncloseTurns runs at WidestLanes(); EncloseTurnsIn can be given
 * another width and saves the status flags first, restoring them afterwards so a batch leaves them
 * as it found them. ApplyLaneFunction refuses a width that is not run instead of substituting one.
 * Builds without AZTURN_X86_LANES send every width to the one-lane way.
 */
#include "calc/turn_lanes.h"

#include <algorithm>

#include "base/floating_point_environment.h"

namespace azturn {
namespace turn_lanes {
#ifdef AZTURN_X86_LANES
// In turn_lanes_avx512.cpp and turn_lanes_avx2.cpp, each compiled for its
// instruction set; called only where the processor has it.
void EncloseEightAtATime(TTurnMode mode, std::span<const TTurnInput> in, std::span<const long double> reduced_changes,
                         std::span<std::optional<TTurnEnclosure>> out);
void EncloseFourAtATime(TTurnMode mode, std::span<const TTurnInput> in, std::span<const long double> reduced_changes,
                        std::span<std::optional<TTurnEnclosure>> out);
void ApplyEightAtATime(LaneFunction function, std::span<const double> in, std::span<double> out);
void ApplyFourAtATime(LaneFunction function, std::span<const double> in, std::span<double> out);
#endif
// In turn_enclosure.cpp, beside the one-lane way.
void ApplyOneAtATime(LaneFunction function, std::span<const double> in, std::span<double> out);
}  // namespace turn_lanes

LaneWidth WidestLanes() noexcept {
#ifdef AZTURN_X86_LANES
  // The processor is queried once, on the first call, and the answer is kept; __builtin_cpu_init
  // comes before the feature tests.
  static const LaneWidth widest = [] {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f")) return LaneWidth::Eight;
    if (__builtin_cpu_supports("avx2")) return LaneWidth::Four;
    return LaneWidth::One;
  }();
  return widest;
#else
  return LaneWidth::One;
#endif
}

const char* LanesNotRun(LaneWidth width) noexcept {
  // nullptr means the width runs here; otherwise the text says why it does not.
  if (width >= WidestLanes()) return nullptr;
#ifdef AZTURN_X86_LANES
  return width == LaneWidth::Eight ? "needs AVX-512F, which this processor lacks"
                                   : "needs AVX2, which this processor lacks";
#elif defined(_WIN32)
  return width == LaneWidth::Eight ? "built with glibc's vector functions (AVX-512F) only"
                                   : "built with glibc's vector functions (AVX2) only";
#else
  return width == LaneWidth::Eight ? "built for x86-64 (AVX-512F) only" : "built for x86-64 (AVX2) only";
#endif
}

void EncloseTurnsIn(LaneWidth width, TTurnMode mode, std::span<const TTurnInput> in,
                    std::span<const long double> reduced_changes, std::span<std::optional<TTurnEnclosure>> out) {
  // The dropped lanes compute with NaNs and infinities: their flags are no
  // calculation's faults.
  const FloatingPointFlags flags = SaveFloatingPointFlags();
  // A width that LanesNotRun accepts is used as asked; any other is replaced by WidestLanes(), so
  // a batch never reaches lanes this processor lacks.
  switch (std::max(width, WidestLanes())) {
#ifdef AZTURN_X86_LANES
    case LaneWidth::Eight: turn_lanes::EncloseEightAtATime(mode, in, reduced_changes, out); break;
    case LaneWidth::Four: turn_lanes::EncloseFourAtATime(mode, in, reduced_changes, out); break;
#else
    case LaneWidth::Eight:
    case LaneWidth::Four:
#endif
    case LaneWidth::One:
      // An empty reduced_changes means no toolfaces are wanted; otherwise it is indexed in step
      // with in, so it and out must each hold at least in.size() entries.
      for (std::size_t i = 0; i < in.size(); ++i) {
        out[i] = EncloseTurn(mode, in[i],
                             reduced_changes.empty() ? std::nullopt : std::optional<long double>(reduced_changes[i]));
      }
      break;
  }
  RestoreFloatingPointFlags(flags);
}

void EncloseTurns(TTurnMode mode, std::span<const TTurnInput> in, std::span<const long double> reduced_changes,
                  std::span<std::optional<TTurnEnclosure>> out) {
  EncloseTurnsIn(WidestLanes(), mode, in, reduced_changes, out);
}

const char* LaneWidthName(LaneWidth width) noexcept {
  switch (width) {
    case LaneWidth::Eight: return "8 lanes";
    case LaneWidth::Four: return "4 lanes";
    case LaneWidth::One: break;
  }
  return "one at a time";
}

bool ApplyLaneFunction(LaneWidth width, LaneFunction function, std::span<const double> in, std::span<double> out) {
  // Unlike EncloseTurnsIn there is no fallback: the answer is false and out is left untouched.
  if (LanesNotRun(width)) return false;
  switch (width) {
#ifdef AZTURN_X86_LANES
    case LaneWidth::Eight: turn_lanes::ApplyEightAtATime(function, in, out); break;
    case LaneWidth::Four: turn_lanes::ApplyFourAtATime(function, in, out); break;
#else
    case LaneWidth::Eight:
    case LaneWidth::Four:
#endif
    case LaneWidth::One: turn_lanes::ApplyOneAtATime(function, in, out); break;
  }
  return true;
}

}  // namespace azturn
