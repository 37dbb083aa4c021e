#pragma once
// RFC 4180 fields: a field with a comma, a quote, CR or LF is quoted, its quotes
// doubled; every other field is written as it is.

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace azturn::cli {

// The most a field takes written: quoted, every byte a doubled quote.
constexpr std::size_t CsvFieldRoom(std::string_view field) noexcept { return 2 * field.size() + 2; }

namespace detail {
// The bytes that make a field need quotes, looked up rather than compared one by
// one: nearly every output field passes through here.
inline constexpr std::array<bool, 256> kQuotedBy = [] {
  std::array<bool, 256> quoted_by{};
  for (const unsigned char c : {',', '"', '\r', '\n'}) quoted_by[c] = true;
  return quoted_by;
}();

char* WriteQuoted(char* at, std::string_view field) noexcept;
}  // namespace detail

// Writes the field at `at`, which has CsvFieldRoom(field) bytes; returns the end.
inline char* WriteCsvField(char* at, std::string_view field) noexcept {
  for (const char c : field) {
    if (detail::kQuotedBy[static_cast<unsigned char>(c)]) return detail::WriteQuoted(at, field);
  }
  if (!field.empty()) std::memcpy(at, field.data(), field.size());
  return at + field.size();
}

void AppendCsvField(std::string& out, std::string_view field);

}  // namespace azturn::cli
