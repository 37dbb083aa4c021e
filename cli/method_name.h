#pragma once
// The method words of the command line: ninety, hold, full (the pages in order).

#include <optional>
#include <string_view>

#include "calc/turn.h"

namespace azturn::cli {

std::optional<TTurnMode> ParseMethodName(std::string_view word) noexcept;

}  // namespace azturn::cli
