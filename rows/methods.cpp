/*
 * Maps method words to turn modes and back by walking kMethods in order, and builds the usage
 * error that lists every word.
 */
#include "rows/methods.h"

namespace azturn::rows {

std::optional<TTurnMode> ParseMethodName(std::string_view word) noexcept {
  for (const MethodEntry& m : kMethods) {
    if (m.word == word) return m.mode;
  }
  return std::nullopt;
}

std::string_view MethodWord(TTurnMode mode) noexcept {
  for (const MethodEntry& m : kMethods) {
    if (m.mode == mode) return m.word;
  }
  return {};
}

std::string UnknownMethodText(std::string_view word) {
  std::string text = "unknown method '" + std::string(word) + "'; expected ";
  for (std::size_t i = 0; i < kMethods.size(); ++i) {
    // With three words this gives "ninety, hold or full": ", " before each later word, " or "
    // before the last.
    if (i > 0) text += i + 1 == kMethods.size() ? " or " : ", ";
    text += kMethods[i].word;
  }
  return text;
}

}  // namespace azturn::rows
