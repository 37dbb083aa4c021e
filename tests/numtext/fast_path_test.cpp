// The exact conversion paths against the library-based ones they replaced
// (strtold for texts, std::to_chars for digits): every value bit, the sign of
// zero included, every digit, exponent, text and message must be the same.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "base/exceptions.h"
#include "numtext/decimal_separator.h"
#include "numtext/detail/digit_form.h"
#include "numtext/detail/exact_arithmetic.h"
#include "numtext/detail/exact_reading.h"
#include "numtext/detail/spelled_number.h"
#include "numtext/format_result.h"
#include "numtext/parse_number.h"
#include "numtext/reference/reference_conversions.h"
#include "tests/numtext/extended_values.h"
#include "tests/numtext/rejected_texts.h"

namespace azturn {
namespace {

using numtext_detail::DecimalDigits;
using numtext_detail::DigitForm;
using numtext_detail::ExtendedBits;
using numtext_detail::FormatGeneral;
using numtext_detail::FormatThreeDecimals;
using numtext_detail::u128;

// Enough mismatches to see a pattern; more would only flood the log.
constexpr int kReportedMismatches = 20;

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

long double Make(std::uint64_t significand, int biased_exponent, bool negative = false) {
  ExtendedBits bits;
  bits.significand = significand;
  bits.biased_exponent = biased_exponent;
  bits.negative = negative;
  return numtext_detail::Compose(bits);
}

// A value with its exact bits, for failure messages.
std::string Show(long double value) {
  const ExtendedBits bits = numtext_detail::Decompose(value);
  char text[96];
  std::snprintf(text, sizeof text, "%.21Lg [%c %04x %016llx]", value, bits.negative ? '-' : '+',
                static_cast<unsigned>(bits.biased_exponent),
                static_cast<unsigned long long>(bits.significand));
  return text;
}

bool SameBits(long double a, long double b) {
  const ExtendedBits x = numtext_detail::Decompose(a);
  const ExtendedBits y = numtext_detail::Decompose(b);
  return x.significand == y.significand && x.biased_exponent == y.biased_exponent && x.negative == y.negative;
}

// ---- Texts ------------------------------------------------------------------

// What converting a text gives: the value, or the message of the conversion error.
struct Parsed {
  std::optional<long double> value;
  std::string message;
};

template <typename Parse>
Parsed ParsedBy(Parse parse, std::string_view text) {
  Parsed parsed;
  try {
    parsed.value = parse(text);
  } catch (const EConvertError& e) {
    parsed.message = e.Message();
  }
  return parsed;
}

::testing::AssertionResult SameParse(std::string_view text) {
  const Parsed fast = ParsedBy(ParseNumber, text);
  const Parsed library = ParsedBy(numtext_detail::ParseNumberByLibrary, text);
  const bool same = fast.value ? library.value && SameBits(*fast.value, *library.value)
                               : !library.value && fast.message == library.message;
  if (same) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "text <" << text << ">: ";
  failure << "fast " << (fast.value ? Show(*fast.value) : "'" + fast.message + "'");
  failure << ", library " << (library.value ? Show(*library.value) : "'" + library.message + "'");
  return failure;
}

// How reading a text ends: the exact path gives its value, the scanner rejects
// it, or the library must round it.
enum class Reading { Value, NotANumber, NeedsLibrary };

Reading ReadNumberExactly(std::string_view text, char separator, ExtendedBits& value) {
  numtext_detail::SpelledNumber number;
  if (!numtext_detail::ScanNumber(text, separator, number)) return Reading::NotANumber;
  return numtext_detail::ReadExactly(number, value) ? Reading::Value : Reading::NeedsLibrary;
}

// Whether the exact path settles a text by itself (a value or a rejection).
bool SettledExactly(std::string_view text) {
  ExtendedBits bits;
  return ReadNumberExactly(text, DecimalSeparator(), bits) != Reading::NeedsLibrary;
}

// Texts in the grammar of the input boxes, some near it: 1 to 25 mantissa digits
// (leading and trailing zeros often), the separator anywhere or nowhere,
// exponents from -40 to 40, signs and blanks.
class RandomTexts {
public:
  explicit RandomTexts(std::uint64_t seed) : engine_(seed) {}

