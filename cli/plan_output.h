#pragma once
// What `survey --plan` adds to the survey's output: the plan columns of each row,
// and the way back to the plan (--rejoin) after the rows.
//
// Each row, the bit's too, gets the columns PlanMD, ToPlan, HighLow, LeftRight
// and AheadBehind (survey/plan_deviation.h): in CSV after the station's columns,
// shown to three decimals as they are; in JSON as keys at full precision (the
// shortest text that reads back as the double), with dN, dE and dV.
//
// The way back: as text, a blank line, a line saying from where to where, the
// table of its legs (leg, kind, L, TF, TF2, Y, A, Q, MD, TVD, N, E: each leg's
// end, positions in the survey's coordinates), K and status; unreachable, the
// status, D_least and a message on standard error. With a stand, the slide
// sheet after it as `slide` prints one. As JSON, one last object {"rejoin":
// {...}} with the numbers at full precision: D, MD_from (the plan's depth
// closest to the bit), MD (the plan's point's), A and Q (the plan's direction
// there), the legs as `target --json` gives them (N, E, V each leg's end, in
// the survey's coordinates, V its TVD; MD its depth), N, E, V of the end, K,
// K_least and D_least where there is one, status and message, and with a stand
// the sheet's stands, slide_total, slide_percent and MD_reached.

#include <cstdio>
#include <optional>
#include <string>

#include "cli/byte_stream.h"
#include "cli/output_form.h"
#include "command/slide_sheet.h"
#include "rows/rejoin_sheet.h"
#include "survey/plan_rejoin.h"

namespace azturn::cli {

// ",PlanMD,ToPlan,HighLow,LeftRight,AheadBehind": what the CSV header adds.
extern const char* const kPlanHeader;

// Adds the plan's cells to a row just written into `text` (its line ending in
// "\n" in CSV, "}\n" in JSON).
void AppendPlanCells(std::string& text, OutputForm form, const survey::PlanDeviation& d);

using rows::AnswerRejoin;
using rows::RejoinAnswer;
using rows::RejoinOptions;

// Writes it; returns 0, or 1 when it is unreachable.
int WriteRejoin(const RejoinAnswer& answer, const RejoinOptions& options, OutputForm form, double per, ByteSink& out,
                std::FILE* err);

}  // namespace azturn::cli
