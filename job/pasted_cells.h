#pragma once
// Cells pasted from a spreadsheet: lines of tab-separated cells (or, with no
// tab on any line, comma-separated ones), with or without a header. A first
// line that names a column (survey/column_names.h) is a header: MD, Inc and Azi
// are then taken from the columns it names, and a units row under it ("m",
// "deg", "deg") is skipped; without a header the first three cells of a line
// are MD, Inc and Azi. A header naming a Slide or TFset column (the length slid,
// the toolface set) brings those columns too; without a header the fourth and
// fifth cells are Slide and TFset when the sheet shows them. Decimals written with the locale's separator (a comma)
// are given the point every number is read with; cells are otherwise kept as
// they came, and a cell that is not a number is kept too, for the sheet to
// mark.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "job/survey_sheet.h"

namespace azturn::job {

struct PastedCells {
  std::vector<SheetRow> rows;
  bool had_header = false;
  // Set when a header names no MD, Inc or Azi column (then the first three are taken).
  std::string note;
  // The north the azimuth column's header names ("Azi True", "Azimuth (Grid)"),
  // read as the survey reader reads it: "true", "grid" or "magnetic".
  std::optional<std::string> north;
  // The header names a Slide or a TFset column.
  bool slide_columns = false;
};

// `slide_columns`: the sheet shows the Slide and TFset columns, which cells
// four and five of a line without a header then fill.
PastedCells ReadPastedCells(std::string_view text, char locale_decimal = '.', bool slide_columns = false);

// The rows as tab-separated lines, the way they are copied out.
// With `slide_columns`, Slide and TFset follow Azi.
std::string CopiedCells(const std::vector<SheetRow>& rows, bool slide_columns = false);

}  // namespace azturn::job
