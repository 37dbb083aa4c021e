#pragma once
// Writes the characters of one number text into memory the caller provides, with
// no allocation. The caller gives room for kNumberTextRoom characters.

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace azturn::numtext_detail {

// The longest texts written have 23 characters: a sign, 18 integer digits, the
// separator and three decimals; or a sign, a digit, the separator, 14 digits,
// "E", a sign and four exponent digits. The room leaves a margin.
inline constexpr std::size_t kNumberTextRoom = 32;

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
    std::array<char, 12> reversed{};
    std::size_t length = 0;
    auto magnitude = static_cast<unsigned>(n < 0 ? -static_cast<long long>(n) : n);
    do {
      reversed[length++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    while (length != 0) Put(reversed[--length]);
  }

  std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
  std::string_view View() const { return {begin_, size()}; }

private:
  char* begin_;
  char* end_;
};

}  // namespace azturn::numtext_detail
