// azturn-cli steer and --per, driven as a program.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/byte_stream.h"
#include "command/calculate.h"
#include "tests/cli/csv_output.h"
#include "tests/support/run_program.h"

namespace azturn {
namespace {

using Json = nlohmann::ordered_json;
using testing::ProgramRun;

ProgramRun Cli(const std::vector<std::string>& args, const std::string& input = "") {
  return testing::RunProgram(AZTURN_CLI_PATH, args, input);
}

using testing::CsvRecords;

// Each case pins stdout, stderr and status exactly. The second case mirrors the first (Q from 10
// to 350 is the same 20 degrees turned left), so TF turns negative with side L, and at --per 30
// the length is 332.062 × 30 / 100 = 99.619. Q2 = 360 equals Q1 = 0, so nothing turns. Opposite
// directions give Y = 180 and L = 180 / 3 × 100 = 6000, with status 0 and the reason on stderr.
// Bad input exits with status 1.
TEST(CliSteer, OneCaseAsTextAndAsJson) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {{"steer", "30", "40", "30", "60", "3"}, 0, "Y\t9.962\nTF\t98.682\t98.682R\nTF2\t81.318\t81.318R\nL\t332.062\n", ""},
      {{"steer", "30", "10", "30", "350", "3", "--per", "30"}, 0,
       "Y\t9.962\nTF\t-98.682\t98.682L\nTF2\t-81.318\t81.318L\nL\t99.619\n", ""},
      {{"steer", "30", "0", "30", "360", "3"}, 0, "Y\t0\nTF\t-\nTF2\t-\nL\t0\n", ""},
      {{"steer", "30", "0", "150", "180", "3"}, 0, "Y\t180\nTF\t-\nTF2\t-\nL\t6000\n",
       "the directions are opposite: every toolface turns the hole round, so none is given\n"},
      {{"steer", "200", "0", "30", "0", "3"}, 1, "", "A1 = 200 is outside 0 to 180 degrees.\n"},
      {{"steer", "30", "0", "30", "0", "x"}, 1, "", "'x' is not a valid floating point value.\n"},
  };
  for (const auto& c : cases) {
    // Labels a failure with the expected stdout.
    SCOPED_TRACE(c.out);
    const ProgramRun run = Cli(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
  // The K = 0 message is compared with ZeroBuildRateMessage plus a newline, so the program must
  // print that library text as it stands.
  const ProgramRun zero = Cli({"steer", "30", "0", "40", "10", "0"});
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(zero.out, "");
  EXPECT_EQ(zero.err, std::string(ZeroBuildRateMessage) + "\n");

  // In the JSON form the inputs come back as strings, the absent TF, TF2 and MTF are null, and the
  // object carries the message itself.
  const ProgramRun json = Cli({"--json", "steer", "30", "0", "150", "180", "3"});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.out,
            "{\"method\":\"steer\",\"A1\":\"30\",\"Q1\":\"0\",\"A2\":\"150\",\"Q2\":\"180\",\"K\":\"3\",\"Y\":\"180\","
            "\"TF\":null,\"TF2\":null,\"MTF\":null,\"L\":\"6000\",\"status\":\"ok\",\"message\":\"the directions are "
            "opposite: every toolface turns the hole round, so none is given\"}\n");
}

// Each batch row carries exactly the texts its case gives alone; bad rows become
// error rows naming their line, and the batch goes on.
TEST(CliSteer, BatchRowsAreTheSingleCases) {
  // Among these rows are cases from the single test, a vertical start (A1 = 0), an A1 out of range
  // and a K of 0, so the batch holds both answers and per-row errors.
  const std::vector<std::vector<std::string>> rows{
      {"30", "40", "30", "60", "3"}, {"6", "0", "8", "25", "3"},    {"30", "0", "30", "360", "3"},
      {"30", "0", "150", "180", "3"}, {"200", "0", "30", "0", "3"}, {"30", "0", "40", "10", "0"},
      {"3", "10", "5", "30", "4"},    {"0", "300", "10", "45", "3"}};
  std::string input = "A1,Q1,A2,Q2,K\n";
  for (const auto& row : rows) input += row[0] + "," + row[1] + "," + row[2] + "," + row[3] + "," + row[4] + "\n";
  // Two malformed lines follow: one with 3 fields and one with a quote inside an unquoted field.
  input += "1,2,3\nbad\"quote,1,2,3,4\n";
  // Each rate basis is run, so the batch must apply --per to every row just as a single run does.
  for (const char* per : {"100", "30"}) {
    SCOPED_TRACE(per);
    const ProgramRun csv = Cli({"--steer", "--per", per, "--csv"}, input);
    const ProgramRun json = Cli({"--json", "--steer", "--per", per, "--csv"}, input);
    // Status 1 because some rows fail, yet every row still produces a record.
    EXPECT_EQ(csv.status, 1);
    EXPECT_EQ(json.status, 1);
    const auto records = CsvRecords(csv.out);
    // The header, the 8 rows and the 2 bad lines make rows.size() + 3 = 11 records.
    ASSERT_EQ(records.size(), rows.size() + 3);
    EXPECT_EQ(records[0], (std::vector<std::string>{"A1", "Q1", "A2", "Q2", "K", "Y", "TF", "TF2", "MTF",
                                                           "L", "status", "message"}));
    std::string singles;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Each row is run alone with the same --per, and its JSON values are appended in column
      // order to form the expected batch record; null becomes an empty field.
      std::vector<std::string> args{"--json", "--per", per, "steer"};
      args.insert(args.end(), rows[i].begin(), rows[i].end());
      const ProgramRun single = Cli(args);
      singles += single.out;
      const Json object = Json::parse(single.out);
      std::vector<std::string> expected = rows[i];
      for (const char* key : {"Y", "TF", "TF2", "MTF", "L", "status", "message"})
        expected.push_back(object[key].is_null() ? "" : object[key].get<std::string>());
      EXPECT_EQ(records[i + 1], expected);
    }
    // The JSON batch begins with exactly the single runs' objects in order; only that prefix is
    // compared.
    EXPECT_EQ(json.out.substr(0, singles.size()), singles);
    // The message is the last field of the short line's record.
    EXPECT_EQ(records[rows.size() + 1].back(), "line 10: expected 5 fields (A1,Q1,A2,Q2,K), found 3");
    // Column 10 is status (5 inputs, then Y, TF, TF2, MTF and L); only the quote line's status is
    // pinned, not its message.
    EXPECT_EQ(records[rows.size() + 2][10], "error");
  }
}

