#pragma once
// The job file: the sheet's cells and the settings, each exactly as typed, as
// JSON (UTF-8). Version 2:
//
//   {
//     "format": "azturn-planner job",
//     "version": 2,
//     "settings": {
//       "unit": "m" | "ft",          "basis": "",       (empty: 30 m or 100 ft)
//       "tie_tvd": "0", "tie_n": "0", "tie_e": "0",     "vs_azimuth": "",
//       "bit": "none" | "arc" | "straight" | "rates" | "slide",
//       "bit_distance": "", "slide_length": "", "slide_toolface": "", "slide_dls": "",
//       "target_inclination": "", "target_azimuth": "", "build_rate": "",
//       "north": "true" | "grid" | "magnetic",
//       "declination": "", "mtf_below": "",          (empty: 0 and 5 degrees)
//       "stand_length": "", "first_stand": "",       (first: left to the next connection)
//       "rotate_build": "", "rotate_turn": "",       (while rotating; empty: 0)
//       "target_tvd": "", "target_n": "", "target_e": "",   (a target point)
//       "target_way": "curve-hold" | "arc" | "arrive",
//       "motor_yield": "", "last_slid": "",
//       "yield_source": "typed" | "last-slide"
//     },
//     "survey": { "columns": ["MD", "Inc", "Azi"], "rows": [["0", "0", "0"], ...] }
//   }
//
// Every value is the text of its box or cell, so a job reopens exactly as it
// was saved. A reader takes files of its own version and older; a setting
// missing from a file takes its default. Version 1 had no north, declination,
// MTF threshold, stands, rotating rates, target point or motor yield: a version
// 1 reader would drop them, so files that may hold them are version 2. A file of a newer version is refused
// with a message saying so (it may hold what this version would drop).

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "job/job_settings.h"
#include "job/survey_sheet.h"

namespace azturn::job {

inline constexpr int kJobFileVersion = 2;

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
