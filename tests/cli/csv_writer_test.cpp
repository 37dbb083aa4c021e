#include "cli/csv_writer.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace azturn::cli
