#include "cli/csv_writer.h"

#include <algorithm>

namespace azturn::cli {

void AppendCsvField(std::string& out, std::string_view field) {
  const bool plain = std::none_of(field.begin(), field.end(),
                                  [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
  if (plain) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace azturn::cli

namespace azturn::cli {

void AppendCsvRow(std::string& out, const RowTexts& row) {
  for (std::string_view input : row.inputs) {
    AppendCsvField(out, input);
    out += ',';
  }
  for (const auto& result : row.results) {
    if (result) AppendCsvField(out, *result);
    out += ',';
  }
  AppendCsvField(out, row.status);
  out += ',';
  AppendCsvField(out, row.message);
  out += '\n';
}

}  // namespace azturn::cli
