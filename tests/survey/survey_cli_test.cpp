// `azturn-cli survey` driven as a program: what a bad file gets, what a good one
// gives in both forms, the published well paths through the printed numbers,
// the bit against `predict` and the turn against `all` typed by hand.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace azturn {
namespace {

using testing::ProgramRun;

ProgramRun Cli(const std::vector<std::string>& args, const std::string& input = "") {
  return testing::RunProgram(AZTURN_CLI_PATH, args, input);
}

using testing::Split;

// The CSV rows of a survey's output, each a map from the header's names to its texts.
std::vector<std::map<std::string, std::string>> Rows(const std::string& out) {
  const auto blank = out.find("\n\n");  // the turn's table follows a blank line
  const auto lines = Split(blank == std::string::npos ? out : out.substr(0, blank + 1), '\n');
  const auto header = Split(lines.at(0), ',');
  std::vector<std::map<std::string, std::string>> rows;
  for (std::size_t i = 1; i < lines.size() && !lines[i].empty(); ++i) {
    const auto fields = Split(lines[i], ',');
    EXPECT_EQ(fields.size(), header.size()) << lines[i];
    std::map<std::string, std::string> row;
    for (std::size_t c = 0; c < header.size() && c < fields.size(); ++c) row[header[c]] = fields[c];
    rows.push_back(row);
  }
  return rows;
}

double Value(const std::string& text) { return std::stod(text); }

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A file of the test's own, removed at the end.
class TemporaryFile {
public:
  explicit TemporaryFile(const std::string& text) {
    char name[] = "/tmp/azturn-survey-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp");
    ::close(fd);
    path_ = name;
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~TemporaryFile() { std::remove(path_.c_str()); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

const std::string kSurvey = "MD,Inc,Azi\nm,deg,deg\n0,0,0\n100,0,0\n200,5,40\n300,10,45\n400,15,50\n";

TEST(SurveyProgram, EachBadInputGetsItsMessageAndNothingIsWritten) {
  const struct {
    std::vector<std::string> args;
    std::string input;
    std::string err;
  } cases[] = {
      {{"survey"},
       "MD,Inc,Azi (true),Azi (grid)\n0,0,0,0\n100,5,40,41\n",
       "line 1: two azimuth columns, 'Azi (true)' (column 3) and 'Azi (grid)' (column 4): choose one with "
       "--columns MD,INC,AZI (header names or column numbers)"},
      {{"survey"}, "MD,Inc,Azi\n0,0,0\n100,5x,40\n", "line 3, field Inc: '5x' is not a valid floating point value."},
      {{"survey"},
       "MD,Inc,Azi\n0,0,0\n100,5,40\n90,6,40\n",
       "line 4, field MD: depth not increasing: 90 after 100 on line 3"},
      {{"survey"},
       "MD,Inc,Azi\n0,0,0\n100,195,40\n",
       "line 3, field Inc: inclination 195 is outside [0, 180] degrees"},
      {{"survey"}, "MD,Inc,Azi\n0,0,0\n100,5\n", "line 3: too few columns: 2 of 3"},
      {{"survey"},
       "MD,Inc,Azi\n0,0,0\n100,0,0\n200,180,0\n",
       "line 4: the leg from line 3 turns the hole by 180 degrees: no single arc does that"},
      {{"survey"},
       "True Vertical Depth,Inc,Azi\n0,0,0\n",
       "line 1: no measured depth column in the header (accepted names: MD, Depth, Measured Depth or DEPT; whole, "
       "any case, a unit in brackets or after _ allowed)"},
      {{"survey", "--units", "ft"},
       kSurvey,
       "the header gives the depths in m, but --units says ft: give --units m or none"},
      {{"survey"}, "", "the survey has no stations"},
      {{"survey", "--bit", "0"}, kSurvey, "--bit: the distance to the bit must be above 0"},
      {{"survey", "--bit", "10", "--slide", "20,90,3"},
       kSurvey,
       "--bit: the slide must be 0 to 10 long, the distance to the bit"},
      {{"survey", "--tie", "1,2"}, kSurvey, "--tie takes TVD,N,E, 3 numbers separated by commas"},
      {{"survey", "--tie", "1,2,x"}, kSurvey, "--tie: 'x' is not a valid floating point value."},
      {{"survey", "--bit", "10", "--project", "spiral"},
       kSurvey,
       "--project: 'spiral' is none of arc, straight, rates"},
      {{"survey", "--project", "straight"}, kSurvey, "--project and --slide need --bit D"},
      {{"survey", "--target-azimuth", "70"},
       kSurvey,
       "the turn needs both --target-azimuth Q2 and --build-rate K"},
      {{"survey", "--per", "0"}, kSurvey, "--per: expected a positive length, not '0'"},
      {{"survey", "--columns", "MD,Inc"},
       kSurvey,
       "--columns takes MD,INC,AZI: three header names or column numbers"},
  };
  for (const auto& c : cases) {
    const TemporaryFile file(c.input);
    for (const char* form : {"", "--json"}) {
      // From a pipe (the stations kept) and from a file (read twice).
      for (const bool from_file : {false, true}) {
        std::vector<std::string> args = c.args;
        if (*form) args.push_back(form);
        if (from_file) args.push_back(file.Path());
        const ProgramRun run = Cli(args, from_file ? "" : c.input);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.out, "") << c.err;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "azturn-cli: survey: " + c.err);
      }
    }
  }
  const ProgramRun missing = Cli({"survey", "/nonexistent/survey.csv"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "azturn-cli: cannot read '/nonexistent/survey.csv': No such file or directory\n");
}

TEST(SurveyProgram, WritesTheDocumentedColumnsAndMarksTheBit) {
  const ProgramRun run = Cli({"survey", "--per", "30", "--bit", "20"}, kSurvey);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "MD,Inc,Azi,TVD,N,E,VS,Dogleg,DLS,Build,Turn,TF,TF2,Station,Projection,side,side2");
  const auto rows = Rows(run.out);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].at("Station"), "tie-on");
  for (const char* leg : {"Dogleg", "DLS", "Build", "Turn", "TF", "TF2", "Projection", "side", "side2"})
    EXPECT_EQ(rows[0].at(leg), "");
  EXPECT_EQ(rows[1].at("Station"), "survey");
  EXPECT_EQ(rows[1].at("Dogleg"), "0");  // a straight leg: no toolface, vertical: no turn rate
  EXPECT_EQ(rows[1].at("TF"), "");
  EXPECT_EQ(rows[1].at("Turn"), "");
  EXPECT_EQ(rows[2].at("Turn"), "");     // from vertical
  EXPECT_EQ(rows[2].at("TF"), "40");     // from vertical: the azimuth it builds toward
  EXPECT_EQ(rows[3].at("Turn"), "1.5");  // 5 degrees over 100 m, per 30
  EXPECT_EQ(rows[3].at("Build"), "1.5");
  EXPECT_EQ(rows[5].at("Station"), "bit");
  EXPECT_EQ(rows[5].at("Projection"), "arc");
  EXPECT_EQ(rows[5].at("MD"), "420");
  EXPECT_EQ(rows[5].at("DLS"), rows[4].at("DLS"));  // the arc goes on at its severity
  EXPECT_EQ(rows[5].at("TF"), rows[4].at("TF2"));   // from where the last leg ends
  // The sides: none for a toolface read at a vertical station (an azimuth),
  // HS for 0, the size and R or L otherwise.
  EXPECT_EQ(rows[1].at("side"), "");
  EXPECT_EQ(rows[2].at("side"), "");
  EXPECT_EQ(rows[2].at("TF2"), "0");
  EXPECT_EQ(rows[2].at("side2"), "HS");
  for (std::size_t i = 3; i < 6; ++i) {
    EXPECT_GT(Value(rows[i].at("TF")), 0);
    EXPECT_EQ(rows[i].at("side"), rows[i].at("TF") + "R");
    EXPECT_EQ(rows[i].at("side2"), rows[i].at("TF2") + "R");
  }
  // The units row's unit is said; the vertical section runs along the closure
  // of the last surveyed station.
  EXPECT_EQ(run.err,
            "unit m; DLS, Build and Turn in degrees per 30 m\n"
            "vertical section azimuth 45.542 (the closure azimuth of the last station)\n");
  EXPECT_NEAR(Value(rows[4].at("VS")), std::hypot(Value(rows[4].at("N")), Value(rows[4].at("E"))), 0.0015);

  for (const auto& [how, args] :
       std::vector<std::pair<std::string, std::vector<std::string>>>{{"straight", {"--project", "straight"}},
                                                                     {"rates", {"--project", "rates"}},
                                                                     {"slide", {"--slide", "5,90,3"}}}) {
    std::vector<std::string> all{"survey", "--bit", "20"};
    all.insert(all.end(), args.begin(), args.end());
    const auto marked = Rows(Cli(all, kSurvey).out);
    ASSERT_EQ(marked.size(), 6u);
    EXPECT_EQ(marked[5].at("Projection"), how);
  }
}

