#pragma once
// The one way a text becomes a number, as ParseNumber and the read-back of
// FormatResult both need it: scan the spelled parts once (spelled_number.h), round
// them exactly when they lie in the exact range (exact_reading.h), and ask the
// library otherwise (library_fallback.h).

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

}  // namespace azturn::numtext_detail
