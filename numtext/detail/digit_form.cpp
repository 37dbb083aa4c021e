#include "numtext/detail/digit_form.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "numtext/decimal_separator.h"
#include "numtext/detail/exact_digits.h"
#include "numtext/detail/library_fallback.h"

namespace azturn::numtext_detail {
namespace {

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

// The library's 18 digits of the magnitude of a value given by its fields; returns E.
int LibraryEighteenDigits(const ExtendedBits& bits, std::array<char, kFormDigits>& text) {
  ExtendedBits magnitude = bits;
  magnitude.negative = false;
  const EighteenDigitText library = EighteenDigitsByLibrary(Compose(magnitude));
  std::copy(library.digits.begin(), library.digits.end(), text.begin());
  return library.exponent;
}

// The 18-digit form of a normal value as ASCII digits; returns E.
int EighteenDigits(const ExtendedBits& bits, std::array<char, kFormDigits>& text) {
  std::uint64_t digits = 0;
  int exponent = 0;
  if (!EighteenDigitsOfNormal(bits, digits, exponent)) return LibraryEighteenDigits(bits, text);
  // Two nine-digit halves, each cut into short pieces that do not wait on one another.
  const auto high = static_cast<std::uint32_t>(digits / kPow10[9]);
  const auto low = static_cast<std::uint32_t>(digits % kPow10[9]);
  PutNineDigits(high, text.data());
  PutNineDigits(low, text.data() + 9);
  return exponent;
}

// Cuts the 18 digits in `form.digits` (E `exponent`) as DecimalDigits does and
// completes the form; the sign is `negative` unless the form is zero.
void CutEighteenDigits(int exponent, bool negative, int precision, std::optional<int> decimals,
                       FixedDigitForm& form) {
  std::array<char, kFormDigits>& digits = form.digits;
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
  form.negative = negative;
}

// The form of an encoding that no arithmetic produces (pseudo-denormal, unnormal,
// pseudo-infinity, pseudo-NaN), whatever the library makes of it.
void OddEncodingDigits(const ExtendedBits& bits, int precision, std::optional<int> decimals,
                       FixedDigitForm& form) {
  switch (ClassifyByLibrary(Compose(bits))) {
    case FP_NAN: form.kind = DigitForm::Kind::NaN; return;
    case FP_INFINITE:
      form.kind = DigitForm::Kind::Infinity;
      form.negative = bits.negative;
      return;
    case FP_ZERO:
    case FP_SUBNORMAL: return;
    default: break;
  }
  const int exponent = LibraryEighteenDigits(bits, form.digits);
  CutEighteenDigits(exponent, bits.negative, precision, decimals, form);
}

void PutDigits(const FixedDigitForm& form, int from, int count, TextWriter& text) {
  for (int i = from; i < from + count; ++i) text.Put(form.At(i));
}

std::string FormatWith(const ExtendedBits& value, void (*write)(const ExtendedBits&, char, TextWriter&)) {
  std::array<char, kNumberTextRoom> room;
  TextWriter text(room.data());
  write(value, DecimalSeparator(), text);
  return std::string(text.View());
}

}  // namespace

void DigitsOf(const ExtendedBits& bits, int precision, std::optional<int> decimals, FixedDigitForm& form) {
  const bool integer_bit = (bits.significand & kIntegerBit) != 0;
  if (bits.biased_exponent == kExponentMask) {
    if (!integer_bit) return OddEncodingDigits(bits, precision, decimals, form);
    if (bits.significand == kIntegerBit) {
      form.kind = DigitForm::Kind::Infinity;
      form.negative = bits.negative;
    } else {
      form.kind = DigitForm::Kind::NaN;
    }
    return;
  }
  if (bits.biased_exponent == 0 && !integer_bit) return;  // zero or a subnormal
  if (!IsNormal(bits)) return OddEncodingDigits(bits, precision, decimals, form);

  if (decimals) {
    // A magnitude in [2^b, 2^(b+1)) has E at most floor(b log10 2) + 2, one more
    // for the error of the estimate. When even that leaves the cut left of the
    // first digit, the form is zero whatever the digits: no need to work them out.
    const int b = bits.biased_exponent - kExponentBias;
    const std::int64_t highest_exponent = FloorLog10OfPowerOfTwo(b) + 3;
    if (highest_exponent + *decimals < 0) return;
  }
  const int exponent = EighteenDigits(bits, form.digits);
  CutEighteenDigits(exponent, bits.negative, precision, decimals, form);
}

void WriteGeneralForm(const FixedDigitForm& form, char separator, TextWriter& text) {
  if (form.negative) text.Put('-');
  if (form.exponent > kGeneralDigits || form.exponent < kLowestPlainExponent) {
    text.Put(form.digits[0]);
    if (form.count > 1) {
      text.Put(separator);
      PutDigits(form, 1, form.count - 1, text);
    }
    text.Put('E');
    text.PutInteger(form.exponent - 1);
  } else if (form.exponent <= 0) {
    text.Put('0');
    if (form.count > 0) {
      text.Put(separator);
      // -E zeros, then the digits.
      PutDigits(form, form.exponent, form.count - form.exponent, text);
    }
  } else {
    PutDigits(form, 0, form.exponent, text);
    if (form.count > form.exponent) {
      text.Put(separator);
      PutDigits(form, form.exponent, form.count - form.exponent, text);
    }
  }
}

void WriteGeneral(const ExtendedBits& value, char separator, TextWriter& text) {
  FixedDigitForm form;
  DigitsOf(value, kGeneralDigits, std::nullopt, form);
  if (form.kind == DigitForm::Kind::NaN) return text.Put("NAN");
  if (form.kind == DigitForm::Kind::Infinity) return text.Put(form.negative ? "-INF" : "INF");
  WriteGeneralForm(form, separator, text);
}

void WriteThreeDecimals(const ExtendedBits& value, const FixedDigitForm& form, char separator,
                        TextWriter& text) {
  if (form.kind != DigitForm::Kind::Finite || form.exponent > kFormDigits) {
    return WriteGeneral(value, separator, text);
  }
  // A value that rounded to zero has no sign: the zero form is never negative.
  if (form.negative) text.Put('-');
  if (form.exponent >= 1) {
    PutDigits(form, 0, form.exponent, text);
    text.Put(separator);
    PutDigits(form, form.exponent, kShownDecimals, text);
  } else {
    text.Put('0');
    text.Put(separator);
    // -E zeros, then the digits, three places in all.
    PutDigits(form, form.exponent, kShownDecimals, text);
  }
}

DigitForm DecimalDigits(long double value, int precision, std::optional<int> decimals) {
  FixedDigitForm fixed;
  DigitsOf(Decompose(value), precision, decimals, fixed);
  DigitForm form;
  form.kind = fixed.kind;
  form.digits.assign(fixed.digits.data(), static_cast<std::size_t>(fixed.count));
  form.exponent = fixed.exponent;
  form.negative = fixed.negative;
  return form;
}

std::string FormatThreeDecimals(long double value) {
  return FormatWith(Decompose(value), [](const ExtendedBits& bits, char separator, TextWriter& text) {
    FixedDigitForm form;
    DigitsOf(bits, kFormDigits, kShownDecimals, form);
    WriteThreeDecimals(bits, form, separator, text);
  });
}

std::string FormatGeneral(long double value) { return FormatWith(Decompose(value), WriteGeneral); }

}  // namespace azturn::numtext_detail
