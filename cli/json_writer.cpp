#include "cli/json_writer.h"

#include <array>
#include <cstddef>

namespace azturn::cli {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The escapes of the bytes below 0x20, the quote and the backslash; empty for a
// byte written as it is.
constexpr std::array<std::string_view, 128> kEscapes = [] {
  std::array<std::string_view, 128> escapes{};
  constexpr std::array<std::string_view, 32> kControls = {
      "\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006", "\\u0007",
      "\\b",     "\\t",     "\\n",     "\\u000b", "\\f",     "\\r",     "\\u000e", "\\u000f",
      "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014", "\\u0015", "\\u0016", "\\u0017",
      "\\u0018", "\\u0019", "\\u001a", "\\u001b", "\\u001c", "\\u001d", "\\u001e", "\\u001f"};
  for (std::size_t c = 0; c < kControls.size(); ++c) escapes[c] = kControls[c];
  escapes['"'] = "\\\"";
  escapes['\\'] = "\\\\";
  return escapes;
}();

// The length of the well-formed UTF-8 sequence that starts the text (its first
// byte 0x80 or above), or, when it is ill-formed, minus the length of its maximal
// subpart (at least one byte), which one U+FFFD replaces.
std::ptrdiff_t SequenceAt(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return -1;
  }
  std::size_t good = 1;
  for (; good < length && good < text.size(); ++good) {
    const unsigned char b = byte(good);
    if (good == 1 ? b < low || b > high : b < 0x80 || b > 0xBF) break;
  }
  return good == length ? static_cast<std::ptrdiff_t>(length) : -static_cast<std::ptrdiff_t>(good);
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    // A run of bytes written as they are, copied at once.
    std::size_t run = i;
    while (run < text.size()) {
      const auto c = static_cast<unsigned char>(text[run]);
      if (c >= 0x80 || !kEscapes[c].empty()) break;
      ++run;
    }
    out.append(text, i, run - i);
    i = run;
    if (i == text.size()) break;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += kEscapes[c];
      ++i;
      continue;
    }
    const std::ptrdiff_t sequence = SequenceAt(text.substr(i));
    if (sequence > 0) {
      out.append(text, i, static_cast<std::size_t>(sequence));
      i += static_cast<std::size_t>(sequence);
    } else {
      out += kReplacement;
      i += static_cast<std::size_t>(-sequence);
    }
  }
  out += '"';
}

}  // namespace azturn::cli
