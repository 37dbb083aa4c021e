#include "calc/turn_lanes.h"

#include <algorithm>
#include <cfenv>

namespace azturn {
namespace turn_lanes {
// In turn_lanes_avx512.cpp and turn_lanes_avx2.cpp, each compiled for its
// instruction set; called only where the processor has it.
void EncloseEightAtATime(TTurnMode mode, std::span<const TTurnInput> in, std::span<const long double> reduced_changes,
                         std::span<std::optional<TTurnEnclosure>> out);
void EncloseFourAtATime(TTurnMode mode, std::span<const TTurnInput> in, std::span<const long double> reduced_changes,
                        std::span<std::optional<TTurnEnclosure>> out);
}  // namespace turn_lanes

LaneWidth WidestLanes() noexcept {
  static const LaneWidth widest = [] {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f")) return LaneWidth::Eight;
    if (__builtin_cpu_supports("avx2")) return LaneWidth::Four;
    return LaneWidth::One;
  }();
  return widest;
}

void EncloseTurnsIn(LaneWidth width, TTurnMode mode, std::span<const TTurnInput> in,
                    std::span<const long double> reduced_changes, std::span<std::optional<TTurnEnclosure>> out) {
  // The dropped lanes compute with NaNs and infinities: their flags are no
  // calculation's faults.
  std::fexcept_t flags;
  std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
  switch (std::max(width, WidestLanes())) {
    case LaneWidth::Eight: turn_lanes::EncloseEightAtATime(mode, in, reduced_changes, out); break;
    case LaneWidth::Four: turn_lanes::EncloseFourAtATime(mode, in, reduced_changes, out); break;
    case LaneWidth::One:
      for (std::size_t i = 0; i < in.size(); ++i) {
        out[i] = EncloseTurn(mode, in[i],
                             reduced_changes.empty() ? std::nullopt : std::optional<long double>(reduced_changes[i]));
      }
      break;
  }
  std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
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

}  // namespace azturn
