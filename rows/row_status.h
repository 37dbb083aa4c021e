#pragma once
// A row's status and the one table of its words, which azturn-cli writes and
// the Python module returns.

#include <array>
#include <cstddef>
#include <string_view>

namespace azturn::rows {

enum class RowStatus { Ok, ZeroBuildRate, Unreachable, Error };

// The words of the status column and key, by RowStatus: letters and hyphens
// only, so a CSV field never needs quotes for them.
inline constexpr std::array<std::string_view, 4> kRowStatusWords{"ok", "zero-build-rate", "unreachable", "error"};
static_assert(static_cast<std::size_t>(RowStatus::Error) + 1 == kRowStatusWords.size());

constexpr std::string_view RowStatusWord(RowStatus status) noexcept {
  return kRowStatusWords[static_cast<std::size_t>(status)];
}

}  // namespace azturn::rows
