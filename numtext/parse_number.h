#pragma once
// Text to number, with the strict grammar of the input boxes.

#include <string>
#include <string_view>

namespace azturn {

// The message of the conversion error: "'TEXT' is not a valid floating point value",
// TEXT exactly as passed in (blanks included, nothing trimmed or escaped).
std::string ConvertErrorMessage(std::string_view text);

// Converts the whole text of a box to an extended value: optional spaces, one
// optional sign, digits with at most one decimal separator (DecimalSeparator()),
// an optional exponent ("e"/"E", optional sign, digits read while the exponent is
// below 500), optional spaces. The value is rounded correctly to extended
// precision; "-" with a zero magnitude gives negative zero; a magnitude below the
// extended range becomes zero or a subnormal. Anything else, and a magnitude
// beyond the extended range, raises EConvertError. Never raises a floating-point
// fault and leaves the fault flags as they were. Allocates only for the error,
// and for a text the exact path leaves to the library (more than 19 significant
// digits, or a power of ten beyond 10^27 either way).
long double ParseNumber(std::string_view text);

}  // namespace azturn
