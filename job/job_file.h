#pragma once
// The job file: the sheet's cells and the settings, each exactly as typed, as
// JSON (UTF-8). Version 4:
//
//   {
//     "format": "azturn-planner job",
//     "version": 4,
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
//       "motor_yield": "", "last_slid": "", "last_tf_set": "",   (the last slide's toolface set)
//       "yield_source": "typed" | "last-slide",
//       "plan_tie": "", "rejoin": "",                (as --plan-tie TVD,N,E and --rejoin D)
//       "stand_slide": "first" | "last",             (where each stand of the slide sheet slides)
//       "plan_file": ""                              (relative to the job file's folder where it can be)
//     },
//     "survey": { "columns": ["MD", "Inc", "Azi"], "rows": [["0", "0", "0"], ...] }
//   }
//
// With the Slide and TFset columns shown, "columns" is ["MD", "Inc", "Azi",
// "Slide", "TFset"] and each row holds five texts.
//
// Every value is the text of its box or cell, so a job reopens exactly as it
// was saved. A reader takes files of its own version and older; a setting
// missing from a file takes its default. Version 1 had no north, declination,
// MTF threshold, stands, rotating rates, target point or motor yield: a version
// 1 reader would drop them, so files that may hold them are version 2. Version
// 2 had no plan (file, tie-on, rejoin distance), no slide at a stand's end and
// no toolface set of the last slide:
// version 3. Version 3 had no Slide and TFset columns (a version 3 reader
// refuses a row of five texts): version 4. A file of a newer
// version is refused with a message saying so (it may hold what this version
// would drop).

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "job/job_settings.h"
#include "job/survey_sheet.h"

namespace azturn::job {

inline constexpr int kJobFileVersion = 4;

struct JobFile {
  JobSettings settings;
  std::vector<SheetRow> rows;
  bool slide_columns = false;  // the sheet shows (and the rows hold) Slide and TFset
  bool operator==(const JobFile&) const = default;
};

class JobFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// `job_path`, where the file is saved (empty: nowhere yet), makes the plan's
// path relative to its folder where it can be; reading, a relative plan path
// is read from that folder again.
std::string WriteJobFile(const JobFile& job, const std::string& job_path = "");

// Throws JobFileError with a message for a person.
JobFile ReadJobFile(std::string_view text, const std::string& job_path = "");

}  // namespace azturn::job
