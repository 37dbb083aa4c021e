#include "command/input_entry.h"

#include <array>
#include <charconv>
#include <cmath>

#include "base/exceptions.h"
#include "numtext/parse_number.h"

namespace azturn {

long double InputEntry::ReadSlowly() const {
  if (!number_) return ParseNumber(text_);
  if (std::isnan(value_)) throw EConvertError(ConvertErrorMessage("nan"));
  if (std::isinf(value_)) throw EConvertError(ConvertErrorMessage(value_ < 0 ? "-inf" : "inf"));
  return static_cast<long double>(value_);
}

std::string InputEntry::Text() const {
  if (!number_) return std::string(text_);
  std::array<char, 32> text;
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value_).ptr;
  return std::string(text.data(), end);
}

}  // namespace azturn
