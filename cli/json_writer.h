#pragma once
// JSON text for JSON Lines output. Bytes that are not UTF-8 become U+FFFD, so
// every line is valid JSON whatever the input held.

#include <string>
#include <string_view>

namespace azturn::cli {

// A JSON string: the quote, the backslash and the bytes below 0x20 escaped,
// UTF-8 kept as it is, each ill-formed stretch one U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace azturn::cli
