#include "numtext/parse_number.h"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "calc/exceptions.h"
#include "numtext/decimal_separator.h"
#include "numtext/fault_flags_kept.h"

namespace azturn {
namespace {

// Only the space character is a blank; a tab or any other white space is not.
constexpr char kBlank = ' ';
// Exponent digits are taken while the exponent read so far is below this, so at
// most four digits after leading zeros are ever taken.
constexpr int kExponentReadLimit = 500;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number a text spells: sign x digits x 10^exponent.
struct Spelled {
  bool negative = false;
  std::string digits;         // every mantissa digit, the separator left out
  std::int64_t exponent = 0;  // already lowered by the number of digits after the separator
};

// Reads the grammar of an input box; nullopt when any character is left over or
// the mantissa has neither a digit nor the separator.
class Reader {
public:
  Reader(std::string_view text, char separator) : text_(text), separator_(separator) {}

  std::optional<Spelled> Read() {
    Spelled number;
    SkipBlanks();
    if (!Take('+')) number.negative = Take('-');

    bool took_mantissa = false;
    while (AtDigit()) {
      number.digits += text_[pos_++];
      took_mantissa = true;
    }
    std::int64_t decimals = 0;
    if (Take(separator_)) {
      took_mantissa = true;
      while (AtDigit()) {
        number.digits += text_[pos_++];
        ++decimals;
      }
    }
    if (!took_mantissa) return std::nullopt;

    number.exponent = ReadExponent() - decimals;
    SkipBlanks();
    if (pos_ != text_.size()) return std::nullopt;
    return number;
  }

private:
  // Missing exponent digits mean 0: "1e" and "1e-" are 1.
  int ReadExponent() {
    if (!Take('e') && !Take('E')) return 0;
    bool negative = false;
    if (!Take('+')) negative = Take('-');
    int exponent = 0;
    while (exponent < kExponentReadLimit && AtDigit()) {
      exponent = exponent * 10 + (text_[pos_++] - '0');
    }
    return negative ? -exponent : exponent;
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == kBlank) ++pos_;
  }

  bool AtDigit() const { return pos_ < text_.size() && IsDigit(text_[pos_]); }

  bool Take(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  std::string_view text_;
  char separator_;
  std::size_t pos_ = 0;
};

// The magnitude rounded correctly to extended precision; nullopt beyond the
// extended range. The library conversion is handed a plain "DIGITSeEXP" copy: no
// decimal point, so the C locale's point cannot matter.
std::optional<long double> Magnitude(const Spelled& number) {
  const std::string_view digits = number.digits;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return 0.0L;
  const std::size_t last = digits.find_last_not_of('0');
  const auto trailing_zeros = static_cast<std::int64_t>(digits.size() - 1 - last);

  std::string plain(digits.substr(first, last + 1 - first));
  plain += 'e';
  plain += std::to_string(number.exponent + trailing_zeros);

  const int saved_errno = errno;
  const long double magnitude = std::strtold(plain.c_str(), nullptr);
  errno = saved_errno;
  // Underflow to zero or a subnormal is accepted; only overflow rejects the text.
  if (std::isinf(magnitude)) return std::nullopt;
  return magnitude;
}

}  // namespace

std::string ConvertErrorMessage(std::string_view text) {
  std::string message = "'";
  message += text;
  message += "' is not a valid floating point value";
  return message;
}

long double ParseNumber(std::string_view text) {
  const numtext_detail::FaultFlagsKept kept;
  const std::optional<Spelled> number = Reader(text, DecimalSeparator()).Read();
  const std::optional<long double> magnitude = number ? Magnitude(*number) : std::nullopt;
  if (!magnitude) throw EConvertError(ConvertErrorMessage(text));
  // The sign comes last, so "-0" and "-." are negative zero.
  return number->negative ? -*magnitude : *magnitude;
}

}  // namespace azturn
