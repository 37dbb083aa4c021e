#pragma once
// The job's picture as plain data (plot/picture.h): the stations read so far,
// the bit, the vertical section's azimuth, the length unit, and the turn from
// the bit (or the last station) as azturn-cli survey --svg draws it: each
// method's arc and steer's (rows/turn_arcs.h), the arrow toward the target
// direction, and a target point ringed, with the legs to it after the turns
// (curve and hold, one arc, or curve, hold, curve, as the driller's answer
// gives them: job/target_point.h) when they reach it. The SVG writer (plot/svg_picture.h)
// and the planner's own painter both draw this one description, laid out by
// plot/picture_layout.h.

#include <string_view>

#include "job/job_results.h"
#include "job/job_settings.h"
#include "job/survey_sheet.h"
#include "plot/picture.h"

namespace azturn::job {

// Each station labelled with its depth ("MD 1230", as the SVG of azturn-cli
// survey has it) or not (the live picture, which shows a station's values
// under the pointer instead and spares the texts on every edit).
enum class DepthLabels { None, Shown };

// The caption keys (plot::Caption) of the legs to the target point, by the way
// they go, each with the rate of their arcs as shown.
inline constexpr std::string_view kLegsCurveHoldCaption = "legs curve-hold";
inline constexpr std::string_view kLegsArcCaption = "legs one arc";
inline constexpr std::string_view kLegsCurveHoldCurveCaption = "legs curve-hold-curve";
// The notes' caption keys: the legs to the target point not drawn, with why; the
// stations from a line on not drawn, with the line's number.
inline constexpr std::string_view kLegsNotDrawnCaption = "legs not drawn";
inline constexpr std::string_view kStationsNotDrawnCaption = "stations not drawn";

plot::Picture JobPicture(const SurveySheet& sheet, const JobResults& results, const JobSettings& settings,
                         DepthLabels labels = DepthLabels::None);

}  // namespace azturn::job
