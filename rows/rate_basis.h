#pragma once
// The length over which a build rate is given (--per N): degrees per 100 ft, per
// 30 m or per 10 m are all common, so only the basis is read, never a unit.

#include <optional>
#include <string>
#include <string_view>

namespace azturn::rows {

// A positive length, read as every number is (ParseDouble, numtext/parse_number.h:
// EConvertError for a text that is not a number, EOverflow for one beyond the
// doubles); empty for a number that is not positive.
std::optional<double> ParseRateBasis(std::string_view text);

// What a usage error says of a number that is no positive length:
// "--per: expected a positive length, not 'TEXT'".
std::string RateBasisError(std::string_view text);

}  // namespace azturn::rows
