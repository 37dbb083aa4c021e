#include "job/job_results.h"

#include "base/exceptions.h"
#include "survey/angles.h"
#include "survey/bit_projection.h"
#include "survey/survey_error.h"
#include "survey/vertical_section.h"

namespace azturn::job {

JobResults ComputeJob(SurveySheet& sheet, const JobSettings& settings) {
  JobResults results;
  results.read = ReadJobSettings(settings);
  const ReadSettings& read = results.read;
  sheet.Compute(read.per, read.tie);
  const auto last_row = sheet.LastStation();
  const survey::StationPoint last = last_row ? sheet.Outcome(*last_row).point : survey::StationPoint{};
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
  if (read.bit) {
    try {
      results.bit = survey::ProjectBit(last, *read.bit, read.per);
    } catch (const survey::SurveyError& e) {
      results.bit_problem = e.what();
    } catch (const Exception& e) {
      results.bit_problem = "the bit cannot be projected: " + e.Message();
    }
  }
  if (settings.bit != BitChoice::None && !results.bit) return results;  // no turn from a bit that is not there
  results.answers = ComputeAnswers(results.bit ? *results.bit : last, results.bit.has_value(), settings, read.per);
  return results;
}

}  // namespace azturn::job
