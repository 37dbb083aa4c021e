#pragma once
// Cells pasted from a spreadsheet: lines of tab-separated cells (or, with no
// tab on any line, comma-separated ones), with or without a header. A first
// line that names a column (survey/column_names.h) is a header: MD, Inc and Azi
// are then taken from the columns it names, and a units row under it ("m",
// "deg", "deg") is skipped; without a header the first three cells of a line
// are MD, Inc and Azi. Decimals written with the locale's separator (a comma)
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
};

PastedCells ReadPastedCells(std::string_view text, char locale_decimal = '.');

// The rows as tab-separated lines, the way they are copied out.
std::string CopiedCells(const std::vector<SheetRow>& rows);

}  // namespace azturn::job
