#pragma once
// Reading the cells of one sheet of a spreadsheet file: .xls (the binary
// workbook, through FreeXL) and .xlsx (a zip of XML parts, through libzip and
// expat). Each row's cells as texts, left to right from column A, a number as
// the shortest text that reads back to the same double; the rows in order,
// each with its number from 1 as the spreadsheet shows it.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace azturn::table {

enum class SpreadsheetFormat { Xls, Xlsx };

// The format of a spreadsheet from the first bytes of its file (its signature:
// a compound document for .xls, a zip for .xlsx), or empty for any other text.
std::optional<SpreadsheetFormat> SpreadsheetFormatOf(std::string_view first_bytes);

// "an .xls spreadsheet" or "an .xlsx spreadsheet", for messages.
const char* SpreadsheetWords(SpreadsheetFormat format) noexcept;

struct SheetRow {
  int number = 0;  // from 1
  std::vector<std::string> cells;
};

struct Sheet {
  std::string name;
  std::vector<SheetRow> rows;  // rows without cells are left out
};

// A spreadsheet that cannot be read, or has no sheet of the name asked for.
class SpreadsheetError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Whether this build reads spreadsheets (the libraries were there to build it).
bool ReadsSpreadsheets() noexcept;

// The sheet named `sheet` (exactly), or the first. Throws SpreadsheetError.
Sheet ReadSpreadsheet(const std::string& path, SpreadsheetFormat format,
                      const std::optional<std::string>& sheet = std::nullopt);

}  // namespace azturn::table
