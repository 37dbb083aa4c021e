#pragma once
// The legs from the bit (or the last station) to a target point typed as a
// position of the survey (TVD, N, E from the same origin as the stations):
// curve-hold, the single arc through it, or curve-hold-curve arriving in the
// target direction, by calc/target.h. The start is the direction as its row
// shows it and the offset is written as the shortest text of each number, so
// the `command` given with the answer prints the same texts, digit for digit.

#include <optional>
#include <string>
#include <vector>

#include "command/target_answer.h"
#include "job/job_settings.h"
#include "survey/minimum_curvature.h"

namespace azturn::job {

struct TargetPointRequest {
  std::string A1, Q1;                     // the start's direction as shown
  survey::StationPoint from;              // the start's position
  std::string tvd, n, e;                  // the target, as typed
  std::string K;                          // the build rate, as typed
  TargetApproach way = TargetApproach::CurveHold;
  std::string A2, Q2;                     // the direction to arrive in (Arrive)
  double per = 30;
};

// One leg as azturn-cli target's text table writes it.
using TargetLegTexts = TargetLegShown;

struct TargetPointAnswer {
  std::string DN, DE, DV;  // the offset from the start, as given to the command
  std::vector<TargetLegTexts> legs;
  std::string N, E, V, K;        // where the legs end and the rate of their arcs
  std::optional<std::string> slide;    // the single arc: the fraction of K it is
  std::optional<std::string> K_least;  // unreachable: the least rate that reaches it
  std::string status;   // ok, unreachable, error
  std::string message;  // why not reached, or the input's message
  std::string command;  // the azturn-cli target command that gives the same legs
  // Reached: the way as solved (radians; lengths in the survey's unit) from
  // `from`, for the picture to draw the legs at full precision.
  std::optional<TargetAnswer> solved;
  survey::StationPoint from;
};

TargetPointAnswer ComputeTargetPoint(const TargetPointRequest& request);

}  // namespace azturn::job
