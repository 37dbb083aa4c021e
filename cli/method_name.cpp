#include "cli/method_name.h"

namespace azturn::cli {

std::optional<TTurnMode> ParseMethodName(std::string_view word) noexcept {
  if (word == "ninety") return TTurnMode::NinetyDegreeTurn;
  if (word == "hold") return TTurnMode::HoldInclinationTurn;
  if (word == "full") return TTurnMode::FullPowerTurn;
  return std::nullopt;
}

}  // namespace azturn::cli
