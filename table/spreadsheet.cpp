#include "table/spreadsheet.h"

#include <charconv>

#include "table/spreadsheet_formats.h"

namespace azturn::table {

std::optional<SpreadsheetFormat> SpreadsheetFormatOf(std::string_view first_bytes) {
  if (first_bytes.starts_with(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
    return SpreadsheetFormat::Xls;
  if (first_bytes.starts_with(std::string_view("PK\x03\x04", 4))) return SpreadsheetFormat::Xlsx;
  return std::nullopt;
}

const char* SpreadsheetWords(SpreadsheetFormat format) noexcept {
  return format == SpreadsheetFormat::Xls ? "an .xls spreadsheet" : "an .xlsx spreadsheet";
}

std::string NumberCell(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string NoSuchSheet(const std::string& name, const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "'" : ", '") + n + "'";
  return "no sheet named '" + name + "' (the sheets: " + list + ")";
}

bool ReadsSpreadsheets() noexcept {
#ifdef AZTURN_SPREADSHEETS
  return true;
#else
  return false;
#endif
}

Sheet ReadSpreadsheet(const std::string& path, SpreadsheetFormat format, const std::optional<std::string>& sheet) {
#ifdef AZTURN_SPREADSHEETS
  return format == SpreadsheetFormat::Xls ? ReadXls(path, sheet) : ReadXlsx(path, sheet);
#else
  (void)path;
  (void)sheet;
  throw SpreadsheetError(std::string("this build reads no spreadsheets; save ") + SpreadsheetWords(format) +
                         " as CSV");
#endif
}

}  // namespace azturn::table
