#pragma once
// The text an exception box shows for a message.

#include <string>
#include <string_view>

namespace azturn {

// The message with a final "." unless it is empty or its last character sorts at
// or below "." (a control character, the blank, or "!" to "."): "Floating point
// overflow" -> "Floating point overflow."; "done." and "(x)" stay as they are.
std::string ExceptionBoxText(std::string_view message);

}  // namespace azturn