// JSON Lines: the same keys in the same order, numbers as numbers with the
// digits the CSV shows, null where the CSV is empty.
TEST(SurveyProgram, JsonLinesCarryTheCsvValues) {
  const ProgramRun csv = Cli({"survey", "--bit", "20", "--tie", "1000,-5,7"}, kSurvey);
  const ProgramRun json = Cli({"--json", "survey", "--bit", "20", "--tie=1000,-5,7"}, kSurvey);
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.err, csv.err);
  const auto rows = Rows(csv.out);
  const auto lines = Split(json.out, '\n');
  ASSERT_EQ(lines.size(), rows.size() + 1);  // and the last line break
  const auto keys = Split("MD,Inc,Azi,TVD,N,E,VS,Dogleg,DLS,Build,Turn,TF,TF2,Station,Projection,side,side2", ',');
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto object = nlohmann::ordered_json::parse(lines[i]);
    std::vector<std::string> order;
    for (const auto& item : object.items()) order.push_back(item.key());
    // The columns, then the unit of the file's units row and the basis it sets.
    std::vector<std::string> labelled = keys;
    labelled.insert(labelled.end(), {"unit", "per"});
    EXPECT_EQ(order, labelled);
    EXPECT_EQ(object.at("unit"), "m");
    EXPECT_EQ(object.at("per"), 30);
    for (const std::string& key : keys) {
      const std::string& text = rows[i].at(key);
      const auto& value = object.at(key);
      if (text.empty()) {
        EXPECT_TRUE(value.is_null()) << key << " " << lines[i];
      } else if (key == "Station" || key == "Projection" || key == "side" || key == "side2") {
        EXPECT_EQ(value, text);
      } else {
        EXPECT_TRUE(value.is_number()) << key;
        EXPECT_EQ(value.dump(), text) << key << " " << lines[i];  // the same digits
      }
    }
  }
  EXPECT_EQ(rows[0].at("TVD"), "1000");
  EXPECT_EQ(rows[0].at("N"), "-5");
}

