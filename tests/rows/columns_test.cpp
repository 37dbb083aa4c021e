// The rows' column tables agree with the commands whose results fill them: a
// result lands in the column of its name, in the order the command hands it over.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "command/calculate.h"
#include "command/steer.h"
#include "rows/row_texts.h"
#include "rows/steer_row.h"
#include "rows/turn_row.h"

namespace azturn::rows {
namespace {

// Every turn result reaches its own column through the row, and the row's
// texts give it back by its name.
TEST(Columns, ATurnResultFillsTheColumnOfItsName) {
  TurnRow row;
  for (const ResultName name : {ResultName::Y, ResultName::W, ResultName::A2, ResultName::L, ResultName::TF,
                                ResultName::TF2}) {
    row.OnResult(name, ResultNameText(name));
  }
  const RowTexts texts = row.Texts({"hold", "30", "40", "3", "60"});
  for (std::size_t c = 0; c < kTurnColumns.size(); ++c) {
    if (kTurnColumns[c].kind != CellKind::Result) continue;
    ASSERT_TRUE(texts.cells[c]) << kTurnColumns[c].name;
    EXPECT_EQ(*texts.cells[c], kTurnColumns[c].name);
  }
  EXPECT_EQ(texts.Result(ResultName::TF2), "TF2");
  EXPECT_EQ(texts.StatusWord(), "ok");
  EXPECT_EQ(*texts.cells[TurnColumn("K")], "3");
}

TEST(Columns, TheSteerResultsAreInTheOrderSteerHandsThemOver) {
  std::vector<std::string_view> results;
  for (const Column& column : kSteerColumns) {
    if (column.kind == CellKind::Result) results.push_back(column.name);
  }
  const auto names = SteerResultNames();
  EXPECT_EQ(results, std::vector<std::string_view>(names.begin(), names.end()));
}

}  // namespace
}  // namespace azturn::rows
