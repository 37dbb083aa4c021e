#pragma once
// The length over which a build rate is given (--per N): degrees per 100 ft, per
// 30 m or per 10 m are all common, so only the basis is read, never a unit.

#include <optional>
#include <string>
#include <string_view>

namespace azturn::rows {

// A positive, finite decimal number written whole ("30", "100", "10.5"); empty
// for anything else.
std::optional<double> ParseRateBasis(std::string_view text);

// What a usage error says of a text that is not a basis:
// "--per: expected a positive length, not 'TEXT'".
std::string RateBasisError(std::string_view text);

}  // namespace azturn::rows
