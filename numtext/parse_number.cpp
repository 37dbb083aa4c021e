#include "numtext/parse_number.h"

#include <optional>

#include "base/exceptions.h"
#include "numtext/decimal_separator.h"
#include "numtext/detail/exact_arithmetic.h"
#include "numtext/detail/read_number.h"

namespace azturn {

std::string ConvertErrorMessage(std::string_view text) {
  std::string message = "'";
  message += text;
  message += "' is not a valid floating point value";
  return message;
}

long double ParseNumber(std::string_view text) {
  const std::optional<numtext_detail::ExtendedBits> value =
      numtext_detail::ReadNumber(text, DecimalSeparator());
  if (!value) throw EConvertError(ConvertErrorMessage(text));
  return numtext_detail::Compose(*value);
}

double ParseDouble(std::string_view text) {
  double value = 0;
  switch (numtext_detail::ReadDouble(text, DecimalSeparator(), value)) {
    case numtext_detail::DoubleOutcome::Number: return value;
    case numtext_detail::DoubleOutcome::NotANumber: throw EConvertError(ConvertErrorMessage(text));
    case numtext_detail::DoubleOutcome::BeyondDoubles: throw EOverflow();
  }
  throw EConvertError(ConvertErrorMessage(text));  // not reached: every outcome is handled
}

}  // namespace azturn
