// azturn-cli driven as a program: arguments, standard streams and exit statuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/exceptions.h"
#include "base/extended_format.h"
#include "command/calculate.h"
#include "command/exception_text.h"
#include "tests/cli/csv_output.h"
#include "tests/support/run_program.h"
#include "tests/support/worked_rows.h"

namespace azturn {
namespace {

using testing::ProgramRun;

ProgramRun Cli(const std::vector<std::string>& args, const std::string& input = "") {
  return testing::RunProgram(AZTURN_CLI_PATH, args, input);
}

// Each case must exit 0 with exactly the expected lines on stdout and nothing on stderr. A
// negative K only flips the sign of L. Spaces around a number (" 30 ") are accepted. L scales with
// --per: the 332.062 of the plain hold case times 30/100 gives 99.619, and times 10/100 gives
// 33.206.
TEST(CliSingle, PrintsResultsInDisplayOrder) {
  const struct {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {{"ninety", "30", "40", "3", "60"}, "Y\t10.314\nTF\t90\t90R\nTF2\t72.771\t72.771R\nA2\t31.567\nL\t343.803\n"},
      {{"ninety", "30", "40", "-3", "60"}, "Y\t10.314\nTF\t90\t90R\nTF2\t72.771\t72.771R\nA2\t31.567\nL\t-343.803\n"},
      {{"hold", " 30 ", "40", "3", "60"}, "Y\t9.962\nW\t98.682\nTF\t98.682\t98.682R\nTF2\t81.318\t81.318R\nL\t332.062\n"},
      {{"full", "30", "40", "3", "60"},
       "Y\t9.847\nW\t107.495\nTF\t107.495\t107.495R\nTF2\t90\t90R\nA2\t28.481\nL\t328.218\n"},
      // The side comes from Q2 - Q1 reduced into (-180, 180]: across north both ways.
      {{"hold", "30", "350", "3", "10"}, "Y\t9.962\nW\t98.682\nTF\t98.682\t98.682R\nTF2\t81.318\t81.318R\nL\t332.062\n"},
      {{"hold", "30", "10", "3", "350"}, "Y\t9.962\nW\t98.682\nTF\t-98.682\t98.682L\nTF2\t-81.318\t81.318L\nL\t332.062\n"},
      // No turn, no toolface; a vertical hole has no azimuth to turn.
      {{"hold", "30", "40", "3", "40"}, "Y\t0\nW\t90\nTF\t-\nTF2\t-\nL\t0\n"},
      {{"ninety", "0", "40", "3", "60"}, "Y\t0\nTF\t-\nTF2\t-\nA2\t0\nL\t0\n"},
      // --per: the rate per 30 length units, before the word or after the values.
      {{"--per", "30", "hold", "30", "40", "3", "60"}, "Y\t9.962\nW\t98.682\nTF\t98.682\t98.682R\nTF2\t81.318\t81.318R\nL\t99.619\n"},
      {{"hold", "30", "40", "3", "60", "--per=10"}, "Y\t9.962\nW\t98.682\nTF\t98.682\t98.682R\nTF2\t81.318\t81.318R\nL\t33.206\n"},
  };
  // The expected text is streamed with a failed status so that the failing case can be identified.
  for (const auto& c : cases) {
    const ProgramRun run = Cli(c.args);
    EXPECT_EQ(run.status, 0) << c.out;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

// Every worked row through the companion: one NAME<TAB>TEXT line per result the
// page shows, in its order.
TEST(CliSingle, PrintsEveryWorkedRowAsThePageShowsIt) {
  // row.mode is cast to an index here, so these words must stand in the order of the mode enum's
  // values.
  const char* const kWords[] = {"ninety", "hold", "full"};
  for (const testing::WorkedRow& row : testing::WorkedRows()) {
    const auto& [a1, q1, k, q2] = row.inputs;
    std::string expected;
    // Only results that the worked row provides (non-null texts) are expected, in the page's order
    // Y, W, A2, L; the row carries no toolfaces.
    for (const auto& [name, text] : {std::pair{"Y", row.Y}, {"W", row.W}, {"A2", row.A2}, {"L", row.L}}) {
      if (text != nullptr) expected += std::string(name) + "\t" + text + "\n";
    }
    // Each input is passed as its own argument, with the method word first, just as a user would
    // type it.
    const ProgramRun run = Cli({kWords[static_cast<int>(row.mode)], a1, q1, k, q2});
    EXPECT_EQ(run.status, 0) << expected;
    std::string page_results;  // the lines of the page's own results, without TF and TF2
    std::size_t toolface_lines = 0;
    // Each extracted line keeps its trailing newline (end - at + 1), so the kept lines concatenate
    // into the same form as the expected text.
    for (std::size_t at = 0, end; at < run.out.size(); at = end + 1) {
      end = run.out.find('\n', at);
      const std::string line = run.out.substr(at, end - at + 1);
      if (line.starts_with("TF")) {
        ++toolface_lines;
      } else {
        page_results += line;
      }
    }
    EXPECT_EQ(page_results, expected);
    // Exactly two toolface lines (TF and TF2) appear for every row, whatever they show.
    EXPECT_EQ(toolface_lines, 2u);
    EXPECT_EQ(run.err, "");
  }
}

// A failure prints nothing on stdout and exits 1; stderr holds the message text exactly. Spaces
// inside a number (" 4 0 ") are refused, unlike spaces around it. With Q2 = 1e18, two acos domain
// reports come before the NAN message.
TEST(CliSingle, FailuresGoToStandardErrorWithStatusOne) {
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"hold", "0", "0", "0", "0"}, "给的条件错了，请重新输入！\n"},
      {{"full", "30", "0", "3", "120"}, "给的条件错了，请重新输入！\n"},
      {{"hold", "30", " 4 0 ", "3", "60"}, "' 4 0 ' is not a valid floating point value.\n"},
      {{"full", "-abc", "40", "3", "60"}, "'-abc' is not a valid floating point value.\n"},
      {{"ninety", "30", "40", "--", "60"}, "'--' is not a valid floating point value.\n"},
      {{"hold", "0", "40", "3", "60"}, "Invalid floating point operation.\n"},
      {{"ninety", "30", "40", "1e400", "60"}, "Floating point overflow.\n"},
      {{"hold", "30", "40", "3", "1e18"},
       "acos: DOMAIN error\nacos: DOMAIN error\n'NAN' is not a valid floating point value.\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Cli(c.args);
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.out, "") << c.err;
    EXPECT_EQ(run.err, c.err);
  }
}

// Output already written is not withdrawn: Y is on stdout even though the run then fails with
// status 1.
TEST(CliSingle, ResultsPrintedBeforeAFailureStayPrinted) {
  // A turn that converts to a true right angle within rounding: W and A2 leave the
  // domain of acos after Y is known.
  // Both with the x87 format's rounding; with arm64's wider long double one.
  const ProgramRun run = Cli({"full", "45", "0", "3", "90.0000015345"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Y\t45\n");
  // The number of acos reports depends on the long double format, so kExtendedIsX87 selects the
  // expected stderr text.
  EXPECT_EQ(run.err, kExtendedIsX87
                         ? "acos: DOMAIN error\nacos: DOMAIN error\n'NAN' is not a valid floating point value.\n"
                         : "acos: DOMAIN error\n'NAN' is not a valid floating point value.\n");
}

// Each of these must exit 2 with the usage text on stderr and nothing on stdout: no arguments,
// four or six values, an unknown method word, an unknown option, and --csv with two operands.
TEST(CliSingle, WrongUsageIsStatusTwo) {
  for (const auto& args : std::vector<std::vector<std::string>>{{},
                                                                {"ninety", "1", "2", "3"},
                                                                {"ninety", "1", "2", "3", "4", "5"},
                                                                {"spiral", "1", "2", "3", "4"},
                                                                {"--bogus"},
                                                                {"--csv", "a", "b"}}) {
    const ProgramRun run = Cli(args);
    // The first argument, when there is one, labels a failure.
    EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_NE(run.err.find("Usage: azturn-cli"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// --help must name each method word and --csv on stdout. --version prints the program name and
// AZTURN_VERSION on one line.
TEST(CliSingle, HelpAndVersion) {
  const ProgramRun help = Cli({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* word : {"ninety", "hold", "full", "--csv"}) {
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  }
  const ProgramRun version = Cli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "azturn-cli " AZTURN_VERSION "\n");
}

// The header written without --toolface: the five input columns echoed, the four results, then the
// status and message columns.
const char* const kHeader = "method,A1,Q1,K,Q2,Y,W,A2,L,status,message\n";

TEST(CliCsv, RoundTripWithAwkwardFields) {
  const std::string input =
      "method,A1,Q1,K,Q2\r\n"
      "ninety,30,40,3,60\r\n"
      "hold, 30 ,40,3,60\n"
      "hold,\"3,0\",40,3,60\n"
      "full,\"1\"\"5\",40,3,60\n"
      "ninety,,40,3,60\n"
      "ninety,三十,40,3,60\n"
      "hold,0,0,0,0\n"
      "full,45,10,4,-200\n"
      "hold,30,40,3,1e18\n"
      "ninety,1,2\n"
      "spiral,1,2,3,4\n"
      "hold,30,40,3,60,7\n"
      "full,30,40,3,\"6\n0\"\n"
      "full,30,40,3,60";
  // Ninety rows leave W empty and hold rows leave A2 empty. Zero-build-rate and unreachable rows
  // carry the same message text. Several math reports on one row are joined with "; ".
  const std::string expected =
      std::string(kHeader) +
      "ninety,30,40,3,60,10.314,,31.567,343.803,ok,\n"
      "hold, 30 ,40,3,60,9.962,98.682,,332.062,ok,\n"
      "hold,\"3,0\",40,3,60,,,,,error,\"'3,0' is not a valid floating point value.\"\n"
      "full,\"1\"\"5\",40,3,60,,,,,error,\"'1\"\"5' is not a valid floating point value.\"\n"
      "ninety,,40,3,60,,,,,error,'' is not a valid floating point value.\n"
      "ninety,三十,40,3,60,,,,,error,'三十' is not a valid floating point value.\n"
      "hold,0,0,0,0,,,,,zero-build-rate,给的条件错了，请重新输入！\n"
      "full,45,10,4,-200,,,,,unreachable,给的条件错了，请重新输入！\n"
      "hold,30,40,3,1e18,,,,,error,acos: DOMAIN error; acos: DOMAIN error; 'NAN' is not a valid floating "
      "point value.\n"
      "ninety,1,2,,,,,,,error,\"line 11: expected 5 fields (method,A1,Q1,K,Q2), found 3\"\n"
      "spiral,1,2,3,4,,,,,error,\"line 12: unknown method 'spiral'; expected ninety, hold or full\"\n"
      "hold,30,40,3,60,,,,,error,\"line 13: expected 5 fields (method,A1,Q1,K,Q2), found 6\"\n"
      "full,30,40,3,\"6\n0\",,,,,error,\"'6\n0' is not a valid floating point value.\"\n"
      "full,30,40,3,60,9.847,107.495,28.481,328.218,ok,\n";
  // With --csv and no file operand, the records are read from stdin.
  const ProgramRun run = Cli({"--csv"}, input);
  EXPECT_EQ(run.out, expected);
  // Any failed row makes the exit status 1, while stderr stays empty because every failure is
  // reported in its row.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "");
}

TEST(CliCsv, MalformedRecordBecomesAnErrorRowAndTheBatchGoesOn) {
  const ProgramRun run = Cli({"--csv", "-"}, "ninety,30,40,3,\"60\"x\nninety,30,40,3,60\n");
  EXPECT_EQ(run.status, 1);
  // rfind(prefix, 0) == 0 is a starts-with test.
  ASSERT_EQ(run.out.rfind(kHeader, 0), 0u);
  const std::string rows = run.out.substr(std::string(kHeader).size());
  // A malformed record echoes no fields: all nine columns before the status are empty.
  EXPECT_EQ(rows.rfind(",,,,,,,,,error,line 1: malformed CSV", 0), 0u) << rows;
  EXPECT_NE(rows.find("\nninety,30,40,3,60,10.314,,31.567,343.803,ok,\n"), std::string::npos) << rows;
}

// The exit status is 0 only when every row is ok. Empty input writes just the header and exits 0.
// An unreadable file exits 2 with "cannot read" on stderr.
TEST(CliCsv, ExitStatusFollowsTheRows) {
  const ProgramRun ok = Cli({"--csv"}, "ninety,30,40,3,60\nfull,30,40,3,60\n");
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.out, std::string(kHeader) +
                        "ninety,30,40,3,60,10.314,,31.567,343.803,ok,\n"
                        "full,30,40,3,60,9.847,107.495,28.481,328.218,ok,\n");
  const ProgramRun empty = Cli({"--csv"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, kHeader);
  const ProgramRun missing = Cli({"--csv", "/nonexistent/rows.csv"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
}

// Each row is at least 16 bytes, so the input spans at least 4 * cores + 4 chunks of 131072 bytes.
// For example, with 8 cores that is 36 * 8192 = 294,912 rows.
TEST(CliCsv, LongBatchKeepsInputOrderAcrossChunks) {
  // More chunks (of 128 KiB) than the ring has slots (two per core), so every
  // slot is filled again while others are calculated; every fifth row fails.
  const int kRows =
      static_cast<int>((4 * std::max(1u, std::thread::hardware_concurrency()) + 4) * 131072 / 16);
  std::string input = "method,A1,Q1,K,Q2\n";
  // Q1 is the row index, so each output row can be matched to its own input row. Every fifth row
  // has A1 = -1 and K = "x", and the expected message names 'x'.
  for (int i = 0; i < kRows; ++i) {
    input += "ninety," + std::to_string(i % 5 == 0 ? -1 : 30) + "," + std::to_string(i) + "," +
             (i % 5 == 0 ? "x" : "3") + ",60\n";
  }
  const ProgramRun run = Cli({"--csv"}, input);
  EXPECT_EQ(run.status, 1);
  std::size_t at = std::string(kHeader).size();
  ASSERT_EQ(run.out.substr(0, at), kHeader);
  // Each row must start with its own echoed prefix and end with its own status, so any reordering
  // or loss across chunks fails here.
  for (int i = 0; i < kRows; ++i) {
    const std::size_t end = run.out.find('\n', at);
    ASSERT_NE(end, std::string::npos) << "row " << i << " missing";
    const std::string row = run.out.substr(at, end - at);
    const std::string echoed =
        "ninety," + std::string(i % 5 == 0 ? "-1" : "30") + "," + std::to_string(i) + ",";
    ASSERT_EQ(row.rfind(echoed, 0), 0u) << row;
    const std::string status = i % 5 == 0 ? ",error,'x' is not a valid floating point value." : ",ok,";
    ASSERT_TRUE(row.size() > status.size() &&
                row.compare(row.size() - status.size(), status.size(), status) == 0)
        << row;
    at = end + 1;
  }
  // Any output beyond the last expected row counts as an extra row.
  EXPECT_EQ(at, run.out.size()) << "extra rows";
}

TEST(CliCsv, ReadsAFile) {
  const std::string path = ::testing::TempDir() + "azturn_rows.csv";
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before the program reads it.
  std::ofstream(path) << "method,A1,Q1,K,Q2\nhold,30,40,3,60\n";
  const ProgramRun run = Cli({"--csv", path});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string(kHeader) + "hold,30,40,3,60,9.962,98.682,,332.062,ok,\n");
  // The file is removed after the checks, so later runs start without it.
  std::remove(path.c_str());
}

// The row the window's way gives for a record's texts (a test after every
// operation, no proof), by column name.
class WindowRow final : public CalculationObserver {
public:
  // Computes in process the row that CalculateFromTexts gives for this record. It uses
  // FaultTesting::AfterEveryOperation, a rate per 100 and the toolfaces flag. Results arrive
  // through OnResult into columns_, and math reports through OnMathReport into messages_.
  WindowRow(const std::vector<std::string>& record, bool toolfaces) {
    // The record must have at least five fields. The first five are echoed under the input column
    // names.
    for (std::size_t i = 0; i < kInputNames.size(); ++i) columns_[kInputNames[i]] = record[i];
    const std::string& method = record[0];
    // Any word other than ninety or hold maps to full; SpreadsheetRows only writes these three
    // words.
    const TTurnMode mode = method == "ninety" ? TTurnMode::NinetyDegreeTurn
                           : method == "hold" ? TTurnMode::HoldInclinationTurn
                                              : TTurnMode::FullPowerTurn;
    std::string status = "ok";
    try {
      const CalculateOutcome outcome =
          CalculateFromTexts(mode, {record[1], record[2], record[3], record[4]}, *this,
                             FaultTesting::AfterEveryOperation, {100, toolfaces});
      // A ZeroBuildRate outcome is labelled "zero-build-rate" and any other non-result outcome
      // "unreachable". Both append ZeroBuildRateMessage after any math reports already collected.
      if (outcome != CalculateOutcome::Results) {
        status = outcome == CalculateOutcome::ZeroBuildRate ? "zero-build-rate" : "unreachable";
        messages_.emplace_back(ZeroBuildRateMessage);
      }
    } catch (const Exception& e) {
      status = "error";
      // The exception text goes after the reports gathered before the throw. This gives the order
      // "acos...; acos...; 'NAN'..." seen in the batch output.
      messages_.push_back(ExceptionBoxText(e.Message()));
    }
    columns_["status"] = status;
    std::string joined;
    // Messages are joined with "; ", and a row with no messages has an empty message column.
    for (const std::string& m : messages_) joined += (joined.empty() ? "" : "; ") + m;
    columns_["message"] = joined;
  }

  // The texts under the header's names; an absent result is empty.
  std::vector<std::string> Under(const std::vector<std::string>& header) const {
    // Results never reached (W for ninety, everything after a failure) are not in columns_, so
    // they come out empty.
    std::vector<std::string> row;
    for (const std::string& name : header) {
      const auto found = columns_.find(name);
      row.push_back(found == columns_.end() ? "" : found->second);
    }
    return row;
  }

  // The result goes under the column named by ResultNameText. Under finds it only when that text
  // equals a column name in the output's header.
  void OnResult(ResultName name, std::string_view text) override { columns_[ResultNameText(name)] = text; }
  void OnMathReport(std::string_view text) override { messages_.emplace_back(text); }

private:
  // These names must match the first five header columns that the program writes.
  static constexpr std::array<const char*, 5> kInputNames{"method", "A1", "Q1", "K", "Q2"};
  std::map<std::string, std::string> columns_;
  std::vector<std::string> messages_;
};

// Rows as spreadsheets write them (CRLF or LF line ends, the methods in random
// order), every field over its whole range and beyond, so that rows of every
// outcome stand between the proven ones, in several chunks. A few stretches of
// rows have quoted fields, read by libcsv; the others make long plain chunks.
std::string SpreadsheetRows(int rows) {
  // The fixed seed makes the input the same on every run, so any failure can be reproduced.
  std::mt19937_64 rng(24);
  // The ranges go beyond the valid ones on purpose, so rows of every outcome appear: inclination
  // -5 to 185, azimuth -20 to 380, rate -20 to 20.
  std::uniform_real_distribution<double> inclination(-5, 185), azimuth(-20, 380), rate(-20, 20);
  std::uniform_int_distribution<int> choice(0, 99);
  const std::array<const char*, 3> methods{"ninety", "hold", "full"};
  const auto text = [&](double value, bool quoted) {
    const int pick = choice(rng);
    if (pick < 2) return std::string("0");  // a zero rate, a vertical hole
    if (pick < 3) return std::string("1e-306");  // a length that overflows
    // The value is rounded to two decimals and trailing zeros are trimmed: 12.3456 becomes
    // "12.350000" and then "12.35". A whole value such as 30 keeps its point and becomes "30.".
    std::string typed = std::to_string(std::round(value * 100) / 100);
    typed.erase(typed.find_last_not_of('0') + 1);
    // Within a quoted stretch, about 27 of every 100 fields are quoted (picks 3 to 29).
    return quoted && pick < 30 ? "\"" + typed + "\"" : typed;
  };
  std::string input = "method,A1,Q1,K,Q2\r\n";
  for (int i = 0; i < rows; ++i) {
    // The first 30 rows of every 3000 form a quoted stretch.
    const bool quoted = i % 3000 < 30;
    const double q1 = azimuth(rng);
    input += methods[static_cast<std::size_t>(choice(rng) % 3)];
    // A braced list evaluates its elements left to right, so the draws from rng happen in a fixed
    // order. Half of the Q2 values lie within the rate range of Q1, and the rest are a fresh
    // azimuth.
    for (const double value : {inclination(rng), q1, rate(rng), choice(rng) < 50 ? q1 + rate(rng) : azimuth(rng)})
      input += "," + text(value, quoted);
    // About 80 of every 100 rows end in CRLF and the rest in LF.
    input += choice(rng) < 80 ? "\r\n" : "\n";
  }
  return input;
}

// Both runs are checked against the in-process row, with and without --toolface. The output's own
// header (outputs[0]) chooses the columns, so the toolface columns are compared too.
TEST(CliCsv, EveryRowIsTheWindowsWhateverTheOrderOfMethodsAndLineEnds) {
  const std::string input = SpreadsheetRows(20'000);
  for (const bool toolfaces : {false, true}) {
    SCOPED_TRACE(toolfaces ? "--toolface" : "without --toolface");
    const ProgramRun run = toolfaces ? Cli({"--toolface", "--csv"}, input) : Cli({"--csv"}, input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    const auto inputs = testing::CsvRecords(input);
    const auto outputs = testing::CsvRecords(run.out);
    // The header plus one record per input row: no row is lost, split or merged.
    ASSERT_EQ(outputs.size(), inputs.size());
    std::map<std::string, int> statuses;
    for (std::size_t i = 1; i < inputs.size(); ++i) {
      const std::vector<std::string> expected = WindowRow(inputs[i], toolfaces).Under(outputs[0]);
      ASSERT_EQ(outputs[i], expected) << "line " << i + 1;
      // The status is the second-last column, since the message column comes last.
      ++statuses[expected[expected.size() - 2]];
    }
    // Most rows are ok and proven; every other outcome stands between them.
    EXPECT_GT(statuses["ok"], 12'000);
    // Each failure kind must appear in more than 200 of the 20,000 rows for the mix to hold.
    for (const char* status : {"zero-build-rate", "unreachable", "error"}) EXPECT_GT(statuses[status], 200) << status;
  }
}

}  // namespace
}  // namespace azturn
