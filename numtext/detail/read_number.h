#pragma once
// The one way a text becomes a number, as ParseNumber, ParseDouble and the
// read-back of FormatResult need it: scan the spelled parts once
// (spelled_number.h), round them exactly when they lie in the exact range
// (exact_reading.h), and ask the library otherwise (library_fallback.h).

#include <optional>
#include <string_view>

#include "numtext/detail/exact_arithmetic.h"

namespace azturn::numtext_detail {

// The fields of the number the whole text spells, rounded correctly to extended
// precision; a magnitude below the extended range gives zero or a subnormal.
// nullopt when the text is not a number in the grammar of an input box
// (ScanNumber) or its magnitude lies beyond the extended range. Raises no
// floating-point fault and leaves the flags as they were.
std::optional<ExtendedBits> ReadNumber(std::string_view text, char separator);

enum class DoubleOutcome {
  Number,         // the value is set
  NotANumber,     // ReadNumber gives nullopt
  BeyondDoubles,  // a number, but rounded its magnitude exceeds the largest double
};

// The number the whole text spells, rounded correctly to a double (ties to
// even) as if rounded once from the exact decimal, into `value`; a magnitude
// below the double range gives zero of its sign or a subnormal. Raises no
// floating-point fault and leaves the flags as they were.
DoubleOutcome ReadDouble(std::string_view text, char separator, double& value);

}  // namespace azturn::numtext_detail
