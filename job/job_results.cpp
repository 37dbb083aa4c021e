/*
 * ComputeJob reads the settings, recomputes the sheet with the read basis and tie-on, and picks
 * the vertical-section azimuth. Only when the sheet has a station and no bad row does it go on: it
 * projects the bit if one is asked for, then computes the plan answer, the turn answers and the
 * driller's answers, all from the bit or else the last station. DrillerAnswers runs last because
 * it reads `results.read` and `results.answers`, which ComputeJob fills first. Each driller's
 * answer is computed only once its inputs are typed; otherwise a Waiting entry says what it lacks.
 */
#include "job/job_results.h"

#include "base/exceptions.h"
#include "survey/angles.h"
#include "survey/bit_projection.h"
#include "survey/survey_error.h"
#include "survey/vertical_section.h"

namespace azturn::job {
namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// The station before the last one, if any.
std::optional<std::size_t> StationBefore(const SurveySheet& sheet, std::size_t last) {
  // Walks back from the row before `last` down to row 0; with last 5 it checks 4, 3, 2, 1, 0, and
  // with last 0 the body never runs and nothing is returned.
  for (std::size_t r = last; r-- > 0;)
    if (sheet.Outcome(r).state == RowOutcome::State::Station) return r;
  return std::nullopt;
}

// The target point, the motor yield and the slide sheet from the turn's start.
void DrillerAnswers(const SurveySheet& sheet, const JobSettings& settings, const survey::StationPoint& from,
                    JobResults& results) {
  const ReadSettings& read = results.read;
  // Precondition: `results.answers` is set, which ComputeJob does just before the call.
  const Answers& turn = *results.answers;
  auto& waiting = results.waiting;
  // Any one of the three coordinates typed counts as a target; the checks below then report one
  // missing input at a time, the rate before the arrival direction.
  const bool has_target = !IsBlank(settings.target_tvd) || !IsBlank(settings.target_n) || !IsBlank(settings.target_e);
  if (has_target) {
    if (IsBlank(settings.build_rate)) {
      waiting.push_back(Waiting::TargetNeedsRate);
    } else if (settings.target_way == TargetApproach::Arrive &&
               (IsBlank(settings.target_inclination) || IsBlank(settings.target_azimuth))) {
      waiting.push_back(Waiting::ArriveNeedsDirection);
    } else {
      results.target_point = ComputeTargetPoint({turn.A1, turn.Q1, from, settings.target_tvd, settings.target_n,
                                                 settings.target_e, settings.build_rate, settings.target_way,
                                                 settings.target_inclination, settings.target_azimuth, read.per});
    }
  }

  std::string yield = settings.motor_yield;
  // With the last slide as source, a typed motor yield is dropped, so only a yield found below
  // reaches the slide sheet.
  if (settings.yield_source == YieldSource::LastSlide) {
    yield.clear();
    const auto last = sheet.LastStation();
    const auto before = last ? StationBefore(sheet, *last) : std::nullopt;
    if (!before) {
      waiting.push_back(Waiting::YieldNeedsTwoStations);
    } else if (IsBlank(settings.last_slid)) {
      // No length typed: the survey's Slide column gives the yield of its last
      // slid course, the rate azturn-cli survey --build-rate last turns at.
      if (results.last_slide)
        yield = results.last_slide->yield_text;
      else
        waiting.push_back(Waiting::YieldNeedsSlid);
    } else {
      results.motor_yield = YieldFromLastSlide(sheet.Outcome(*before).point, sheet.Outcome(*last).point,
                                               settings.last_slid, read.rotate_build, read.rotate_turn, read.per,
                                               settings.last_tf_set);
      yield = results.motor_yield->yield;
    }
  }
  // With neither a stand nor a yield, the slide sheet is not asked for, so nothing is added to
  // `waiting` for it.
  const bool any_sheet_input = read.stand || !IsBlank(yield);
  if (!any_sheet_input) return;
  if (!read.stand) {
    waiting.push_back(Waiting::SheetNeedsStand);
  } else if (IsBlank(yield)) {
    // For the last-slide source the branches above already record why the yield is missing, so
    // only a typed yield left blank waits here.
    if (settings.yield_source == YieldSource::Typed) waiting.push_back(Waiting::SheetNeedsYield);
  } else if (IsBlank(settings.target_inclination) || IsBlank(settings.target_azimuth)) {
    waiting.push_back(Waiting::SheetNeedsDirection);
  } else {
    results.slide_sheet = ComputeSlideSheet({turn.A1, turn.Q1, from.md, settings.target_inclination,
                                             settings.target_azimuth, yield, read.per, read.stand, read.first_stand,
                                             read.rotate_build, read.rotate_turn,
                                             settings.stand_slide == StandSlide::Last});
  }
}

}  // namespace

JobResults ComputeJob(SurveySheet& sheet, const JobSettings& settings, const LoadedPlan* plan) {
  JobResults results;
  results.read = ReadJobSettings(settings);
  const ReadSettings& read = results.read;
  // Must run before LastStation and BadRow, which read the outcomes this computes.
  sheet.Compute(read.per, read.tie);
  const auto last_row = sheet.LastStation();
  const survey::StationPoint last = last_row ? sheet.Outcome(*last_row).point : survey::StationPoint{};
  // The section's azimuth: the typed VS azimuth first, else the typed target azimuth, else the
  // closure of the last station from the tie-on (a default point when the sheet has no station).
  if (read.vs_azimuth) {
    results.vs_azimuth = survey::AzimuthInCircle(*read.vs_azimuth);
    results.vs_source = SectionSource::Given;
  } else if (read.target_azimuth) {
    results.vs_azimuth = survey::AzimuthInCircle(*read.target_azimuth);
    results.vs_source = SectionSource::TargetAzimuth;
  } else {
    results.vs_azimuth = survey::ClosureAzimuth(last, read.tie);
    results.vs_source = SectionSource::Closure;
  }
  // The answers belong to the whole survey: they wait for a bad row as its later rows do.
  if (!last_row || sheet.BadRow()) return results;
  results.last_slide = LastSlidCourse(sheet, read.per);
  if (read.bit) {
    try {
      results.bit = survey::ProjectBit(last, *read.bit, read.per);
    } catch (const survey::SurveyError& e) {
      results.bit_problem = e.what();
    } catch (const Exception& e) {
      results.bit_problem = "the bit cannot be projected: " + e.Message();
    }
  }
  // A bit asked for but not projected (a failed projection, or a bit distance that is not a
  // number) stops here, so the turn is never silently taken from the last station instead.
  if (settings.bit != BitChoice::None && !results.bit) return results;  // no turn from a bit that is not there
  const survey::StationPoint& from = results.bit ? *results.bit : last;
  if (plan) results.plan = ComputePlan(*plan, from, results.bit.has_value(), settings, read);
  results.answers = ComputeAnswers(from, results.bit.has_value(), settings, read);
  DrillerAnswers(sheet, settings, from, results);
  return results;
}

}  // namespace azturn::job
