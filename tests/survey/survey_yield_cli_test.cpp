// `azturn-cli survey` of a file that says what the motor did: a Slide column
// (the length slid in the course ending at each station) and a TFset column
// (the toolface set for it). Each course's Yield, TFeff and TFerror are what the
// yield command typed by hand gives, the station columns stay those of the same
// survey without the two columns, and --build-rate last turns at the last yield.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace azturn {
namespace {

using testing::ProgramRun;

// Runs the azturn-cli program found at AZTURN_CLI_PATH with these arguments and the given standard
// input. The ProgramRun result holds the exit status and the out and err text.
ProgramRun Cli(const std::vector<std::string>& args, const std::string& input = "") {
  return testing::RunProgram(AZTURN_CLI_PATH, args, input);
}

using testing::Split;

using Row = std::map<std::string, std::string>;

// The CSV rows before the turn's blank line, by the header's names.
std::vector<Row> Rows(const std::string& out) {
  // In text output a blank line ends the table before the turn. Keeping blank + 1 characters keeps
  // the last row's newline; with no blank line the whole output is taken.
  const auto blank = out.find("\n\n");
  const auto lines = Split(blank == std::string::npos ? out : out.substr(0, blank + 1), '\n');
  const auto header = Split(lines.at(0), ',');
  std::vector<Row> rows;
  // Stops at the first empty line. The split on commas means no cell may hold a comma; a row with
  // the wrong count is reported but is still filled from the columns both have.
  for (std::size_t i = 1; i < lines.size() && !lines[i].empty(); ++i) {
    const auto fields = Split(lines[i], ',');
    EXPECT_EQ(fields.size(), header.size()) << lines[i];
    Row row;
    for (std::size_t c = 0; c < header.size() && c < fields.size(); ++c) row[header[c]] = fields[c];
    rows.push_back(row);
  }
  return rows;
}

// The NAME<TAB>TEXT lines of a command's text output.
Row Named(const std::string& out) {
  // Lines without a tab are skipped. Only the first tab splits a line, so the text may hold more
  // tabs, and a repeated name keeps its last text.
  Row named;
  for (const std::string& line : Split(out, '\n')) {
    const auto tab = line.find('\t');
    if (tab != std::string::npos) named[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return named;
}

// Fields are text so they go into the file and into the yield command's arguments exactly as
// written; an empty slide or tf_set leaves that cell empty.
struct Station {
  std::string md, inc, azi, slide, tf_set;
};

// Slid from vertical (TFeff an azimuth), rotated, slid off the setting, slid
// with no setting, set without a length, and slid last.
const std::vector<Station> kStations{
    {"0", "0", "0", "", ""},          {"100", "2", "40", "30", "40"}, {"130", "4", "48", "", ""},
    {"160", "7", "60", "25", "70"},   {"190", "7.5", "61", "12", ""}, {"220", "10", "75", "", "95"},
    {"250", "12.5", "88", "28", "-100"},
};

// Builds the survey CSV, adding the "Slide (m)" and "TFset" columns when asked; File(false, false)
// is the plain survey that the others are compared with.
std::string File(bool slide, bool tf_set) {
  std::string text = std::string("MD,Inc,Azi") + (slide ? ",Slide (m)" : "") + (tf_set ? ",TFset" : "") + "\n";
  for (const Station& s : kStations)
    text += s.md + "," + s.inc + "," + s.azi + (slide ? "," + s.slide : "") + (tf_set ? "," + s.tf_set : "") + "\n";
  return text;
}

// The plain run gives the reference table. With TFset, and with or without Slide, the header gains
// ",Yield,TFeff,TFerror", every plain column keeps its text, and the tie-on row leaves the three
// new cells empty.
TEST(SurveyYieldProgram, EachCourseGivesWhatTheYieldCommandGives) {
  const ProgramRun plain = Cli({"survey"}, File(false, false));
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::vector<Row> plain_rows = Rows(plain.out);
  for (const bool slide : {true, false}) {
    const ProgramRun run = Cli({"survey"}, File(slide, true));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              plain.out.substr(0, plain.out.find('\n')) + ",Yield,TFeff,TFerror");
    const std::vector<Row> rows = Rows(run.out);
    ASSERT_EQ(rows.size(), kStations.size());
    EXPECT_EQ(rows[0].at("Yield") + rows[0].at("TFeff") + rows[0].at("TFerror"), "");
    for (std::size_t i = 1; i < rows.size(); ++i) {
      SCOPED_TRACE("MD " + kStations[i].md + (slide ? " with Slide" : " without"));
      for (const auto& [name, text] : plain_rows[i]) EXPECT_EQ(rows[i].at(name), text) << name;
      const Station &from = kStations[i - 1], &to = kStations[i];
      const std::string slid = slide ? to.slide : "";
      // A course with no length slid and no setting, such as MD 130, or MD 190 when the Slide
      // column is left out, has all three cells empty.
      if (slid.empty() && to.tf_set.empty()) {
        EXPECT_EQ(rows[i].at("Yield") + rows[i].at("TFeff") + rows[i].at("TFerror"), "");
        continue;
      }
      // The course typed by hand; a setting without a length as the whole course slid.
      const std::string course = std::to_string(std::stoi(to.md) - std::stoi(from.md));
      // Arguments to the yield command: the start's inc and azi, the end's inc and azi, the
      // course, and the length slid. A setting without a length counts the whole course as slid,
      // so MD 220 with TFset 95 passes "30" twice.
      std::vector<std::string> args{"yield", from.inc, from.azi, to.inc, to.azi, course,
                                    slid.empty() ? course : slid};
      if (!to.tf_set.empty()) args.insert(args.end(), {"--tf", to.tf_set});
      const ProgramRun typed = Cli(args);
      ASSERT_EQ(typed.status, 0) << typed.err;
      const Row said = Named(typed.out);
      // Yield appears only when a length was slid and TFerror only when a setting was given; each
      // is compared with the text the yield command prints.
      EXPECT_EQ(rows[i].at("Yield"), slid.empty() ? "" : said.at("yield"));
      EXPECT_EQ(rows[i].at("TFerror"), to.tf_set.empty() ? "" : said.at("TF_error"));
      args.push_back("--json");
      const auto json = nlohmann::json::parse(Cli(args).out);
      // TFeff is compared by value with the JSON output of the same yield command, within 5e-4.
      EXPECT_NEAR(std::stod(rows[i].at("TFeff")), json.at("TFeff").get<double>(), 5e-4);
    }
  }
}

// With --json each row is one JSON object per line. The tie-on has a null Yield, MD 100 (slid 30,
// set 40) has numeric Yield and TFerror, and the rotated MD 130 has a null TFeff.
TEST(SurveyYieldProgram, JsonRowsCarryTheYieldKeys) {
  const ProgramRun run = Cli({"survey", "--json"}, File(true, true));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Split(run.out, '\n');
  const auto tie_on = nlohmann::json::parse(lines.at(0));
  EXPECT_TRUE(tie_on.at("Yield").is_null());
  const auto slid = nlohmann::json::parse(lines.at(1));
  EXPECT_TRUE(slid.at("Yield").is_number());
  EXPECT_TRUE(slid.at("TFerror").is_number());
  const auto rotated = nlohmann::json::parse(lines.at(2));
  EXPECT_TRUE(rotated.at("TFeff").is_null());
  // Rows resampled along the arcs are points, not courses: no yield keys.
  const ProgramRun every = Cli({"survey", "--json", "--every", "50"}, File(true, true));
  ASSERT_EQ(every.status, 0) << every.err;
  // With --every the rows are resampled points, and the first one carries no Yield key at all.
  EXPECT_FALSE(nlohmann::json::parse(Split(every.out, '\n').at(0)).contains("Yield"));
}

// "--build-rate last" takes the Yield of the MD 250 row (28 slid) as the rate and notes it on err.
// After the blank line the output must be a "from the ..." line followed by exactly what the all
// command prints.
TEST(SurveyYieldProgram, BuildRateLastTurnsAtTheLastYield) {
  for (const bool bit : {false, true}) {
    std::vector<std::string> args{"survey", "--target-azimuth", "120", "--build-rate", "last"};
    if (bit) args.insert(args.end(), {"--bit", "15"});
    const ProgramRun run = Cli(args, File(true, false));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Row> rows = Rows(run.out);
    const std::string k = rows.at(kStations.size() - 1).at("Yield");
    ASSERT_FALSE(k.empty());
    EXPECT_NE(run.err.find("build rate " + k + ": the yield of the last slide, in the course to MD 250\n"),
              std::string::npos)
        << run.err;
    // from is the table's last row, which with --bit closes the table; the rate k still comes from
    // the MD 250 row.
    const Row& from = rows.back();
    const ProgramRun all = Cli({"all", from.at("Inc"), from.at("Azi"), k, "120"});
    const std::string said = std::string("from the ") + (bit ? "bit" : "last station") + ": azturn-cli all " +
                             from.at("Inc") + " " + from.at("Azi") + " " + k + " 120\n";
    // Starting one character past the first "\n\n" keeps the blank line's own "\n" at the front.
    EXPECT_EQ(run.out.substr(run.out.find("\n\n") + 1), "\n" + said + all.out);
  }
}

// The way back to a plan at the last yield is the way back at that rate typed.
TEST(SurveyYieldProgram, BuildRateLastGivesTheWayBackToThePlanItsRate) {
  // mkstemp makes a unique file and fills in the XXXXXX; it is closed at once and then written
  // through ofstream as the plan.
  char path[] = "/tmp/azturn-plan-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  std::ofstream(path) << File(false, false);
  // Runs survey with the plan, a rejoin at 100 and the given rate, with --json before the command,
  // and returns one parsed object for each non-empty line.
  const auto rejoin_at = [&](const std::string& k) {
    const ProgramRun run = Cli({"--json", "survey", "--plan", path, "--rejoin", "100", "--build-rate", k}, File(true, false));
    EXPECT_EQ(run.status, 0) << run.err;
    const auto lines = Split(run.out, '\n');
    std::vector<nlohmann::json> objects;
    for (const std::string& line : lines)
      if (!line.empty()) objects.push_back(nlohmann::json::parse(line));
    return objects;
  };
  const std::vector<nlohmann::json> last = rejoin_at("last");
  // The plan is removed after each run and written again before the next one.
  std::remove(path);
  ASSERT_GE(last.size(), 2U);
  const nlohmann::json& way = last.back().at("rejoin");
  // The last object holds the rejoin and the one before it is the last station, whose Yield is the
  // rate that "last" chose.
  const double yield = last.at(last.size() - 2).at("Yield").get<double>();
  EXPECT_EQ(way.at("K").get<double>(), yield);
  char typed[32];
  // %.17g prints enough digits for the double to read back unchanged, so the typed rate is exactly
  // the same value.
  std::snprintf(typed, sizeof typed, "%.17g", yield);
  std::ofstream(path) << File(false, false);
  const std::vector<nlohmann::json> at_typed = rejoin_at(typed);
  std::remove(path);
  ASSERT_FALSE(at_typed.empty());
  // The whole rejoin object must match, not only K.
  EXPECT_EQ(at_typed.back().at("rejoin"), way);
}

// Each bad input fails the same way in text and in --json form: exit status 2, nothing on out, and
// a first err line starting "azturn-cli: survey: ". A slide above the course or below 0 fails, and
// so does "last" when no course has a slid length above 0.
TEST(SurveyYieldProgram, BadSlidesAndNoSlideGetTheirMessages) {
  const struct {
    std::vector<std::string> args;
    std::string input;
    std::string err;
  } cases[] = {
      {{"survey"},
       "MD,Inc,Azi,Slide\n0,0,0,\n100,5,40,120\n",
       "line 3, field Slide: 120 is not a length slid in the course of 100 from MD 0"},
      {{"survey"},
       "MD,Inc,Azi,Slide\n0,0,0,\n100,5,40,-1\n",
       "line 3, field Slide: -1 is not a length slid in the course of 100 from MD 0"},
      {{"survey"}, "MD,Inc,Azi,TFset\n0,0,0,\n100,5,40,90R\n",
       "line 3, field TFset: '90R' is not a valid floating point value."},
      {{"survey", "--target-azimuth", "90", "--build-rate", "last"},
       "MD,Inc,Azi\n0,0,0\n100,5,40\n",
       "--build-rate last: no course of the survey was slid (a Slide column with a length above 0 in a course "
       "that turns)"},
      {{"survey", "--target-azimuth", "90", "--build-rate", "last"},
       "MD,Inc,Azi,Slide\n0,0,0,\n100,5,40,0\n",
       "--build-rate last: no course of the survey was slid (a Slide column with a length above 0 in a course "
       "that turns)"},
  };
  for (const auto& c : cases) {
    for (const char* form : {"", "--json"}) {
      std::vector<std::string> args = c.args;
      // The empty form adds no argument, so the first run is the text form.
      if (*form) args.push_back(form);
      const ProgramRun run = Cli(args, c.input);
      EXPECT_EQ(run.status, 2) << c.err;
      EXPECT_EQ(run.out, "") << c.err;
      EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "azturn-cli: survey: " + c.err);
    }
  }
}

// The README's survey of slides is what the program prints for it.
TEST(SurveyYieldProgram, TheReadmeExampleIsWhatTheProgramPrints) {
  // Binary mode keeps the README's bytes, line endings included, for the exact comparison.
  std::ifstream in(AZTURN_SOURCE_DIR "/README.md", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  const std::string command =
      "$ azturn-cli --per 30 survey docs/examples/slides.csv --tie 1200,0,0 --target-azimuth 60 --build-rate last\n";
  const auto at = readme.find(command);
  ASSERT_NE(at, std::string::npos);
  const auto output = at + command.size();
  // The shown output runs from just after the command line to the next ``` fence.
  const std::string shown = readme.substr(output, readme.find("```", output) - output);
  // The same arguments as in the README, with the example file's path taken under
  // AZTURN_SOURCE_DIR.
  const ProgramRun run = Cli({"--per", "30", "survey", AZTURN_SOURCE_DIR "/docs/examples/slides.csv", "--tie",
                              "1200,0,0", "--target-azimuth", "60", "--build-rate", "last"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err + run.out, shown);  // the notes first, as a terminal shows them
}

}  // namespace
}  // namespace azturn
