#include "numtext/detail/spelled_number.h"

namespace azturn::numtext_detail {
namespace {

// Only the space character is a blank; a tab or any other white space is not.
constexpr char kBlank = ' ';
// Exponent digits are taken while the exponent read so far is below this, so at
// most four digits after leading zeros are ever taken.
constexpr int kExponentReadLimit = 500;

}  // namespace

// The checks run in the grammar's order, so a separator that is also a digit, a
// sign, a blank or an exponent letter is understood by where it stands.
bool ScanNumber(std::string_view text, char separator, SpelledNumber& number) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const auto at = [&p, end](char c) { return p != end && *p == c; };
  const auto at_digit = [&p, end] { return p != end && *p >= '0' && *p <= '9'; };
  const auto digits_from = [&p](const char* first) {
    return std::string_view(first, static_cast<std::size_t>(p - first));
  };

  while (at(kBlank)) ++p;
  number.negative = false;
  if (at('+')) {
    ++p;
  } else if (at('-')) {
    number.negative = true;
    ++p;
  }

  const char* const integer_digits = p;
  while (at_digit()) ++p;
  number.integer_digits = digits_from(integer_digits);
  bool took_mantissa = !number.integer_digits.empty();
  number.decimal_digits = {};
  if (at(separator)) {
    ++p;
    took_mantissa = true;
    const char* const decimal_digits = p;
    while (at_digit()) ++p;
    number.decimal_digits = digits_from(decimal_digits);
  }
  if (!took_mantissa) return false;

  number.exponent = 0;
  if (at('e') || at('E')) {
    ++p;
    bool exponent_negative = false;
    if (at('+')) {
      ++p;
    } else if (at('-')) {
      exponent_negative = true;
      ++p;
    }
    int exponent = 0;
    while (exponent < kExponentReadLimit && at_digit()) exponent = exponent * 10 + (*p++ - '0');
    number.exponent = exponent_negative ? -exponent : exponent;
  }
  while (at(kBlank)) ++p;
  return p == end;
}

}  // namespace azturn::numtext_detail
