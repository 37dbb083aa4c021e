#pragma once
// The plan of `survey --plan FILE` (and of the planner's job): the planned well
// path, read from its file as a survey is (survey/survey_reader.h: text in any
// of its delimiters, or an .xls or .xlsx workbook's first sheet), and made the
// plan the survey is measured against. Its messages are azturn-cli's.

#include <deque>
#include <optional>
#include <string>

#include "survey/minimum_curvature.h"
#include "survey/plan_deviation.h"
#include "survey/survey_reader.h"

namespace azturn::survey {

struct PlanInput {
  std::string file;
  std::deque<SurveyStation> stations;
  SurveyFacts facts;
  std::optional<TieOn> tie;  // --plan-tie; else its file's TVD, N, E columns, else 0, 0, 0
};

// Reads the plan's stations. Throws SurveyError with a message that
// starts "--plan FILE: " (a file that cannot be opened, a bad line, a bad
// workbook).
PlanInput ReadPlanFile(const std::string& file);

// The plan by minimum curvature, once the survey's own file has said what it
// says: a plan whose depths are in another unit than the survey's, or whose
// azimuths are from another north, is refused (SurveyError).
Plan PlanFor(const PlanInput& plan, const SurveyFacts& survey_facts,
                     const std::optional<LengthUnit>& survey_unit, double per);

}  // namespace azturn::survey