  std::string Number(char separator) {
    std::string text;
    if (Chance(8)) text.append(Pick(3), ' ');
    if (const int sign = Pick(4); sign == 1) {
      text += '-';
    } else if (sign == 2) {
      text += '+';
    }
    const int digits = 1 + Pick(25);
    const int point = Chance(4) ? -1 : Pick(digits + 1);  // -1: no separator
    for (int i = 0; i < digits; ++i) {
      if (i == point) text += separator;
      text += Digit();
    }
    if (point == digits) text += separator;
    if (Chance(2)) {
      text += Chance(2) ? 'e' : 'E';
      const int exponent = Pick(81) - 40;
      if (exponent < 0) {
        text += '-';
      } else if (Chance(3)) {
        text += '+';
      }
      if (Chance(10)) text += '0';
      text += std::to_string(exponent < 0 ? -exponent : exponent);
    }
    if (Chance(8)) text.append(Pick(3), ' ');
    return text;
  }

  // A number with one character changed, added or taken away.
  std::string NearNumber(char separator) {
    std::string text = Number(separator);
    static constexpr std::string_view kPool = "0123456789.,+-eE xX\t'";
    const auto at = static_cast<std::size_t>(Pick(static_cast<int>(text.size()) + 1));
    const char c = kPool[static_cast<std::size_t>(Pick(static_cast<int>(kPool.size())))];
    switch (Pick(3)) {
      case 0: text.insert(at, 1, c); break;
      case 1:
        if (at < text.size()) text[at] = c;
        break;
      default:
        if (at < text.size()) text.erase(at, 1);
        break;
    }
    return text;
  }

private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
  bool Chance(int one_in) { return Pick(one_in) == 0; }
  // Zeros a third of the time, so runs of them are common.
  char Digit() { return Chance(3) ? '0' : static_cast<char>('0' + Pick(10)); }

