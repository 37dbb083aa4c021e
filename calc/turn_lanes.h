#pragma once
// EncloseTurn for many turns of one method at once: on the vector units, four or
// eight turns to an instruction, where the machine has them (glibc's vector
// mathematics functions); one turn at a time where it has not. The steps and
// bounds are EncloseTurn's own (calc/turn_lanes_kernel.h), so each interval
// holds exactly what ComputeTurn and MethodToolfaces give, and a turn is
// enclosed under the same conditions.

#include <cstddef>
#include <optional>
#include <span>

#include "calc/turn_enclosure.h"

namespace azturn {

// out[i] for in[i]: as EncloseTurn(mode, in[i], reduced_changes[i]), with no
// toolfaces when `reduced_changes` is empty. The spans have one length (the
// reduced changes when given). Leaves the floating-point status flags as it
// found them.
void EncloseTurns(TTurnMode mode, std::span<const TTurnInput> in, std::span<const long double> reduced_changes,
                  std::span<std::optional<TTurnEnclosure>> out);

// The ways, widest first.
enum class LaneWidth { Eight, Four, One };

// The widest way this processor runs (AVX-512, AVX2, neither; always One off
// x86-64); EncloseTurns takes it.
LaneWidth WidestLanes() noexcept;

// Why this processor does not run the way, such as "needs AVX-512F, which this
// processor lacks"; nullptr when it runs it.
const char* LanesNotRun(LaneWidth width) noexcept;

// EncloseTurns one given way: for tests and benchmarks, which compare the ways
// on one machine. A way wider than WidestLanes() is taken as WidestLanes().
void EncloseTurnsIn(LaneWidth width, TTurnMode mode, std::span<const TTurnInput> in,
                    std::span<const long double> reduced_changes, std::span<std::optional<TTurnEnclosure>> out);

// "8 lanes", "4 lanes" or "one at a time".
const char* LaneWidthName(LaneWidth width) noexcept;

// The mathematics functions of the kernel's steps.
enum class LaneFunction { Sin, Cos, Tan, Atan, Asin, Acos };

// out[i] = function(in[i]) as the way `width` computes it in EncloseTurns (its
// vector functions, or the C library's double ones for One): for the test that
// holds their accuracy to the bounds of calc/enclosure.h. The spans have one
// length. False, with `out` left alone, where LanesNotRun(width).
bool ApplyLaneFunction(LaneWidth width, LaneFunction function, std::span<const double> in, std::span<double> out);

}  // namespace azturn
