#pragma once
// The answers of a job: the turn from the bit (or the last station, without a
// bit) toward the target direction, by the three methods and by steer's one
// arc. The turn starts from the direction as its station's row shows it, and
// runs the same rows as azturn-cli survey's turn (rows/turn_row.h,
// rows/steer_row.h), so every text is the command line's, digit for digit.

#include <optional>
#include <string>
#include <vector>

#include "job/job_settings.h"
#include "survey/minimum_curvature.h"

namespace azturn::job {

// A toolface's text with its side for a person: "34.7R", "HS", ... (command/
// toolface_side.h); at a start that is vertical (inclination shown as 0 or 180)
// the toolface is an azimuth and says so: "azimuth 34.7". Empty for no toolface.
std::string ToolfaceWords(const std::optional<std::string>& toolface, const std::string& start_inclination);

struct MethodAnswer {
  std::string word;  // ninety, hold, full
  std::optional<std::string> Y, W, TF, TF2, A2, L;
  std::string tf_side;  // ToolfaceWords of TF
  std::string status;   // ok, zero-build-rate, unreachable, error
  std::string message;  // empty when none
};

struct SteerAnswer {
  // MTF from magnetic north (with the job's declination), always computed;
  // shown to a person only where the start is below the MTF threshold.
  std::optional<std::string> Y, TF, TF2, MTF, L;
  bool mtf_shown = false;
  std::string tf_side;
  std::string status, message;
};

struct Answers {
  bool from_bit = false;
  std::string A1, Q1;  // the start, as its row shows it
  // Why there is no turn: no target azimuth or build rate typed, no station.
  std::string missing;
  std::vector<MethodAnswer> methods;  // in page order, when the turn ran
  std::optional<SteerAnswer> steer;   // when a target inclination is typed too
  // The azturn-cli commands that give the same answers, for a person to check.
  std::string all_command, steer_command;
};

// `read` gives the basis, the declination and the MTF threshold.
Answers ComputeAnswers(const survey::StationPoint& from, bool from_bit, const JobSettings& settings,
                       const ReadSettings& read);

}  // namespace azturn::job
