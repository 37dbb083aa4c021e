/*
 * Both SideOfToolface and ToolfaceWithSide go through Shown, the same rounding the printed number
 * uses, and ToolfaceWithSide drops the sign once the side word carries it.
 */
#include "command/toolface_side.h"

#include <cmath>
#include <optional>

#include "command/angle_display.h"
#include "numtext/format_result.h"

namespace azturn {
namespace {

constexpr ShownThousandths kHalfTurn = ShownWhole(180);

// When rounding gives nothing, a NaN goes to FormatResult for its fault, and anything else shows
// as zero.
ShownThousandths Shown(long double degrees) {
  const long double in_range = DisplayToolfaceDegrees(degrees);
  const std::optional<ShownThousandths> rounded = RoundedToShown(in_range);
  if (rounded) return ToolfaceAsShown(*rounded);
  if (std::isnan(in_range)) (void)FormatResult(in_range);  // raises the text's own fault
  return ShownThousandths{};                                // an extended subnormal shows as 0
}

}  // namespace

ToolfaceSide SideOfToolface(long double degrees) {
  const ShownThousandths shown = Shown(degrees);
  if (shown.count == 0) return ToolfaceSide::kHighSide;
  // Only the count is compared, so the sign plays no part at 0 or 180.
  if (shown.count == kHalfTurn.count) return ToolfaceSide::kLowSide;
  return shown.negative ? ToolfaceSide::kLeft : ToolfaceSide::kRight;
}

const char* SideWord(ToolfaceSide side) {
  switch (side) {
    case ToolfaceSide::kHighSide: return "HS";
    case ToolfaceSide::kRight: return "R";
    case ToolfaceSide::kLowSide: return "LS";
    case ToolfaceSide::kLeft: return "L";
  }
  return "";
}

std::string ToolfaceWithSide(long double degrees) {
  ShownThousandths shown = Shown(degrees);
  const ToolfaceSide side = SideOfToolface(degrees);
  if (side == ToolfaceSide::kHighSide || side == ToolfaceSide::kLowSide) return SideWord(side);
  // The side word carries the sign: -124.7 becomes 124.7 followed by L.
  shown.negative = false;
  char text[kFormattedResultRoom];
  std::string out(text, FormatThousandthsTo(shown, text));
  return out + SideWord(side);
}

}  // namespace azturn
