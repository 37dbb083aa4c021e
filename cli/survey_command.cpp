#include "cli/survey_command.h"

#include <CLI/CLI.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "base/exceptions.h"
#include "cli/input_file.h"
#include "cli/survey_picture.h"
#include "cli/survey_run.h"
#include "numtext/parse_number.h"

namespace azturn::cli {
namespace {

struct UsageProblem {
  std::string why;
};

std::vector<std::string> SplitAtCommas(std::string_view text) {
  std::vector<std::string> parts;
  while (true) {
    const auto comma = text.find(',');
    parts.emplace_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return parts;
    text.remove_prefix(comma + 1);
  }
}

// An option's number, read as every number is; a bad one is wrong usage.
double Number(const std::string& option, std::string_view text) {
  try {
    return ParseDouble(text);
  } catch (const Exception& e) {
    throw UsageProblem{option + ": " + e.Message() + "."};
  }
}

std::vector<double> Numbers(const std::string& option, const std::string& text, std::size_t count,
                            const char* names) {
  const auto parts = SplitAtCommas(text);
  if (parts.size() != count)
    throw UsageProblem{option + " takes " + names + ", " + std::to_string(count) +
                       " numbers separated by commas"};
  std::vector<double> values;
  for (const auto& part : parts) values.push_back(Number(option, part));
  return values;
}

const char* const kDescription =
    "Stations from a survey (CSV from FILE, or standard input when FILE is absent\n"
    "or -) by the minimum-curvature method.\n"
    "Columns by header name, whole and case-insensitive, a unit in brackets or\n"
    "after an underscore allowed: MD, Depth, Measured Depth, DEPT; Inc, Incl,\n"
    "Incl., Inclination; Azi, Az, Azim, Azm, Azimuth. Other columns are ignored,\n"
    "a units row under the header is skipped; no header: the first three\n"
    "columns. Depths increasing, inclinations 0..180 degrees, azimuths any value\n"
    "(370 is 10). The first station is the tie-on. Numbers are read as the\n"
    "window's boxes read them.\n"
    "Writes CSV rows MD,Inc,Azi,TVD,N,E,VS,Dogleg,DLS,Build,Turn,TF,TF2,Station,\n"
    "Projection,side,side2 (numbers rounded to three decimals as the window shows them;\n"
    "empty where a station has no such value), or with --json one JSON object\n"
    "per station with those keys (numbers as JSON numbers, null where empty).\n"
    "DLS, Build and Turn are degrees per --per length units (default 100); TF\n"
    "and TF2 the toolface at the start and end of each leg's arc, side and side2\n"
    "the same in the short form (98.682R, 98.682L, HS, LS). Station is\n"
    "tie-on, survey or bit; Projection says how the bit was projected. Standard\n"
    "error names the vertical-section azimuth used. A bad survey: a message\n"
    "naming the line and field, exit status 2, nothing written.\n"
    "--svg FILE also writes a picture: the stations, the bit and the turn from\n"
    "there, plan view and vertical section.";

}  // namespace

CLI::App& AddSurveyCommand(CLI::App& command_line, SurveyArguments& given) {
  CLI::App& survey = *command_line.add_subcommand("survey", kDescription);
  const auto text = [&survey](const char* name, std::optional<std::string>& into, const char* value,
                              const char* description) {
    survey.add_option_function<std::string>(name, [&into](const std::string& v) { into = v; }, description)
        ->type_name(value)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  };
  survey.add_option("FILE", given.file, "the survey; standard input when absent or -")->type_name("");
  text("--columns", given.columns, "MD,INC,AZI",
       "the three columns by header name or number from 1\n(needed when two columns name an azimuth)");
  text("--tie", given.tie, "TVD,N,E", "the tie-on's position (default 0,0,0)");
  text("--vs-azimuth", given.vs_azimuth, "AZ",
       "the vertical section's azimuth (default the target\nazimuth, else the closure azimuth of the last station)");
  text("--bit", given.bit, "D", "add the bit, D past the last station, projected by");
  text("--project", given.project, "HOW",
       "arc (default: the last leg's arc continued, same DLS,\ntoolface TF2), straight, or rates (last build and\n"
       "turn rates)");
  text("--slide", given.slide, "L,TF,DLS",
       "or a slide of length L at toolface TF and dogleg\nseverity DLS since the last survey, the rest straight");
  text("--target-azimuth", given.target_azimuth, "Q2", "the turn from the bit (or the last station) toward Q2:");
  text("--build-rate", given.build_rate, "K",
       "the three methods at build rate K (degrees per --per),\nthe table of all, after a line with the all command\n"
       "that gives it, typed from the bit's shown Inc and Azi");
  text("--target-inclination", given.target_inclination, "A2", "also steer's one arc to inclination A2, azimuth Q2");
  return survey;
}

int SurveyUsageError(const std::string& why, std::FILE* err) {
  std::fprintf(err,
               "azturn-cli: survey: %s\nUsage: azturn-cli survey [OPTIONS] [FILE]   (azturn-cli survey --help)\n",
               why.c_str());
  return 2;
}

int RunSurveyCommand(const SurveyArguments& given, OutputForm form, double per, const std::optional<std::string>& svg,
                     ByteSink& out, std::FILE* err, const SteerShown& steer) {
  SurveyRunOptions options;
  options.per = per;
  options.steer = steer;
  try {
    if (given.columns) {
      const auto parts = SplitAtCommas(*given.columns);
      if (parts.size() != 3)
        throw UsageProblem{"--columns takes MD,INC,AZI: three header names or column numbers"};
      options.read.columns = std::array<std::string, 3>{parts[0], parts[1], parts[2]};
    }
    if (given.tie) {
      const auto v = Numbers("--tie", *given.tie, 3, "TVD,N,E");
      options.tie = {v[0], v[1], v[2]};
    }
    if (given.vs_azimuth) options.vs_azimuth = Number("--vs-azimuth", *given.vs_azimuth);
    if (given.project && given.slide) throw UsageProblem{"--project and --slide: choose one"};
    if ((given.project || given.slide) && !given.bit) throw UsageProblem{"--project and --slide need --bit D"};
    if (given.bit) {
      survey::BitRequest request;
      request.distance = Number("--bit", *given.bit);
      if (given.project) {
        if (*given.project == "arc")
          request.method = survey::BitMethod::Arc;
        else if (*given.project == "straight")
          request.method = survey::BitMethod::Straight;
        else if (*given.project == "rates")
          request.method = survey::BitMethod::Rates;
        else
          throw UsageProblem{"--project: '" + *given.project + "' is none of arc, straight, rates"};
      }
      if (given.slide) {
        const auto v = Numbers("--slide", *given.slide, 3, "L,TF,DLS");
        request.method = survey::BitMethod::Slide;
        request.slide = {v[0], v[1], v[2]};
      }
      options.bit = request;
    }
    if (given.target_azimuth.has_value() != given.build_rate.has_value())
      throw UsageProblem{"the turn needs both --target-azimuth Q2 and --build-rate K"};
    if (given.target_inclination && !given.target_azimuth)
      throw UsageProblem{"--target-inclination needs --target-azimuth and --build-rate"};
    if (given.target_azimuth) {
      options.target_azimuth = Number("--target-azimuth", *given.target_azimuth);
      options.turn = SurveyTurn{*given.target_azimuth, *given.build_rate, given.target_inclination};
    }
  } catch (const UsageProblem& problem) {
    return SurveyUsageError(problem.why, err);
  }
  if (given.file.empty()) return SurveyUsageError("the file name is empty", err);

  return ReadInput(
      given.file,
      [&](FdSource& in) {
        // A file (also on standard input) is read twice; a pipe once, its stations kept.
        struct stat info {};
        const bool regular = ::fstat(in.fd(), &info) == 0 && S_ISREG(info.st_mode);
        const off_t start = regular ? ::lseek(in.fd(), 0, SEEK_CUR) : -1;
        Rewind rewind;
        if (start >= 0) {
          rewind = [fd = in.fd(), start] {
            if (::lseek(fd, start, SEEK_SET) != start) throw ReadFailed{errno};
          };
        }
        SurveyPicture picture;
        if (svg) options.on_station = picture.Observer();
        const int status = RunSurvey(in, rewind, options, form, out, err);
        // A bad survey wrote nothing, and draws nothing.
        if (!svg || status == 2) return status;
        return picture.Write(*svg, options.turn, options.per, err) ? status : 2;
      },
      err);
}

}  // namespace azturn::cli
