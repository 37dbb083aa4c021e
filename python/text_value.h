#pragma once
// The value of a result's text, as the Python calls hand it out.

#include <string_view>

namespace azturn::python {

// The double a shown text stands for, as Python's float() reads the text: a
// plain decimal ("-12.345") or the general form ("1.23456789012346E15"), never
// locale-bound, correctly rounded. The largest double shows as
// "1.79769313486232E308", its 15 digits rounded past the double range: that
// text reads as an infinity of its sign, as float() reads it (never as 0).
double TextValue(std::string_view text);

}  // namespace azturn::python
