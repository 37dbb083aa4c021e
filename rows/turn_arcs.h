#pragma once
// The turns as a picture draws them (plot/picture.h): each method's arc and
// steer's one arc from a start, along the arc `predict` follows with the signed
// toolface and length as shown, and the arrow toward the typed target. What
// azturn-cli's pictures and the planner's picture share.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/turn.h"
#include "command/calculate.h"
#include "command/steer.h"
#include "plot/picture.h"

namespace azturn::rows {

// The keys of the names' captions (plot::Caption), for a front end that says
// them in its own language: a method's arc takes the method's word
// (rows/methods.h) and steer's arc kSteerCaption, each with its toolface as the
// legend shows it ("-" without one) and its length; the arrow toward the target
// kAzimuthCaption with Q2, or kDirectionCaption with A2 and Q2, as typed.
inline constexpr std::string_view kSteerCaption = "steer";
inline constexpr std::string_view kAzimuthCaption = "target azimuth";
inline constexpr std::string_view kDirectionCaption = "target direction";
// A turn not drawn: the note's caption kNotDrawnCaption, with the method's word
// (or "steer") and why; why is one of the kWhy words below or the command's own
// message.
inline constexpr std::string_view kNotDrawnCaption = "not drawn";
inline constexpr std::string_view kWhyZeroBuildRate = "zero build rate";
inline constexpr std::string_view kWhyUnreachable = "unreachable";
inline constexpr std::string_view kWhyNoLength = "no length";
inline constexpr std::string_view kWhySameDirection = "the same direction";
inline constexpr std::string_view kWhyReversal = "opposite directions: every plane works";

// Each method's turn from `start`, as the command computes it from the texts
// with K in degrees per `per` length units: the arc of the method's signed
// toolface TF and its length L as shown (what predict would be given), sampled
// with plot::ArcSamples, and named "WORD: TF x° R, L y" with the shown texts, the
// toolface's size and its side (ToolfaceForLegend, rows/toolface_texts.h; "TF -"
// without a toolface: a dogleg of 0, drawn straight). A method the command gives
// no result (zero build rate, unreachable, a fault, text that is not a number)
// or whose arc cannot be sampled is left out, and when `left_out` is given a line
// "Not drawn: WORD (why)" is added to it.
std::vector<plot::Series> MethodArcs(std::span<const TTurnMode> modes, const TurnTexts& texts,
                                     const plot::Point& start, double per = 100,
                                     std::vector<plot::Note>* left_out = nullptr);

// The arc of `steer` from `start`: its TF and L as shown, sampled as MethodArcs
// does, named "steer: TF x° R, L y". None for the same direction, a reversal, a
// zero build rate or a failure of the command, and then, when `left_out` is
// given, a line "Not drawn: steer (why)" is added to it.
std::optional<plot::Series> SteerArc(const SteerTexts& texts, const plot::Point& start, double per = 100,
                                     std::vector<plot::Note>* left_out = nullptr);

// The arrow toward the typed target from `from`: azimuth Q2, and inclination A2
// when given; none when Q2 is not a number.
std::optional<plot::TargetDirection> TargetDirectionFrom(const plot::Point& from, std::string_view q2,
                                                         std::optional<std::string_view> a2 = std::nullopt);

// The number of a typed text, none when it is not a number.
std::optional<double> TypedNumber(std::string_view text);

// The text without its blanks at either end.
std::string Trimmed(std::string_view text);

}  // namespace azturn::rows
