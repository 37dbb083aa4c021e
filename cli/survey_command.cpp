#include "cli/survey_command.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/survey_picture.h"
#include "cli/survey_run.h"
#include "rows/rate_basis.h"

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

double Number(const std::string& option, std::string_view text) {
  if (const auto value = survey::SurveyNumber(text)) return *value;
  throw UsageProblem{option + ": '" + std::string(text) + "' is not a number"};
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

int Usage(const std::string& why) {
  std::fprintf(
      stderr,
      "azturn-cli: survey: %s\nUsage: azturn-cli survey [OPTIONS] [FILE]   (azturn-cli survey --help)\n",
      why.c_str());
  return 2;
}

int CannotRead(const std::string& file, int error) {
  std::fprintf(stderr, "azturn-cli: cannot read '%s': %s\n", file.c_str(), std::strerror(error));
  return 2;
}

}  // namespace

std::string SurveyHelp() {
  return "survey [OPTIONS] [FILE]: stations from a survey (CSV from FILE, or standard\n"
         "input when FILE is absent or -) by the minimum-curvature method.\n"
         "  Columns by header name, whole and case-insensitive, a unit in brackets or\n"
         "  after an underscore allowed: MD, Depth, Measured Depth, DEPT; Inc, Incl,\n"
         "  Incl., Inclination; Azi, Az, Azim, Azm, Azimuth. Other columns are ignored,\n"
         "  a units row under the header is skipped; no header: the first three\n"
         "  columns. Depths increasing, inclinations 0..180 degrees, azimuths any value\n"
         "  (370 is 10). The first station is the tie-on.\n"
         "  Writes CSV rows MD,Inc,Azi,TVD,N,E,VS,Dogleg,DLS,Build,Turn,TF,TF2,Station,\n"
         "  Projection (numbers rounded to three decimals as the window shows them;\n"
         "  empty where a station has no such value), or with --json one JSON object\n"
         "  per station with those keys (numbers as JSON numbers, null where empty).\n"
         "  DLS, Build and Turn are degrees per --per length units; TF and TF2 the\n"
         "  toolface at the start and end of each leg's arc. Station is tie-on, survey\n"
         "  or bit; Projection says how the bit was projected. Standard error names\n"
         "  the vertical-section azimuth used. A bad survey: a message naming the line\n"
         "  and field, exit status 2, nothing written.\n"
         "  --columns MD,INC,AZI  the three columns by header name or number from 1\n"
         "                        (needed when two columns name an azimuth)\n"
         "  --tie TVD,N,E         the tie-on's position (default 0,0,0)\n"
         "  --per N               rates per N length units (default 100)\n"
         "  --vs-azimuth AZ       the vertical section's azimuth (default the target\n"
         "                        azimuth, else the closure azimuth of the last station)\n"
         "  --bit D               add the bit, D past the last station, projected by\n"
         "  --project HOW         arc (default: the last leg's arc continued, same DLS,\n"
         "                        toolface TF2), straight, or rates (last build and\n"
         "                        turn rates)\n"
         "  --slide L,TF,DLS      or a slide of length L at toolface TF and dogleg\n"
         "                        severity DLS since the last survey, the rest straight\n"
         "  --target-azimuth Q2   the turn from the bit (or the last station) toward Q2:\n"
         "  --build-rate K        the three methods at build rate K (degrees per --per),\n"
         "                        the table of all, after a line with the all command\n"
         "                        that gives it, typed from the bit's shown Inc and Azi\n"
         "  --target-inclination A2  also steer's one arc to inclination A2, azimuth Q2\n"
         "  --svg FILE            also write a picture: the stations, the bit and the\n"
         "                        turn from there, plan view and vertical section\n";
}

