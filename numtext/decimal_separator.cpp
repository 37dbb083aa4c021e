#include "numtext/decimal_separator.h"

#include <atomic>

namespace azturn {
namespace {

constexpr char kDefaultSeparator = '.';

// Atomic so that a refresh from a settings notice never tears a concurrent read.
std::atomic<char> separator{kDefaultSeparator};

}  // namespace

char DecimalSeparator() noexcept { return separator.load(std::memory_order_relaxed); }

void SetDecimalSeparatorFromSetting(std::string_view setting) noexcept {
  // NUL would end a text, so it can never be the separator.
  const bool usable = setting.size() == 1 && setting.front() != '\0';
  separator.store(usable ? setting.front() : kDefaultSeparator, std::memory_order_relaxed);
}

}  // namespace azturn
