#pragma once
// The fast path of reading a number: the spelled parts rounded to extended
// precision in integers alone. It gives exactly what strtold gives, or says that
// the number lies outside its exact range.

#include "numtext/detail/exact_arithmetic.h"
#include "numtext/detail/spelled_number.h"

namespace azturn::numtext_detail {

// The value of `number` rounded correctly to extended precision (ties to even),
// the sign applied last so that "-0" is negative zero. False, with `value` left
// alone, when the mantissa has more than 19 significant digits or the power of ten
// left over is beyond 10^+-27. Integer work only: raises no floating-point flag.
bool ReadExactly(const SpelledNumber& number, ExtendedBits& value);

}  // namespace azturn::numtext_detail