// The text says each toolface's side, read at the inclination where it is set
// (TF at A1, TF2 at A2; none where that is 0 or 180 and the toolface is an
// azimuth), and MTF only below --mtf-below (default 5). The numbers are the
// JSON object's, which always has MTF.
TEST(CliSteer, TheTextSaysTheSidesAndMtfOnlyNearVertical) {
  // tf_side and tf2_side are the expected suffixes, and mtf says whether the text must show an MTF
  // line.
  const struct {
    std::vector<std::string> args;
    const char* tf_side;   // "" for none
    const char* tf2_side;
    bool mtf;
  } cases[] = {
      {{"steer", "30", "40", "30", "60", "3"}, "98.682R", "81.318R", false},
      {{"steer", "30", "10", "30", "350", "3"}, "98.682L", "81.318L", false},
      {{"steer", "20", "75", "26", "75", "3"}, "HS", "HS", false},
      {{"steer", "20", "75", "14", "435", "3"}, "LS", "LS", false},
      {{"steer", "20", "75", "26", "75", "3", "--mtf-below", "25"}, "HS", "HS", true},
      {{"steer", "20", "75", "26", "75", "3", "--mtf-below=20"}, "HS", "HS", false},
      {{"steer", "4.999", "10", "6", "30", "4"}, "72.62R", "52.709R", true},
      {{"steer", "5", "10", "6", "30", "4"}, "72.645R", "52.735R", false},
      {{"steer", "5", "10", "6", "30", "4", "--mtf-below", "0"}, "72.645R", "52.735R", false},
      {{"--mtf-below", "5.001", "steer", "5", "10", "6", "30", "4"}, "72.645R", "52.735R", true},
      // A vertical start: TF is the azimuth the hole builds toward; TF2 at 10 is
      // read from the high side.
      {{"steer", "0", "300", "10", "45", "3"}, "", "HS", true},
      {{"steer", "180", "300", "170", "45", "3", "--mtf-below", "180"}, "", "LS", false},
      // A vertical end: TF2 is an azimuth.
      {{"steer", "10", "300", "0", "45", "3"}, "LS", "", false},
  };
  for (const auto& c : cases) {
    std::string command;
    for (const std::string& arg : c.args) command += arg + " ";
    SCOPED_TRACE(command);
    // The expected text is rebuilt from the JSON numbers, so this compares layout, sides and when
    // MTF appears, not the values. The cases show that MTF appears only when A1 is strictly below
    // the threshold: 4.999 shows it and 5 does not at the default, and A1 = 180 does not show it
    // at 180. Q2 = 435 is read as 75 + 360.
    const ProgramRun text = Cli(c.args);
    std::vector<std::string> json_args = c.args;
    json_args.insert(json_args.begin(), "--json");
    const Json object = Json::parse(Cli(json_args).out);
    ASSERT_EQ(text.status, 0);
    // The JSON object has MTF even where the text leaves it out.
    ASSERT_FALSE(object["MTF"].is_null());
    // Adds a tab and the side only when a side is expected; a toolface with no side (an azimuth)
    // prints just its number.
    const auto with_side = [](const Json& value, const char* side) {
      return value.get<std::string>() + (*side ? std::string("\t") + side : "") + "\n";
    };
    std::string expected = "Y\t" + object["Y"].get<std::string>() + "\nTF\t" + with_side(object["TF"], c.tf_side) +
                           "TF2\t" + with_side(object["TF2"], c.tf2_side);
    if (c.mtf) expected += "MTF\t" + object["MTF"].get<std::string>() + "\n";
    expected += "L\t" + object["L"].get<std::string>() + "\n";
    EXPECT_EQ(text.out, expected);
  }
}

