#include "command/exception_text.h"

namespace azturn {

std::string ExceptionBoxText(std::string_view message) {
  std::string text(message);
  // The rule looks at the first byte of the last character. Every byte of a
  // multi-byte UTF-8 character is 0x80 or above, so the last byte decides alike.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace azturn
