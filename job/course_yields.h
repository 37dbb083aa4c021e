#pragma once
// What the motor did in the sheet's courses, when the sheet has the Slide and
// TFset columns: each course's yield, TFeff and TFerror as azturn-cli survey
// writes them after a station of such a file, and the yield of the last slid
// course (the build rate `--build-rate last` turns at).

#include <cstddef>
#include <optional>
#include <string>

#include "job/survey_sheet.h"
#include "rows/course_yield.h"

namespace azturn::job {

// The course ending at `row`, a station after the tie-on (nothing otherwise).
rows::CourseYield CourseYieldAt(const SurveySheet& sheet, std::size_t row, double per);

struct LastSlide {
  double yield = 0;   // degrees per `per`, above 0
  double end_md = 0;  // where the course ends
  // Both as azturn-cli survey --build-rate last names them.
  std::string yield_text, end_md_text;
};

// The last course with a Slide above 0, when its yield is above 0.
std::optional<LastSlide> LastSlidCourse(const SurveySheet& sheet, double per);

}  // namespace azturn::job
