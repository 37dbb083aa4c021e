#pragma once
// The one table of the command line's methods: the word, the page (the table's
// order), the help line; the results each shows come from ResultsOf. Help text,
// error texts, the row writers and the dispatch all read it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/turn.h"

namespace azturn::rows {

struct MethodEntry {
  std::string_view word;
  TTurnMode mode;
  std::string_view description;
};

// In page order.
inline constexpr std::array<MethodEntry, 3> kMethods{{
    {"ninety", TTurnMode::NinetyDegreeTurn, "turn with the toolface at 90 degrees"},
    {"hold", TTurnMode::HoldInclinationTurn, "turn holding the inclination"},
    {"full", TTurnMode::FullPowerTurn, "full-power turn"},
}};

// The method of a word; the words are exact (lower case, no blanks).
std::optional<TTurnMode> ParseMethodName(std::string_view word) noexcept;

// The word of a method.
std::string_view MethodWord(TTurnMode mode) noexcept;

// "unknown method 'WORD'; expected ninety, hold or full".
std::string UnknownMethodText(std::string_view word);

}  // namespace azturn::rows
