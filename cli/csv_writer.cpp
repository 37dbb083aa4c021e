#include "cli/csv_writer.h"

namespace azturn::cli {

char* detail::WriteQuoted(char* at, std::string_view field) noexcept {
  *at++ = '"';
  for (const char c : field) {
    if (c == '"') *at++ = '"';
    *at++ = c;
  }
  *at++ = '"';
  return at;
}

void AppendCsvField(std::string& out, std::string_view field) {
  const std::size_t start = out.size();
  out.resize(start + CsvFieldRoom(field));
  char* const begin = out.data() + start;
  out.resize(start + static_cast<std::size_t>(WriteCsvField(begin, field) - begin));
}

}  // namespace azturn::cli
