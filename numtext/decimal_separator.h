#pragma once
// The decimal separator used to read and write numbers: the one setting of the
// number-text layer. "." until set.

#include <string_view>

namespace azturn {

char DecimalSeparator() noexcept;

// Sets the separator from the user's setting, given as its bytes: a setting of
// exactly one byte other than NUL is used as it is; anything else gives ".".
void SetDecimalSeparatorFromSetting(std::string_view setting) noexcept;

}  // namespace azturn