  std::mt19937_64 engine_;
};

// The texts of the other numtext tests, and more around the edges of the exact path.
const std::string_view kTableTexts[] = {
    "12.5",
    "  12.5  ",
    "+12.5",
    "12.50e0",
    "-7",
    "007",
    ".5",
    "5.",
    ".",
    "+.",
    "0.000",
    "-.",
    "-0",
    "-0e9",
    ".e5",
    "1e3",
    "1e0000000003",
    "1E-3",
    "2.5e+2",
    "1e",
    "1e+",
    "1e-",
    "1e499",
    "1e400",
    "-1e400",
    "1e-4999",
    "-1e-4999",
    "0e4999",
    "25000e-3",
    "0.000000000000000000000000000001",
    "123456789012345678901234567890",
    "18446744073709551617",
    "18446744073709551619",
    "18446744073709551617.00000000000000000000001",
    "18446744073709551616.99999999999999999999999",
    "1.18973149535723176502e4932",
    "-1.18973149535723176502e+4932",
    "3.6452e-4951",
    "1e-4940",
    "1.8e-4951",
    " 1.5x ",
    "a'b",
    "\xEF\xBC\x91",
    // Texts FormatResult reads back.
    "12.346",
    "0.000",
    "-0.001",
    "999999999999999999.000",
    "1E18",
    "1.5E25",
    "1E20",
    "1.23456789012346E15",
    "1.79769313486232E308",
    "100000000000000000.000",
    // The edges of the exact path: 19 and 20 significant digits, 10^27 and 10^28,
    // the largest uint64 and one above it, zeros that do not count.
    "9999999999999999999",
    "99999999999999999999",
    "1000000000000000000000",
    "18446744073709551615",
    "18446744073709551616",
    "1e27",
    "1e28",
    "1e-27",
    "1e-28",
    "9999999999999999999e27",
    "9999999999999999999e-27",
    "1e45",
    "1e46",
    "10e45",
    "0.0000000000000000000000000000000000000000001",
    "00000000000000000000000001.5",
    "1.500000000000000000000000000000",
    "123456789012345678.9",
    "1234567890123456789.0",
    "0.1",
    "0.2",
    "0.3",
    "2.675",
    "1.0005",
    "1234567.8915",
    "359.99999",
    "999.9995",
};

TEST(FastPath, TableTextsParseAsTheLibraryParsesThem) {
  for (const std::string_view text : kTableTexts) EXPECT_TRUE(SameParse(text));
  for (const std::string_view text : testing::kRejectedTexts) EXPECT_TRUE(SameParse(text));
}

TEST(FastPath, PowersOfTenParseAsTheLibraryParsesThem) {
  for (int p = -60; p <= 60; ++p) {
    for (const std::string& mantissa :
         {std::string("1"), std::string("9.999999999999999999"), std::string("5"),
          std::string("18446744073709551615"), std::string("0.5")}) {
      EXPECT_TRUE(SameParse(mantissa + "e" + std::to_string(p)));
    }
  }
}

constexpr int kRandomTexts = 400000;
constexpr int kNearTexts = 100000;

TEST(FastPath, RandomTextsParseAsTheLibraryParsesThem) {
  RandomTexts random(20250101);
  int mismatches = 0;
  int settled = 0;
  for (int i = 0; i < kRandomTexts && mismatches < kReportedMismatches; ++i) {
    const std::string text = random.Number('.');
    const ::testing::AssertionResult same = SameParse(text);
    if (!same) ++mismatches;
    EXPECT_TRUE(same);
    if (SettledExactly(text)) ++settled;
  }
  // Texts of up to 19 significant digits with small exponents, about half of them,
  // must take the exact path, or this test would only compare the library with itself.
  EXPECT_GT(settled, kRandomTexts / 3);
}

TEST(FastPath, TextsNearTheGrammarAreSettledAsTheLibrarySettlesThem) {
  RandomTexts random(77);
  int mismatches = 0;
  int rejected = 0;
  for (int i = 0; i < kNearTexts && mismatches < kReportedMismatches; ++i) {
    const std::string text = random.NearNumber('.');
    const ::testing::AssertionResult same = SameParse(text);
    if (!same) ++mismatches;
    EXPECT_TRUE(same);
    ExtendedBits bits;
    if (ReadNumberExactly(text, '.', bits) == Reading::NotANumber) {
      ++rejected;
    }
  }
  EXPECT_GT(rejected, kNearTexts / 10);
}

// ---- Values -----------------------------------------------------------------

::testing::AssertionResult SameDigitForm(long double value, int precision, std::optional<int> decimals) {
  const DigitForm fast = DecimalDigits(value, precision, decimals);
  const DigitForm library = numtext_detail::DecimalDigitsByLibrary(value, precision, decimals);
  if (fast.kind == library.kind && fast.digits == library.digits && fast.exponent == library.exponent &&
      fast.negative == library.negative) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << Show(value) << " P " << precision << " D " << decimals.value_or(-1) << ": fast "
         << static_cast<int>(fast.kind) << " '" << fast.digits << "' E" << fast.exponent
         << (fast.negative ? " -" : " +") << ", library " << static_cast<int>(library.kind) << " '"
         << library.digits << "' E" << library.exponent << (library.negative ? " -" : " +");
}

// The text of FormatResult, or the message of its conversion error.
template <typename Format>
std::string ShownBy(Format format, long double value) {
  try {
    return format(value);
  } catch (const EConvertError& e) {
    return "error: " + e.Message();
  }
}

::testing::AssertionResult SameTexts(long double value) {
  const std::pair<std::string, std::string> pairs[] = {
      {FormatThreeDecimals(value), numtext_detail::FormatThreeDecimalsByLibrary(value)},
      {FormatGeneral(value), numtext_detail::FormatGeneralByLibrary(value)},
      {ShownBy(FormatResult, value), ShownBy(numtext_detail::FormatResultByLibrary, value)},
  };
  for (const auto& [fast, library] : pairs) {
    if (fast != library) {
      return ::testing::AssertionFailure()
             << Show(value) << ": fast '" << fast << "', library '" << library << "'";
    }
  }
  return ::testing::AssertionSuccess();
}

// The 18-digit form, the two digit forms the texts are made of, and the texts.
::testing::AssertionResult SameEverything(long double value) {
  if (std::isfinite(value) && std::fabs(value) >= std::numeric_limits<long double>::min()) {
    const long double magnitude = std::fabs(value);
    std::uint64_t digits = 0;
    int exponent = 0;
    if (numtext_detail::EighteenDigitsExactly(magnitude, digits, exponent)) {
      const numtext_detail::EighteenDigitText library = numtext_detail::EighteenDigitsByLibrary(magnitude);
      if (std::to_string(digits) != library.digits || exponent != library.exponent) {
        return ::testing::AssertionFailure() << Show(value) << ": 18 digits " << digits << " E" << exponent
                                             << ", library " << library.digits << " E" << library.exponent;
      }
    }
  }
  for (const auto& [precision, decimals] :
       {std::pair<int, std::optional<int>>{18, 3}, {15, std::nullopt}, {18, std::nullopt}}) {
    if (auto same = SameDigitForm(value, precision, decimals); !same) return same;
  }
  return SameTexts(value);
}

// Checks values from a generator; returns how many the exact 18-digit path took.
template <typename Generator>
int ExpectSameForValues(int count, Generator&& next) {
  int mismatches = 0;
  int exact = 0;
  for (int i = 0; i < count && mismatches < kReportedMismatches; ++i) {
    const long double value = next();
    const ::testing::AssertionResult same = SameEverything(value);
    if (!same) ++mismatches;
    EXPECT_TRUE(same);
    std::uint64_t digits = 0;
    int exponent = 0;
    if (numtext_detail::EighteenDigitsExactly(std::fabs(value), digits, exponent)) ++exact;
  }
  return exact;
}

// The values of the other numtext tests, and the edges of the formats.
const long double kTableValues[] = {
    12.3456L, 5, 9.9996L, -0.0006L, 0.0005L, 0.0004L, -0.0004L, 0.00004L, 1e17L, 1234567890123456.0L,
    -2.0L / 3, 2.0L / 3, 0.1L, 1000000000000000005.0L, 1000000000000000015.0L, 0.000499999999999999999L,
    0.0004999999999999999999L, 0, -0.0L, 0.05L, 0.5L, 999999999999999999.4L, 999999999999999999.6L, 1.5e25L,
    0.0001L, 0.00001L, 0.000099999L, 1.5e-5L, 100, 12.346L, -12.346L, 123456789012345.0L, 999999999999999.4L,
    999999999999999.5L, 1e15L, 1e20L, -1.5e-300L, 1.0L / 3, 999.9995L, 359.99999L, -0.0005L, 1.0005L,
    static_cast<long double>(1.0005), 1234567.8915L, static_cast<long double>(1234567.8915),
    123456789012.3456L, 1234567890123.4567L, 99999999999999.9999L, 999999999999999.9996L, 1234567890123456.7L,
    -1e19L, 123456789012345499.0L, 10.3141592653589793L, 343.80312L, 98.68245L,
    // Where results stop being counted in thousandths: 2^-12 and 2^40 and their
    // neighbours, 10^12 with a carry into it or not, and the carries of nines.
    0x1p-12L, testing::NextExtended(0x1p-12L, 0.0L), 0x1p-13L, 0x1p39L, testing::NextExtended(0x1p40L, 0.0L),
    0x1p40L,
    999999999999.9994L, 999999999999.9995L, -999999999999.99949L, 1e12L, 999999999999.0L, 9.9999999999999995L,
    9.99949999999999999L, 0.0009995L, 99999.9995L, 1e-3L, 1e-2L, 1e11L,
    // The doubles at the ends of the double range and past them.
    static_cast<long double>(std::numeric_limits<double>::max()),
    -static_cast<long double>(std::numeric_limits<double>::max()),
    static_cast<long double>(std::numeric_limits<double>::max()) * (1 + 0x1p-60L),
    static_cast<long double>(std::numeric_limits<double>::min()),
    static_cast<long double>(std::numeric_limits<double>::denorm_min()), 1e308L, 1e309L, 1e400L, -1e400L,
    1e-400L,
    // The extended extremes and the encodings arithmetic never makes.
    testing::kExtendedMax, -testing::kExtendedMax,
    std::numeric_limits<long double>::min(), testing::kExtendedDenormMin, kInf, -kInf,
    kNaN, -kNaN, Make(0x8000000000000001ULL, 0),  // pseudo-denormal
    Make(0x4000000000000000ULL, 16400),           // unnormal
    Make(0, 16383),                               // unnormal zero significand
    Make(0, 0x7FFF),                              // pseudo-infinity
    Make(0x4000000000000000ULL, 0x7FFF, true),    // pseudo-NaN
    Make(0xA000000000000000ULL, 0x7FFF),          // signalling NaN
};

TEST(FastPath, TableValuesShowAsTheLibraryShowsThem) {
  for (const long double value : kTableValues) {
    EXPECT_TRUE(SameEverything(value));
  }
}

constexpr int kRandomValues = 300000;

// A full 64-bit significand and a binary exponent from a range, either sign.
class RandomExtended {
public:
  RandomExtended(std::uint64_t seed, int min_power, int max_power)
      : engine_(seed), power_(min_power, max_power) {}

