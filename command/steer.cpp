/*
 * Reads the five inputs, checks them, lets ArcBetween find the one arc, then formats Y, TF, TF2,
 * MTF and L into one shared buffer and hands each to the observer in turn; the returned outcome
 * tells the caller which notice, if any, goes with the results.
 */
#include "command/steer.h"

#include <array>
#include <cmath>
#include <string>

#include "base/exceptions.h"
#include "calc/fpfault.h"
#include "calc/steer.h"
#include "calc/turn.h"
#include "calc/turn_toolface.h"
#include "command/angle_display.h"
#include "numtext/format_result.h"

namespace azturn {
namespace {

constexpr std::array<const char*, 5> kNames{"Y", "TF", "TF2", "MTF", "L"};

// Takes the degrees already read, so only the text is needed for the message; a NaN fails both
// comparisons and is refused too.
void RequireInclination(const char* name, const InputEntry& typed, long double degrees) {
  if (degrees >= 0 && degrees <= 180) return;
  throw Exception(std::string(name) + " = " + typed.Text() + " is outside 0 to 180 degrees");
}

}  // namespace

std::span<const char* const> SteerResultNames() noexcept { return kNames; }

SteerOutcome SteerFromTexts(const SteerTexts& inputs, SteerObserver& observer, double per, long double declination) {
  return SteerFromEntries({inputs.A1, inputs.Q1, inputs.A2, inputs.Q2, inputs.K}, observer, per, declination);
}

SteerOutcome SteerFromEntries(const SteerEntries& inputs, SteerObserver& observer, double per,
                              long double declination) {
  ClearFaults();
  const long double a1 = inputs.A1.Read();
  const double a1_radians = DegToRad(a1);
  const long double q1 = inputs.Q1.Read();
  DegToRad(q1);  // an azimuth beyond the double range overflows as in the methods
  const long double a2 = inputs.A2.Read();
  const double a2_radians = DegToRad(a2);
  const long double q2 = inputs.Q2.Read();
  DegToRad(q2);
  const double k = DegToRad(inputs.K.Read());
  // Ranges are checked only after all five conversions, so a bad text anywhere is reported before
  // an inclination that is out of range.
  RequireInclination("A1", inputs.A1, a1);
  RequireInclination("A2", inputs.A2, a2);
  // Also true for -0.0 and for a K whose radians underflow to zero; at this point nothing has been
  // handed to the observer.
  if (k == 0.0) return SteerOutcome::ZeroBuildRate;

  // Q1 within one turn, so its radians are exact enough wherever it is used.
  const long double q1_turn = std::fmod(q1, 360.0L);
  TArcEnds ends;
  ends.A1 = a1_radians;
  ends.A2 = a2_radians;
  ends.Q1 = DegToRad(q1_turn);
  ends.dQ = DegToRad(ReducedAzimuthChange(q1, q2));
  ends.half_turn = DegToRad(180.0L);
  const TArc arc = ArcBetween(ends);
  const double length = ArcLength(arc.Y, k, per);

  // Reused for every result: each view given to OnResult is overwritten by the next format, so an
  // observer that keeps a text must copy it.
  std::array<char, kFormattedResultRoom> text;
  const auto show = [&](const char* name, std::size_t size) { observer.OnResult(name, {text.data(), size}); };
  show("Y", FormatResultTo(RadToDeg(arc.Y), text.data()));
  if (arc.same_direction || arc.reversal) {
    for (const char* name : {"TF", "TF2", "MTF"}) observer.OnNoResult(name);
  } else {
    show("TF", FormatToolfaceTo(arc.TF, text.data()));
    show("TF2", FormatToolfaceTo(arc.TF2, text.data()));
    const bool vertical_start = a1_radians == 0.0 || a1_radians == ends.half_turn;
    // For example Q1 = 350 and TF = 30 give 380, which DisplayAzimuthDegrees brings to 20.
    long double mtf = vertical_start ? RadToDeg(arc.TF) : q1_turn + RadToDeg(arc.TF);
    if (declination != 0) mtf -= declination;  // the azimuths' north to magnetic north
    show("MTF", FormatResultTo(DisplayAzimuthDegrees(mtf), text.data()));
  }
  // For the same direction L is shown as 0, whatever tiny length the dogleg gives.
  show("L", FormatResultTo(arc.same_direction ? 0.0L : length, text.data()));
  if (arc.same_direction) return SteerOutcome::SameDirection;
  return arc.reversal ? SteerOutcome::Reversal : SteerOutcome::Results;
}

}  // namespace azturn
