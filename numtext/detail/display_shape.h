#pragma once
// The shape of the numbers the result boxes show.

#include "numtext/shown_decimals.h"

namespace azturn::numtext_detail {

// Every digit form starts from the value rounded to this many significant digits.
constexpr int kFormDigits = 18;
// The decimals shown (numtext/shown_decimals.h).
using azturn::kShownDecimals;
// Significant digits of the general format, and the smallest exponent it writes
// without scientific notation (0.0001 is plain, 0.00001 is 1E-5).
constexpr int kGeneralDigits = 15;
constexpr int kLowestPlainExponent = -3;

}  // namespace azturn::numtext_detail
