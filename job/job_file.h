#pragma once
// The job file: the sheet's cells and the settings, each exactly as typed, as
// JSON (UTF-8). Version 1:
//
//   {
//     "format": "azturn-planner job",
//     "version": 1,
//     "settings": {
//       "unit": "m" | "ft",          "basis": "",       (empty: 30 m or 100 ft)
//       "tie_tvd": "0", "tie_n": "0", "tie_e": "0",     "vs_azimuth": "",
//       "bit": "none" | "arc" | "straight" | "rates" | "slide",
//       "bit_distance": "", "slide_length": "", "slide_toolface": "", "slide_dls": "",
//       "target_inclination": "", "target_azimuth": "", "build_rate": ""
//     },
//     "survey": { "columns": ["MD", "Inc", "Azi"], "rows": [["0", "0", "0"], ...] }
//   }
//
// Every value is the text of its box or cell, so a job reopens exactly as it
// was saved. A reader takes files of its own version and older; a setting
// missing from a file takes its default. A file of a newer version is refused
// with a message saying so (it may hold what this version would drop).

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "job/job_settings.h"
#include "job/survey_sheet.h"

namespace azturn::job {

inline constexpr int kJobFileVersion = 1;

struct JobFile {
  JobSettings settings;
  std::vector<SheetRow> rows;
  bool operator==(const JobFile&) const = default;
};

class JobFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

std::string WriteJobFile(const JobFile& job);

// Throws JobFileError with a message for a person.
JobFile ReadJobFile(std::string_view text);

}  // namespace azturn::job
