#pragma once
// The way back to the plan as its text shows it (azturn-cli survey --rejoin,
// and the planner's answer): the line saying from where to where, each leg's
// cells, why it is not reached, and its slide sheet's heading.

#include <cstddef>
#include <optional>
#include <string>

#include "rows/rejoin_sheet.h"
#include "survey/plan_rejoin.h"

namespace azturn::rows {

// "back to the plan from the bit (MD 1338): 100 further along ... Azi 345".
std::string RejoinLine(const survey::Rejoin& rejoin, const survey::StationPoint& from, bool from_bit);

// "leg\tkind\tL\tTF\tTF2\tY\tA\tQ\tMD\tTVD\tN\tE\n".
extern const char* const kRejoinLegColumnsLine;

struct RejoinLegTexts {
  std::string leg, kind, L, TF, TF2, Y, A, Q, MD, TVD, N, E;
};

// The leg numbered `number` (from 1): TF with its side, an azimuth at a
// vertical start; "-" without a toolface.
RejoinLegTexts ShownLeg(std::size_t number, const RejoinLeg& leg);

// The cells joined by tabs, ending in "\n".
std::string RejoinLegLine(const RejoinLegTexts& t);

// Why the way is not reached at K (degrees per the basis).
std::string RejoinWhy(const survey::Rejoin& rejoin, double k);

// "slide sheet: motor yield K degrees per P, stands of S (the first F) from MD
// M, slide first in each stand".
std::string RejoinSheetHeading(double k, double per, double stand, const std::optional<double>& first, double md0);

}  // namespace azturn::rows
