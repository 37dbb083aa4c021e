#include "numtext/detail/read_number.h"

#include "numtext/detail/double_narrowing.h"
#include "numtext/detail/exact_reading.h"
#include "numtext/detail/library_fallback.h"
#include "numtext/detail/spelled_number.h"

namespace azturn::numtext_detail {
namespace {

std::optional<ExtendedBits> ReadSpelled(const SpelledNumber& number) {
  ExtendedBits value;
  if (ReadExactly(number, value)) return value;  // integer work only: no flag was raised
  const std::optional<long double> magnitude = MagnitudeByLibrary(number);  // keeps the flags
  if (!magnitude) return std::nullopt;
  value = Decompose(*magnitude);
  // The sign comes last, so "-0" and "-." are negative zero.
  value.negative = number.negative;
  return value;
}

}  // namespace

std::optional<ExtendedBits> ReadNumber(std::string_view text, char separator) {
  SpelledNumber number;
  if (!ScanNumber(text, separator, number)) return std::nullopt;
  return ReadSpelled(number);
}

DoubleOutcome ReadDouble(std::string_view text, char separator, double& value) {
  SpelledNumber number;
  if (!ScanNumber(text, separator, number)) return DoubleOutcome::NotANumber;
  const std::optional<ExtendedBits> extended = ReadSpelled(number);
  if (!extended) return DoubleOutcome::NotANumber;
  switch (NarrowToDouble(*extended, value)) {
    case Narrowing::Rounded: return DoubleOutcome::Number;
    case Narrowing::Overflow: return DoubleOutcome::BeyondDoubles;
    case Narrowing::Halfway: break;
  }
  // Rounded twice the tie could go the wrong way: the digits decide, once.
  const std::optional<double> magnitude = DoubleMagnitudeByLibrary(number);  // keeps the flags
  if (!magnitude) return DoubleOutcome::BeyondDoubles;
  value = number.negative ? -*magnitude : *magnitude;
  return DoubleOutcome::Number;
}

}  // namespace azturn::numtext_detail
