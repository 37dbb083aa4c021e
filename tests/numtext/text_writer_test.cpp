// Writing integers into the caller's room.
#include "numtext/detail/text_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace azturn {
namespace {

using numtext_detail::TextWriter;

// Both sides of every power of ten, where the digit count changes, and the extremes.
std::vector<std::uint64_t> EdgesOfDigitCounts() {
  // Zero, a one-digit value and the 20-digit maximum, which no power-of-ten edge below reaches.
  std::vector<std::uint64_t> values{0, 1, 7, std::numeric_limits<std::uint64_t>::max()};
  for (std::uint64_t power = 10;; power *= 10) {
    values.insert(values.end(), {power - 1, power, power + 1, power + power / 2});
    // The last power kept is 10^19: another multiply would pass 2^64 - 1 (about 1.8 × 10^19) and
    // wrap, while 10^19 + 10^19/2 still fits.
    if (power > std::numeric_limits<std::uint64_t>::max() / 10) break;
  }
  return values;
}

TEST(TextWriter, PutsUnsignedIntegersWithoutLeadingZeros) {
  constexpr char kUntouched = '#';
  for (const std::uint64_t n : EdgesOfDigitCounts()) {
    std::array<char, numtext_detail::kNumberTextRoom> room;
    room.fill(kUntouched);
    // A character put before and after the number shows that PutUnsigned adds no leading zeros or
    // stray bytes around it.
    TextWriter text(room.data());
    text.Put('-');
    text.PutUnsigned(n);
    text.Put('|');
    const std::string expected = "-" + std::to_string(n) + "|";
    EXPECT_EQ(text.View(), expected);
    // Every byte past the written text must still be '#'.
    for (std::size_t i = expected.size(); i < room.size(); ++i) EXPECT_EQ(room[i], kUntouched) << n;
  }
}

TEST(TextWriter, PutsSignedIntegers) {
  for (const int n :
       {0, 5, -5, 4931, -4951, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    std::array<char, numtext_detail::kNumberTextRoom> room{};
    TextWriter text(room.data());
    text.PutInteger(n);
    EXPECT_EQ(text.View(), std::to_string(n));
  }
}

TEST(TextWriter, CountsDecimalDigits) {
  for (const std::uint64_t n : EdgesOfDigitCounts()) {
    // Zero counts as one digit, as std::to_string writes it.
    EXPECT_EQ(numtext_detail::DigitCount(n), static_cast<int>(std::to_string(n).size())) << n;
  }
}

}  // namespace
}  // namespace azturn
