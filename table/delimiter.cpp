#include "table/delimiter.h"

namespace azturn::table {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char Separator(Delimiter delimiter) {
  switch (delimiter) {
    case Delimiter::Comma: return ',';
    case Delimiter::Tab: return '\t';
    case Delimiter::Semicolon: return ';';
    case Delimiter::Spaces: break;
  }
  return ' ';
}

// Reads a quoted field from `at` (just past the opening quote) into `field`;
// returns the position past the closing quote, or npos when it is not closed.
std::size_t ReadQuoted(std::string_view line, std::size_t at, std::string& field) {
  while (true) {
    const auto quote = line.find('"', at);
    if (quote == std::string_view::npos) return std::string_view::npos;
    field.append(line.substr(at, quote - at));
    at = quote + 1;
    if (at < line.size() && line[at] == '"') {
      field += '"';
      ++at;
      continue;
    }
    return at;
  }
}

bool SplitAtCharacter(std::string_view line, char separator, std::vector<std::string>& fields) {
  // Blanks before a quote are skipped; a tab is no blank when it separates.
  const auto blank = [separator](char c) { return c == ' ' || (c == '\t' && separator != '\t'); };
  std::size_t at = 0;
  while (true) {
    std::string& field = fields.emplace_back();
    std::size_t start = at;
    while (start < line.size() && blank(line[start])) ++start;
    std::size_t end;
    if (start < line.size() && line[start] == '"') {
      at = ReadQuoted(line, start + 1, field);
      if (at == std::string_view::npos) return false;
      end = line.find(separator, at);  // what follows the closing quote is not read
    } else {
      end = line.find(separator, at);
      field.assign(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    }
    if (end == std::string_view::npos) return true;
    at = end + 1;
  }
}

bool SplitAtSpaces(std::string_view line, std::vector<std::string>& fields) {
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) return true;
    std::string& field = fields.emplace_back();
    if (line[at] == '"') {
      at = ReadQuoted(line, at + 1, field);
      if (at == std::string_view::npos) return false;
      while (at < line.size() && !IsBlank(line[at])) field += line[at++];
    } else {
      while (at < line.size() && !IsBlank(line[at])) field += line[at++];
    }
  }
}

}  // namespace

std::optional<Delimiter> DelimiterNamed(std::string_view name) {
  if (name == "comma" || name == ",") return Delimiter::Comma;
  if (name == "tab" || name == "\t") return Delimiter::Tab;
  if (name == "semicolon" || name == ";") return Delimiter::Semicolon;
  if (name == "space" || name == "spaces" || name == " ") return Delimiter::Spaces;
  return std::nullopt;
}

const char* DelimiterName(Delimiter delimiter) noexcept {
  switch (delimiter) {
    case Delimiter::Comma: return "comma";
    case Delimiter::Tab: return "tab";
    case Delimiter::Semicolon: return "semicolon";
    case Delimiter::Spaces: return "spaces";
  }
  return "";
}

bool SplitFields(std::string_view line, Delimiter delimiter, std::vector<std::string>& fields) {
  fields.clear();
  if (delimiter == Delimiter::Spaces) return SplitAtSpaces(line, fields);
  return SplitAtCharacter(line, Separator(delimiter), fields);
}

void SplitAtWideBlanks(std::string_view line, std::vector<std::string>& fields) {
  fields.clear();
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) return;
    std::string& field = fields.emplace_back();
    while (at < line.size()) {
      const bool wide = line[at] == '\t' || (line[at] == ' ' && (at + 1 == line.size() || IsBlank(line[at + 1])));
      if (wide) break;
      field += line[at++];
    }
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
  }
}

}  // namespace azturn::table
