/*
 * Shows a slide sheet's stands: the tab-separated texts of one stand under kStandColumnsLine, and
 * the same fields as numbers for kStandKeys, toolfaces in degrees. A stand without a toolface has
 * no slide: its slide depths and toolfaces read "-" and its slide "0" in the text, and the slide
 * depths are absent in the numbers.
 */
#include "rows/sheet_stand.h"

#include "command/toolface_side.h"
#include "numtext/format_result.h"

namespace azturn::rows {
namespace {

std::string Shown(long double value) { return FormatResult(value); }

// A toolface as a person reads it: its side in words; at a vertical hole the
// azimuth it builds toward, from north.
std::string ShownToolface(const std::optional<double>& radians, bool vertical) {
  if (!radians) return "-";
  // At a vertical start the radians are read as an azimuth from north and marked MTF.
  if (vertical) return Shown(AzimuthDegrees(*radians)) + " MTF";
  return ToolfaceWithSide(ToolfaceDegrees(*radians));
}

std::optional<double> Degrees(const std::optional<double>& tf) {
  return tf ? std::optional(static_cast<double>(ToolfaceDegrees(*tf))) : std::nullopt;
}

}  // namespace

const char* const kStandColumnsLine =
    "stand\tMD_from\tMD_to\tslide_from\tslide_to\tslide\tTF\tTF_hold\trotate\tInc\tAzi\n";

StandTexts ShownStand(const SheetStand& s) {
  StandTexts t;
  t.stand = std::to_string(s.number);
  t.md_from = Shown(s.md_from);
  t.md_to = Shown(s.md_to);
  if (s.tf) {
    t.slide_from = Shown(s.slide_from);
    t.slide_to = Shown(s.slide_to);
    t.slide = Shown(s.slide);
    t.tf = ShownToolface(s.tf, s.vertical_start);
    // The hold toolface is always shown with its side, never as an azimuth.
    t.tf_hold = ShownToolface(s.tf_hold, false);
  } else {
    t.slide_from = t.slide_to = t.tf = t.tf_hold = "-";
    t.slide = "0";
  }
  t.rotate = Shown(s.rotate);
  t.inc = Shown(InclinationDegrees(s.end.A));
  t.azi = Shown(AzimuthDegrees(s.end.Q));
  return t;
}

std::string StandLine(const StandTexts& t) {
  return t.stand + "\t" + t.md_from + "\t" + t.md_to + "\t" + t.slide_from + "\t" + t.slide_to + "\t" + t.slide +
         "\t" + t.tf + "\t" + t.tf_hold + "\t" + t.rotate + "\t" + t.inc + "\t" + t.azi + "\n";
}

// The values follow the stand columns' order; the stand number becomes a double, and without a
// toolface only the slide depths and toolfaces are absent while slide and rotate stay numbers.
std::array<std::optional<double>, kStandKeys.size()> StandValues(const SheetStand& s) {
  return {static_cast<double>(s.number),
          s.md_from,
          s.md_to,
          s.tf ? std::optional(s.slide_from) : std::nullopt,
          s.tf ? std::optional(s.slide_to) : std::nullopt,
          s.slide,
          Degrees(s.tf),
          Degrees(s.tf_hold),
          s.rotate,
          static_cast<double>(InclinationDegrees(s.end.A)),
          static_cast<double>(AzimuthDegrees(s.end.Q))};
}

}  // namespace azturn::rows
