#include "job/course_yields.h"

#include "numtext/format_result.h"

namespace azturn::job {
namespace {

std::string Shown(double value) {
  char text[kFormattedResultRoom];
  return std::string(text, FormatResultTo(value, text));
}

}  // namespace

rows::CourseYield CourseYieldAt(const SurveySheet& sheet, std::size_t row, double per) {
  const RowOutcome& to = sheet.Outcome(row);
  if (!sheet.SlideColumns() || to.state != RowOutcome::State::Station || sheet.FirstStation() == row) return {};
  return rows::YieldOfCourse(sheet.Outcome(to.leg_from).point, to.point, to.slide, to.tf_set, per);
}

std::optional<LastSlide> LastSlidCourse(const SurveySheet& sheet, double per) {
  if (!sheet.SlideColumns()) return std::nullopt;
  for (std::size_t r = sheet.RowCount(); r-- > 0;) {
    const RowOutcome& to = sheet.Outcome(r);
    if (to.state != RowOutcome::State::Station || !to.slide || !(*to.slide > 0) || sheet.FirstStation() == r)
      continue;
    // As the command line takes it: the two stations' depths and directions alone.
    const auto bare = [](const survey::StationPoint& s) {
      survey::StationPoint p;
      p.md = s.md, p.inc = s.inc, p.azi = s.azi;
      return p;
    };
    const auto yield =
        rows::YieldOfCourse(bare(sheet.Outcome(to.leg_from).point), bare(to.point), to.slide, {}, per).yield;
    if (!yield || !(*yield > 0)) return std::nullopt;
    return LastSlide{*yield, to.point.md, Shown(*yield), Shown(to.point.md)};
  }
  return std::nullopt;
}

}  // namespace azturn::job
