#include "cli/survey_command.h"

#include <CLI/CLI.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "base/exceptions.h"
#include "cli/input_file.h"
#include "cli/survey_picture.h"
#include "cli/survey_run.h"
#include "cli/survey_wells.h"
#include "numtext/parse_number.h"
#include "survey/length_unit.h"
#include "table/spreadsheet.h"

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

// A list of one number or more, commas between.
std::vector<double> AnyNumbers(const std::string& option, const std::string& text) {
  std::vector<double> values;
  for (const auto& part : SplitAtCommas(text)) values.push_back(Number(option, part));
  return values;
}

const char* const kDescription =
    "Stations from a survey (CSV from FILE, or standard input when FILE is absent\n"
    "or -; an .xls or .xlsx FILE too) by the minimum-curvature method. The header\n"
    "may follow title rows (kept as JSON notes) within the first 50 lines; empty\n"
    "rows are skipped; the delimiter is found (tab, semicolon with decimal\n"
    "commas, comma, spaces). A depth unit in the header (MD (m), MD_ft) sets the\n"
    "basis to 30 m or 100 ft, said on standard error; TVD and N/E columns give\n"
    "the tie-on's position.\n"
    "Columns by header name, whole and case-insensitive, a unit in brackets or\n"
    "after an underscore allowed: MD, Depth, Measured Depth, DEPT; Inc, Incl,\n"
    "Incl., Inclination; Azi, Az, Azim, Azm, Azimuth. Other columns are ignored,\n"
    "a units row under the header gives the unit; no header: the first three\n"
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
    "tie-on, survey, bit or interpolated (a point along a leg's arc, whose leg\n"
    "values are those from the station before it); Projection says how the bit\n"
    "was projected. Standard error names the vertical-section azimuth used. A\n"
    "bad survey: a message naming the line and field, exit status 2, nothing\n"
    "written; with --well, a bad well names the well and the others go on.\n"
    "Slide and TFset columns (also Slid, Slide Length; TF Set, Toolface Set)\n"
    "give the length slid in the course ending at a station and the toolface\n"
    "set for it: the rows then add Yield (the motor's dogleg per --per over the\n"
    "slide), TFeff (the slide's arc's toolface at its middle) and TFerror\n"
    "(TFeff - TFset in (-180, 180], + clockwise of the setting), as the yield\n"
    "command gives them; --build-rate last turns from the bit at the last yield.\n"
    "--svg FILE also writes a picture: the stations, the bit and the turn from\n"
    "there, plan view and vertical section.\n"
    "--plan PLANFILE adds to every row, the bit's too, where it is from the plan\n"
    "(read as a survey is; its arcs extended straight past both ends): PlanMD\n"
    "(the plan's closest point's MD), ToPlan (the distance), HighLow (+ above),\n"
    "LeftRight (+ right, looking down the plan), in the plan's normal plane there\n"
    "(north and east where it is vertical), AheadBehind (PlanMD - MD); JSON adds\n"
    "dN, dE, dV and has these at full precision. --rejoin D then gives the way\n"
    "back: curve-hold-curve at --build-rate K from the bit (or the last station)\n"
    "to the plan's point D further along than the bit's closest point, arriving\n"
    "in the plan's direction, as target --arrive gives it (JSON: a last object\n"
    "{\"rejoin\": {...}}); unreachable at K: exit status 1 and the least D that\n"
    "is reached. --stand S adds its slide sheet. The picture draws the plan and\n"
    "the way back.";

// The picture follows the basis and unit the file settles: its rates per the
// same basis as the rows, its axes in the file's unit.
std::function<void(double, std::optional<rows::LengthUnit>)> PictureBasis(SurveyPicture& picture, double& per) {
  return [&picture, &per](double settled, std::optional<rows::LengthUnit> unit) {
    per = settled;
    if (unit) picture.SetLengthUnit(survey::LengthUnitSymbol(*unit));
  };
}

