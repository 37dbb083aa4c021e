#pragma once
// A toolface as the text outputs and the pictures show it to a person: its shown signed number
// (what scripts read) followed by its side in the driller's short form
// (command/toolface_side.h). At an inclination of exactly 0 or 180 a toolface
// is an azimuth and has no side.

#include <optional>
#include <string>
#include <string_view>

namespace azturn::rows {

// Whether an inclination's text reads as exactly 0 or 180 degrees, where a
// toolface is an azimuth; false for a text that is not a number.
bool VerticalInclination(std::string_view inclination) noexcept;

// The short form of a shown toolface ("98.682R", "98.682L", "HS", "LS"), or
// nothing for "-", a text that is not a number, or a toolface at a vertical
// `inclination` (the inclination where the toolface is read).
std::optional<std::string> ToolfaceSideText(std::string_view toolface, std::string_view inclination);

// For a picture's legend: "98.682° R", "98.682° L" (the size without its sign),
// "0° HS", "180° LS"; the text and a degree sign where the toolface has no side.
std::string ToolfaceForLegend(std::string_view toolface, std::string_view inclination);

}  // namespace azturn::rows
