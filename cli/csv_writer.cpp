#include "cli/csv_writer.h"

#include <array>
#include <cstring>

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

void AppendCsvRow(std::string& out, const RowTexts& row) {
  std::array<std::string_view, 11> fields;
  std::size_t n = 0;
  for (std::string_view input : row.inputs) fields[n++] = input;
  for (const auto& result : row.results) fields[n++] = result.value_or(std::string_view());
  fields[n++] = row.status;
  fields[n++] = row.message;
  // Nearly every row needs no quotes: it is then copied into room made once.
  std::size_t size = fields.size();  // the commas and the line break
  bool plain = true;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    size += fields[i].size();
    const bool known_plain = row.inputs_plain && i < row.inputs.size();
    plain = plain && (known_plain || !NeedsQuotes(fields[i]));
  }
  if (!plain) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      AppendCsvField(out, fields[i]);
      out += i + 1 < fields.size() ? ',' : '\n';
    }
    return;
  }
  const std::size_t at = out.size();
  out.resize(at + size);
  char* to = out.data() + at;
  for (std::string_view field : fields) {
    if (!field.empty()) std::memcpy(to, field.data(), field.size());
    to += field.size();
    *to++ = ',';
  }
  to[-1] = '\n';
}

}  // namespace azturn::cli