// The picture draws the turn at the build rate --build-rate last found.
std::function<void(const std::string&)> DrawnRate(std::optional<SurveyTurn>& drawn) {
  return [&drawn](const std::string& k) {
    if (drawn) drawn->K = k;
  };
}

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
  text("--delimiter", given.delimiter, "D",
       "comma, tab, semicolon (decimal commas) or spaces\n(default: found from the first lines)");
  text("--sheet", given.sheet, "NAME", "the sheet of an .xls or .xlsx FILE (default the\nfirst)");
  text("--tie", given.tie, "TVD,N,E",
       "the tie-on's position (default the first station's\nTVD, N and E columns, else 0,0,0)");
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
       "that gives it, typed from the bit's shown Inc and Azi;\nK last: the yield of the last course slid (Slide "
       "column)");
  text("--target-inclination", given.target_inclination, "A2", "also steer's one arc to inclination A2, azimuth Q2");
  text("--at-md", given.at_md, "LIST",
       "rows at these measured depths (commas between) along\nthe legs' arcs instead of the stations; a station's\n"
       "depth gives its row, others are marked interpolated");
  text("--every", given.every, "D", "rows every D from the tie-on along the arcs, and the\nstations");
  text("--at-tvd", given.at_tvd, "LIST",
       "rows where the arcs reach these true vertical depths\n(a leg that reaches one twice gives both, a flat leg\n"
       "at one its ends)");
  text("--well", given.well, "COLUMN",
       "a file of many wells: each computed on its own, by\nthe values of this header column, kept as the rows'\n"
       "first column");
  text("--plan", given.plan, "PLANFILE",
       "the planned well path, a survey file of its own: each\nrow's distance from it and its parts");
  text("--plan-tie", given.plan_tie, "TVD,N,E",
       "the plan's tie-on (default its first station's TVD,\nN and E columns, else 0,0,0)");
  text("--rejoin", given.rejoin, "D",
       "the way back to the plan's point D further along,\nat --build-rate K (curve-hold-curve)");
  text("--stand", given.stand, "S", "with --rejoin: its slide sheet in stands of S");
  text("--first", given.first, "F", "with --stand: the length left to the next connection\n(default S)");
  return survey;
}

int SurveyUsageError(const std::string& why, std::FILE* err) {
  std::fprintf(err,
               "azturn-cli: survey: %s\nUsage: azturn-cli survey [OPTIONS] [FILE]   (azturn-cli survey --help)\n",
               why.c_str());
  return 2;
}

