#pragma once
// The steer command, from input texts to result texts: the one circular arc that
// turns the hole from the direction (A1, Q1) to the direction (A2, Q2) at build
// rate K (calc/steer.h), and the toolface that drills it.
//
// Converts A1, Q1, A2, Q2 and K one by one (ParseNumber, then DegToRad; Q2 - Q1
// is reduced into (-180, 180] degrees before its conversion, so 0 and 360 are
// one azimuth). Then, in this order: an inclination outside [0, 180] degrees is
// refused (Exception, "A2 = 200 is outside 0 to 180 degrees"); a K of zero (either
// sign, or one whose radians underflow) stops with ZeroBuildRate; otherwise the
// results are formatted in the order Y, TF, TF2, MTF, L and each is handed to
// the observer before the next is formatted:
// - Y, the dogleg, in degrees;
// - TF, the toolface to set, in (-180, 180]: from the high side, or at A1 = 0 or
//   180 the azimuth toward which the hole builds;
// - TF2, the toolface at the end of the arc (what a driller holding the arc's
//   plane reads at A2, Q2), same conventions there;
// - MTF, Q1 + TF in [0, 360): the toolface from north, which a tool reports near
//   vertical (TF itself where A1 is 0 or 180), in the azimuths' north; with a
//   declination D (degrees, east positive; for grid azimuths declination minus
//   convergence) Q1 + TF - D, the tool's magnetic toolface;
// - L = Y / (K / per), in the length unit of the rate's basis.
// The same direction (SameDirection: a dogleg below 1e-10 rad) and a reversal
// (Reversal: a dogleg within 1e-6 rad of 180 degrees, where every plane works)
// have no toolface: TF, TF2 and MTF reach OnNoResult instead. Conversion errors
// (EConvertError) and floating-point faults (EOverflow of an input or of L)
// leave as exceptions; results already handed over stay handed over.

#include <span>
#include <string_view>

#include "command/input_entry.h"

namespace azturn {

struct SteerTexts {
  std::string_view A1, Q1, A2, Q2, K;
};

// "Y", "TF", "TF2", "MTF", "L" in display order.
std::span<const char* const> SteerResultNames() noexcept;

class SteerObserver {
public:
  virtual void OnResult(std::string_view name, std::string_view text) = 0;
  // A result this case does not have (a toolface of a straight hole or a reversal).
  virtual void OnNoResult(std::string_view name) = 0;

protected:
  ~SteerObserver() = default;
};

enum class SteerOutcome {
  Results,        // a turn: every result handed over
  SameDirection,  // Y and L are 0; no toolface
  Reversal,       // Y is 180 degrees; no one toolface: say ReversalMessage
  ZeroBuildRate,  // K is zero: nothing handed over; say ZeroBuildRateMessage
};

inline constexpr const char* ReversalMessage =
    "the directions are opposite: every toolface turns the hole round, so none is given";

SteerOutcome SteerFromTexts(const SteerTexts& inputs, SteerObserver& observer, double per = 100,
                            long double declination = 0);

// The five inputs, each a text or a number (see command/input_entry.h); an
// inclination out of range is named by InputEntry::Text.
struct SteerEntries {
  InputEntry A1, Q1, A2, Q2, K;
};

SteerOutcome SteerFromEntries(const SteerEntries& inputs, SteerObserver& observer, double per = 100,
                              long double declination = 0);

}  // namespace azturn
