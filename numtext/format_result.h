#pragma once
// Number to displayed text: round to three decimals ("0.000"), read that back,
// and show the double read back in the general format with 15 significant digits.

#include <cstddef>
#include <cstdint>
#include <optional>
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

// A text of the common shape as a whole number of thousandths: "-12.5" is 12500
// and negative; "0" is 0, whatever the sign.
struct ShownThousandths {
  std::uint64_t count = 0;
  bool negative = false;
};

// The one text FormatResult gives every value from `low` to `high`, when they all
// give the same text of the common shape; nothing when a rounding boundary lies
// between them (or at an end), when an end is of another shape (10^12 and above,
// subnormal), when low > high or either is a NaN. The rounding to three decimals
// never decreases as the magnitude grows, so the two ends decide for all between.
std::optional<ShownThousandths> ShownThroughout(long double low, long double high);

// ShownThroughout for the values between two doubles, for callers whose bounds
// are doubles: most intervals are decided in double arithmetic alone.
std::optional<ShownThousandths> ShownThroughoutDoubles(double low, double high);

// That text, written as FormatResultTo writes it; returns its length.
std::size_t FormatThousandthsTo(ShownThousandths shown, char* out);

}  // namespace azturn