int RunSurveyCommand(int argc, char** argv, OutputForm form, double per_before, std::optional<std::string> svg,
                     ByteSink& out) {
  CLI::App app{"", "azturn-cli survey"};
  app.set_help_flag();
  bool help = false, json = false;
  std::string file = "-", columns, tie, bit, project, slide, vs_azimuth, target_azimuth, build_rate,
              target_inc, per, svg_file;
  app.add_flag("-h,--help", help);
  app.add_flag("--json", json);
  app.add_option("FILE", file);
  app.add_option("--columns", columns);
  app.add_option("--tie", tie);
  app.add_option("--per", per);
  app.add_option("--bit", bit);
  app.add_option("--project", project);
  app.add_option("--slide", slide);
  app.add_option("--vs-azimuth", vs_azimuth);
  app.add_option("--target-azimuth", target_azimuth);
  app.add_option("--build-rate", build_rate);
  app.add_option("--target-inclination", target_inc);
  app.add_option("--svg", svg_file);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return Usage(e.what());
  }
  if (help) {
    out.Write(SurveyHelp());
    return 0;
  }
  if (json) form = OutputForm::Json;
  if (app.get_option("--svg")->count() > 0) svg = svg_file;
  if (svg && svg->empty()) return Usage("--svg: the file name is empty");

  SurveyRunOptions options;
  options.per = per_before;
  try {
    const auto given = [&](const char* name) { return app.get_option(name)->count() > 0; };
    if (given("--columns")) {
      const auto parts = SplitAtCommas(columns);
      if (parts.size() != 3)
        throw UsageProblem{"--columns takes MD,INC,AZI: three header names or column numbers"};
      options.read.columns = std::array<std::string, 3>{parts[0], parts[1], parts[2]};
    }
    if (given("--tie")) {
      const auto v = Numbers("--tie", tie, 3, "TVD,N,E");
      options.tie = {v[0], v[1], v[2]};
    }
    if (given("--per")) {
      const auto basis = rows::ParseRateBasis(per);
      if (!basis) throw UsageProblem{rows::RateBasisError(per)};
      options.per = *basis;
    }
    if (given("--vs-azimuth")) options.vs_azimuth = Number("--vs-azimuth", vs_azimuth);
    if (given("--project") && given("--slide")) throw UsageProblem{"--project and --slide: choose one"};
    if ((given("--project") || given("--slide")) && !given("--bit"))
      throw UsageProblem{"--project and --slide need --bit D"};
    if (given("--bit")) {
      survey::BitRequest request;
      request.distance = Number("--bit", bit);
      if (given("--project")) {
        if (project == "arc")
          request.method = survey::BitMethod::Arc;
        else if (project == "straight")
          request.method = survey::BitMethod::Straight;
        else if (project == "rates")
          request.method = survey::BitMethod::Rates;
        else
          throw UsageProblem{"--project: '" + project + "' is none of arc, straight, rates"};
      }
      if (given("--slide")) {
        const auto v = Numbers("--slide", slide, 3, "L,TF,DLS");
        request.method = survey::BitMethod::Slide;
        request.slide = {v[0], v[1], v[2]};
      }
      options.bit = request;
    }
    if (given("--target-azimuth") != given("--build-rate"))
      throw UsageProblem{"the turn needs both --target-azimuth Q2 and --build-rate K"};
    if (given("--target-inclination") && !given("--target-azimuth"))
      throw UsageProblem{"--target-inclination needs --target-azimuth and --build-rate"};
    if (given("--target-azimuth")) {
      options.target_azimuth = Number("--target-azimuth", target_azimuth);
      options.turn = SurveyTurn{target_azimuth, build_rate, std::nullopt};
      if (given("--target-inclination")) options.turn->A2 = target_inc;
    }
  } catch (const UsageProblem& problem) {
    return Usage(problem.why);
  }

  if (file.empty()) return Usage("the file name is empty");
  const bool standard_input = file == "-";
  const int fd = standard_input ? 0 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return CannotRead(file, errno);
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) return CannotRead(file, EISDIR);
  FdSource in(fd);
  // A file (also on standard input) is read twice; a pipe once, its stations kept.
  const off_t start = S_ISREG(info.st_mode) ? ::lseek(fd, 0, SEEK_CUR) : -1;
  Rewind rewind;
  if (start >= 0) {
    rewind = [fd, start] {
      if (::lseek(fd, start, SEEK_SET) != start) throw ReadFailed{errno};
    };
  }
  SurveyPicture picture;
  if (svg) options.on_station = picture.Observer();
  try {
    const int status = RunSurvey(in, rewind, options, form, out, stderr);
    // A bad survey wrote nothing, and draws nothing.
    if (!svg || status == 2) return status;
    return picture.Write(*svg, options.turn, options.per, stderr) ? status : 2;
  } catch (const ReadFailed& failure) {
    return CannotRead(standard_input ? "standard input" : file, failure.error);
  }
}

}  // namespace azturn::cli
