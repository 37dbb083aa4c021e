#pragma once
// A row's status and the one table of its words, which azturn-cli writes and
// the Python module returns.

#include <array>
#include <cstddef>
#include <string_view>

namespace azturn::rows {

enum class RowStatus { Ok, ZeroBuildRate, Unreachable, Error };

// The word of the status column and key: letters and hyphens only, so a CSV
// field never needs quotes for it.
constexpr std::string_view RowStatusWord(RowStatus status) noexcept {
  constexpr std::array<std::string_view, 4> kWords{"ok", "zero-build-rate", "unreachable", "error"};
  return kWords[static_cast<std::size_t>(status)];
}

}  // namespace azturn::rows
