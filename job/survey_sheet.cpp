/*
 * Reads the sheet's rows into outcomes incrementally. Edits only record how far outcomes stay
 * valid (valid_until_) and from which row rows kept their cells and places (edited_until_).
 * Compute then restores what the rows before the first stale one left (first and last station, a
 * bad row) and works on from there. A row whose leg is untouched is reused through KeptLeg with
 * only its position added again, and every other row is read by ReadRow, which checks the cells as
 * the survey reader does and makes the tie-on or the next station. Once a row is bad, every later
 * row is left waiting.
 */
#include "job/survey_sheet.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/exceptions.h"
#include "survey/angles.h"
#include "survey/column_names.h"
#include "survey/survey_error.h"
#include "survey/survey_reader.h"

namespace azturn::job {
namespace {

// In cell order, so index 0, 1 and 2 give the labels of MD, Inc and Azi.
constexpr std::array<survey::SurveyColumn, kStationCells> kQuantities{
    survey::SurveyColumn::Depth, survey::SurveyColumn::Inclination, survey::SurveyColumn::Azimuth};

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// The messages of the survey reader, for the line that is this row.
std::string FieldPrefix(std::size_t row, std::size_t column) {
  const char* const label = column == kSlideCell   ? "Slide"
                            : column == kTfSetCell ? "TFset"
                                                   : survey::ColumnLabel(kQuantities[column]);
  return "line " + std::to_string(row + 1) + ", field " + label;
}

// Marks the row bad with the cell to blame, so the sheet can point at that cell.
RowOutcome BadCell(std::size_t row, std::size_t column, const std::string& why) {
  RowOutcome outcome;
  outcome.state = RowOutcome::State::Bad;
  outcome.bad_column = column;
  outcome.message = FieldPrefix(row, column) + ": " + why;
  return outcome;
}

}  // namespace

// The at() calls throw for a row or column out of range before anything changes. Editing row 4
// with edited_until_ at 0 raises it to 5, so row 5 can keep its leg only if its start is also row
// 5 or later; a start at row 4 makes it read afresh.
void SurveySheet::SetText(std::size_t row, std::size_t column, std::string text) {
  rows_.at(row).at(column) = std::move(text);
  Changed(row);
  if (edited_until_ != kEverything) edited_until_ = std::max(edited_until_, row + 1);
}

// An index past the end appends; Moved then stops every leg from being reused, as rows shift.
void SurveySheet::InsertRows(std::size_t at, std::vector<SheetRow> rows) {
  at = std::min(at, rows_.size());
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(rows.begin()),
               std::make_move_iterator(rows.end()));
  Moved(at);
}

// Both bounds are clamped: with 10 rows, at 8 and count 5 remove rows 8 and 9 only.
std::vector<SheetRow> SurveySheet::RemoveRows(std::size_t at, std::size_t count) {
  at = std::min(at, rows_.size());
  count = std::min(count, rows_.size() - at);
  const auto first = rows_.begin() + static_cast<std::ptrdiff_t>(at);
  const auto last = first + static_cast<std::ptrdiff_t>(count);
  std::vector<SheetRow> removed(std::make_move_iterator(first), std::make_move_iterator(last));
  rows_.erase(first, last);
  Moved(at);
  return removed;
}

void SurveySheet::ReplaceAll(std::vector<SheetRow> rows) {
  rows_ = std::move(rows);
  Moved(0);
}

// Checks the cells in order: blankness, the three station numbers, the inclination range, rising
// depth, then Slide and TFset, and makes the station last; the first failure is the row's outcome.
RowOutcome SurveySheet::ReadRow(std::size_t row, const survey::StationPoint* before,
                                std::size_t before_row) const {
  const SheetRow& cells = rows_[row];
  RowOutcome outcome;
  // Hidden Slide and TFset cells do not count, so a row with text only there is still blank while
  // they are hidden.
  const std::size_t read_cells = slide_columns_ ? kSheetColumns : kStationCells;
  if (std::all_of(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(read_cells), IsBlank)) {
    outcome.state = RowOutcome::State::Blank;
    return outcome;
  }
  std::array<double, kStationCells> value{};
  // Each of MD, Inc and Azi must be present and a number; the first cell that fails is blamed.
  for (std::size_t c = 0; c < kStationCells; ++c) {
    if (IsBlank(cells[c])) return BadCell(row, c, "empty");
    try {
      value[c] = survey::SurveyNumber(cells[c]);
    } catch (const Exception& e) {
      return BadCell(row, c, e.Message() + ".");
    }
  }
  // The negated comparison refuses a NaN too.
  if (!(value[1] >= 0 && value[1] <= 180))
    return BadCell(row, 1, "inclination " + survey::MessageNumber(value[1]) + " is outside [0, 180] degrees");
  // Depth must rise strictly over the last station: an equal MD is refused and names the row it
  // was compared with.
  if (before && !(value[0] > before->md))
    return BadCell(row, 0,
                   "depth not increasing: " + survey::MessageNumber(value[0]) + " after " +
                       survey::MessageNumber(before->md) + " on line " + std::to_string(before_row + 1));
  // Slide and TFset as the reader takes them: a number or nothing, a slide
  // within its course; the tie-on's row ends no course, so what it says is dropped.
  std::array<std::optional<double>, 2> motor;
  // Runs only while the Slide and TFset columns are shown; otherwise read_cells is 3 and the loop
  // is skipped.
  for (std::size_t c = kSlideCell; c < read_cells; ++c) {
    if (IsBlank(cells[c])) continue;
    try {
      motor[c - kSlideCell] = survey::SurveyNumber(cells[c]);
    } catch (const Exception& e) {
      return BadCell(row, c, e.Message() + ".");
    }
    // Only past the tie-on is there a course to check: MD 100 after MD 70 gives a course of 30, so
    // a slide of 35 is refused and 0 to 30 is taken.
    if (c == kSlideCell && before) {
      const double course = value[0] - before->md;
      if (!(*motor[0] >= 0 && *motor[0] <= course))
        return BadCell(row, c,
                       survey::MessageNumber(*motor[0]) + " is not a length slid in the course of " +
                           survey::MessageNumber(course) + " from MD " + survey::MessageNumber(before->md));
    }
  }
  if (before) {
    outcome.slide = motor[0];
    outcome.tf_set = motor[1];
  }
  const survey::SurveyStation station{value[0], value[1], survey::AzimuthInCircle(value[2]),
                                      static_cast<int>(row + 1)};
  try {
    // The first station is placed from the tie-on; each later one is added to the last station by
    // minimum curvature over the chosen per.
    outcome.point = before ? survey::NextPoint(*before, station.md, station.inc, station.azi, station.line, per_)
                           : survey::TieOnPoint(station, tie_);
  } catch (const survey::SurveyError& e) {
    outcome.state = RowOutcome::State::Bad;
    outcome.message = e.what();
    return outcome;
  } catch (const Exception& e) {
    outcome.state = RowOutcome::State::Bad;
    outcome.message = "line " + std::to_string(row + 1) + ": " + e.Message();
    return outcome;
  }
  outcome.state = RowOutcome::State::Station;
  outcome.leg_from = before_row;
  return outcome;
}

