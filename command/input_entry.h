#pragma once
// One input of a command: a text as typed in a box, or a number a program
// already holds as a double. A number is taken as exactly its value, as if typed
// with every digit of it, so the command reads it without a text in between.

#include <cmath>
#include <string>
#include <string_view>

namespace azturn {

class InputEntry {
public:
  // A text as typed; read by ParseNumber when the command reads the entry.
  constexpr InputEntry(std::string_view text) noexcept : text_(text) {}  // NOLINT: texts are the common case
  constexpr InputEntry(const char* text) noexcept : text_(text) {}      // NOLINT

  // A number. A NaN or an infinity is no number a box could hold: reading it
  // raises EConvertError as the texts "nan", "inf" and "-inf" would.
  static constexpr InputEntry Number(double value) noexcept {
    InputEntry entry{std::string_view{}};
    entry.number_ = true;
    entry.value_ = value;
    return entry;
  }

  bool IsNumber() const noexcept { return number_; }

  // The entry as a message names it: the text as typed, or the shortest text
  // that reads back as the number ("200", "30.1", "1e+300").
  std::string Text() const;

  // The value at extended precision: ParseNumber of the text (which raises
  // EConvertError for text that is not a number), or the number as it is.
  long double Read() const {
    if (number_ && std::isfinite(value_)) return static_cast<long double>(value_);
    return ReadSlowly();
  }

private:
  long double ReadSlowly() const;

  std::string_view text_;
  double value_ = 0;
  bool number_ = false;
};

}  // namespace azturn
