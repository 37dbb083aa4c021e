#pragma once
// Texts that the grammar of the input boxes rejects, shared by the tests of the
// reading and of its exact fast path.

#include <string_view>

namespace azturn::testing {

using std::string_view_literals::operator""sv;

inline constexpr std::string_view kRejectedTexts[] = {
    "",
    " ",
    "   ",
    "-",
    "+",
    "e5",
    "--5",
    "+-5",
    "- 5",
    "1 000",
    "1,5",
    "1.5.2",
    "12abc",
    "1e 5",
    "1 e5",
    "1e+-5",
    "1ee5",
    "5-",
    "INF",
    "NAN",
    "-INF",
    "inf",
    "0x10",
    "\t1",
    "1\t",
    "\xEF\xBC\x91\xEF\xBC\x92",  // full-width digits one and two
    "1\0"sv,
    "1e4999",
    "-1e4999",
    "1.2e4932",
    "1e5000",  // the last exponent digit is never taken
    "1e-5000",
};

}  // namespace azturn::testing
