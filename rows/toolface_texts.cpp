/*
 * Turns the shown toolface and inclination texts into what a person reads. Both texts are parsed
 * with NumberOf, which turns a parse exception into no value, so "-" or any other non-number
 * simply gets no side. ToolfaceSideText gives the short form. ToolfaceForLegend builds on it,
 * spelling out HS and LS as fixed angles and splitting the R or L letter from the size.
 */
#include "rows/toolface_texts.h"

#include "base/exceptions.h"
#include "command/toolface_side.h"
#include "numtext/parse_number.h"

namespace azturn::rows {
namespace {

std::optional<long double> NumberOf(std::string_view text) noexcept {
  try {
    return ParseNumber(text);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

constexpr const char* kDegree = "\xC2\xB0";

}  // namespace

bool VerticalInclination(std::string_view inclination) noexcept {
  const std::optional<long double> value = NumberOf(inclination);
  // The comparison is exact: "0.001" is not vertical.
  return value && (*value == 0 || *value == 180);
}

std::optional<std::string> ToolfaceSideText(std::string_view toolface, std::string_view inclination) {
  if (VerticalInclination(inclination)) return std::nullopt;
  const std::optional<long double> value = NumberOf(toolface);
  if (!value) return std::nullopt;
  return ToolfaceWithSide(*value);
}

std::string ToolfaceForLegend(std::string_view toolface, std::string_view inclination) {
  const std::optional<std::string> side = ToolfaceSideText(toolface, inclination);
  // With no side the text is kept as given, only followed by kDegree.
  if (!side) return std::string(toolface) + kDegree;
  const std::optional<long double> value = NumberOf(toolface);
  // The value is present here, because a side exists only when the toolface parsed.
  switch (SideOfToolface(*value)) {
    // The legend shows fixed angles for HS and LS rather than the short form's bare letters.
    case ToolfaceSide::kHighSide: return std::string("0") + kDegree + " HS";
    case ToolfaceSide::kLowSide: return std::string("180") + kDegree + " LS";
    case ToolfaceSide::kRight:
    case ToolfaceSide::kLeft: break;
  }
  // The short form's size and its letter, apart.
  return side->substr(0, side->size() - 1) + kDegree + " " + side->back();
}

}  // namespace azturn::rows