// --declination D turns MTF from the azimuths' north into the tool's magnetic
// toolface, Q1 + TF - D, in every form; without it nothing changes.
TEST(CliSteer, DeclinationTurnsMtfToMagneticNorth) {
  // A1 = 3 is below the default threshold of 5, so the text also shows MTF.
  const std::vector<std::string> steer{"steer", "3", "10", "5", "30", "4"};
  const auto mtf_of = [&](std::vector<std::string> options) {
    options.insert(options.begin(), "--json");
    options.insert(options.end(), steer.begin(), steer.end());
    const ProgramRun run = Cli(options);
    EXPECT_EQ(run.status, 0) << run.err;
    return Json::parse(run.out);
  };
  // With no declination, MTF is Q1 + TF, which is 10 + TF here, within the rounding of the printed
  // values.
  const Json true_north = mtf_of({});
  const double mtf = std::stod(true_north["MTF"].get<std::string>());
  const double tf = std::stod(true_north["TF"].get<std::string>());
  EXPECT_NEAR(mtf, 10 + tf, 1e-3);
  const struct {
    const char* declination;
    double magnetic;
  } cases[] = {{"7.5", mtf - 7.5}, {"-12.25", mtf + 12.25}, {"0", mtf}, {"180", mtf + 180}, {"-180", mtf + 180}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.declination);
    const Json magnetic = mtf_of({"--declination", c.declination});
    // Adding 360 before fmod wraps any value above −360 into [0, 360); for example −2.5 becomes
    // 357.5.
    const double expected = std::fmod(c.magnetic + 360, 360);
    // The tolerance of 1.1e-3 covers both printed values being rounded to three places.
    EXPECT_NEAR(std::stod(magnetic["MTF"].get<std::string>()), expected, 1.1e-3);
    // Only MTF may change; the other fields must be equal as JSON values.
    for (const char* key : {"Y", "TF", "TF2", "L"}) EXPECT_EQ(magnetic[key], true_north[key]) << key;
    // The text shows the same MTF (A1 = 3 is below the threshold).
    std::vector<std::string> text_args = steer;
    text_args.insert(text_args.end(), {"--declination", c.declination});
    // Here --declination follows the operands, so the option is accepted after the command as
    // well.
    EXPECT_NE(Cli(text_args).out.find("MTF\t" + magnetic["MTF"].get<std::string>() + "\n"), std::string::npos);
  }
  // The steer batch: only MTF changes.
  const std::string rows = "A1,Q1,A2,Q2,K\n3,10,5,30,4\n30,40,30,60,3\n";
  const auto plain = CsvRecords(Cli({"--steer", "--csv"}, rows).out);
  const auto turned = CsvRecords(Cli({"--steer", "--csv", "--declination", "7.5"}, rows).out);
  ASSERT_EQ(plain.size(), 3u);
  ASSERT_EQ(turned.size(), 3u);
  // In the steer batch header, MTF is column 8, after A1, Q1, A2, Q2, K, Y, TF and TF2.
  const std::size_t mtf_column = 8;
  ASSERT_EQ(plain[0][mtf_column], "MTF");
  for (std::size_t r = 1; r < 3; ++r) {
    for (std::size_t f = 0; f < plain[r].size(); ++f) {
      if (f != mtf_column) {
        EXPECT_EQ(turned[r][f], plain[r][f]);
      }
    }
    // Adding 7.5 back and wrapping must give the plain MTF again.
    EXPECT_NEAR(std::fmod(std::stod(turned[r][mtf_column]) + 7.5, 360), std::stod(plain[r][mtf_column]), 1.1e-3);
  }
  // Pins the value: Q1 40 + TF 98.682 − 7.5 = 131.182.
  EXPECT_EQ(turned[2][mtf_column], "131.182");
}