int RunSurveyCommand(const SurveyArguments& given, OutputForm form, const SurveyBasis& basis,
                     const std::optional<std::string>& svg, ByteSink& out, std::FILE* err, const SteerShown& steer) {
  SurveyRunOptions options;
  options.per = basis.per_given || !basis.unit ? basis.per : rows::DefaultRateBasis(*basis.unit);
  options.per_given = basis.per_given;
  options.unit = basis.unit;
  options.steer = steer;
  const double per = options.per;
  try {
    if (given.delimiter) {
      options.read.delimiter = table::DelimiterNamed(*given.delimiter);
      if (!options.read.delimiter)
        throw UsageProblem{"--delimiter: expected comma, tab, semicolon or spaces, not '" + *given.delimiter + "'"};
    }
    if (given.columns) {
      const auto parts = SplitAtCommas(*given.columns);
      if (parts.size() != 3)
        throw UsageProblem{"--columns takes MD,INC,AZI: three header names or column numbers"};
      options.read.columns = std::array<std::string, 3>{parts[0], parts[1], parts[2]};
    }
    if (given.tie) {
      const auto v = Numbers("--tie", *given.tie, 3, "TVD,N,E");
      options.tie = {v[0], v[1], v[2]};
      options.tie_given = true;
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
    if (given.target_azimuth && !given.build_rate)
      throw UsageProblem{"the turn needs both --target-azimuth Q2 and --build-rate K"};
    if (given.build_rate && !given.target_azimuth && !given.rejoin)
      throw UsageProblem{"the turn needs both --target-azimuth Q2 and --build-rate K (or --rejoin D)"};
    if (given.target_inclination && !given.target_azimuth)
      throw UsageProblem{"--target-inclination needs --target-azimuth and --build-rate"};
    if (given.target_azimuth) {
      options.target_azimuth = Number("--target-azimuth", *given.target_azimuth);
      options.turn = SurveyTurn{*given.target_azimuth, *given.build_rate, given.target_inclination,
                                *given.build_rate == "last"};
    }
    if (given.at_md) options.resample.at_md = AnyNumbers("--at-md", *given.at_md);
    if (given.at_tvd) options.resample.at_tvd = AnyNumbers("--at-tvd", *given.at_tvd);
    if (given.every) {
      options.resample.every = Number("--every", *given.every);
      if (!(*options.resample.every > 0)) throw UsageProblem{"--every takes a length above 0"};
    }
    if (given.well && (options.turn || svg))
      throw UsageProblem{"--well computes the stations of each well: the turn and --svg are for one survey"};
    if (given.well && given.plan) throw UsageProblem{"--well computes the stations of each well: --plan is for one survey"};
    if (given.plan_tie && !given.plan) throw UsageProblem{"--plan-tie needs --plan PLANFILE"};
    if (given.rejoin && !given.plan) throw UsageProblem{"--rejoin needs --plan PLANFILE"};
    if (given.rejoin && !given.build_rate) throw UsageProblem{"--rejoin needs --build-rate K, the rate of its arcs"};
    if ((given.stand || given.first) && !given.rejoin) throw UsageProblem{"--stand and --first need --rejoin D"};
    if (given.first && !given.stand) throw UsageProblem{"--first needs --stand S"};
    if (given.rejoin) {
      RejoinOptions rejoin;
      rejoin.distance = Number("--rejoin", *given.rejoin);
      if (!(rejoin.distance >= 0)) throw UsageProblem{"--rejoin takes a distance along the plan of 0 or more"};
      rejoin.last_yield = *given.build_rate == "last";
      if (!rejoin.last_yield) {
        rejoin.k = Number("--build-rate", *given.build_rate);
        if (!(rejoin.k > 0)) throw UsageProblem{"--rejoin: the build rate must be above 0"};
      }
      if (given.stand) {
        rejoin.stand = Number("--stand", *given.stand);
        if (!(*rejoin.stand > 0)) throw UsageProblem{"--stand takes a length above 0"};
      }
      if (given.first) {
        rejoin.first = Number("--first", *given.first);
        if (!(*rejoin.first > 0)) throw UsageProblem{"--first takes a length above 0"};
      }
      options.rejoin = rejoin;
    }
  } catch (const UsageProblem& problem) {
    return SurveyUsageError(problem.why, err);
  }
  if (given.file.empty()) return SurveyUsageError("the file name is empty", err);
  if (given.plan) {
    try {
      options.plan = survey::ReadPlanFile(*given.plan);
      if (given.plan_tie) {
        const auto v = Numbers("--plan-tie", *given.plan_tie, 3, "TVD,N,E");
        options.plan->tie = survey::TieOn{v[0], v[1], v[2]};
      }
    } catch (const UsageProblem& problem) {
      return SurveyUsageError(problem.why, err);
    } catch (const survey::SurveyError& e) {
      std::fprintf(err, "azturn-cli: survey: %s\n", e.what());
      return 2;
    }
  }

  // A spreadsheet is read by its own reader, from its file, and its rows then
  // as a text's.
  if (given.file != "-") {
    std::ifstream probe(given.file, std::ios::binary);
    char first[8] = {};
    probe.read(first, sizeof first);
    if (const auto format = table::SpreadsheetFormatOf(std::string_view(first, static_cast<std::size_t>(probe.gcount())))) {
      SurveyPicture picture;
      double picture_per = per;
      std::optional<SurveyTurn> drawn = options.turn;
      if (svg) {
        options.on_station = picture.Observer();
        options.on_settled = PictureBasis(picture, picture_per);
        options.on_plan = picture.PlanObserver(picture_per);
        options.on_build_rate = DrawnRate(drawn);
      }
      const auto read = [&](survey::SurveyFacts& facts) {
        const table::Sheet sheet = table::ReadSpreadsheet(given.file, *format, given.sheet);
        survey::SurveyReadOptions read_options = options.read;
        read_options.row_word = "row";
        survey::SurveyReader reader(read_options);
        for (const table::SheetRow& row : sheet.rows) reader.FeedRow(row.number, row.cells);
        auto stations = reader.Finish();
        facts = reader.Facts();
        return stations;
      };
      const int status = RunSurveyRead(read, options, form, out, err);
      if (!svg || status == 2) return status;
      return picture.Write(*svg, drawn, picture_per, err) ? status : 2;
    }
  } else if (given.sheet) {
    return SurveyUsageError("--sheet needs a spreadsheet FILE", err);
  }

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
        if (given.well) return RunSurveyWells(in, options, *given.well, form, out, err);
        SurveyPicture picture;
        double picture_per = per;
        std::optional<SurveyTurn> drawn = options.turn;
        if (svg) {
          options.on_station = picture.Observer();
          options.on_settled = PictureBasis(picture, picture_per);
          options.on_plan = picture.PlanObserver(picture_per);
          options.on_build_rate = DrawnRate(drawn);
        }
        const int status = RunSurvey(in, rewind, options, form, out, err);
        // A bad survey wrote nothing, and draws nothing.
        if (!svg || status == 2) return status;
        return picture.Write(*svg, drawn, picture_per, err) ? status : 2;
      },
      err);
}

}  // namespace azturn::cli
