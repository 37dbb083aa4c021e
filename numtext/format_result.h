#pragma once
// Number to displayed text: round to the shown decimals (three: "0.000";
// numtext/shown_decimals.h), read that back, and show the double read back in
// the general format with 15 significant digits.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "numtext/shown_decimals.h"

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

// A text of the common shape as a whole number of its last decimal (of
// thousandths, kShownStepsPerUnit to the unit): "-12.5" is 12500 and negative;
// "0" is 0, whatever the sign. Equal when the texts are.
struct ShownThousandths {
  // Both fields of one type: compilers that lay bit-fields out the Microsoft
  // way (mingw-w64) start a new unit where the type changes.
  std::uint64_t count : 63 = 0;  // below 10^15
  std::uint64_t negative : 1 = false;

  friend constexpr bool operator==(ShownThousandths a, ShownThousandths b) {
    return a.count == b.count && (a.negative == b.negative || a.count == 0);
  }
};
// One word: an optional of it comes back in registers, not through memory.
static_assert(sizeof(ShownThousandths) == 8);

// The text of a whole number of units: ShownWhole(90) is "90".
constexpr ShownThousandths ShownWhole(std::uint64_t units, bool negative = false) {
  return {units * kShownStepsPerUnit, negative};
}

// The double the text reads back as (std::from_chars's), without a negative
// zero: the count (below 10^15) and kShownStepsPerUnit are exact as doubles, and
// an IEEE division rounds their quotient correctly, as reading the text does.
inline double ShownValue(ShownThousandths shown) {
  const double value = static_cast<double>(shown.count) / static_cast<double>(kShownStepsPerUnit);
  return shown.negative && shown.count != 0 ? -value : value;
}

// The count FormatResult rounds `value` to, whatever the separator (with one
// that is no digit, the count of its text): nothing for a value of another
// shape (10^12 and above, an extended subnormal, an infinity, a NaN).
std::optional<ShownThousandths> RoundedToShown(long double value);

// The one text FormatResult gives every value from `low` to `high`, when they all
// give the same text of the common shape; nothing when a rounding boundary lies
// between them (or at an end), when an end is of another shape (10^12 and above,
// subnormal), when low > high or either is a NaN. The rounding to three decimals
// never decreases as the magnitude grows, so the two ends decide for all between.
std::optional<ShownThousandths> ShownThroughout(long double low, long double high);

// The quick count of ShownThroughout, inline for the batches' inner loops.
//
// The count of thousandths shown by every value from `low` to `high` (both of
// one sign) when the interval keeps clear of every rounding boundary, worked
// out in double arithmetic; none (kNotClear) closer than a thousandth of a
// thousandth to a boundary. Below 10^9 (counts below 10^12) the products by
// 1000 are within 2^-53 of themselves, under 1.2 x 10^-4 of a thousandth, and
// the rounding to 18 significant digits moves a magnitude by at most 5 x
// 10^-10, half a millionth of a thousandth: together far inside the margin, so
// FormatResult rounds both ends to this count, and so every value between. (In
// steps of the last decimal the argument holds for any count of decimals up to
// twelve.) The conditions are combined without branches, and the result is one
// word: most intervals pass them all.
inline constexpr std::uint64_t kNotClear = (std::uint64_t{1} << 63) - 1;
static_assert(kShownDecimals >= 0 && kShownDecimals <= 12, "the quick count keeps its counts below 10^12");
inline constexpr double kClearBelow = 1e12 / static_cast<double>(kShownStepsPerUnit);
inline ShownThousandths ClearThroughout(double low, double high) {
  const bool negative = high < 0;
  const double small = negative ? -high : low;  // the ends' magnitudes
  const double large = negative ? -low : high;
  constexpr auto kSteps = static_cast<double>(kShownStepsPerUnit);
  const double small_count = small * kSteps;
  const double large_count = large * kSteps;
  // Rounded to the nearest whole number by the double format itself: below
  // 2^52, adding 2^52 leaves no bits for a fraction.
  constexpr double kNoFraction = 0x1p52;
  const double nearest = (small_count + kNoFraction) - kNoFraction;
  const bool clear = (low <= high) & ((low > 0) | negative) & (large < kClearBelow) &
                     (small_count - nearest > -0.499) & (large_count - nearest < 0.499);
  return {clear ? static_cast<std::uint64_t>(nearest) : kNotClear, negative};
}

// Whether the decimal separator is a digit: then no text is a count of
// thousandths (the texts would read back as other numbers).
bool SeparatorIsADigit() noexcept;

// ShownThroughout for the values between two doubles, for callers whose bounds
// are doubles: most intervals are decided in double arithmetic alone. True and
// `shown` set when there is one text (the result through a reference: an
// optional returned from here cost the inner loops a store-buffer stall).
inline bool ShownThroughoutDoubles(double low, double high, ShownThousandths& shown) {
  shown = ClearThroughout(low, high);
  if (shown.count != kNotClear) return !SeparatorIsADigit();
  const std::optional<ShownThousandths> exact =
      ShownThroughout(static_cast<long double>(low), static_cast<long double>(high));
  if (exact) shown = *exact;
  return exact.has_value();
}

// That text, written as FormatResultTo writes it; returns its length.
std::size_t FormatThousandthsTo(ShownThousandths shown, char* out);

}  // namespace azturn
