#include "cli/csv_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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
  rows::RowTexts row;
  row.inputs = {"hold", "30", "40", "3", "60"};
  row.results = {"7.5", std::nullopt, std::nullopt, "250"};
  std::string out = "before\n";
  AppendCsvRow(out, row);
  EXPECT_EQ(out, "before\nhold,30,40,3,60,7.5,,,250,ok,\n");
  // Inputs known to be plain are not looked at; the rest still are.
  row.inputs_plain = true;
  row.results[1] = "1,5";
  out.clear();
  AppendCsvRow(out, row);
  EXPECT_EQ(out, "hold,30,40,3,60,7.5,\"1,5\",,250,ok,\n");
  // The toolface columns go after W, empty where the turn has none.
  row.toolface_columns = true;
  row.toolfaces = {"-98.682", std::nullopt};
  out.clear();
  AppendCsvRow(out, row);
  EXPECT_EQ(out, "hold,30,40,3,60,7.5,\"1,5\",-98.682,,,250,ok,\n");
  row.toolface_columns = false;
  row.inputs_plain = false;
  row.results[1] = std::nullopt;
  row.inputs[1] = "3,0";
  row.status = rows::RowStatus::Error;
  row.message = "line 2: 'say \"x\"' is not a valid floating point value";
  out.clear();
  AppendCsvRow(out, row);
  EXPECT_EQ(out,
            "hold,\"3,0\",40,3,60,7.5,,,250,error,\"line 2: 'say \"\"x\"\"' is not a valid floating point "
            "value\"\n");
}

}  // namespace
}  // namespace azturn::cli
