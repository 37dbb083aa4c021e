#include "cli/csv_writer.h"

#include <array>

namespace azturn::cli {
namespace {

// The bytes that make a field need quotes, looked up rather than compared one by
// one: nearly every output field passes through here.
constexpr std::array<bool, 256> kQuotedBy = [] {
  std::array<bool, 256> quoted_by{};
  for (const unsigned char c : {',', '"', '\r', '\n'}) quoted_by[c] = true;
  return quoted_by;
}();

bool NeedsQuotes(std::string_view field) {
  for (const char c : field) {
    if (kQuotedBy[static_cast<unsigned char>(c)]) return true;
  }
  return false;
}

void AppendQuoted(std::string& out, std::string_view field) {
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view field) {
  if (NeedsQuotes(field)) {
    AppendQuoted(out, field);
  } else {
    out += field;
  }
}

void AppendCsvRow(std::string& out, const rows::RowTexts& row) {
  for (std::string_view input : row.inputs) {
    if (row.inputs_plain) {
      out.append(input);
    } else {
      AppendCsvField(out, input);
    }
    out.push_back(',');
  }
  for (std::size_t i = 0; i < row.results.size(); ++i) {
    if (row.results[i]) AppendCsvField(out, *row.results[i]);
    out.push_back(',');
    if (i == 1 && row.toolface_columns) {  // after W
      for (const auto& toolface : row.toolfaces) {
        if (toolface) out.append(*toolface);  // a number's text: never quoted
        out.push_back(',');
      }
    }
  }
  out.append(rows::RowStatusWord(row.status));  // a word of letters and hyphens
  out.push_back(',');
  AppendCsvField(out, row.message);
  out.push_back('\n');
}

}  // namespace azturn::cli
