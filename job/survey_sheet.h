#pragma once
// The survey as a sheet of cells: measured depth, inclination and azimuth of
// each row, kept exactly as typed or pasted, and what each row is once read.
// Rows are read as azturn-cli survey reads the lines of a file (line N is row N,
// counted from 1): the same number grammar and the same messages, for Slide
// and TFset too while the sheet has them. A row whose cells are all blank is skipped; the first row that cannot be read is marked
// with its message and the rows after it wait, unread, until it is put right.
// The first station is the tie-on; each next one the end of a leg by minimum
// curvature (survey/minimum_curvature.h).

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "survey/minimum_curvature.h"

namespace azturn::job {

// MD, Inc and Azi, then what the motor did in the course ending at the row: the
// length slid (Slide) and the toolface set for it (TFset), read only while the
// sheet has these columns (a survey file's optional columns, as the reader takes
// them).
inline constexpr std::size_t kStationCells = 3;
inline constexpr std::size_t kSlideCell = 3, kTfSetCell = 4;
inline constexpr std::size_t kSheetColumns = 5;
using SheetRow = std::array<std::string, kSheetColumns>;

struct RowOutcome {
  enum class State { Blank, Station, Bad, Waiting };
  State state = State::Waiting;
  // The cell to blame (0 MD, 1 Inc, 2 Azi, 3 Slide, 4 TFset), empty when the row as a whole is
  // (a leg that reverses the hole).
  std::optional<std::size_t> bad_column;
  std::string message;           // for Bad
  survey::StationPoint point;    // for Station
  std::size_t leg_from = 0;      // for a Station past the tie-on: the row its leg starts at
  // For a Station past the tie-on, with the Slide and TFset columns: what its
  // cells say of the course ending here (empty cell: nothing said).
  std::optional<double> slide, tf_set;
};

class SurveySheet {
public:
  std::size_t RowCount() const noexcept { return rows_.size(); }
  const std::vector<SheetRow>& Rows() const noexcept { return rows_; }
  const std::string& Text(std::size_t row, std::size_t column) const { return rows_.at(row).at(column); }

  void SetText(std::size_t row, std::size_t column, std::string text);
  void InsertRows(std::size_t at, std::vector<SheetRow> rows);
  // Removes `count` rows from `at` and hands them back (for an undo).
  std::vector<SheetRow> RemoveRows(std::size_t at, std::size_t count);
  void ReplaceAll(std::vector<SheetRow> rows);

  // The Slide and TFset columns, shown and read, or not (their cells are kept
  // either way, so hiding them loses nothing typed).
  bool SlideColumns() const noexcept { return slide_columns_; }
  void SetSlideColumns(bool shown) {
    if (shown != slide_columns_) Moved(0);
    slide_columns_ = shown;
  }

  // Reads the rows that changed since the last call, and every row when the
  // basis or the tie-on changed. Returns the first row whose outcome changed
  // (RowCount() when none did). The rows after an edited cell move with it but
  // their legs stay what they were (a leg depends on its two stations alone):
  // such a row keeps its leg's toolfaces, the costly part, and only its position
  // is added up again, exactly as reading it afresh adds it.
  std::size_t Compute(double per, const survey::TieOn& tie);

  // Valid after Compute, by row.
  const RowOutcome& Outcome(std::size_t row) const { return outcomes_.at(row); }
  // The row of the first station (the tie-on) and of the last read one.
  std::optional<std::size_t> FirstStation() const noexcept { return first_station_; }
  std::optional<std::size_t> LastStation() const noexcept { return last_station_; }
  // The row marked bad, if any.
  std::optional<std::size_t> BadRow() const noexcept { return bad_row_; }

private:
  void Changed(std::size_t row) { valid_until_ = std::min(valid_until_, row); }
  // Rows were inserted or removed from `row` on: none after it keeps its place.
  void Moved(std::size_t row) {
    Changed(row);
    edited_until_ = kEverything;
  }
  RowOutcome ReadRow(std::size_t row, const survey::StationPoint* before, std::size_t before_row) const;
  // The row's outcome when its leg is the one it had: the same cells, from the
  // same station, which kept its cells too. Empty when it is not.
  std::optional<RowOutcome> KeptLeg(std::size_t row, const survey::StationPoint& before, std::size_t before_row) const;

  static constexpr std::size_t kEverything = static_cast<std::size_t>(-1);

  std::vector<SheetRow> rows_;
  std::vector<RowOutcome> outcomes_;
  std::size_t valid_until_ = 0;  // outcomes before this row are up to date
  // Rows from this one on kept their cells and their places since the last
  // Compute (kEverything: none did).
  std::size_t edited_until_ = kEverything;
  double per_ = 0;
  survey::TieOn tie_;
  std::optional<std::size_t> first_station_, last_station_, bad_row_;
  bool slide_columns_ = false;
};

}  // namespace azturn::job
