#pragma once
// Text to number, with the strict grammar of the input boxes. This is the one
// reader of a number wherever one is typed or read: the window's boxes, the
// values and options of azturn-cli, the cells of its batch and of a survey
// file, the str inputs of the Python module. The commands read their inputs
// with ParseNumber; a number used as it is (a rate basis, a survey's depth,
// angle or position) with ParseDouble.
//
// A text outside the grammar raises EConvertError with ConvertErrorMessage(text),
// the one message for a bad number ("'abc' is not a valid floating point value"
// and, where shown, a final period).
//
// A number beyond the double range ("1e400") is a number, not a bad text, and
// gives "Floating point overflow" wherever it is read: ParseNumber reads it at
// extended precision as the window does, and the command then raises EOverflow
// when the value, after the step to radians, does not fit the double it is
// stored in; ParseDouble raises the same EOverflow when the value does not fit
// a double. (So an angle up to about 1.03e310 degrees still fits as radians,
// while a length or rate basis must fit a double itself.) A magnitude below the
// double range reads as zero of its sign, as the commands' conversion gives.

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

// The same grammar read to a double, rounded correctly once from the decimal
// as strtod rounds (not ParseNumber's value rounded again, which can go the
// wrong way from a point halfway between two doubles): EConvertError as
// ParseNumber, and EOverflow ("Floating point overflow") for a number whose
// rounded magnitude exceeds the largest double. Never raises a floating-point
// fault and leaves the fault flags as they were.
double ParseDouble(std::string_view text);

}  // namespace azturn
