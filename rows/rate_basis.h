#pragma once
// The length over which a build rate is given (--per N): degrees per 100 ft, per
// 30 m or per 10 m are all common. The length unit (--units, or a survey's
// header) only chooses the default basis and is said beside the output; no
// length is ever converted.

#include <optional>
#include <string>
#include <string_view>

#include "survey/length_unit.h"

namespace azturn::rows {

// A positive length, read as every number is (ParseDouble, numtext/parse_number.h:
// EConvertError for a text that is not a number, EOverflow for one beyond the
// doubles); empty for a number that is not positive.
std::optional<double> ParseRateBasis(std::string_view text);

// What a usage error says of a number that is no positive length:
// "--per: expected a positive length, not 'TEXT'".
std::string RateBasisError(std::string_view text);

// The length unit of every output (--units m|ft, or a survey file's header) and
// the basis a build rate has in it unless --per says otherwise: 30 m or 100 ft.
using survey::LengthUnit;

// "m" or "ft" as typed after --units (also the spellings a file's header uses).
std::optional<LengthUnit> ParseLengthUnit(std::string_view text);

// "--units: expected m or ft, not 'TEXT'".
std::string LengthUnitError(std::string_view text);

// What refuses a survey whose header gives its depths in `header` when --units
// said `given` (another unit): "the header gives the depths in ft, but --units
// says m: give --units ft or none".
std::string UnitContradiction(LengthUnit header, LengthUnit given);

// 30 for metres, 100 for feet.
double DefaultRateBasis(LengthUnit unit) noexcept;

// The basis of rates and the unit of lengths an output states.
struct OutputBasis {
  double per = 100;
  std::optional<LengthUnit> unit;  // none: lengths in the unit of the input, unsaid
};

// "degrees per 30 m" ("degrees per 100" without a unit).
std::string RateBasisWords(const OutputBasis& basis);

}  // namespace azturn::rows
