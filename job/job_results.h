#pragma once
// Everything a job shows beside its sheet, computed from the sheet and the
// settings as azturn-cli survey computes it: the vertical-section azimuth and
// where it comes from, the bit, the answers.

#include <optional>
#include <string>
#include <vector>

#include "job/answers.h"
#include "job/course_yields.h"
#include "job/job_settings.h"
#include "job/plan_answers.h"
#include "job/slide_answers.h"
#include "job/survey_sheet.h"
#include "job/target_point.h"

namespace azturn::job {

enum class SectionSource { Given, TargetAzimuth, Closure };

// What a driller's answer still needs (a front end says it in its language).
enum class Waiting {
  TargetNeedsRate,        // the target point: a build rate K
  ArriveNeedsDirection,   // curve-hold-curve: the target inclination and azimuth
  YieldNeedsTwoStations,  // the yield from the last slide: a course
  YieldNeedsSlid,         // the yield from the last slide: the length slid
  SheetNeedsStand,        // the slide sheet: a stand length
  SheetNeedsYield,        // the slide sheet: a motor yield
  SheetNeedsDirection,    // the slide sheet: the target inclination and azimuth
};

struct JobResults {
  ReadSettings read;                        // its problems: settings that are no numbers
  double vs_azimuth = 0;                    // in [0, 360)
  SectionSource vs_source = SectionSource::Closure;
  std::optional<survey::StationPoint> bit;  // when asked for and projected
  std::string bit_problem;                  // why the bit asked for is not there
  std::optional<Answers> answers;           // when the sheet has a station
  // The driller's answers from the same start as the turn, each when its
  // inputs are typed; `waiting` says what each still needs.
  std::optional<TargetPointAnswer> target_point;
  std::optional<MotorYieldAnswer> motor_yield;  // from the last slide
  std::optional<SlideSheetAnswer> slide_sheet;
  std::vector<Waiting> waiting;
  // With the Slide and TFset columns: the yield of the survey's last slid course
  // (azturn-cli survey --build-rate last), when the survey reads.
  std::optional<LastSlide> last_slide;
  // The deviation from the plan at the bit and the way back, when the job has a plan.
  std::optional<PlanAnswer> plan;
};

// Computes the sheet's rows that changed, then the rest; with `plan` (the job's
// plan file as read), the plan's answer too.
JobResults ComputeJob(SurveySheet& sheet, const JobSettings& settings, const LoadedPlan* plan = nullptr);

}  // namespace azturn::job
