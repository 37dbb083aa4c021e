// The planner's job against the real azturn-cli on the same inputs: the table
// exported as CSV is the survey command's output, every answer is the command
// line's text, and a bad cell's message is the command line's message.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "job/course_yields.h"
#include "job/job_results.h"
#include "job/pasted_cells.h"
#include "job/table_csv.h"
#include "tests/support/run_program.h"

namespace azturn::job {
namespace {

const char* const kSurveyCsv =
    "MD,Inc,Azi\n"
    "1200,3.5,310\n"
    "1230,6.25,318\n"
    "1260,9.8,327.5\n"
    "1290,13.1,331\n"
    "1320,15.75,333.4\n";

class TempFile {
public:
  explicit TempFile(const std::string& text) {
    char name[] = "/tmp/azturn-job-XXXXXX";
    const int fd = mkstemp(name);
    path_ = name;
    close(fd);
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~TempFile() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

SurveySheet SheetOf(const std::string& csv) {
  SurveySheet sheet;
  sheet.ReplaceAll(ReadPastedCells(csv).rows);
  return sheet;
}

// The command line of a job's settings, as a user would type it.
std::vector<std::string> SurveyArguments(const JobSettings& s, const std::string& file, bool json) {
  std::vector<std::string> args;
  const double per = ReadJobSettings(s).per;
  args.push_back("--per");
  args.push_back(per == 30 ? "30" : "100");
  if (json) args.push_back("--json");
  args.insert(args.end(), {"survey", file, "--tie", s.tie_tvd + "," + s.tie_n + "," + s.tie_e});
  if (!s.vs_azimuth.empty()) args.insert(args.end(), {"--vs-azimuth", s.vs_azimuth});
  if (s.bit != BitChoice::None) {
    args.insert(args.end(), {"--bit", s.bit_distance});
    if (s.bit == BitChoice::Slide)
      args.insert(args.end(), {"--slide", s.slide_length + "," + s.slide_toolface + "," + s.slide_dls});
    else
      args.insert(args.end(), {"--project", s.bit == BitChoice::Arc ? "arc" : s.bit == BitChoice::Straight ? "straight" : "rates"});
  }
  if (!s.target_azimuth.empty()) {
    args.insert(args.end(), {"--target-azimuth", s.target_azimuth, "--build-rate", s.build_rate});
    if (!s.target_inclination.empty()) args.insert(args.end(), {"--target-inclination", s.target_inclination});
  }
  return args;
}

std::vector<JobSettings> SettingsCases() {
  std::vector<JobSettings> cases;
  JobSettings s;
  s.tie_tvd = "1195.2";
  s.tie_n = "-12.5";
  s.tie_e = "30";
  s.target_azimuth = "20";
  s.build_rate = "3";
  cases.push_back(s);  // from the last station, the section along the target
  s.bit = BitChoice::Arc;
  s.bit_distance = "18";
  s.target_inclination = "40";
  cases.push_back(s);
  s.bit = BitChoice::Straight;
  s.vs_azimuth = "300";
  cases.push_back(s);
  s.bit = BitChoice::Rates;
  s.unit = LengthUnit::Feet;  // basis 100
  cases.push_back(s);
  s.bit = BitChoice::Slide;
  s.slide_length = "6";
  s.slide_toolface = "-35";
  s.slide_dls = "5";
  s.target_azimuth = "250";  // a turn the other way, past a right angle for full power
  cases.push_back(s);
  s.target_azimuth = "";  // no turn: the section along the closure
  s.vs_azimuth = "";
  cases.push_back(s);
  return cases;
}

TEST(JobAgainstCli, TheTableIsTheSurveyCommandsCsv) {
  const TempFile file(kSurveyCsv);
  for (const JobSettings& settings : SettingsCases()) {
    SurveySheet sheet = SheetOf(kSurveyCsv);
    const JobResults results = ComputeJob(sheet, settings);
    const auto run = testing::RunProgram(AZTURN_CLI_PATH, SurveyArguments(settings, file.Path(), false));
    const auto blank = run.out.find("\n\n");  // the turn follows a blank line
    const std::string stations = blank == std::string::npos ? run.out : run.out.substr(0, blank + 1);
    EXPECT_EQ(TableCsv(sheet, results, settings.bit), stations) << run.err;
  }
}

TEST(JobAgainstCli, EveryAnswerIsTheCommandLinesText) {
  const TempFile file(kSurveyCsv);
  for (const JobSettings& settings : SettingsCases()) {
    SurveySheet sheet = SheetOf(kSurveyCsv);
    const JobResults results = ComputeJob(sheet, settings);
    ASSERT_TRUE(results.answers);
    const Answers& answers = *results.answers;
    const auto run = testing::RunProgram(AZTURN_CLI_PATH, SurveyArguments(settings, file.Path(), true));
    // The JSON lines: the stations, then the three methods, then steer.
    std::vector<nlohmann::ordered_json> turn;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      const auto object = nlohmann::ordered_json::parse(line);
      if (object.contains("method")) turn.push_back(object);
    }
    if (settings.target_azimuth.empty()) {
      EXPECT_TRUE(turn.empty());
      EXPECT_FALSE(answers.missing.empty());
      continue;
    }
    ASSERT_EQ(turn.size(), settings.target_inclination.empty() ? 3u : 4u) << run.out;
    // A result's text as the command line wrote it; JSON numbers carry the shown digits.
    const auto text = [](const nlohmann::ordered_json& object, const char* key) -> std::optional<std::string> {
      if (!object.contains(key) || object[key].is_null()) return std::nullopt;
      return object[key].is_string() ? object[key].get<std::string>() : object[key].dump();
    };
    for (std::size_t m = 0; m < 3; ++m) {
      const MethodAnswer& a = answers.methods[m];
      EXPECT_EQ(turn[m]["method"], a.word);
      EXPECT_EQ(text(turn[m], "A1"), answers.A1);
      EXPECT_EQ(text(turn[m], "Q1"), answers.Q1);
      EXPECT_EQ(text(turn[m], "Y"), a.Y) << a.word;
      EXPECT_EQ(text(turn[m], "W"), a.W) << a.word;
      EXPECT_EQ(text(turn[m], "TF"), a.TF) << a.word;
      EXPECT_EQ(text(turn[m], "TF2"), a.TF2) << a.word;
      EXPECT_EQ(text(turn[m], "A2"), a.A2) << a.word;
      EXPECT_EQ(text(turn[m], "L"), a.L) << a.word;
      EXPECT_EQ(text(turn[m], "status"), a.status) << a.word;
    }
    if (answers.steer) {
      const auto& steer = turn[3];
      EXPECT_EQ(text(steer, "Y"), answers.steer->Y);
      EXPECT_EQ(text(steer, "TF"), answers.steer->TF);
      EXPECT_EQ(text(steer, "TF2"), answers.steer->TF2);
      EXPECT_EQ(text(steer, "MTF"), answers.steer->MTF);
      EXPECT_EQ(text(steer, "L"), answers.steer->L);
      EXPECT_EQ(text(steer, "status"), answers.steer->status);
    }
  }
}

TEST(JobAgainstCli, ABadCellsMessageIsTheCommandLinesMessage) {
  const std::vector<std::string> bad_rows{"1260,9.8x,327.5", "1260,,327.5", "1260,190,327.5", "1230,9.8,327.5",
                                          "1260,9.8,1e400"};
  for (const std::string& bad : bad_rows) {
    // No header in the file: line N is row N, as the planner numbers its rows.
    const std::string csv = "1200,3.5,310\n1230,6.25,318\n" + bad + "\n1290,13.1,331\n";
    const TempFile file(csv);
    SurveySheet sheet = SheetOf(csv);
    ComputeJob(sheet, {});
    ASSERT_TRUE(sheet.BadRow()) << bad;
    const auto run = testing::RunProgram(AZTURN_CLI_PATH, {"survey", file.Path()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "azturn-cli: survey: " + sheet.Outcome(*sheet.BadRow()).message + "\n");
  }
}

// A survey whose file says what the motor did: slid courses, a toolface set
// without a length, a course neither slid nor set.
const char* const kSlideSurveyCsv =
    "MD,Inc,Azi,Slide,TFset\n"
    "1200,3.5,310,4,90\n"
    "1230,6.25,318,12,20\n"
    "1260,9.8,327.5,30,25\n"
    "1290,13.1,331,,15\n"
    "1320,15.75,333.4,,\n"
    "1350,17,336,9.5,\n"
    "1380,17.2,336.1,,\n";

TEST(JobAgainstCli, TheSlideAndTfSetColumnsGiveTheSurveyCommandsYieldColumns) {
  const TempFile file(kSlideSurveyCsv);
  for (const JobSettings& settings : SettingsCases()) {
    SurveySheet sheet = SheetOf(kSlideSurveyCsv);
    sheet.SetSlideColumns(ReadPastedCells(kSlideSurveyCsv).slide_columns);
    ASSERT_TRUE(sheet.SlideColumns());
    const JobResults results = ComputeJob(sheet, settings);
    const auto run = testing::RunProgram(AZTURN_CLI_PATH, SurveyArguments(settings, file.Path(), false));
    const auto blank = run.out.find("\n\n");
    const std::string stations = blank == std::string::npos ? run.out : run.out.substr(0, blank + 1);
    EXPECT_NE(stations.find(",Yield,TFeff,TFerror\n"), std::string::npos) << stations;
    EXPECT_EQ(TableCsv(sheet, results, settings.bit), stations) << run.err;
  }
}

TEST(JobAgainstCli, TheLastSlidesYieldIsTheBuildRateLast) {
  struct Case {
    const char* name;
    std::string csv;
  };
  const std::vector<Case> cases{
      {"slid last before the end", kSlideSurveyCsv},
      {"slid in the last course", "MD,Inc,Azi,Slide\n1200,3.5,310,\n1230,6.25,318,\n1260,9.8,327.5,14.5\n"},
      {"never slid", "MD,Inc,Azi,Slide,TFset\n1200,3.5,310,,\n1230,6.25,318,0,20\n"},
  };
  for (const Case& c : cases) {
    for (const char* per : {"30", "100"}) {
      const TempFile file(c.csv);
      SurveySheet sheet = SheetOf(c.csv);
      sheet.SetSlideColumns(true);
      JobSettings settings;
      if (std::string(per) == "100") settings.unit = LengthUnit::Feet;
      ComputeJob(sheet, settings);
      const auto last = LastSlidCourse(sheet, ReadJobSettings(settings).per);
      const auto run = testing::RunProgram(
          AZTURN_CLI_PATH, {"--per", per, "survey", file.Path(), "--target-azimuth", "20", "--build-rate", "last"});
      if (!last) {
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_NE(run.err.find("no course of the survey was slid"), std::string::npos) << run.err;
        continue;
      }
      EXPECT_NE(run.err.find("build rate " + last->yield_text + ": the yield of the last slide, in the course to MD " +
                             last->end_md_text + "\n"),
                std::string::npos)
          << c.name << " per " << per << "\n"
          << run.err;
    }
  }
}

// The slide sheet's yield "from the last slide" with no length typed: the
// survey's Slide column's last slid course, the sheet then the one its yield
// typed gives; without the column it waits for the length.
TEST(JobAgainstCli, TheSheetsYieldFromTheLastSlideIsTheSlideColumnsWhenNoLengthIsTyped) {
  JobSettings settings;
  settings.target_inclination = "40";
  settings.target_azimuth = "20";
  settings.stand_length = "28.5";
  settings.yield_source = YieldSource::LastSlide;
  SurveySheet sheet = SheetOf(kSlideSurveyCsv);
  sheet.SetSlideColumns(true);
  const JobResults from_column = ComputeJob(sheet, settings);
  ASSERT_TRUE(from_column.last_slide);
  ASSERT_TRUE(from_column.slide_sheet) << "waiting for " << from_column.waiting.size() << " inputs";
  JobSettings typed = settings;
  typed.yield_source = YieldSource::Typed;
  typed.motor_yield = from_column.last_slide->yield_text;
  const JobResults from_typed = ComputeJob(sheet, typed);
  ASSERT_TRUE(from_typed.slide_sheet);
  const auto text = [](const SlideSheetAnswer& answer) {
    std::string lines = answer.heading + "\n";
    for (const rows::StandTexts& stand : answer.stands) lines += rows::StandLine(stand);
    return lines + answer.slide_total + " " + answer.md_reached + " " + answer.status;
  };
  EXPECT_EQ(text(*from_column.slide_sheet), text(*from_typed.slide_sheet));
  EXPECT_EQ(from_column.slide_sheet->status, "ok") << from_column.slide_sheet->message;

  sheet.SetSlideColumns(false);
  const JobResults without = ComputeJob(sheet, settings);
  EXPECT_FALSE(without.slide_sheet);
  EXPECT_NE(std::find(without.waiting.begin(), without.waiting.end(), Waiting::YieldNeedsSlid), without.waiting.end());
}

TEST(JobAgainstCli, ABadSlideOrTfSetCellsMessageIsTheCommandLinesMessage) {
  const std::vector<std::string> bad_rows{"1260,9.8,327.5,x,", "1260,9.8,327.5,30.5,",  "1260,9.8,327.5,-1,",
                                          "1260,9.8,327.5,5,2o", "1260,9.8,327.5,40,abc", "1260,9.8x,327.5,abc,"};
  for (const std::string& bad : bad_rows) {
    const std::string csv = "MD,Inc,Azi,Slide,TFset\n1200,3.5,310,,\n1230,6.25,318,3,\n" + bad + "\n1290,13.1,331,,\n";
    const TempFile file(csv);
    // The header is the file's line 1: a blank row in its place numbers the rows as the lines.
    std::vector<SheetRow> rows = ReadPastedCells(csv).rows;
    rows.insert(rows.begin(), SheetRow{});
    SurveySheet sheet;
    sheet.ReplaceAll(rows);
    sheet.SetSlideColumns(true);
    ComputeJob(sheet, {});
    ASSERT_TRUE(sheet.BadRow()) << bad;
    const auto run = testing::RunProgram(AZTURN_CLI_PATH, {"survey", file.Path()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "azturn-cli: survey: " + sheet.Outcome(*sheet.BadRow()).message + "\n");
    // Hidden, the columns are not read: the same cells are a good survey, unless a station's own cell is bad.
    sheet.SetSlideColumns(false);
    ComputeJob(sheet, {});
    EXPECT_EQ(sheet.BadRow().has_value(), bad.find("9.8x") != std::string::npos) << bad;
  }
}

}  // namespace
}  // namespace azturn::job
