#include "rows/methods.h"

#include <algorithm>

#include "command/calculate.h"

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
    if (i > 0) text += i + 1 == kMethods.size() ? " or " : ", ";
    text += kMethods[i].word;
  }
  return text;
}

std::string MethodHelpLines() {
  std::size_t word_width = 0, description_width = 0;
  for (const MethodEntry& m : kMethods) {
    word_width = std::max(word_width, m.word.size());
    description_width = std::max(description_width, m.description.size());
  }
  std::string lines;
  for (const MethodEntry& m : kMethods) {
    lines += "  " + std::string(m.word) + std::string(word_width + 3 - m.word.size(), ' ');
    lines += std::string(m.description) + std::string(description_width + 3 - m.description.size(), ' ');
    lines += "(prints";
    const char* separator = " ";
    for (ResultName name : ResultsOf(m.mode)) {
      lines += separator;
      lines += ResultNameText(name);
      separator = ", ";
    }
    lines += ")\n";
  }
  return lines;
}

}  // namespace azturn::rows
