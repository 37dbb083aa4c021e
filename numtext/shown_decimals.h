#pragma once
// How many decimals a result shows: the one constant every shown number derives
// from. FormatResult rounds to it, a text of the common shape is a whole count of
// its last decimal (ShownThousandths), the shown angles' ends (command/
// angle_display.h) and the batches' values of texts follow it. Where a step
// holds for three decimals only, a static_assert beside it refuses another count.

#include <cstdint>

namespace azturn {

// The result boxes show three decimals.
inline constexpr int kShownDecimals = 3;

// 10^kShownDecimals: the steps of the last shown decimal in one unit.
inline constexpr std::uint64_t kShownStepsPerUnit = [] {
  std::uint64_t steps = 1;
  for (int i = 0; i < kShownDecimals; ++i) steps *= 10;
  return steps;
}();

}  // namespace azturn
