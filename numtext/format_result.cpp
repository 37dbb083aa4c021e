#include "numtext/format_result.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "base/exceptions.h"
#include "numtext/decimal_separator.h"
#include "numtext/detail/digit_form.h"
#include "numtext/detail/display_shape.h"
#include "numtext/detail/exact_arithmetic.h"
#include "numtext/detail/fault_flags_kept.h"
#include "numtext/detail/read_number.h"
#include "numtext/detail/text_writer.h"
#include "numtext/detail/thousandths.h"
#include "numtext/parse_number.h"

namespace azturn {
namespace {

using numtext_detail::DigitForm;
using numtext_detail::ExtendedBits;
using numtext_detail::FixedDigitForm;
using numtext_detail::kFormDigits;
using numtext_detail::kGeneralDigits;
using numtext_detail::kIntegerBit;
using numtext_detail::kNumberTextRoom;
using numtext_detail::kShownDecimals;
using numtext_detail::TextWriter;

static_assert(kFormattedResultRoom >= kNumberTextRoom);

// Results below 10^this (E up to 12) show their three-decimal digits unchanged:
// twelve integer digits and three decimals fit the 15 digits of the general format.
constexpr int kShownExactlyBelow = kGeneralDigits - kShownDecimals;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The double nearest to a read-back value (ties to even), back at extended
// precision, worked out on the fields when the double is normal; the read-back
// itself when the rounding passes the double maximum.
constexpr int kDoubleSignificandBits = 53;
constexpr int kDoubleMaxExponent = 1023;
constexpr int kDoubleMinExponent = -1022;

ExtendedBits AsStoredDouble(const ExtendedBits& read_back) {
  ExtendedBits bits = read_back;
  const int exponent = bits.biased_exponent - numtext_detail::kExponentBias;
  if (bits.significand == 0 && bits.biased_exponent == 0) return read_back;  // a zero
  if (numtext_detail::IsNormal(bits) && exponent >= kDoubleMinExponent && exponent <= kDoubleMaxExponent) {
    constexpr int dropped = numtext_detail::kSignificandBits - kDoubleSignificandBits;
    constexpr std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    const std::uint64_t rest = bits.significand & ((half << 1) - 1);
    const std::uint64_t kept = bits.significand >> dropped;
    const bool up = rest > half || (rest == half && (kept & 1) != 0);
    if (!up) {
      bits.significand = kept << dropped;
    } else if (kept + 1 < (std::uint64_t{1} << kDoubleSignificandBits)) {
      bits.significand = (kept + 1) << dropped;
    } else {                                                 // carried into the next power of two
      if (exponent == kDoubleMaxExponent) return read_back;  // past the double maximum
      bits.significand = kIntegerBit;
      ++bits.biased_exponent;
    }
    return bits;
  }
  // Beyond the normal doubles: let the floating-point unit round, and keep its flags
  // (inexact, underflow, overflow) from the caller. The volatile store keeps the
  // rounding before the flags are put back.
  const numtext_detail::FaultFlagsKept kept;
  volatile double stored = static_cast<double>(numtext_detail::Compose(read_back));
  const double shown = stored;
  return std::isinf(shown) ? read_back : numtext_detail::Decompose(static_cast<long double>(shown));
}

// ParseNumber of a text written here, left as fields. Throws the conversion error
// for "NAN", "INF" and "-INF".
ExtendedBits ReadBack(std::string_view text, char separator) {
  const std::optional<ExtendedBits> value = numtext_detail::ReadNumber(text, separator);
  if (!value) throw EConvertError(ConvertErrorMessage(text));
  return *value;
}

}  // namespace

// Every step keeps the caller's flags: the exact paths raise none, and each
// library or floating-point fallback holds its own guard.
std::size_t FormatResultTo(long double value, char* out) {
  const ExtendedBits bits = numtext_detail::Decompose(value);
  const char separator = DecimalSeparator();
  TextWriter text(out);
  // Below 10^12 the three-decimal form D has at most 15 significant digits. Reading
  // its text back and rounding that to a double moves the value by less than
  // (2^-64 + 2^-53) of itself, and its 18-digit form by at most 5e-18 of a decade
  // more: together far less than half a unit in D's 15th digit, even where the
  // error takes the value just below a power of ten. The double therefore shows
  // exactly D's digits, and its text is D in the general format. Only a separator
  // that is itself a digit makes the text read back as another number.
  // Most results are counted in thousandths directly: D is that count, and written
  // as a whole number of thousandths it is D in the general format.
  std::uint64_t thousandths = 0;
  if (!IsDigit(separator) && numtext_detail::RoundedThousandths(bits, thousandths)) {
    numtext_detail::WriteThousandths(thousandths, bits.negative, separator, text);
    return text.size();
  }
  FixedDigitForm three_decimals;
  numtext_detail::DigitsOf(bits, kFormDigits, kShownDecimals, three_decimals);
  if (three_decimals.kind == DigitForm::Kind::Finite && three_decimals.exponent <= kShownExactlyBelow &&
      !IsDigit(separator)) {
    numtext_detail::WriteGeneralForm(three_decimals, separator, text);
    return text.size();
  }
  std::array<char, kNumberTextRoom> room;
  TextWriter three_decimals_text(room.data());
  numtext_detail::WriteThreeDecimals(bits, three_decimals, separator, three_decimals_text);
  const ExtendedBits read_back = ReadBack(three_decimals_text.View(), separator);
  // Shown as the double the result is stored in.
  numtext_detail::WriteGeneral(AsStoredDouble(read_back), separator, text);
  return text.size();
}

std::optional<ShownThousandths> ShownThroughout(long double low, long double high) {
  if (!(low <= high) || IsDigit(DecimalSeparator())) return std::nullopt;
  // Most intervals are narrow and clear of a boundary, at either end. A
  // value's double moves it by less than 1.2 x 10^-4 of a thousandth below
  // 10^9, inside the quick count's margin too; an extended subnormal is no
  // double subnormal, so it is left to the digit forms here.
  if (std::fabs(low) >= std::numeric_limits<long double>::min() &&
      std::fabs(high) >= std::numeric_limits<long double>::min()) {
    const ShownThousandths clear = ClearThroughout(static_cast<double>(low), static_cast<double>(high));
    if (clear.count != kNotClear) return clear;
  }
  const ExtendedBits low_bits = numtext_detail::Decompose(low);
  const ExtendedBits high_bits = numtext_detail::Decompose(high);
  std::uint64_t low_count = 0;
  std::uint64_t high_count = 0;
  if (!numtext_detail::RoundedThousandths(low_bits, low_count) ||
      !numtext_detail::RoundedThousandths(high_bits, high_count))
    return std::nullopt;
  if (low_bits.negative == high_bits.negative) {
    if (low_count != high_count) return std::nullopt;
    return ShownThousandths{low_count, low_bits.negative};
  }
  // Across zero every magnitude between is below one of the ends.
  if (low_count == 0 && high_count == 0) return ShownThousandths{};
  return std::nullopt;
}

std::optional<ShownThousandths> RoundedToShown(long double value) {
  const ExtendedBits bits = numtext_detail::Decompose(value);
  std::uint64_t count = 0;
  if (!numtext_detail::RoundedThousandths(bits, count)) return std::nullopt;
  return ShownThousandths{count, bits.negative};
}

bool SeparatorIsADigit() noexcept { return IsDigit(DecimalSeparator()); }

std::size_t FormatThousandthsTo(ShownThousandths shown, char* out) {
  TextWriter text(out);
  numtext_detail::WriteThousandths(shown.count, shown.negative, DecimalSeparator(), text);
  return text.size();
}

std::string FormatResult(long double value) {
  std::array<char, kFormattedResultRoom> room;
  return std::string(room.data(), FormatResultTo(value, room.data()));
}

}  // namespace azturn
