#pragma once
// Everything a job shows beside its sheet, computed from the sheet and the
// settings as azturn-cli survey computes it: the vertical-section azimuth and
// where it comes from, the bit, the answers.

#include <optional>
#include <string>
#include <vector>

#include "job/answers.h"
#include "job/job_settings.h"
#include "job/survey_sheet.h"

namespace azturn::job {

enum class SectionSource { Given, TargetAzimuth, Closure };

struct JobResults {
  ReadSettings read;                        // its problems: settings that are no numbers
  double vs_azimuth = 0;                    // in [0, 360)
  SectionSource vs_source = SectionSource::Closure;
  std::optional<survey::StationPoint> bit;  // when asked for and projected
  std::string bit_problem;                  // why the bit asked for is not there
  std::optional<Answers> answers;           // when the sheet has a station
};

// Computes the sheet's rows that changed, then the rest.
JobResults ComputeJob(SurveySheet& sheet, const JobSettings& settings);

}  // namespace azturn::job
