#include "numtext/format_result.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "base/exceptions.h"
#include "numtext/decimal_separator.h"
#include "numtext/display_shape.h"
#include "numtext/exact_arithmetic.h"
#include "numtext/exact_conversions.h"
#include "numtext/fault_flags_kept.h"
#include "numtext/parse_number.h"
#include "numtext/reference_conversions.h"

namespace azturn {
namespace {

using numtext_detail::ExtendedBits;
using numtext_detail::kFormDigits;
using numtext_detail::kGeneralDigits;
using numtext_detail::kIntegerBit;
using numtext_detail::kLowestPlainExponent;
using numtext_detail::kPow10;
using numtext_detail::kShownDecimals;

// Results below 10^this (E up to 12) show their three-decimal digits unchanged:
// twelve integer digits and three decimals fit the 15 digits of the general format.
constexpr int kShownExactlyBelow = kGeneralDigits - kShownDecimals;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A DigitForm in a fixed array.
struct FixedForm {
  DigitForm::Kind kind = DigitForm::Kind::Finite;
  std::array<char, kFormDigits> digits{};
  int count = 0;  // digits in use; 0 for zero
  int exponent = 0;
  bool negative = false;

  // The digit at `index`, "0" outside the digits.
  char At(int index) const {
    return index >= 0 && index < count ? digits[static_cast<std::size_t>(index)] : '0';
  }
};

// "00" to "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

void PutFourDigits(std::uint32_t n, char* out) {
  std::memcpy(out, &kDigitPairs[2 * (n / 100)], 2);
  std::memcpy(out + 2, &kDigitPairs[2 * (n % 100)], 2);
}

// n below 10^9 as exactly nine digits, leading zeros included.
void PutNineDigits(std::uint32_t n, char* out) {
  const std::uint32_t rest = n % 100000000;
  out[0] = static_cast<char>('0' + n / 100000000);
  PutFourDigits(rest / 10000, out + 1);
  PutFourDigits(rest % 10000, out + 5);
}

// The 18-digit form of a normal value as ASCII digits; returns E.
int EighteenDigits(const ExtendedBits& bits, std::array<char, kFormDigits>& text) {
  std::uint64_t digits = 0;
  int exponent = 0;
  if (!numtext_detail::EighteenDigitsOfNormal(bits, digits, exponent)) {
    const numtext_detail::FaultFlagsKept kept;  // the library may raise inexact
    ExtendedBits magnitude = bits;
    magnitude.negative = false;
    const numtext_detail::EighteenDigitText library =
        numtext_detail::EighteenDigitsByLibrary(numtext_detail::Compose(magnitude));
    std::copy(library.digits.begin(), library.digits.end(), text.begin());
    return library.exponent;
  }
  // Two nine-digit halves, each cut into short pieces that do not wait on one another.
  const auto high = static_cast<std::uint32_t>(digits / kPow10[9]);
  const auto low = static_cast<std::uint32_t>(digits % kPow10[9]);
  PutNineDigits(high, text.data());
  PutNineDigits(low, text.data() + 9);
  return exponent;
}

// The form of an encoding that no arithmetic produces (pseudo-denormal, unnormal,
// pseudo-infinity, pseudo-NaN), whatever the library makes of it.
void ByLibrary(const ExtendedBits& bits, int precision, std::optional<int> decimals, FixedForm& form) {
  const numtext_detail::FaultFlagsKept kept;
  const DigitForm library =
      numtext_detail::DecimalDigitsByLibrary(numtext_detail::Compose(bits), precision, decimals);
  form.kind = library.kind;
  form.count = static_cast<int>(library.digits.size());
  std::copy(library.digits.begin(), library.digits.end(), form.digits.begin());
  form.exponent = library.exponent;
  form.negative = library.negative;
}

// DecimalDigits into a fixed array (`form` as constructed: the zero form); integer
// work only, unless the value lies outside the exact range.
void Digits(const ExtendedBits& bits, int precision, std::optional<int> decimals, FixedForm& form) {
  const bool integer_bit = (bits.significand & kIntegerBit) != 0;
  if (bits.biased_exponent == numtext_detail::kExponentMask) {
    if (!integer_bit) return ByLibrary(bits, precision, decimals, form);
    if (bits.significand == kIntegerBit) {
      form.kind = DigitForm::Kind::Infinity;
      form.negative = bits.negative;
    } else {
      form.kind = DigitForm::Kind::NaN;
    }
    return;
  }
  if (bits.biased_exponent == 0 && !integer_bit) return;  // zero or a subnormal
  if (!numtext_detail::IsNormal(bits)) return ByLibrary(bits, precision, decimals, form);

  if (decimals) {
    // A magnitude in [2^b, 2^(b+1)) has E at most floor(b log10 2) + 2, one more
    // for the error of the estimate. When even that leaves the cut left of the
    // first digit, the form is zero whatever the digits: no need to work them out.
    const int b = bits.biased_exponent - numtext_detail::kExponentBias;
    const std::int64_t highest_exponent = numtext_detail::FloorLog10OfPowerOfTwo(b) + 3;
    if (highest_exponent + *decimals < 0) return;
  }

  std::array<char, kFormDigits>& digits = form.digits;
  int exponent = EighteenDigits(bits, digits);

  std::int64_t cut = decimals ? std::int64_t{exponent} + *decimals : precision;
  if (cut < 0) return;
  cut = std::min<std::int64_t>(cut, precision);
  if (cut < 0) return;  // a negative precision keeps nothing
  int count = kFormDigits;
  if (cut < kFormDigits) {
    // Half away from zero, judged on the 18-digit form rather than the binary
    // value: the first digit dropped decides.
    count = static_cast<int>(cut);
    if (digits[static_cast<std::size_t>(count)] >= '5') {
      int last = count;
      while (last > 0 && digits[static_cast<std::size_t>(last - 1)] == '9') {
        digits[static_cast<std::size_t>(--last)] = '0';
      }
      if (last == 0) {  // the carry ran past the first digit, or nothing was kept
        digits[0] = '1';
        count = 1;
        ++exponent;
      } else {
        ++digits[static_cast<std::size_t>(last - 1)];
      }
    }
  }
  while (count > 0 && digits[static_cast<std::size_t>(count - 1)] == '0') --count;
  if (count == 0) return;
  form.count = count;
  form.exponent = exponent;
  form.negative = bits.negative;
}

// The text of one conversion, long enough for every text written here: at most a
// sign, 18 integer digits, the separator and three decimals.
class TextBuffer {
public:
  void Put(char c) { text_[size_++] = c; }
  void Put(std::string_view s) {
    std::memcpy(text_.data() + size_, s.data(), s.size());
    size_ += s.size();
  }
  // `count` digits of a form from position `from`, "0" outside its digits.
  void PutDigits(const FixedForm& form, int from, int count) {
    for (int i = from; i < from + count; ++i) Put(form.At(i));
  }
  void PutInteger(int n) {
    if (n < 0) Put('-');
    std::array<char, 12> reversed{};
    std::size_t length = 0;
    auto magnitude = static_cast<unsigned>(n < 0 ? -static_cast<long long>(n) : n);
    do {
      reversed[length++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    while (length != 0) Put(reversed[--length]);
  }

  std::string_view View() const { return {text_.data(), size_}; }
  std::string String() const { return std::string(View()); }

private:
  std::array<char, 64> text_{};
  std::size_t size_ = 0;
};

// The general format of a finite digit form.
void WriteGeneralForm(const FixedForm& form, char separator, TextBuffer& text) {
  if (form.negative) text.Put('-');
  if (form.exponent > kGeneralDigits || form.exponent < kLowestPlainExponent) {
    text.Put(form.digits[0]);
    if (form.count > 1) {
      text.Put(separator);
      text.PutDigits(form, 1, form.count - 1);
    }
    text.Put('E');
    text.PutInteger(form.exponent - 1);
  } else if (form.exponent <= 0) {
    text.Put('0');
    if (form.count > 0) {
      text.Put(separator);
      // -E zeros, then the digits.
      text.PutDigits(form, form.exponent, form.count - form.exponent);
    }
  } else {
    text.PutDigits(form, 0, form.exponent);
    if (form.count > form.exponent) {
      text.Put(separator);
      text.PutDigits(form, form.exponent, form.count - form.exponent);
    }
  }
}

void WriteGeneral(const ExtendedBits& value, TextBuffer& text) {
  FixedForm form;
  Digits(value, kGeneralDigits, std::nullopt, form);
  if (form.kind == DigitForm::Kind::NaN) return text.Put("NAN");
  if (form.kind == DigitForm::Kind::Infinity) return text.Put(form.negative ? "-INF" : "INF");
  WriteGeneralForm(form, DecimalSeparator(), text);
}

// The pattern "0.000" of a value whose three-decimal form is at hand.
void WriteThreeDecimals(const ExtendedBits& value, const FixedForm& form, char separator, TextBuffer& text) {
  if (form.kind != DigitForm::Kind::Finite || form.exponent > kFormDigits) {
    return WriteGeneral(value, text);
  }
  // A value that rounded to zero has no sign: the zero form is never negative.
  if (form.negative) text.Put('-');
  if (form.exponent >= 1) {
    text.PutDigits(form, 0, form.exponent);
    text.Put(separator);
    text.PutDigits(form, form.exponent, kShownDecimals);
  } else {
    text.Put('0');
    text.Put(separator);
    // -E zeros, then the digits, three places in all.
    text.PutDigits(form, form.exponent, kShownDecimals);
  }
}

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
ExtendedBits ReadBack(std::string_view text) {
  ExtendedBits value;
  switch (numtext_detail::ReadNumberExactly(text, DecimalSeparator(), value)) {
    case numtext_detail::Reading::Value: return value;
    case numtext_detail::Reading::NotANumber: break;
    case numtext_detail::Reading::NeedsLibrary: return numtext_detail::Decompose(ParseNumber(text));
  }
  throw EConvertError(ConvertErrorMessage(text));
}

}  // namespace

DigitForm DecimalDigits(long double value, int precision, std::optional<int> decimals) {
  FixedForm fixed;
  Digits(numtext_detail::Decompose(value), precision, decimals, fixed);
  DigitForm form;
  form.kind = fixed.kind;
  form.digits.assign(fixed.digits.data(), static_cast<std::size_t>(fixed.count));
  form.exponent = fixed.exponent;
  form.negative = fixed.negative;
  return form;
}

std::string FormatThreeDecimals(long double value) {
  const ExtendedBits bits = numtext_detail::Decompose(value);
  FixedForm form;
  Digits(bits, kFormDigits, kShownDecimals, form);
  TextBuffer text;
  WriteThreeDecimals(bits, form, DecimalSeparator(), text);
  return text.String();
}

std::string FormatGeneral(long double value) {
  TextBuffer text;
  WriteGeneral(numtext_detail::Decompose(value), text);
  return text.String();
}

// Every step keeps the caller's flags: the exact paths raise none, and each
// library or floating-point fallback holds its own guard.
std::string FormatResult(long double value) {
  const ExtendedBits bits = numtext_detail::Decompose(value);
  FixedForm three_decimals;
  Digits(bits, kFormDigits, kShownDecimals, three_decimals);
  const char separator = DecimalSeparator();
  TextBuffer text;
  // Below 10^12 the three-decimal form D has at most 15 significant digits. Reading
  // its text back and rounding that to a double moves the value by less than
  // (2^-64 + 2^-53) of itself, and its 18-digit form by at most 5e-18 of a decade
  // more: together far less than half a unit in D's 15th digit, even where the
  // error takes the value just below a power of ten. The double therefore shows
  // exactly D's digits, and its text is D in the general format. Only a separator
  // that is itself a digit makes the text read back as another number.
  if (three_decimals.kind == DigitForm::Kind::Finite && three_decimals.exponent <= kShownExactlyBelow &&
      !IsDigit(separator)) {
    WriteGeneralForm(three_decimals, separator, text);
    return text.String();
  }
  TextBuffer three_decimals_text;
  WriteThreeDecimals(bits, three_decimals, separator, three_decimals_text);
  const ExtendedBits read_back = ReadBack(three_decimals_text.View());
  // Shown as the double the result is stored in.
  WriteGeneral(AsStoredDouble(read_back), text);
  return text.String();
}

}  // namespace azturn
