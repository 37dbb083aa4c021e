#include "job/job_picture.h"

namespace azturn::job {

plot::Picture JobPicture(const SurveySheet& sheet, const JobResults& results, LengthUnit unit) {
  plot::Picture picture;
  picture.title = "Survey";
  picture.length_unit = UnitWord(unit);
  picture.section_azimuth = results.vs_azimuth;
  for (std::size_t r = 0; r < sheet.RowCount(); ++r) {
    const RowOutcome& outcome = sheet.Outcome(r);
    if (outcome.state != RowOutcome::State::Station) continue;
    picture.stations.points.push_back({outcome.point.n, outcome.point.e, outcome.point.tvd});
  }
  if (results.bit) picture.bit = plot::Marker{"Projected bit", {results.bit->n, results.bit->e, results.bit->tvd}};
  if (const auto bad = sheet.BadRow())
    picture.notes.push_back("Not drawn: the stations from line " + std::to_string(*bad + 1) + " on (that line is not read)");
  return picture;
}

}  // namespace azturn::job
