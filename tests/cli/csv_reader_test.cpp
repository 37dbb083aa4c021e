#include "cli/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/csv_writer.h"

namespace azturn::cli {
namespace {

struct Seen {
  std::vector<std::vector<std::string>> records;
  std::vector<long> lines;
  std::vector<long> error_lines;
};

Seen Read(const std::string& text) {
  Seen seen;
  CsvReader reader(
      [&](const std::vector<std::string>& fields, long line) {
        seen.records.push_back(fields);
        seen.lines.push_back(line);
      },
      [&](long line, const std::string&) { seen.error_lines.push_back(line); });
  StringSource in(text);
  reader.ReadAll(in);
  return seen;
}

using Records = std::vector<std::vector<std::string>>;

TEST(CsvReader, FieldsKeepTheirBlanksAndQuotesFollowRfc4180) {
  const Seen seen = Read(" a ,\tb\t,\"c,\"\"d\"\"\",,\"\"\r\n");
  EXPECT_EQ(seen.records, (Records{{" a ", "\tb\t", "c,\"d\"", "", ""}}));
  EXPECT_TRUE(seen.error_lines.empty());
}

TEST(CsvReader, RecordsCarryTheLineTheyStartOn) {
  const Seen seen = Read("a,b\n\n\"multi\nline\",c\nlast");
  EXPECT_EQ(seen.records, (Records{{"a", "b"}, {"multi\nline", "c"}, {"last"}}));
  EXPECT_EQ(seen.lines, (std::vector<long>{1, 3, 5}));
}

TEST(CsvReader, MalformedRecordsAreReportedAndReadingGoesOn) {
  const Seen seen = Read("a\"b,c\n\"x\"y\nok\n\"open");
  EXPECT_EQ(seen.records, (Records{{"ok"}}));
  EXPECT_EQ(seen.lines, (std::vector<long>{3}));
  EXPECT_EQ(seen.error_lines, (std::vector<long>{1, 2, 4}));
}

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

}  // namespace
}  // namespace azturn::cli
