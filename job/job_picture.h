#pragma once
// The job's picture as plain data (plot/picture.h): the stations read so far,
// the bit, the vertical section's azimuth and the length unit. The SVG writer
// (plot/svg_picture.h) and the planner's own painter both draw this one
// description, laid out by plot/picture_layout.h.

#include "job/job_results.h"
#include "job/survey_sheet.h"
#include "plot/picture.h"

namespace azturn::job {

plot::Picture JobPicture(const SurveySheet& sheet, const JobResults& results, LengthUnit unit);

}  // namespace azturn::job
