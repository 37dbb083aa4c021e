#pragma once
// The reader of each spreadsheet format (table/spreadsheet.h dispatches).

#include <optional>
#include <string>

#include "table/spreadsheet.h"

namespace azturn::table {

Sheet ReadXls(const std::string& path, const std::optional<std::string>& sheet);
Sheet ReadXlsx(const std::string& path, const std::optional<std::string>& sheet);

// The shortest text that reads back to `value`.
std::string NumberCell(double value);

// "no sheet named 'X' (the sheets: 'A', 'B')".
std::string NoSuchSheet(const std::string& name, const std::vector<std::string>& names);

}  // namespace azturn::table
