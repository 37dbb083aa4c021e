// The survey sheet: what a row is once read, how a bad cell stops the rows after
// it without losing them, and that reading only the rows that changed gives
// what reading every row gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/survey_sheet.h"
#include "rows/station_row.h"

namespace azturn::job {
namespace {

using State = RowOutcome::State;

const std::vector<SheetRow> kSurvey{
    {"1000", "10", "40"}, {"1030", "12.5", "45"}, {"1060", "15", "52"}, {"1090", "18", "60"}, {"1120", "20", "66"}};

// Every row's shown texts, to compare two sheets' results.
std::vector<std::string> Shown(const SurveySheet& sheet) {
  std::vector<std::string> shown;
  rows::StationRow row;
  for (std::size_t r = 0; r < sheet.RowCount(); ++r) {
    const RowOutcome& o = sheet.Outcome(r);
    std::string line = std::to_string(static_cast<int>(o.state)) + "|" + o.message;
    if (o.state == State::Station) {
      row.Fill(o.point, rows::StationKind::Survey, {}, 45, nullptr);
      for (const auto& cell : row.Cells()) line += "," + std::string(cell.value_or(""));
    }
    shown.push_back(line);
  }
  return shown;
}

TEST(SurveySheet, BadCellsGetTheSurveyReadersMessagesAndTheRowsAfterWait) {
  struct Case {
    std::size_t row, column;
    std::string text;
    std::optional<std::size_t> blamed;
    std::string message;
  };
  const std::vector<Case> cases{
      {2, 1, "1x", 1, "line 3, field Inc: '1x' is not a valid floating point value."},
      {2, 2, " ", 2, "line 3, field Azi: empty"},
      {2, 1, "181", 1, "line 3, field Inc: inclination 181 is outside [0, 180] degrees"},
      {2, 0, "1030", 0, "line 3, field MD: depth not increasing: 1030 after 1030 on line 2"},
      {2, 0, "1e999", 0, "line 3, field MD: Floating point overflow."},
  };
  for (const Case& c : cases) {
    SurveySheet sheet;
    sheet.ReplaceAll(kSurvey);
    sheet.Compute(30, {});
    sheet.SetText(c.row, c.column, c.text);
    sheet.Compute(30, {});
    const RowOutcome& bad = sheet.Outcome(c.row);
    EXPECT_EQ(bad.state, State::Bad) << c.text;
    EXPECT_EQ(bad.bad_column, c.blamed) << c.text;
    EXPECT_EQ(bad.message, c.message);
    EXPECT_EQ(sheet.BadRow(), c.row);
    EXPECT_EQ(sheet.LastStation(), c.row - 1);
    for (std::size_t r = c.row + 1; r < sheet.RowCount(); ++r) EXPECT_EQ(sheet.Outcome(r).state, State::Waiting);
    // Nothing typed is lost: the cell keeps its text, the rows after keep theirs.
    EXPECT_EQ(sheet.Text(c.row, c.column), c.text);
    EXPECT_EQ(sheet.Text(4, 2), "66");
  }
}

TEST(SurveySheet, BlankRowsAreSkippedAndAReversalBlamesTheRow) {
  SurveySheet sheet;
  sheet.ReplaceAll({{"0", "0", "0"}, {"", " ", ""}, {"100", "10", "0"}, {"200", "170", "180"}});
  sheet.Compute(100, {});
  EXPECT_EQ(sheet.Outcome(1).state, State::Blank);
  EXPECT_EQ(sheet.Outcome(2).state, State::Station);
  EXPECT_EQ(sheet.Outcome(2).point.leg->dogleg, 10);
  EXPECT_EQ(sheet.Outcome(3).state, State::Bad);
  EXPECT_FALSE(sheet.Outcome(3).bad_column);
  EXPECT_NE(sheet.Outcome(3).message.find("line 4"), std::string::npos) << sheet.Outcome(3).message;
}

TEST(SurveySheet, ReadingTheChangedRowsGivesWhatReadingAllGives) {
  // A run of edits, each followed by the incremental reading, against a fresh
  // sheet that reads every row.
  SurveySheet sheet;
  sheet.ReplaceAll(kSurvey);
  sheet.Compute(30, {1000, 5, -3});
  const auto check = [&](const char* step) {
    sheet.Compute(30, {1000, 5, -3});
    SurveySheet fresh;
    fresh.ReplaceAll(sheet.Rows());
    fresh.Compute(30, {1000, 5, -3});
    EXPECT_EQ(Shown(sheet), Shown(fresh)) << step;
  };
  sheet.SetText(3, 1, "19");
  check("edit a middle row");
  sheet.SetText(1, 2, "bad");
  check("break a row");
  sheet.SetText(1, 2, "47");
  check("mend it");
  sheet.InsertRows(2, {{"1045", "13", "48"}});
  check("insert a row");
  sheet.RemoveRows(0, 2);
  check("remove the tie-on");
  sheet.InsertRows(sheet.RowCount(), {{"1200", "25", "70"}, {"1230", "27", "72"}});
  check("append rows");
  sheet.SetText(4, 1, "24");
  sheet.SetText(1, 0, "1061");
  check("two edits apart, the legs between them kept");
  // A new basis changes every rate, a new tie-on every position.
  const auto before = Shown(sheet);
  sheet.Compute(100, {1000, 5, -3});
  EXPECT_NE(Shown(sheet), before);
}

// Slide and TFset read with the rows: an edit that moves a course's start
// re-checks the slide of the course after it, and hiding the columns reads the
// same cells as a survey without them.
TEST(SurveySheet, SlideCellsFollowTheirCoursesAsAFreshReadingDoes) {
  const auto shown = [](const SurveySheet& sheet) {
    std::vector<std::string> lines = Shown(sheet);
    for (std::size_t r = 0; r < sheet.RowCount(); ++r) {
      const RowOutcome& o = sheet.Outcome(r);
      lines[r] += "|" + (o.slide ? std::to_string(*o.slide) : "-") + "|" + (o.tf_set ? std::to_string(*o.tf_set) : "-");
    }
    return lines;
  };
  SurveySheet sheet;
  sheet.ReplaceAll({{"1000", "10", "40", "5", "99"}, {"1030", "12", "42", "30", "-20"}, {"1060", "15", "45", "", "10"}});
  sheet.SetSlideColumns(true);
  const auto check = [&](const char* step) {
    sheet.Compute(30, {});
    SurveySheet fresh;
    fresh.ReplaceAll(sheet.Rows());
    fresh.SetSlideColumns(sheet.SlideColumns());
    fresh.Compute(30, {});
    EXPECT_EQ(shown(sheet), shown(fresh)) << step;
  };
  check("read");
  EXPECT_FALSE(sheet.Outcome(0).slide);  // the tie-on ends no course
  EXPECT_EQ(sheet.Outcome(1).slide, 30);
  EXPECT_EQ(sheet.Outcome(2).tf_set, 10);
  sheet.SetText(0, 0, "1001");
  check("a shorter course than its slide");
  ASSERT_EQ(sheet.BadRow(), 1u);
  EXPECT_EQ(sheet.Outcome(1).bad_column, kSlideCell);
  EXPECT_EQ(sheet.Outcome(1).message, "line 2, field Slide: 30 is not a length slid in the course of 29 from MD 1001");
  sheet.SetSlideColumns(false);
  check("hidden: not read");
  EXPECT_FALSE(sheet.BadRow());
  EXPECT_FALSE(sheet.Outcome(1).slide);
  sheet.SetSlideColumns(true);
  sheet.SetText(1, kSlideCell, "29");
  check("mended");
  sheet.SetText(2, kTfSetCell, "1O");
  check("a toolface that is no number");
  EXPECT_EQ(sheet.Outcome(2).bad_column, kTfSetCell);
}

}  // namespace
}  // namespace azturn::job

