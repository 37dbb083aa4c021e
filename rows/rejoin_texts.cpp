/*
 * Turns a way back to the plan into its shown texts: the line saying where it starts and what it
 * aims at, each leg's cells and their tab-joined line under kRejoinLegColumnsLine, the reason a
 * way is not reached, and the slide sheet's heading. Every number goes through FormatResult.
 */
#include "rows/rejoin_texts.h"

#include "command/toolface_side.h"
#include "numtext/format_result.h"

namespace azturn::rows {
namespace {

std::string Shown(long double value) { return FormatResult(value); }

// A leg without this toolface shows "-"; at a vertical point the value is an azimuth, shown bare,
// otherwise it gets its side from ToolfaceWithSide.
std::string LegTf(const std::optional<double>& tf, bool vertical) {
  if (!tf) return "-";
  return vertical ? Shown(*tf) : ToolfaceWithSide(*tf);
}

}  // namespace

const char* const kRejoinLegColumnsLine = "leg\tkind\tL\tTF\tTF2\tY\tA\tQ\tMD\tTVD\tN\tE\n";

std::string RejoinLine(const survey::Rejoin& r, const survey::StationPoint& from, bool from_bit) {
  return "back to the plan from the " + std::string(from_bit ? "bit" : "last station") + " (MD " + Shown(from.md) +
         "): " + Shown(r.distance) + " further along the plan than its closest point (MD " + Shown(r.from.md) +
         "), to MD " + Shown(r.aim.md) + " at Inc " + Shown(r.aim.inc) + " Azi " + Shown(r.aim.azi);
}

RejoinLegTexts ShownLeg(std::size_t number, const RejoinLeg& leg) {
  // TF is read against the leg's start and TF2 against its end, since either end may be vertical
  // on its own.
  return {std::to_string(number), leg.arc ? "arc" : "hold", Shown(leg.L),  LegTf(leg.TF, leg.vertical_start),
          LegTf(leg.TF2, leg.vertical_end), Shown(leg.Y), Shown(leg.A), Shown(leg.Q), Shown(leg.md), Shown(leg.tvd),
          Shown(leg.n), Shown(leg.e)};
}

std::string RejoinLegLine(const RejoinLegTexts& t) {
  return t.leg + "\t" + t.kind + "\t" + t.L + "\t" + t.TF + "\t" + t.TF2 + "\t" + t.Y + "\t" + t.A + "\t" + t.Q +
         "\t" + t.MD + "\t" + t.TVD + "\t" + t.N + "\t" + t.E + "\n";
}

std::string RejoinWhy(const survey::Rejoin& r, double k) {
  std::string why = "the plan's point " + Shown(r.distance) + " further along (MD " + Shown(r.aim.md) +
                    ") cannot be reached at K = " + Shown(k);
  // The least distance's MD is the closest point's MD plus that distance: 1200 + 150 gives MD
  // 1350.
  if (r.distance_least)
    return why + "; the least distance along the plan that can is " + Shown(*r.distance_least) + " (MD " +
           Shown(r.from.md + *r.distance_least) + ")";
  return why + ", nor any point further along that was tried";
}

std::string RejoinSheetHeading(double k, double per, double stand, const std::optional<double>& first, double md0) {
  std::string o = "slide sheet: motor yield " + Shown(k) + " degrees per " + Shown(per) + ", stands of " + Shown(stand);
  // The first stand's length is named only when it was given.
  if (first) o += " (the first " + Shown(*first) + ")";
  return o + " from MD " + Shown(md0) + ", slide first in each stand";
}

}  // namespace azturn::rows
