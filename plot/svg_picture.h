#pragma once
// The picture as SVG text: the plan view and the vertical section side by side,
// each at one scale for both axes, with a frame, a light grid and labelled ticks
// at round numbers, axis titles with the length unit, and a legend under them.
// Survey stations are markers joined by a dark line (on a survey denser than the
// page, a marker that would mostly cover the one before it is left out, and the
// lines keep only points half a pixel apart), their labels beside them where
// they do not collide, the projected bit a red diamond at the end of a dashed
// leg from the last station, a target point ringed and a target direction as an
// arrow, and each turn a coloured line in its own style with a dot at its end;
// a north arrow stands in a corner of the plan clear of the data; the notes follow the
// legend in grey. Self-contained (no scripts, no external references), white
// background, sized in pixels (PictureLayout says where each position is drawn).

#include <string>
#include <string_view>

#include "plot/picture.h"
#include "plot/picture_layout.h"

namespace azturn::plot {

// The fill and line colours, "#rrggbb": the n-th turn takes TurnColour(n) (the
// palette repeats after eight), the stations kStationColour, the bit kBitColour,
// the background kBackgroundColour.
inline constexpr const char* kStationColour = "#3a3a3a";
inline constexpr const char* kBitColour = "#d62728";
inline constexpr const char* kBackgroundColour = "#ffffff";
inline constexpr const char* kTargetColour = "#c0007a";  // the target point and direction
inline constexpr const char* kNorthColour = "#222222";   // the plan's north arrow
const char* TurnColour(std::size_t n) noexcept;
// The n-th turn's stroke-dasharray ("" for solid, the first turn's).
std::string_view TurnDash(std::size_t n) noexcept;

// The whole SVG document, UTF-8. Names, notes and the title are escaped for XML;
// what XML cannot hold (control characters, bytes that are not UTF-8) shows as
// U+FFFD.
// Points with a NaN or infinite coordinate are left out (see LayOut); positions
// spread beyond the double range (near 1e308 apart) cannot be drawn:
// std::invalid_argument.
std::string SvgPicture(const Picture& picture);

// The layout SvgPicture draws with (the legend's rows included).
PictureLayout SvgLayout(const Picture& picture);

}  // namespace azturn::plot
