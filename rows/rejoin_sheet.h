#pragma once
// The slide sheet of the way back to the plan (survey/plan_rejoin.h): its arcs
// slid at the motor's yield, its hold rotated, cut at the connections. Each arc
// is the sheet command/slide_sheet.h solves from the arc's start, sliding as
// soon as possible, so its slides follow one another from the arc's start and
// make the arc itself; the hold is rotated.
//
// A stand is one row, except the stand in which the second arc starts: a row up
// to the arc's start and a row from it, both with the stand's number, so that
// each row has one slide and the slide starts where the way says.

#include <optional>
#include <vector>

#include "command/slide_sheet.h"
#include "survey/plan_rejoin.h"

namespace azturn::rows {

struct RejoinSheetRequest {
  double md0 = 0;    // the bit's depth, where the way starts
  double k = 0;      // the motor's yield, degrees per `per`
  double per = 100;
  double stand = 0;  // positive
  double first = 0;  // the length to the next connection from md0; positive
};

// A leg of the way as the front ends give it: degrees as `target` gives them
// (TF an azimuth where the leg starts vertical), its end's measured depth and
// position in the survey's coordinates (north, east and TVD from its origin).
struct RejoinLeg {
  bool arc = false;
  double L = 0, Y = 0, A = 0, Q = 0;
  std::optional<double> TF, TF2;
  bool vertical_start = false, vertical_end = false;
  double md = 0, n = 0, e = 0, tvd = 0;
};

// The legs of the way from `bit`, the start of the first at the bit's depth.
std::vector<RejoinLeg> RejoinLegs(const survey::Rejoin& rejoin, const survey::StationPoint& bit);

// The sheet of a reached way. Throws Exception for a stand or first not above 0.
SlideSheet RejoinSheet(const survey::Rejoin& rejoin, const survey::StationPoint& bit,
                       const RejoinSheetRequest& request);

// The way back as azturn-cli survey --rejoin computes it.
struct RejoinOptions {
  double distance = 0;
  double k = 0;  // degrees per the survey's basis
  bool last_yield = false;  // --build-rate last: k is the last slid course's yield, found with the survey
  std::optional<double> stand, first;
};

// The way back and its sheet, as computed for the output.
struct RejoinAnswer {
  survey::Rejoin rejoin;
  survey::StationPoint from;  // the bit, or the last station
  bool from_bit = false;
  std::optional<SlideSheet> sheet;
};

// Computes the way back from `from` and, with a stand and the way reached, its
// sheet. Throws survey::SurveyError for a distance or rate out of range and
// Exception for a stand that is not a length.
RejoinAnswer AnswerRejoin(const survey::Plan& plan, const survey::StationPoint& from, bool from_bit,
                          const RejoinOptions& options, double per);

}  // namespace azturn::rows