// Reuse needs the row and its start station both at or past edited_until_, and the old outcome a
// station whose leg began at the same row.
std::optional<RowOutcome> SurveySheet::KeptLeg(std::size_t row, const survey::StationPoint& before,
                                               std::size_t before_row) const {
  if (row < edited_until_ || before_row < edited_until_ || row >= outcomes_.size()) return std::nullopt;
  const RowOutcome& old = outcomes_[row];
  if (old.state != RowOutcome::State::Station || !old.point.leg || old.leg_from != before_row) return std::nullopt;
  RowOutcome kept = old;
  try {
    // The position as NextPoint adds it; the leg's values without the toolfaces
    // are NextPoint's too, the toolfaces the leg's own.
    kept.point = survey::NextPoint(before, old.point.md, old.point.inc, old.point.azi, old.point.line, per_,
                                   survey::LegDetail::NoToolfaces);
  } catch (const Exception&) {
    return std::nullopt;  // read afresh, with its message
  } catch (const survey::SurveyError&) {
    return std::nullopt;
  }
  kept.point.leg->tf = old.point.leg->tf;
  kept.point.leg->tf2 = old.point.leg->tf2;
  return kept;
}

std::size_t SurveySheet::Compute(double per, const survey::TieOn& tie) {
  // A new per or tie-on changes every position, so nothing is valid or reusable.
  if (per != per_ || tie.tvd != tie_.tvd || tie.n != tie_.n || tie.e != tie_.e) {
    valid_until_ = 0;
    edited_until_ = kEverything;
  }
  per_ = per;
  tie_ = tie;
  const std::size_t from = std::min(valid_until_, rows_.size());
  // Outcomes follow the row count: extra ones are dropped, new ones start as Waiting.
  outcomes_.resize(rows_.size());
  // What the rows before `from` left: the last station, the first one, a bad row.
  first_station_.reset();
  last_station_.reset();
  bad_row_.reset();
  // Walks back over the valid outcomes: last_station_ takes the first station met, first_station_
  // ends on the earliest, bad_row_ on the earliest bad row. Stations at rows 0 and 2 with a blank
  // row 1 give first 0 and last 2.
  for (std::size_t r = from; r-- > 0;) {
    const RowOutcome::State state = outcomes_[r].state;
    if (state == RowOutcome::State::Bad) bad_row_ = r;
    if (state == RowOutcome::State::Station) {
      if (!last_station_) last_station_ = r;
      first_station_ = r;
    }
  }
  for (std::size_t r = from; r < rows_.size(); ++r) {
    // Past a bad row nothing is read; each row is reset to Waiting.
    if (bad_row_) {
      outcomes_[r] = RowOutcome{};  // waiting
      continue;
    }
    const survey::StationPoint* before = last_station_ ? &outcomes_[*last_station_].point : nullptr;
    // A leg is reused only where there is a station before; otherwise, or when KeptLeg declines,
    // the row is read in full.
    std::optional<RowOutcome> kept = before ? KeptLeg(r, *before, *last_station_) : std::nullopt;
    outcomes_[r] = kept ? std::move(*kept) : ReadRow(r, before, last_station_.value_or(0));
    switch (outcomes_[r].state) {
      case RowOutcome::State::Station:
        if (!first_station_) first_station_ = r;
        last_station_ = r;
        break;
      case RowOutcome::State::Bad: bad_row_ = r; break;
      case RowOutcome::State::Blank:
      case RowOutcome::State::Waiting: break;
    }
  }
  // Everything is valid and reusable until the next edit; the returned row is the first whose
  // outcome may differ.
  valid_until_ = rows_.size();
  edited_until_ = 0;
  return from;
}

}  // namespace azturn::job
