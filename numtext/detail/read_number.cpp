#include "numtext/detail/read_number.h"

#include "numtext/detail/exact_reading.h"
#include "numtext/detail/library_fallback.h"
#include "numtext/detail/spelled_number.h"

namespace azturn::numtext_detail {

std::optional<ExtendedBits> ReadNumber(std::string_view text, char separator) {
  SpelledNumber number;
  if (!ScanNumber(text, separator, number)) return std::nullopt;
  ExtendedBits value;
  if (ReadExactly(number, value)) return value;  // integer work only: no flag was raised
  const std::optional<long double> magnitude = MagnitudeByLibrary(number);  // keeps the flags
  if (!magnitude) return std::nullopt;
  value = Decompose(*magnitude);
  // The sign comes last, so "-0" and "-." are negative zero.
  value.negative = number.negative;
  return value;
}

}  // namespace azturn::numtext_detail
