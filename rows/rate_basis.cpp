#include "rows/rate_basis.h"

#include "numtext/parse_number.h"

namespace azturn::rows {

std::optional<double> ParseRateBasis(std::string_view text) {
  const double value = ParseDouble(text);
  if (!(value > 0)) return std::nullopt;
  return value;
}

std::string RateBasisError(std::string_view text) {
  return "--per: expected a positive length, not '" + std::string(text) + "'";
}

}  // namespace azturn::rows
