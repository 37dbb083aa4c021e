#pragma once
// `--svg FILE` with a method, `all` or `steer`: the picture of the turn
// (plot/svg_picture.h), station 1 at the origin and each arc drawn along the arc
// `predict` follows with its signed toolface and length as shown. The pieces
// serve any picture of turns: MethodArcs and SteerArc from any start, and
// WriteSvgFile.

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

namespace azturn::cli {

// Each method's turn from `start`, as the command computes it from the texts
// with K in degrees per `per` length units: the arc of the method's signed
// toolface TF and its length L as shown (what predict would be given), sampled
// with plot::ArcSamples, and named "WORD: TF x° R, L y" with the shown texts, the
// toolface's size and its side (ToolfaceForLegend, cli/toolface_texts.h; "TF -"
// without a toolface: a dogleg of 0, drawn straight). A method the command gives
// no result (zero build rate, unreachable, a fault, text that is not a number)
// or whose arc cannot be sampled is left out, and when `left_out` is given a line
// "Not drawn: WORD (why)" is added to it.
std::vector<plot::Series> MethodArcs(std::span<const TTurnMode> modes, const TurnTexts& texts,
                                     const plot::Point& start, double per = 100,
                                     std::vector<std::string>* left_out = nullptr);

// The arrow toward the typed target from `from`: azimuth Q2, and inclination A2
// when given; none when Q2 is not a number.
std::optional<plot::TargetDirection> TargetDirectionFrom(const plot::Point& from, std::string_view q2,
                                                         std::optional<std::string_view> a2 = std::nullopt);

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

// The arc of `steer` from `start`: its TF and L as shown, sampled as MethodArcs
// does, named "steer: TF x° R, L y". None for the same direction, a reversal, a
// zero build rate or a failure of the command, and then, when `left_out` is
// given, a line "Not drawn: steer (why)" is added to it.
std::optional<plot::Series> SteerArc(const SteerTexts& texts, const plot::Point& start, double per = 100,
                                     std::vector<std::string>* left_out = nullptr);

// The picture of `steer ... --svg FILE`: station 1 at the origin and the arc, the
// vertical section along the typed Q2, an arrow toward (A2, Q2); as
// WriteTurnPicture.
bool WriteSteerPicture(const SteerTexts& texts, const std::string& file, std::FILE* err, double per = 100,
                       std::string_view length_unit = {});

// Writes `svg` to `file`, replacing it. On failure prints
// "azturn-cli: cannot write 'FILE': REASON" to err and returns false.
bool WriteSvgFile(const std::string& file, const std::string& svg, std::FILE* err);

}  // namespace azturn::cli
