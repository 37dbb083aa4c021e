#pragma once
// Number to displayed text: round to three decimals ("0.000"), read that back,
// and show the double read back in the general format with 15 significant digits.

#include <cstddef>
#include <string>

namespace azturn {

// The text of a result box: "12.346", "0", "-0.001", "1E15", "1.23456789012346E15".
// A NaN or an infinity raises EConvertError for the text "NAN", "INF" or "-INF".
// Raises no floating-point fault and leaves the fault flags as they were.
std::string FormatResult(long double value);

// Room enough for every text of FormatResult (at most 23 characters).
inline constexpr std::size_t kFormattedResultRoom = 32;

// FormatResult written to `out`, which has room for kFormattedResultRoom
// characters; returns how many were written (no terminating NUL). Fails as
// FormatResult does. Allocates only when a step falls back on the library (a
// magnitude far outside the range of the results of a turn) or fails.
std::size_t FormatResultTo(long double value, char* out);

}  // namespace azturn
