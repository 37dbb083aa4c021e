// azturn-cli's JSON form, the three methods side by side, predict, and the edges
// of its input, driven as a program.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "cli/byte_stream.h"
#include "tests/cli/csv_output.h"
#include "command/calculate.h"
#include "command/toolface_side.h"
#include "tests/support/run_program.h"

namespace azturn {
namespace {

using testing::ProgramRun;
using Json = nlohmann::ordered_json;

ProgramRun Cli(const std::vector<std::string>& args, const std::string& input = "") {
  return testing::RunProgram(AZTURN_CLI_PATH, args, input);
}

using testing::CsvRecords;

std::vector<Json> JsonLines(const std::string& text) {
  std::vector<Json> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    EXPECT_NE(end, std::string::npos) << "last line without a line break";
    lines.push_back(Json::parse(text.substr(at, end - at)));
    at = end + 1;
  }
  return lines;
}

// Every status and every kind of error row, with texts that need quoting or are
// not UTF-8, repeated so the batch runs in several chunks.
std::string EveryStatusBatch() {
  const std::vector<std::string> rows{"ninety,30,40,3,60",
                                      "hold, 30 ,40,3,60",
                                      "full,30,40,3,60",
                                      "hold,0,0,0,0",
                                      "full,45,10,4,-200",
                                      "hold,\"3,0\",40,3,60",
                                      "ninety,\"1\"\"5\",1,2,3",
                                      "hold,30,40,3,1e18",
                                      "ninety,1,2",
                                      "spiral,1,2,3,4",
                                      "full,30,40,3,\"6\n0\"",
                                      "ninety,\xff\xfe,40,3,60",
                                      "full,30,40,3,90.0000015345",
                                      "hold,0,40,3,60",
                                      "ninety,30,40,1e400,60",
                                      "bad\"quote,1,2,3,4"};
  std::string input = "method,A1,Q1,K,Q2\n";
  for (int i = 0; i < 1000; ++i) {
    for (const std::string& row : rows) input += row + "\n";
  }
  return input;
}

TEST(CliJson, EachRowCarriesExactlyTheTextsOfItsCsvRow) {
  const std::string input = EveryStatusBatch();
  const ProgramRun csv = Cli({"--csv"}, input);
  const ProgramRun json = Cli({"--json", "--csv"}, input);
  EXPECT_EQ(json.status, csv.status);
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(json.err, "");
  const auto records = CsvRecords(csv.out);
  const std::vector<Json> objects = JsonLines(json.out);
  ASSERT_EQ(objects.size() + 1, records.size());
  // The JSON rows carry TF and TF2 after W; the CSV rows by default do not.
  const std::vector<std::string> keys{"method", "A1", "Q1", "K",      "Q2",     "Y",      "W",
                                      "TF",     "TF2", "A2", "L",     "status", "message"};
  const ProgramRun with_toolfaces = Cli({"--toolface", "--csv"}, input);
  const auto toolface_records = CsvRecords(with_toolfaces.out);
  ASSERT_EQ(toolface_records.size(), records.size());
  ASSERT_EQ(toolface_records[0].size(), keys.size());
  ASSERT_EQ(records[0].size(), keys.size() - 2);
  std::set<std::string> statuses;
  for (std::size_t row = 0; row < objects.size(); ++row) {
    SCOPED_TRACE("row " + std::to_string(row + 1));
    const Json& object = objects[row];
    const std::vector<std::string>& fields = toolface_records[row + 1];
    // Without the toolface columns, the same row less TF and TF2.
    std::vector<std::string> without = fields;
    without.erase(without.begin() + 7, without.begin() + 9);
    EXPECT_EQ(records[row + 1], without);
    ASSERT_EQ(object.size(), keys.size());
    std::size_t i = 0;
    for (const auto& [key, value] : object.items()) {
      ASSERT_EQ(key, keys[i]);
      if (i >= 5 && i < 11 && fields[i].empty()) {
        EXPECT_TRUE(value.is_null()) << key;
      } else {
        std::string expected = fields[i];  // each byte that is not UTF-8 is one U+FFFD
        for (std::size_t at; (at = expected.find_first_of("\xff\xfe")) != std::string::npos;)
          expected.replace(at, 1, "\xEF\xBF\xBD");
        EXPECT_EQ(value.get<std::string>(), expected) << key;
      }
      ++i;
    }
    statuses.insert(object["status"].get<std::string>());
  }
  EXPECT_EQ(statuses, (std::set<std::string>{"ok", "zero-build-rate", "unreachable", "error"}));
}

TEST(CliAll, MatchesTheThreeSingleCases) {
  const std::vector<std::vector<std::string>> value_sets{
      {"30", "40", "3", "60"}, {"30", "40", "3", "170"}, {"0", "40", "3", "60"},
      {"30", "40", "0", "60"}, {"30", "40", "x", "60"},  {"45", "0", "3", "90.0000015345"}};
  for (const auto& values : value_sets) {
    SCOPED_TRACE(values[0] + " " + values[1] + " " + values[2] + " " + values[3]);
    std::vector<std::string> all_args{"--json", "all"};
    all_args.insert(all_args.end(), values.begin(), values.end());
    const ProgramRun all_json = Cli(all_args);
    all_args.erase(all_args.begin());
    const ProgramRun table = Cli(all_args);
    std::string singles;
    bool all_ok = true;
    for (const char* method : {"ninety", "hold", "full"}) {
      std::vector<std::string> args{"--json", method};
      args.insert(args.end(), values.begin(), values.end());
      const ProgramRun single = Cli(args);
      singles += single.out;
      all_ok = all_ok && single.status == 0;
    }
    EXPECT_EQ(all_json.out, singles);
    EXPECT_EQ(all_json.status, all_ok ? 0 : 1);
    EXPECT_EQ(table.status, all_json.status);

    // The table: a header, then per method its word, the results ("-" for none)
    // with TF in the short form, and the status, then TF2 in the short form
    // ("-" also where A1 is vertical and they are azimuths); then "method:
    // message" for each message.
    std::vector<std::string> expected_lines{"method Y W TF TF2 side A2 L status side2"};
    const auto short_form = [&](const std::string& toolface) {
      return toolface == "-" || values[0] == "0" ? std::string("-") : ToolfaceWithSide(std::stold(toolface));
    };
    std::string messages;
    for (const Json& object : JsonLines(all_json.out)) {
      std::string line = object["method"].get<std::string>();
      const auto text = [&](const char* key) {
        return object[key].is_null() ? std::string("-") : object[key].get<std::string>();
      };
      for (const char* key : {"Y", "W", "TF", "TF2"}) line += " " + text(key);
      line += " " + short_form(text("TF"));
      for (const char* key : {"A2", "L"}) line += " " + text(key);
      expected_lines.push_back(line + " " + object["status"].get<std::string>() + " " + short_form(text("TF2")));
      if (!object["message"].get<std::string>().empty())
        messages += object["method"].get<std::string>() + ": " + object["message"].get<std::string>() + "\n";
    }
    std::string collapsed;  // the table with its column padding squeezed to one blank
    for (std::size_t i = 0; i < table.out.size(); ++i) {
      if (table.out[i] == ' ' && i + 1 < table.out.size() && table.out[i + 1] == ' ') continue;
      collapsed += table.out[i];
    }
    std::string expected;
    for (const std::string& line : expected_lines) expected += line + "\n";
    EXPECT_EQ(collapsed.substr(0, expected.size()), expected);
    EXPECT_EQ(table.out.substr(table.out.size() - std::min(messages.size(), table.out.size())), messages);
  }
}

TEST(CliAll, ColumnsLineUp) {
  const ProgramRun run = Cli({"all", "30", "40", "3", "60"});
  EXPECT_EQ(run.out,
            "method  Y       W        TF       TF2     side      A2      L        status  side2\n"
            "ninety  10.314  -        90       72.771  90R       31.567  343.803  ok      72.771R\n"
            "hold    9.962   98.682   98.682   81.318  98.682R   -       332.062  ok      81.318R\n"
            "full    9.847   107.495  107.495  90      107.495R  28.481  328.218  ok      90R\n");
  // Across north to the left, and a reversal holding the inclination: it drops
  // through the vertical.
  EXPECT_EQ(Cli({"all", "30", "10", "3", "350"}).out,
            "method  Y       W        TF        TF2      side      A2      L        status  side2\n"
            "ninety  10.314  -        -90       -72.771  90L       31.567  343.804  ok      72.771L\n"
            "hold    9.962   98.682   -98.682   -81.318  98.682L   -       332.062  ok      81.318L\n"
            "full    9.847   107.495  -107.495  -90      107.495L  28.481  328.218  ok      90L\n");
  EXPECT_EQ(Cli({"all", "30", "0", "3", "180"}).out,
            "method  Y    W    TF   TF2  side  A2   L     status       side2\n"
            "ninety  180  -    90   -    90R   150  6000  ok           -\n"
            "hold    60   180  180  0    LS    -    2000  ok           HS\n"
            "full    -    -    -    -    -     -    -     unreachable  -\n"
            "full: " + std::string(ZeroBuildRateMessage) + "\n");
}

TEST(CliPredict, PrintsTheEndOfTheArc) {
  const struct {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      // A straight hole: K or L of zero keeps the direction; the displacement runs along it.
      {{"30", "40", "90", "0", "100"}, "Y\t0\nA2\t30\nQ2\t40\nN\t38.302\nE\t32.139\nV\t86.603\n"},
      {{"30", "40", "90", "3", "0"}, "Y\t0\nA2\t30\nQ2\t40\nN\t0\nE\t0\nV\t0\n"},
      // From vertical W is the azimuth the hole builds toward: the offset R (1 - cos Y)
      // = 2.617 (R = 100 / 3 degrees) splits into N = 2.617 cos W and E = 2.617 sin W.
      {{"0", "123", "45", "3", "100"}, "Y\t3\nA2\t3\nQ2\t45\nN\t1.851\nE\t1.851\nV\t99.954\n"},
      {{"0", "123", "30", "3", "100"}, "Y\t3\nA2\t3\nQ2\t30\nN\t2.267\nE\t1.309\nV\t99.954\n"},
      // An azimuth that shows as 360 at three decimals is 0.
      {{"0", "359.9999", "0", "0", "100"}, "Y\t0\nA2\t0\nQ2\t0\nN\t0\nE\t0\nV\t100\n"},
      // A vertical hole that stays vertical keeps Q1, brought into [0, 360).
      {{"0", "-30", "45", "0", "100"}, "Y\t0\nA2\t0\nQ2\t330\nN\t0\nE\t0\nV\t100\n"},
      // Building from horizontal north bends the hole up: an eighth of a circle of
      // radius 1000/(pi/4), 1273.24.
      {{"90", "0", "0", "4.5", "1000"}, "Y\t45\nA2\t135\nQ2\t0\nN\t900.316\nE\t0\nV\t-372.923\n"},
      // A toolface of 270 is -90: a turn to the left ends west of north.
      {{"90", "0", "270", "9", "1000"}, "Y\t90\nA2\t90\nQ2\t270\nN\t636.62\nE\t-636.62\nV\t0\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"predict"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramRun run = Cli(args);
    EXPECT_EQ(run.status, 0) << c.out;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

TEST(CliPredict, JsonCarriesTheResultsUnderTheirNames) {
  const ProgramRun run = Cli({"--json", "predict", "0", "123", "30", "3", "100"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "{\"method\":\"predict\",\"A1\":\"0\",\"Q1\":\"123\",\"W\":\"30\",\"K\":\"3\",\"L\":\"100\","
            "\"Y\":\"3\",\"A2\":\"3\",\"Q2\":\"30\",\"N\":\"2.267\",\"E\":\"1.309\",\"V\":\"99.954\","
            "\"status\":\"ok\",\"message\":\"\"}\n");
  EXPECT_EQ(run.err, "");
}

TEST(CliPredict, BadTextsGiveTheConversionErrorAndJsonCarriesIt) {
  const ProgramRun text = Cli({"predict", "30", "40", "x", "3", "100"});
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.out, "");
  EXPECT_EQ(text.err, "'x' is not a valid floating point value.\n");
  const ProgramRun json = Cli({"--json", "predict", "30", "40", "90", "3", "1e400"});
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(json.out,
            "{\"method\":\"predict\",\"A1\":\"30\",\"Q1\":\"40\",\"W\":\"90\",\"K\":\"3\",\"L\":\"1e400\","
            "\"Y\":null,\"A2\":null,\"Q2\":null,\"N\":null,\"E\":null,\"V\":null,\"status\":\"error\","
            "\"message\":\"Floating point overflow.\"}\n");
}

TEST(CliInput, ByteOrderMarkAtTheStartIsSkipped) {
  const std::string rows = "method,A1,Q1,K,Q2\nhold,30,40,3,60\n";
  const ProgramRun plain = Cli({"--csv"}, rows);
  const ProgramRun marked = Cli({"--csv"}, "\xEF\xBB\xBF" + rows);
  EXPECT_EQ(marked.status, 0);
  EXPECT_EQ(marked.out, plain.out);
  // Only at the very start: further on it is part of a field.
  const ProgramRun later = Cli({"--csv"}, "hold,30,40,3,60\n\xEF\xBB\xBFhold,30,40,3,60\n");
  EXPECT_EQ(later.status, 1);
  EXPECT_NE(later.out.find("unknown method '\xEF\xBB\xBFhold'"), std::string::npos) << later.out;
}

TEST(CliInput, EdgeMessages) {
  const std::string dir = ::testing::TempDir();
  const struct {
    std::vector<std::string> args;
    std::string first_err_line;
  } cases[] = {
      {{"HOLD", "30", "40", "3", "60"}, "azturn-cli: unknown method 'HOLD'; expected ninety, hold or full"},
      {{"hol", "30", "40", "3", "60"}, "azturn-cli: unknown method 'hol'; expected ninety, hold or full"},
      {{"30", "40", "3", "60"}, "azturn-cli: unknown method '30'; expected ninety, hold or full"},
      {{"--json", "HOLD", "30", "40", "3", "60"},
       "azturn-cli: unknown method 'HOLD'; expected ninety, hold or full"},
      {{"--csv", dir}, "azturn-cli: cannot read '" + dir + "': Is a directory"},
      {{"--csv", "/nonexistent/rows.csv"},
       "azturn-cli: cannot read '/nonexistent/rows.csv': No such file or directory"},
      {{"--csv", ""}, "azturn-cli: --csv: the file name is empty"},
      {{"predict", "1", "2", "3", "4"}, "azturn-cli: predict takes five values: A1 Q1 W K L"},
      {{"all", "1", "2", "3"}, "azturn-cli: all takes four values: A1 Q1 K Q2"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Cli(c.args);
    EXPECT_EQ(run.status, 2) << c.first_err_line;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.first_err_line);
    EXPECT_EQ(run.out, "");
  }
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--version", "extra"}, {"--help", "extra"}}) {
    const ProgramRun run = Cli(args);
    EXPECT_EQ(run.status, 2) << args[0];
    EXPECT_NE(run.err.find("Usage: azturn-cli"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace azturn
