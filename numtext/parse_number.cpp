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

}  // namespace azturn
