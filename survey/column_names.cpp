#include "survey/column_names.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace azturn::survey {
namespace {

constexpr std::array<std::string_view, 4> kDepthNames{"md", "depth", "measured depth", "dept"};
constexpr std::array<std::string_view, 4> kInclinationNames{"inc", "incl", "incl.", "inclination"};
constexpr std::array<std::string_view, 5> kAzimuthNames{"azi", "az", "azim", "azm", "azimuth"};
// A reference an azimuth header may name after the azimuth itself.
constexpr std::array<std::string_view, 6> kAzimuthReferences{"true", "grid", "magnetic", "mag", "tn", "gn"};

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Without a bracketed unit at its end: "md (ft)" -> "md".
std::string_view WithoutBracketedUnit(std::string_view name) {
  if (name.empty()) return name;
  const char close = name.back();
  const char open = close == ')' ? '(' : close == ']' ? '[' : '\0';
  if (open == '\0') return name;
  const auto at = name.rfind(open);
  if (at == std::string_view::npos || at == 0) return name;
  return Trimmed(name.substr(0, at));
}

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::optional<SurveyColumn> Exactly(std::string_view name) {
  if (IsOneOf(name, kDepthNames)) return SurveyColumn::Depth;
  if (IsOneOf(name, kInclinationNames)) return SurveyColumn::Inclination;
  if (IsOneOf(name, kAzimuthNames)) return SurveyColumn::Azimuth;
  return std::nullopt;
}

// An azimuth name followed by a reference word: "azimuth grid".
bool IsAzimuthWithReference(std::string_view name) {
  const auto space = name.rfind(' ');
  if (space == std::string_view::npos) return false;
  return IsOneOf(Trimmed(name.substr(0, space)), kAzimuthNames) &&
         IsOneOf(name.substr(space + 1), kAzimuthReferences);
}

std::optional<SurveyColumn> NameOrNameWithReference(std::string_view name) {
  if (const auto column = Exactly(name)) return column;
  if (IsAzimuthWithReference(name)) return SurveyColumn::Azimuth;
  return std::nullopt;
}

}  // namespace

std::optional<SurveyColumn> ColumnNamed(std::string_view header) {
  std::string lower(Trimmed(header));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  const std::string_view name = WithoutBracketedUnit(lower);
  if (const auto column = NameOrNameWithReference(name)) return column;
  // Underscores: "measured_depth" as words, "md_ft" and "azi_grid" as a name and its unit.
  if (name.find('_') == std::string_view::npos) return std::nullopt;
  std::string words(name);
  std::replace(words.begin(), words.end(), '_', ' ');
  if (const auto column = NameOrNameWithReference(words)) return column;
  return ColumnNamed(name.substr(0, name.rfind('_')));
}

std::optional<PositionColumn> PositionColumnNamed(std::string_view header) {
  std::string lower(Trimmed(header));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  std::string_view name = WithoutBracketedUnit(lower);
  const auto underscore = name.rfind('_');
  if (underscore != std::string_view::npos && underscore > 0) name = name.substr(0, underscore);
  constexpr std::array<std::string_view, 2> kTvd{"tvd", "true vertical depth"};
  constexpr std::array<std::string_view, 8> kNorth{"n", "ns", "n/s", "n-s", "+n/-s", "north", "n+/s-", "local n"};
  constexpr std::array<std::string_view, 8> kEast{"e", "ew", "e/w", "e-w", "+e/-w", "east", "e+/w-", "local e"};
  if (IsOneOf(name, kTvd)) return PositionColumn::Tvd;
  if (IsOneOf(name, kNorth)) return PositionColumn::North;
  if (IsOneOf(name, kEast)) return PositionColumn::East;
  return std::nullopt;
}

std::optional<SlideColumn> SlideColumnNamed(std::string_view header) {
  std::string lower(Trimmed(header));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  std::string words(WithoutBracketedUnit(lower));
  std::replace(words.begin(), words.end(), '_', ' ');
  constexpr std::array<std::string_view, 4> kSlide{"slide", "slid", "slide length", "slid length"};
  constexpr std::array<std::string_view, 5> kSet{"tfset", "tf set", "toolface set", "set tf", "set toolface"};
  // A unit after the name ("Slide m", from "Slide_m") is no part of it.
  for (std::string_view name = words;;) {
    if (IsOneOf(name, kSlide)) return SlideColumn::Slide;
    if (IsOneOf(name, kSet)) return SlideColumn::ToolfaceSet;
    const auto space = name.rfind(' ');
    if (space == std::string_view::npos || name != words) return std::nullopt;
    name = Trimmed(name.substr(0, space));
  }
}

std::optional<std::string_view> AzimuthNorth(std::string_view header) {
  std::string words(Trimmed(header));
  for (char& c : words) {
    c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (c == '_' || c == '(' || c == ')' || c == '[' || c == ']') c = ' ';
  }
  std::string_view rest = words;
  while (!rest.empty()) {
    const auto space = rest.find(' ');
    const std::string_view word = rest.substr(0, space);
    if (word == "true" || word == "tn") return "true";
    if (word == "grid" || word == "gn") return "grid";
    if (word == "magnetic" || word == "mag" || word == "mn") return "magnetic";
    if (space == std::string_view::npos) break;
    rest.remove_prefix(space + 1);
  }
  return std::nullopt;
}

const char* AcceptedNames(SurveyColumn column) noexcept {
  switch (column) {
    case SurveyColumn::Depth: return "MD, Depth, Measured Depth or DEPT";
    case SurveyColumn::Inclination: return "Inc, Incl, Incl. or Inclination";
    case SurveyColumn::Azimuth: return "Azi, Az, Azim, Azm or Azimuth";
  }
  return "";
}

const char* NameMatching() noexcept { return "whole, any case, a unit in brackets or after _ allowed"; }

const char* ColumnLabel(SurveyColumn column) noexcept {
  switch (column) {
    case SurveyColumn::Depth: return "MD";
    case SurveyColumn::Inclination: return "Inc";
    case SurveyColumn::Azimuth: return "Azi";
  }
  return "";
}

}  // namespace azturn::survey
