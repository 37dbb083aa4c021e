/*
 * Reads and checks --per and --units, and words their errors and the basis an output states; the
 * unit only picks the default basis, 30 for metres and 100 for feet.
 */
#include "rows/rate_basis.h"

#include "numtext/parse_number.h"
#include "survey/survey_error.h"

namespace azturn::rows {

std::optional<double> ParseRateBasis(std::string_view text) {
  const double value = ParseDouble(text);
  // The negated comparison turns away zero, negatives and a NaN alike.
  if (!(value > 0)) return std::nullopt;
  return value;
}

std::string RateBasisError(std::string_view text) {
  return "--per: expected a positive length, not '" + std::string(text) + "'";
}

std::optional<LengthUnit> ParseLengthUnit(std::string_view text) { return survey::LengthUnitNamed(text); }

std::string LengthUnitError(std::string_view text) {
  return "--units: expected m or ft, not '" + std::string(text) + "'";
}

std::string UnitContradiction(LengthUnit header, LengthUnit given) {
  const std::string header_symbol = survey::LengthUnitSymbol(header);
  return "the header gives the depths in " + header_symbol + ", but --units says " +
         survey::LengthUnitSymbol(given) + ": give --units " + header_symbol + " or none";
}

double DefaultRateBasis(LengthUnit unit) noexcept { return unit == LengthUnit::Metre ? 30 : 100; }

std::string RateBasisWords(const OutputBasis& basis) {
  // Without a unit the words end at the number, as "degrees per 100"; metres with 30 give "degrees
  // per 30 m".
  std::string words = "degrees per " + survey::MessageNumber(basis.per);
  if (basis.unit) words += std::string(" ") + survey::LengthUnitSymbol(*basis.unit);
  return words;
}

}  // namespace azturn::rows
