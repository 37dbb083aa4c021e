#include "survey/length_unit.h"

#include <algorithm>
#include <array>
#include <string>

namespace azturn::survey {
namespace {

constexpr std::array<std::string_view, 5> kMetreNames{"m", "metre", "metres", "meter", "meters"};
constexpr std::array<std::string_view, 8> kFootNames{"ft", "feet", "foot", "usft", "us ft", "ftus", "ft us",
                                                     "us feet"};

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::optional<LengthUnit> LengthUnitNamed(std::string_view text) {
  std::string_view name = Trimmed(text);
  if (name.size() >= 2 && ((name.front() == '(' && name.back() == ')') || (name.front() == '[' && name.back() == ']')))
    name = Trimmed(name.substr(1, name.size() - 2));
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  if (IsOneOf(lower, kMetreNames)) return LengthUnit::Metre;
  if (IsOneOf(lower, kFootNames)) return LengthUnit::Foot;
  return std::nullopt;
}

std::optional<LengthUnit> LengthUnitOfHeader(std::string_view header) {
  const std::string_view name = Trimmed(header);
  if (name.empty()) return std::nullopt;
  const char close = name.back();
  if (close == ')' || close == ']') {
    const auto open = name.rfind(close == ')' ? '(' : '[');
    if (open == std::string_view::npos || open == 0) return std::nullopt;
    return LengthUnitNamed(name.substr(open));
  }
  const auto underscore = name.rfind('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  return LengthUnitNamed(name.substr(underscore + 1));
}

const char* LengthUnitSymbol(LengthUnit unit) noexcept { return unit == LengthUnit::Metre ? "m" : "ft"; }

}  // namespace azturn::survey
