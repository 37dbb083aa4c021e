#include "command/angle_display.h"

#include <optional>

#include "calc/steer.h"
#include "calc/turn.h"

namespace azturn {
namespace {

constexpr ShownThousandths kWholeTurn = ShownWhole(360);
constexpr ShownThousandths kHalfTurn = ShownWhole(180);

// `degrees`, or where the rule moves the text it rounds to, the value of the
// text the rule gives. A value of no common shape (a NaN) is left as it is.
template <class Rule>
long double AsShown(long double degrees, Rule rule) {
  const std::optional<ShownThousandths> rounded = RoundedToShown(degrees);
  if (!rounded) return degrees;
  const ShownThousandths shown = rule(*rounded);
  return shown == *rounded ? degrees : ShownValue(shown);
}

}  // namespace

ShownThousandths AzimuthAsShown(ShownThousandths shown) {
  return shown == kWholeTurn ? ShownThousandths{} : shown;
}

ShownThousandths ToolfaceAsShown(ShownThousandths shown) {
  if (shown.count == kHalfTurn.count) shown.negative = false;
  return shown;
}

long double DisplayAzimuthDegrees(long double degrees) {
  return AsShown(WithinTurn(degrees, 180.0L), AzimuthAsShown);
}

long double DisplayAzimuth(double radians) { return DisplayAzimuthDegrees(RadToDeg(radians)); }

long double DisplayToolfaceDegrees(long double degrees) {
  return AsShown(WithinHalfTurn(degrees, 180), ToolfaceAsShown);
}

double ShownAzimuth(double degrees) { return static_cast<double>(DisplayAzimuthDegrees(degrees)); }
double ShownToolface(double degrees) { return static_cast<double>(DisplayToolfaceDegrees(degrees)); }

std::size_t FormatToolfaceTo(double radians, char* out) {
  return FormatResultTo(DisplayToolfaceDegrees(RadToDeg(radians)), out);
}

}  // namespace azturn