// A published well path through the program: the shown TVD, N and E are the
// published ones within the rounding of both (0.005 m and 0.0005 m).
TEST(SurveyProgram, PrintsThePublishedPositionsOfAWellPath) {
  const std::string text = FileText(AZTURN_SURVEY_DATA "/iscwsa/well-06.csv");
  const auto published = Split(text, '\n');
  const auto first = Split(published.at(1), ',');
  const ProgramRun run = Cli({"survey", "--tie", first[3] + "," + first[4] + "," + first[5],
                              AZTURN_SURVEY_DATA "/iscwsa/well-06.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = Rows(run.out);
  ASSERT_GT(rows.size(), 50u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto fields = Split(published.at(i + 1), ',');
    EXPECT_EQ(Value(rows[i].at("MD")), Value(fields[0]));
    EXPECT_NEAR(Value(rows[i].at("TVD")), Value(fields[3]), 0.0055 + 1e-6) << "MD " << fields[0];
    EXPECT_NEAR(Value(rows[i].at("N")), Value(fields[4]), 0.0055 + 1e-6) << "MD " << fields[0];
    EXPECT_NEAR(Value(rows[i].at("E")), Value(fields[5]), 0.0055 + 1e-6) << "MD " << fields[0];
  }
}

// The bit of the arc is `predict` typed from the last station's shown Inc, Azi,
// TF2 and DLS: the same to the rounding of the typed numbers.
TEST(SurveyProgram, TheBitIsPredictTypedFromTheLastStation) {
  for (const std::string& survey :
       {kSurvey, std::string("MD,Inc,Azi\n1000,30,350\n1045,27,8\n"), std::string("0,60,20\n30,62,355\n")}) {
    for (const std::string per : {"100", "30"}) {
      const auto rows = Rows(Cli({"survey", "--per", per, "--bit", "20"}, survey).out);
      ASSERT_GE(rows.size(), 3u);
      const auto& last = rows[rows.size() - 2];
      const auto& bit = rows.back();
      const ProgramRun predict = Cli(
          {"--per", per, "predict", last.at("Inc"), last.at("Azi"), last.at("TF2"), last.at("DLS"), "20"});
      ASSERT_EQ(predict.status, 0) << predict.err;
      std::map<std::string, double> p;
      for (const auto& line : Split(predict.out, '\n')) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos) p[line.substr(0, tab)] = Value(line.substr(tab + 1));
      }
      EXPECT_NEAR(Value(bit.at("Inc")), p.at("A2"), 0.0015) << survey;
      EXPECT_NEAR(std::remainder(Value(bit.at("Azi")) - p.at("Q2"), 360), 0, 0.0015) << survey;
      EXPECT_NEAR(Value(bit.at("N")) - Value(last.at("N")), p.at("N"), 0.0015) << survey;
      EXPECT_NEAR(Value(bit.at("E")) - Value(last.at("E")), p.at("E"), 0.0015) << survey;
      EXPECT_NEAR(Value(bit.at("TVD")) - Value(last.at("TVD")), p.at("V"), 0.0015) << survey;
    }
  }
}