// The survey's steer from the bit shows MTF as steer does, and its command line
// carries the options that change its text: typed again, it gives the same lines.
TEST(CliSteer, TheSurveysSteerFollowsTheSameOptions) {
  // The stations start at the tie at MD 1200 and end at Inc 6.1, which becomes steer's A1.
  const std::string survey = "MD,Inc,Azi\n1200,0,0\n1230,3,45\n1260,6.1,46.5\n";
  const std::vector<std::string> turn{"survey", "--tie", "1200,0,0", "--target-azimuth", "60", "--build-rate", "3",
                                      "--target-inclination", "20"};
  // A1 is 6.1 at the last station: MTF shows where the threshold is above it.
  const std::vector<std::pair<std::vector<std::string>, bool>> cases{
      {{}, false},
      {{"--mtf-below", "6.5"}, true},
      {{"--mtf-below", "6"}, false},
      {{"--declination", "-3.25"}, false},
      {{"--mtf-below", "10", "--declination", "2"}, true}};
  // The survey ends with a line naming the azturn-cli command for steering from the last station,
  // followed by that command's text.
  for (const auto& [options, shown] : cases) {
    std::vector<std::string> args = turn;
    args.insert(args.end(), options.begin(), options.end());
    const ProgramRun run = Cli(args, survey);
    ASSERT_EQ(run.status, 0) << run.err;
    // rfind takes the last such line in the output.
    const auto from = run.out.rfind("from the last station: azturn-cli ");
    ASSERT_NE(from, std::string::npos);
    const auto line_end = run.out.find('\n', from);
    // 34 is the length of "from the last station: azturn-cli ", so only the arguments remain.
    std::istringstream words(run.out.substr(from + 34, line_end - from - 34));
    std::vector<std::string> typed;
    // The arguments are split on whitespace into an argv for the rerun.
    for (std::string word; words >> word;) typed.push_back(word);
    SCOPED_TRACE(run.out.substr(from, line_end - from));
    const ProgramRun again = Cli(typed);
    // Typed again, the command must print exactly what the survey printed after that line.
    EXPECT_EQ(again.out, run.out.substr(line_end + 1));
    // MTF appears only where the threshold is above 6.1: yes at 6.5 and 10, no at 6 and at the
    // default of 5.
    EXPECT_EQ(again.out.find("MTF\t") != std::string::npos, shown);
  }
}