namespace azturn::job {
namespace {

// Every number of every row, to the last bit.
std::vector<double> Bits(const SurveySheet& sheet) {
  std::vector<double> bits;
  for (std::size_t r = 0; r < sheet.RowCount(); ++r) {
    const RowOutcome& o = sheet.Outcome(r);
    bits.push_back(static_cast<double>(o.state));
    if (o.state != RowOutcome::State::Station) continue;
    const survey::StationPoint& p = o.point;
    bits.insert(bits.end(), {p.md, p.inc, p.azi, p.tvd, p.n, p.e});
    if (!p.leg) continue;
    const survey::LegValues& l = *p.leg;
    bits.insert(bits.end(), {l.dogleg, l.dls, l.build, l.turn.value_or(-1e300), l.tf.value_or(-1e300),
                             l.tf2.value_or(-1e300)});
  }
  return bits;
}

TEST(SurveySheet, EditsInALongSurveyGiveEveryBitOfAFreshReading) {
  // A long well with its legs kept after each edit: the positions added up
  // again and the toolfaces kept must be exactly those of a fresh reading.
  std::vector<SheetRow> rows;
  for (int i = 0; i < 600; ++i)
    rows.push_back({std::to_string(500 + 10 * i), std::to_string(std::min(85.0, 0.37 * i) + 0.01 * (i % 7)),
                    std::to_string(40 + 0.7 * i + (i % 5))});
  SurveySheet sheet;
  sheet.ReplaceAll(rows);
  sheet.Compute(30, {500, 1, 2});
  unsigned seed = 12345;
  const auto next = [&seed](unsigned below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % below;
  };
  for (int edit = 0; edit < 40; ++edit) {
    const std::size_t row = next(600), column = next(3);
    std::string text = sheet.Text(row, column);
    if (column == 0) text = std::to_string(std::stod(text) + 0.5);  // deeper, still below the next
    if (column == 1) text = std::to_string(std::min(90.0, std::stod(text) + next(50) / 10.0));
    if (column == 2) text = std::to_string(std::stod(text) - 20.0 + next(400) / 10.0);
    sheet.SetText(row, column, text);
    if (edit % 3 == 0) sheet.SetText(next(600), 2, std::to_string(next(3600) / 10.0));  // two edits at once
    sheet.Compute(30, {500, 1, 2});
    SurveySheet fresh;
    fresh.ReplaceAll(sheet.Rows());
    fresh.Compute(30, {500, 1, 2});
    ASSERT_EQ(Bits(sheet), Bits(fresh)) << "edit " << edit << ": row " << row << ", column " << column;
  }
}

}  // namespace
}  // namespace azturn::job
