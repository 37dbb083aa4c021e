#include "rows/rate_basis.h"

#include <charconv>
#include <string>
#include <cmath>

namespace azturn::rows {

std::optional<double> ParseRateBasis(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

std::string RateBasisError(std::string_view text) {
  return "--per: expected a positive length, not '" + std::string(text) + "'";
}

}  // namespace azturn::rows
