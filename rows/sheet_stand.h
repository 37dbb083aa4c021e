#pragma once
// One stand of a slide sheet as every front end writes it: the text row of
// `azturn-cli slide` (and of the way back's sheet, and the planner's), and the
// numbers of its JSON object (and of the Python module's dict).

#include <array>
#include <optional>
#include <string>

#include "command/slide_sheet.h"

namespace azturn::rows {

// The text's column line, "stand\tMD_from\t...\tAzi\n".
extern const char* const kStandColumnsLine;

// A stand's cells as the text shows them: three decimals, each toolface with its
// side ("34.7R"), at a vertical start the azimuth it builds toward ("120 MTF");
// "-" where a stand only rotated has no slide or toolface.
struct StandTexts {
  std::string stand, md_from, md_to, slide_from, slide_to, slide, tf, tf_hold, rotate, inc, azi;
};

StandTexts ShownStand(const SheetStand& s);

// The cells joined by tabs, ending in "\n".
std::string StandLine(const StandTexts& t);

// The JSON object's keys and numbers, at full precision (degrees; empty where
// the stand has none); "stand" is the stand's number.
inline constexpr std::array<const char*, 11> kStandKeys{"stand", "MD_from", "MD_to", "slide_from", "slide_to", "slide",
                                                        "TF", "TF_hold", "rotate", "A", "Q"};
std::array<std::optional<double>, kStandKeys.size()> StandValues(const SheetStand& s);

}  // namespace azturn::rows