// The turn from the bit is `all` typed by hand from the bit's shown inclination
// and azimuth: the same table, byte for byte; with a target inclination, `steer`
// the same way. On any basis of the rates.
TEST(SurveyProgram, TheTurnFromTheBitIsAllAndSteerTypedByHand) {
  for (const bool bit : {true, false}) {
    for (const std::string per : {"100", "30"}) {
      std::vector<std::string> args{"survey", "--per",        per, "--target-azimuth",
                                    "70",     "--build-rate", "3", "--target-inclination",
                                    "25"};
      if (bit) args.insert(args.end(), {"--bit", "20"});
      const ProgramRun run = Cli(args, kSurvey);
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "unit m; DLS, Build and Turn in degrees per " + per +
                             " m\nvertical section azimuth 70 (the target azimuth)\n");
      const auto from = Rows(run.out).back();
      EXPECT_EQ(from.at("Station"), bit ? "bit" : "survey");
      const std::string prefix = std::string("from the ") + (bit ? "bit" : "last station") + ": azturn-cli " +
                                 (per == "100" ? "" : "--per 30 ");
      const std::string all_says = prefix + "all " + from.at("Inc") + " " + from.at("Azi") + " 3 70\n";
      const std::string steer_says = prefix + "steer " + from.at("Inc") + " " + from.at("Azi") + " 25 70 3\n";
      const ProgramRun all = Cli({"--per", per, "all", from.at("Inc"), from.at("Azi"), "3", "70"});
      const ProgramRun steer = Cli({"--per", per, "steer", from.at("Inc"), from.at("Azi"), "25", "70", "3"});
      const std::string turn = run.out.substr(run.out.find("\n\n") + 1);
      EXPECT_EQ(turn, "\n" + all_says + all.out + "\n" + steer_says + steer.out);

      args.insert(args.begin(), "--json");
      const ProgramRun json = Cli(args, kSurvey);
      // The file's unit labels the turn's objects as --units labels them.
      const ProgramRun all_json =
          Cli({"--json", "--units", "m", "--per", per, "all", from.at("Inc"), from.at("Azi"), "3", "70"});
      const ProgramRun steer_json = Cli(
          {"--json", "--units", "m", "--per", per, "steer", from.at("Inc"), from.at("Azi"), "25", "70", "3"});
      const std::string tail = all_json.out + steer_json.out;
      ASSERT_GE(json.out.size(), tail.size());
      EXPECT_EQ(json.out.substr(json.out.size() - tail.size()), tail);
    }
  }
}

TEST(SurveyProgram, AFileAndAPipeGiveTheSameOutput) {
  const TemporaryFile file(kSurvey);
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--bit", "30", "--json"}}) {
    std::vector<std::string> args{"survey"};
    args.insert(args.end(), options.begin(), options.end());
    const ProgramRun piped = Cli(args, kSurvey);
    args.push_back(file.Path());
    const ProgramRun read = Cli(args);
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.out, piped.out);
    EXPECT_EQ(read.err, piped.err);
    EXPECT_EQ(std::count(read.out.begin(), read.out.end(), '\n'),
              6);  // header and 5 stations, or 5 and the bit
  }
}

// The survey example of the README is what the program prints for it.
TEST(SurveyProgram, TheReadmeExampleIsWhatTheProgramPrints) {
  const std::string readme = FileText(AZTURN_SOURCE_DIR "/README.md");
  const std::string command = "$ azturn-cli --per 30 survey docs/examples/survey.csv";
  const auto at = readme.find(command);
  ASSERT_NE(at, std::string::npos);
  const auto output = readme.find('\n', readme.find('\n', at) + 1) + 1;  // the command takes two lines
  const std::string shown = readme.substr(output, readme.find("```", output) - output);
  const ProgramRun run =
      Cli({"--per", "30", "survey", AZTURN_SOURCE_DIR "/docs/examples/survey.csv", "--tie", "1200,0,0",
           "--bit", "15", "--target-azimuth", "60", "--build-rate", "3", "--target-inclination", "20"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err + run.out, shown);  // the note first, as a terminal shows it
}

TEST(SurveyProgram, ColumnsChooseOneOfTwoAzimuths) {
  const std::string two = "MD,Inc,Azi (true),Azi (grid)\n0,10,10,12\n100,10,10,12\n";
  const auto grid = Rows(Cli({"survey", "--columns", "MD,Inc,Azi (grid)"}, two).out);
  ASSERT_EQ(grid.size(), 2u);
  EXPECT_EQ(grid[1].at("Azi"), "12");
  const auto third = Rows(Cli({"survey", "--columns", "1,2,3"}, two).out);
  ASSERT_EQ(third.size(), 2u);
  EXPECT_EQ(third[1].at("Azi"), "10");
}

}  // namespace
}  // namespace azturn
