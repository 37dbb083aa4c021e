#pragma once
// The driller's sheet of the job: the motor yield, typed or taken from the last
// slide (the course between the last two stations, of which a length typed was
// slid; command/motor_yield.h), and the slide sheet from the bit (or the last
// station) to the target direction at that yield, stand by stand
// (command/slide_sheet.h). Every text is azturn-cli's `yield` and `slide`
// text, and each answer carries the command that prints it.

#include <optional>
#include <string>
#include <vector>

#include "rows/sheet_stand.h"
#include "survey/minimum_curvature.h"

namespace azturn::job {

struct MotorYieldAnswer {
  std::string Y, TF, TF2, TFeff, DLS, yield;  // as `azturn-cli yield` writes them
  std::string TF_error;                       // with a toolface set: TFeff - set ("-" without TFeff)
  std::string message;                        // why there is none
  std::string command;
};

// The yield over the course from `before` to `last` of which `slid` (as typed)
// was slid at the course's start, rotating at the given rates (per `per`);
// with a toolface set typed (the survey's TFset, degrees), the toolface error
// too, as `yield --tf SET`.
MotorYieldAnswer YieldFromLastSlide(const survey::StationPoint& before, const survey::StationPoint& last,
                                    const std::string& slid, double rotate_build, double rotate_turn, double per,
                                    const std::string& tf_set = "");

struct SlideSheetAnswer {
  std::string heading;  // the text's first line
  std::vector<rows::StandTexts> stands;
  std::string slide_total, slide_percent, md_reached;
  std::string status;   // ok, unreachable, error
  std::string message;  // unreachable or refused: why
  std::string command;
};

struct SlideSheetInputs {
  std::string A1, Q1;  // the start as shown
  double md0 = 0;      // the start's depth
  std::string A2, Q2;  // the target direction as typed
  std::string K;       // the motor yield's text
  double per = 30;
  std::optional<double> stand, first;
  double rotate_build = 0, rotate_turn = 0;
  bool slide_last = false;  // each stand slides at its end (--slide-last)
};

SlideSheetAnswer ComputeSlideSheet(const SlideSheetInputs& inputs);

// The sheet as azturn-cli slide prints it: heading, columns, stands, totals.
std::string SlideSheetText(const SlideSheetAnswer& sheet);

}  // namespace azturn::job
