#pragma once
// `--svg FILE` with a method, `all` or `steer`: the picture of the turn
// (plot/svg_picture.h), station 1 at the origin and each arc drawn along the arc
// `predict` follows with its signed toolface and length as shown. The pieces
// serve any picture of turns: MethodArcs and SteerArc from any start
// (rows/turn_arcs.h), and WriteSvgFile.

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/turn.h"
#include "command/calculate.h"
#include "command/steer.h"
#include "plot/picture.h"
#include "rows/turn_arcs.h"

namespace azturn::cli {

// The arcs and the arrow of a turn: rows/turn_arcs.h, shared with the planner.
using rows::MethodArcs;
using rows::SteerArc;
using rows::TargetDirectionFrom;

// The picture of one turn without a survey: station 1 at the origin, each
// method's arc, a note for each method left out, the vertical section along the
// typed Q2 (0 when it is not a number) and an arrow toward it, a title with the
// typed values. `length_unit` names the axes' unit (empty: "length units").
plot::Picture TurnPicture(std::span<const TTurnMode> modes, const TurnTexts& texts, double per = 100,
                          std::string_view length_unit = {});

// The picture of `mode` (all three methods, in page order, when empty) written to
// `file` as SVG; false, with the message of WriteSvgFile, when it cannot be
// written, or "azturn-cli: cannot draw 'FILE': REASON" when its positions spread
// beyond what can be drawn.
bool WriteTurnPicture(std::optional<TTurnMode> mode, const TurnTexts& texts, const std::string& file,
                      std::FILE* err, double per = 100, std::string_view length_unit = {});

// The picture of `steer ... --svg FILE`: station 1 at the origin and the arc, the
// vertical section along the typed Q2, an arrow toward (A2, Q2); as
// WriteTurnPicture.
bool WriteSteerPicture(const SteerTexts& texts, const std::string& file, std::FILE* err, double per = 100,
                       std::string_view length_unit = {});

// Writes `svg` to `file`, replacing it. On failure prints
// "azturn-cli: cannot write 'FILE': REASON" to err and returns false.
bool WriteSvgFile(const std::string& file, const std::string& svg, std::FILE* err);

}  // namespace azturn::cli