  long double operator()() {
    const std::uint64_t significand = engine_() | numtext_detail::kIntegerBit;
    const int power = power_(engine_);
    const bool negative = (engine_() & 1) != 0;
    if (power + numtext_detail::kExponentBias > 0) {
      return Make(significand, power + numtext_detail::kExponentBias, negative);
    }
    // Below the normal range: a subnormal or zero, rounded as arithmetic would.
    const long double magnitude = std::ldexp(static_cast<long double>(significand), power - 63);
    return negative ? -magnitude : magnitude;
  }

private:
  std::mt19937_64 engine_;
  std::uniform_int_distribution<int> power_;
};

TEST(FastPath, RandomValuesShowAsTheLibraryShowsThem) {
  // 2^-20 is below 10^-6 and 2^67 above 10^20: all of it in the exact range.
  RandomExtended random(424242, -20, 67);
  EXPECT_EQ(ExpectSameForValues(kRandomValues, random), kRandomValues);
}

TEST(FastPath, ShortDecimalsShowAsTheLibraryShowsThem) {
  // What calculations give most: values near short decimals, where the 18-digit
  // form is full of nines or zeros, and their doubles.
  std::mt19937_64 engine(5150);
  std::uniform_int_distribution<std::int64_t> units(-400000000, 400000000);
  std::uniform_int_distribution<int> places(0, 9);
  auto next = [&, step = 0]() mutable {
    const std::string text = std::to_string(units(engine)) + "e-" + std::to_string(places(engine));
    const long double value = numtext_detail::ParseNumberByLibrary(text);
    ++step;
    if (step % 3 == 0) return static_cast<long double>(static_cast<double>(value));
    if (step % 3 == 1) return testing::NextExtended(value, kInf);
    return value;
  };
  ExpectSameForValues(kRandomValues / 3, next);
}

TEST(FastPath, ValuesOfTheWholeRangeShowAsTheLibraryShowsThem) {
  // Subnormals to the largest finite value: mostly the library's 18 digits, but
  // the cutting, rounding and writing are the exact path's own.
  RandomExtended random(99, -16445, 16383);
  ExpectSameForValues(5000, random);
}

// Values exactly halfway between two 18-digit neighbours: K / 2^m with K odd has
// the decimal digits of K x 5^m, which end in 5; when there are 19 of them the
// 18-digit form is a tie, and ties go to the even neighbour.
TEST(FastPath, TiesBetweenEighteenDigitFormsGoToEven) {
  std::mt19937_64 engine(31337);
  int ties = 0;
  int rounded_up = 0;
  for (int m = 1; m <= numtext_detail::kLargestFivePower; ++m) {
    const u128 five = numtext_detail::kPow5[static_cast<std::size_t>(m)];
    // K x 5^m in [10^18, 10^19), and K below 2^64 so the value is exact.
    const u128 low = (u128{numtext_detail::kPow10[18]} + five - 1) / five;
    const u128 high = std::min<u128>(u128{numtext_detail::kPow10[19]} / five, u128{1} << 64);
    if (low >= high) continue;
    std::uniform_int_distribution<std::uint64_t> pick(static_cast<std::uint64_t>(low),
                                                      static_cast<std::uint64_t>(high - 1));
    for (int i = 0; i < 2000; ++i) {
      const std::uint64_t k = pick(engine) | 1;
      if (u128{k} * five >= u128{numtext_detail::kPow10[19]}) continue;
      const long double value = std::ldexp(static_cast<long double>(k), -m);
      const auto nineteen = static_cast<std::uint64_t>(u128{k} * five);
      const std::uint64_t below = nineteen / 10;
      const std::uint64_t expected = below + (below & 1);
      std::uint64_t digits = 0;
      int exponent = 0;
      ASSERT_TRUE(numtext_detail::EighteenDigitsExactly(value, digits, exponent)) << Show(value);
      EXPECT_EQ(digits, expected == numtext_detail::kPow10[18] ? numtext_detail::kPow10[17] : expected)
          << Show(value);
      ++ties;
      if (expected != below) ++rounded_up;
      // The tie itself and its neighbours on either side, all through the forms and texts.
      EXPECT_TRUE(SameEverything(value));
      EXPECT_TRUE(SameEverything(testing::NextExtended(value, kInf)));
      EXPECT_TRUE(SameEverything(testing::NextExtended(value, 0.0L)));
    }
  }
  // Integers of 19 digits ending in 5, exact below 2^64, and ten times them
  // (exact while five times them stays below 2^64).
  std::uniform_int_distribution<std::uint64_t> pick(100000000000000000ULL, 999999999999999999ULL);
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t n = pick(engine);
    for (const long double value :
         {static_cast<long double>(n * 10 + 5), static_cast<long double>(n * 10 + 5) * 10}) {
      EXPECT_TRUE(SameEverything(value));
      EXPECT_TRUE(SameEverything(testing::NextExtended(value, kInf)));
      EXPECT_TRUE(SameEverything(testing::NextExtended(value, 0.0L)));
    }
  }
  EXPECT_GT(ties, 20000);
  EXPECT_GT(rounded_up, ties / 4);
  EXPECT_LT(rounded_up, ties - ties / 4);
}

TEST(FastPath, ValuesAroundPowersOfTenShowAsTheLibraryShowsThem) {
  for (int p = -40; p <= 45; ++p) {
    std::string exponent = "e";
    exponent += std::to_string(p);
    for (const std::string& mantissa :
         {std::string("1"), std::string("9.99999999999999999"), std::string("9.999999999999999995"),
          std::string("9.999999999999999994"), std::string("9.9999999999999999949"), std::string("5"),
          std::string("4.99999999999999999999"), std::string("1.00000000000000000001")}) {
      long double value = numtext_detail::ParseNumberByLibrary(mantissa + exponent);
      EXPECT_TRUE(SameEverything(value)) << mantissa << exponent;
      long double up = value;
      long double down = value;
      for (int ulps = 0; ulps < 3; ++ulps) {
        up = testing::NextExtended(up, kInf);
        down = testing::NextExtended(down, 0.0L);
        EXPECT_TRUE(SameEverything(up)) << mantissa << exponent << " +" << ulps + 1;
        EXPECT_TRUE(SameEverything(-down)) << mantissa << exponent << " -" << ulps + 1;
      }
    }
  }
}

// Whether the third decimal goes up is judged on the 18-digit form, which ends
// further below the thousandths the fewer integer digits a value has. Values a
// hair either side of half a thousandth, for every count of integer digits up to
// twelve (and past 10^12 by a carry): the 19-digit texts ending in 5 are ties of
// the 18-digit form, the long tails of nines round up to the half only there.
TEST(FastPath, ValuesNearHalfAThousandthShowAsTheLibraryShowsThem) {
  std::mt19937_64 engine(1212);
  auto digit = [&engine](char lowest) {
    return static_cast<char>(lowest + static_cast<int>(engine() % static_cast<unsigned>('9' - lowest + 1)));
  };
  for (int integer_digits = 0; integer_digits <= 12; ++integer_digits) {
    for (int i = 0; i < 60; ++i) {
      std::string whole = integer_digits == 0 ? "0" : "";
      std::string decimals;
      if (i == 0) {  // all nines: the rounding carries into a new digit
        whole.append(static_cast<std::size_t>(integer_digits), '9');
        decimals = "999";
      } else {
        for (int d = 0; d < integer_digits; ++d) whole += digit(d == 0 ? '1' : '0');
        // Below 1 the first decimal is not zero, so the digits count as for 0.1 to 0.999.
        decimals = {digit(integer_digits == 0 ? '1' : '0'), digit('0'), digit('0')};
      }
      const int significant = integer_digits + 3;
      const std::string tie = "4" + std::string(static_cast<std::size_t>(18 - significant - 1), '9') + "5";
      for (const std::string& tail : {tie, std::string("5"), std::string("4999999999999999999999"),
                                      std::string("49999999999999994"), std::string("5000000000000000001")}) {
        const std::string text = whole + "." + decimals + tail;
        long double up = numtext_detail::ParseNumberByLibrary(text);
        long double down = up;
        EXPECT_TRUE(SameEverything(up)) << text;
        EXPECT_TRUE(SameEverything(-up)) << text;
        for (int ulps = 1; ulps <= 3; ++ulps) {
          up = testing::NextExtended(up, kInf);
          down = testing::NextExtended(down, 0.0L);
          EXPECT_TRUE(SameEverything(up)) << text << " +" << ulps;
          EXPECT_TRUE(SameEverything(-down)) << text << " -" << ulps;
        }
      }
    }
  }
  // Half a thousandth itself, from below: 0.0004999... has its 18 digits from the 4 on.
  for (const char* text :
       {"0.0004999999999999999995", "0.00049999999999999999949", "0.0004995", "0.00049949999999999999995"}) {
    const long double value = numtext_detail::ParseNumberByLibrary(text);
    EXPECT_TRUE(SameEverything(value)) << text;
    EXPECT_TRUE(SameEverything(testing::NextExtended(value, kInf))) << text;
    EXPECT_TRUE(SameEverything(testing::NextExtended(value, 0.0L))) << text;
  }
}

// ---- Other separators -------------------------------------------------------

// A separator that is also a digit, a sign, a blank or an exponent letter changes
// how texts read, and FormatResult reads its own texts back: both paths must agree.
class OtherSeparators : public ::testing::Test {
protected:
  void TearDown() override { SetDecimalSeparatorFromSetting("."); }
};

TEST_F(OtherSeparators, TextsAndValuesAgreeWithTheLibrary) {
  RandomTexts texts(4711);
  RandomExtended values(4712, -30, 90);
  for (const char separator : {',', '\'', 'e', 'E', '5', '0', ' ', '-', '+'}) {
    SCOPED_TRACE(::testing::Message() << "separator <" << separator << ">");
    SetDecimalSeparatorFromSetting(std::string(1, separator));
    int mismatches = 0;
    for (int i = 0; i < 5000 && mismatches < kReportedMismatches; ++i) {
      const std::string text = i % 4 == 3 ? texts.NearNumber(separator) : texts.Number(separator);
      const ::testing::AssertionResult same = SameParse(text);
      if (!same) ++mismatches;
      EXPECT_TRUE(same);
    }
    ExpectSameForValues(2000, values);
    for (const long double value : kTableValues) EXPECT_TRUE(SameTexts(value));
  }
}

// ---- Flags ------------------------------------------------------------------

// The exact paths are integer work, which is why the conversions need no flag
// guard on them: not even inexact may appear.
TEST(FastPath, ExactPathsRaiseNoFlag) {
  RandomTexts texts(8080);
  RandomExtended values(8081, -20, 67);
  std::feclearexcept(FE_ALL_EXCEPT);
  int exact_texts = 0;
  for (int i = 0; i < 20000; ++i) {
    ExtendedBits bits;
    if (ReadNumberExactly(texts.Number('.'), '.', bits) == Reading::Value) {
      ++exact_texts;
    }
    std::uint64_t digits = 0;
    int exponent = 0;
    EXPECT_TRUE(numtext_detail::EighteenDigitsExactly(std::fabs(values()), digits, exponent));
  }
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  EXPECT_GT(exact_texts, 5000);
}

TEST(FastPath, ConversionsLeaveTheFlagsAsTheyWere) {
  RandomTexts texts(9090);
  // Past the double range too, where the read-back is rounded by the floating-point unit.
  RandomExtended values(9091, -40, 1100);
  for (const int flags : {0, FE_INEXACT, FE_ALL_EXCEPT}) {
    for (int i = 0; i < 5000; ++i) {
      std::feclearexcept(FE_ALL_EXCEPT);
      std::feraiseexcept(flags);
      const std::string text = i % 2 == 0 ? texts.Number('.') : texts.NearNumber('.');
      ParsedBy(ParseNumber, text);
      ShownBy(FormatResult, values());
      ASSERT_EQ(std::fetestexcept(FE_ALL_EXCEPT), flags) << "text <" << text << ">";
    }
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace azturn
