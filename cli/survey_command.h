#pragma once
// The `survey` command word of azturn-cli: its options, its help, its run.

#include <cstdio>
#include <optional>
#include <string>

#include "cli/byte_stream.h"
#include "cli/output_form.h"
#include "rows/rate_basis.h"
#include "cli/steer_run.h"

namespace CLI {
class App;
}

namespace azturn::cli {

// What the survey's own options were given, as typed.
struct SurveyArguments {
  std::string file = "-";
  std::optional<std::string> columns, delimiter, sheet, tie, vs_azimuth, bit, project, slide, target_azimuth, build_rate,
      target_inclination;
  std::optional<std::string> at_md, every, at_tvd, well;
  std::optional<std::string> plan, plan_tie, rejoin, stand, first;
};

// Adds the word `survey`, its FILE and its options (their help with them) to the
// command line; what is given lands in `given`. The options common to every word
// (--json, --per, --svg) are the command line's.
CLI::App& AddSurveyCommand(CLI::App& command_line, SurveyArguments& given);

// The rate basis the common options chose: --per N (or the default of the
// unit), whether --per was given, and --units.
struct SurveyBasis {
  double per = 100;
  bool per_given = false;
  std::optional<rows::LengthUnit> unit;
};

// The first line of a usage error of the survey: "azturn-cli: survey: WHY", then
// its usage line; status 2.
int SurveyUsageError(const std::string& why, std::FILE* err);

// Runs the survey. `form`, `per` and `svg` are what the common options chose
// (--json, --per N, --svg FILE, a picture written once the rows are). Exit
// status as RunSurvey; 2 for wrong usage (SurveyUsageError) or an unreadable
// file. `steer` says how the turn's steer shows MTF.
int RunSurveyCommand(const SurveyArguments& given, OutputForm form, const SurveyBasis& basis,
                     const std::optional<std::string>& svg, ByteSink& out, std::FILE* err,
                     const SteerShown& steer = {});

}  // namespace azturn::cli
