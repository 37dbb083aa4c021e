#pragma once
// Extended precision is the x87 80-bit format: the arithmetic and the number texts
// are worked out for its 64-bit significand and 15-bit exponent, and any other
// format would give other digits.

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "azturn needs long double to be the 80-bit extended format (64-bit significand)");
