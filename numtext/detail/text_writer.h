#pragma once
// Writes the characters of one number text into memory the caller provides, with
// no allocation. The caller gives room for kNumberTextRoom characters.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace azturn::numtext_detail {

// The longest texts written have 23 characters: a sign, 18 integer digits, the
// separator and three decimals; or a sign, a digit, the separator, 14 digits,
// "E", a sign and four exponent digits. The room leaves a margin.
inline constexpr std::size_t kNumberTextRoom = 32;

// "00" to "99": two digits written at a time.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The decimal digits of n: 1 for 0 to 9, up to 20.
constexpr int DigitCount(std::uint64_t n) {
  int count = 1;
  for (std::uint64_t power = 10; count < 20 && n >= power; power *= 10) ++count;
  return count;
}

class TextWriter {
public:
  explicit TextWriter(char* out) : begin_(out), end_(out) {}

  void Put(char c) { *end_++ = c; }
  void Put(std::string_view s) {
    std::memcpy(end_, s.data(), s.size());
    end_ += s.size();
  }
  void PutInteger(int n) {
    if (n < 0) Put('-');
    PutUnsigned(static_cast<std::uint64_t>(n < 0 ? -static_cast<long long>(n) : n));
  }

  // n in decimal without leading zeros; "0" for zero. Placed from the last digit
  // back, two at a time.
  void PutUnsigned(std::uint64_t n) {
    end_ += DigitCount(n);
    char* digit = end_;
    for (; n >= 100; n /= 100) {
      digit -= 2;
      std::memcpy(digit, &kDigitPairs[2 * (n % 100)], 2);
    }
    if (n >= 10) {
      std::memcpy(digit - 2, &kDigitPairs[2 * n], 2);
    } else {
      digit[-1] = static_cast<char>('0' + n);
    }
  }

  std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
  std::string_view View() const { return {begin_, size()}; }

private:
  char* begin_;
  char* end_;
};

}  // namespace azturn::numtext_detail
