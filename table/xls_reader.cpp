#include <freexl.h>

#include <memory>

#include "table/spreadsheet_formats.h"

namespace azturn::table {

Sheet ReadXls(const std::string& path, const std::optional<std::string>& sheet_name) {
  const void* handle = nullptr;
  if (freexl_open(path.c_str(), &handle) != FREEXL_OK) {
    if (handle != nullptr) freexl_close(handle);
    throw SpreadsheetError("cannot read the .xls spreadsheet (damaged, protected or of another kind)");
  }
  const std::unique_ptr<const void, int (*)(const void*)> closer(handle, freexl_close);
  unsigned int count = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0)
    throw SpreadsheetError("the .xls spreadsheet has no sheet");
  std::vector<std::string> names;
  for (unsigned short i = 0; i < count; ++i) {
    const char* name = nullptr;
    names.emplace_back(freexl_get_worksheet_name(handle, i, &name) == FREEXL_OK && name ? name : "");
  }
  unsigned short index = 0;
  if (sheet_name) {
    while (index < count && names[index] != *sheet_name) ++index;
    if (index == count) throw SpreadsheetError(NoSuchSheet(*sheet_name, names));
  }
  Sheet sheet{names[index], {}};
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (freexl_select_active_worksheet(handle, index) != FREEXL_OK ||
      freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
    throw SpreadsheetError("cannot read sheet '" + sheet.name + "' of the .xls spreadsheet");
  for (unsigned int r = 0; r < rows; ++r) {
    SheetRow row{static_cast<int>(r + 1), {}};
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue value{};
      std::string text;
      if (freexl_get_cell_value(handle, r, c, &value) == FREEXL_OK) {
        switch (value.type) {
          case FREEXL_CELL_INT: text = std::to_string(value.value.int_value); break;
          case FREEXL_CELL_DOUBLE: text = NumberCell(value.value.double_value); break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            if (value.value.text_value != nullptr) text = value.value.text_value;
            break;
          default: break;
        }
      }
      row.cells.push_back(std::move(text));
    }
    while (!row.cells.empty() && row.cells.back().empty()) row.cells.pop_back();
    if (!row.cells.empty()) sheet.rows.push_back(std::move(row));
  }
  return sheet;
}

}  // namespace azturn::table
