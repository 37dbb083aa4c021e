#pragma once
// The three methods and their toolfaces in double arithmetic with error bounds
// (calc/enclosure.h, the steps in calc/turn_lanes_kernel.h): each result comes as an interval that holds what
// ComputeTurn and MethodToolfaces give for the same input, bit for bit. Much
// faster than the extended functions, and enough wherever the interval shows
// one text; the caller runs the extended calculation where it does not.
//
// A turn is enclosed only when the extended calculation certainly raises no
// fault, makes no math-library report and takes the same branches: every arc
// cosine's and arc sine's argument strictly inside (-1, 1), every divisor away
// from zero, every threshold decided. Otherwise there is no enclosure.

#include <optional>

#include "calc/enclosure.h"
#include "calc/turn.h"

namespace azturn {

struct TTurnEnclosure {
  // The results the method computes (see TTurnResult); the others stay empty.
  Enclosure Y, W, A2, L;
  // The toolfaces, when asked for (see TMethodToolfaces): `shown` and
  // `end_shown` are decided; TF and TF2 are enclosed where shown.
  bool toolfaces_shown = false;
  bool end_shown = false;
  Enclosure TF, TF2;
};

// `reduced_change_degrees` is ReducedAzimuthChange of the typed azimuths, when
// the toolfaces are wanted. The input is the one ComputeTurn would get: K not
// zero, and a full-power turn not beyond a right angle (that is decided here too:
// no enclosure when it is). May leave status flags set: a turn that is not
// enclosed computes on with NaNs and infinities. Every calculation clears them
// when it starts (restoring them here would cost a third of the enclosure);
// EncloseTurns leaves them as it found them.
std::optional<TTurnEnclosure> EncloseTurn(TTurnMode mode, const TTurnInput& in,
                                          std::optional<long double> reduced_change_degrees);

}  // namespace azturn
