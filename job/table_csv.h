#pragma once
// The survey table as azturn-cli survey writes it: CSV under the header of the
// station row's columns (rows/station_row.h), the tie-on first and the bit, when
// there is one, last. Rows that are not stations (blank, bad, waiting) are left
// out; a bad row leaves out the rows after it, which wait for it.

#include <string>

#include "job/job_results.h"
#include "job/survey_sheet.h"

namespace azturn::job {

std::string TableCsv(const SurveySheet& sheet, const JobResults& results, BitChoice bit);

}  // namespace azturn::job