// Each misuse must exit with status 2 and no stdout. Stdin holds a hold row so that the batch
// forms have input.
TEST(CliSteer, ThresholdAndDeclinationMistakesAreWrongUsage) {
  const struct {
    std::vector<std::string> args;
    const char* why;
  } cases[] = {
      {{"steer", "3", "10", "5", "30", "4", "--mtf-below", "x"}, "--mtf-below: 'x' is not a valid floating point value."},
      {{"steer", "3", "10", "5", "30", "4", "--mtf-below", "-1"}, "--mtf-below: '-1' is not an inclination from 0 to 180 degrees"},
      {{"steer", "3", "10", "5", "30", "4", "--mtf-below", "200"}, "--mtf-below: '200' is not an inclination from 0 to 180 degrees"},
      {{"steer", "3", "10", "5", "30", "4", "--declination", "nan"}, "--declination: 'nan' is not a valid floating point value."},
      {{"steer", "3", "10", "5", "30", "4", "--declination", "181"}, "--declination: '181' is not a declination from -180 to 180 degrees"},
      {{"steer", "3", "10", "5", "30", "4", "--declination"}, "--declination needs a value (D)"},
      {{"hold", "30", "40", "3", "60", "--declination", "3"}, "--declination is for steer's MTF (steer, survey), not hold"},
      {{"--mtf-below", "10", "all", "30", "40", "3", "60"}, "--mtf-below is for steer's MTF (steer, survey), not all"},
      {{"predict", "30", "0", "90", "3", "100", "--mtf-below", "10"}, "--mtf-below is for steer's MTF (steer, survey), not predict"},
      {{"--mtf-below", "10", "--steer", "--csv"}, "--mtf-below is for the text of steer and survey; the batch always has MTF"},
      {{"--declination", "10", "--csv"}, "--declination turns steer's MTF: the batch needs --steer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const ProgramRun run = Cli(c.args, "hold,30,40,3,60\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Only the first stderr line is compared, behind the "azturn-cli: " prefix.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), std::string("azturn-cli: ") + c.why);
  }
}

TEST(CliPer, TheRateBasisForEveryCommandAndItsMistakes) {
  // The batch at --per 100 writes what it writes without the option.
  const std::string rows = "hold,30,40,3,60\nninety,30,350,3,10\nfull,45,10,4,70\nhold,0,0,3,10\n";
  // --per 100 must write byte for byte what the batch writes with no option.
  const ProgramRun plain = Cli({"--csv"}, rows);
  EXPECT_EQ(Cli({"--per", "100", "--csv"}, rows).out, plain.out);
  // Per 10 the lengths are a tenth; nothing else changes.
  const ProgramRun per10 = Cli({"--per=10", "--csv"}, rows);
  EXPECT_EQ(per10.out, "method,A1,Q1,K,Q2,Y,W,A2,L,status,message\n"
                       "hold,30,40,3,60,9.962,98.682,,33.206,ok,\n"
                       "ninety,30,350,3,10,10.314,,31.567,34.38,ok,\n"
                       "full,45,10,4,70,37.761,140.768,26.565,94.403,ok,\n"
                       "hold,0,0,3,10,,,,,error,Invalid floating point operation.\n");
  // --toolface adds TF and TF2 columns between W and A2, with the same per-10 lengths.
  EXPECT_EQ(Cli({"--per", "10", "--toolface", "--csv"}, rows).out,
            "method,A1,Q1,K,Q2,Y,W,TF,TF2,A2,L,status,message\n"
            "hold,30,40,3,60,9.962,98.682,98.682,81.318,,33.206,ok,\n"
            "ninety,30,350,3,10,10.314,,90,72.771,31.567,34.38,ok,\n"
            "full,45,10,4,70,37.761,140.768,140.768,90,26.565,94.403,ok,\n"
            "hold,0,0,3,10,,,,,,,error,Invalid floating point operation.\n");
  // The first 24 characters are the three lines Y, A2 and Q2. At K = 3 per 30, the length of 10
  // builds Y = 3 × 10 / 30 = 1.
  EXPECT_EQ(Cli({"predict", "7", "345", "45", "3", "10", "--per", "30"}).out.substr(0, 24),
            "Y\t1\nA2\t7.739\nQ2\t350.258\n");
  // A zero, negative, non-numeric, missing or infinite --per, and --toolface combined with
  // --steer, are usage errors: status 2 and the usage text on stderr.
  for (const auto& args : std::vector<std::vector<std::string>>{{"--per", "0", "hold", "30", "40", "3", "60"},
                                                                {"--per", "-30", "hold", "30", "40", "3", "60"},
                                                                {"hold", "30", "40", "3", "60", "--per", "x"},
                                                                {"hold", "30", "40", "3", "60", "--per"},
                                                                {"--per", "inf", "--csv"},
                                                                {"--toolface", "--steer", "--csv"}}) {
    const ProgramRun run = Cli(args, rows);
    EXPECT_EQ(run.status, 2) << args[1];
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Usage: azturn-cli"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace azturn
