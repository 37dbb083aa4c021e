#include "cli/csv_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cli/row_printer.h"

namespace azturn::cli {
namespace {

TEST(CsvWriter, QuotesOnlyWhatNeedsIt) {
  const struct {
    const char* field;
    const char* written;
  } cases[] = {{"plain", "plain"},
               {" blank ", " blank "},
               {"", ""},
               {"a,b", "\"a,b\""},
               {"say \"hi\"", "\"say \"\"hi\"\"\""},
               {"cr\r", "\"cr\r\""},
               {"lf\n", "\"lf\n\""}};
  for (const auto& c : cases) {
    std::string out;
    AppendCsvField(out, c.field);
    EXPECT_EQ(out, c.written);
  }
}

// A quoting byte at any place of a field, and bytes next to the quoting ones.
TEST(CsvWriter, FindsAQuotingByteAnywhere) {
  for (std::size_t length = 1; length <= 24; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (const char special : {',', '"', '\r', '\n'}) {
        std::string field(length, static_cast<char>(special + 1));
        field[at] = special;
        std::string out;
        AppendCsvField(out, field);
        ASSERT_EQ(out.front(), '"') << testing::PrintToString(field);
      }
    }
    for (const char near : {'+', '-', '!', '#', '\x0c', '\x0e', '\x0b', '\xff', '\x80', '\0'}) {
      const std::string field(length, near);
      std::string out;
      AppendCsvField(out, field);
      ASSERT_EQ(out, field) << testing::PrintToString(field);
    }
  }
}

TEST(CsvWriter, RowsQuoteOnlyTheFieldsThatNeedIt) {
  using rows::TurnColumn;
  rows::RowTexts row;
  row.cells = {"hold", "30", "40", "3", "60"};
  row.cells[TurnColumn("Y")] = "7.5";
  row.cells[TurnColumn("L")] = "250";
  row.cells[TurnColumn("status")] = "ok";
  row.cells[TurnColumn("message")] = "";
  std::string out = "before\n";
  AppendCsvRow(out, row);
  EXPECT_EQ(out, "before\nhold,30,40,3,60,7.5,,,250,ok,\n");
  // Inputs known to be plain are not looked at; the rest still are.
  row.inputs_plain = true;
  row.cells[TurnColumn("W")] = "1,5";
  out.clear();
  AppendCsvRow(out, row);
  EXPECT_EQ(out, "hold,30,40,3,60,7.5,\"1,5\",,250,ok,\n");
  // The toolface columns go after W, empty where the turn has none.
  row.toolface_columns = true;
  row.cells[TurnColumn("TF")] = "-98.682";
  out.clear();
  AppendCsvRow(out, row);
  EXPECT_EQ(out, "hold,30,40,3,60,7.5,\"1,5\",-98.682,,,250,ok,\n");
  row.toolface_columns = false;
  row.inputs_plain = false;
  row.cells[TurnColumn("W")] = std::nullopt;
  row.cells[TurnColumn("A1")] = "3,0";
  row.cells[TurnColumn("status")] = "error";
  row.cells[TurnColumn("message")] = "line 2: 'say \"x\"' is not a valid floating point value";
  out.clear();
  AppendCsvRow(out, row);
  EXPECT_EQ(out,
            "hold,\"3,0\",40,3,60,7.5,,,250,error,\"line 2: 'say \"\"x\"\"' is not a valid floating point "
            "value\"\n");
}

}  // namespace
}  // namespace azturn::cli
