#pragma once
// The length unit a survey file gives its depths in, as reports spell it: in the
// depth column's header ("MD (m)", "Depth [ft]", "MD_ft", "MD ( ft )") or in a
// units row under the header ("m", "(m)", "[m]", "ft", "usft", "feet",
// "metres", "meters"). US survey feet count as feet: nothing is converted, the
// unit only says what the numbers are. The basis of a rate for each unit lives
// with the rate basis (rows/rate_basis.h).

#include <optional>
#include <string_view>

namespace azturn::survey {

enum class LengthUnit { Metre, Foot };

// The unit a units-row cell (or a unit typed by a user) names, case-insensitive,
// brackets and blanks around it allowed; empty for anything else.
std::optional<LengthUnit> LengthUnitNamed(std::string_view text);

// The unit a column header carries after its name, in brackets or after an
// underscore; empty when it carries none that is a length.
std::optional<LengthUnit> LengthUnitOfHeader(std::string_view header);

// "m" or "ft".
const char* LengthUnitSymbol(LengthUnit unit) noexcept;

}  // namespace azturn::survey
