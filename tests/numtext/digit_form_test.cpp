// The digit form and the two text patterns built on it.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "numtext/detail/digit_form.h"

namespace azturn {
namespace {

using numtext_detail::DecimalDigits;
using numtext_detail::DigitForm;
using numtext_detail::FormatGeneral;
using numtext_detail::FormatThreeDecimals;

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kDenormMin = std::numeric_limits<long double>::denorm_min();

TEST(DecimalDigits, CutsAndRoundsTheEighteenDigitForm) {
  struct Case {
    long double value;
    int precision;
    std::optional<int> decimals;
    const char* digits;
    int exponent;
    bool negative;
  };
  const Case cases[] = {
      {12.3456L, 18, 3, "12346", 2, false},
      {5, 18, 3, "5", 1, false},        // trailing zeros go
      {9.9996L, 18, 3, "1", 2, false},  // the carry runs past the first digit
      {-0.0006L, 18, 3, "1", -2, true},
      {0.0005L, 18, 3, "1", -2, false},  // nothing kept, rounded up to one unit
      {0.0004L, 18, 3, "", 0, false},    // nothing kept, rounded down to zero
      {-0.0004L, 18, 3, "", 0, false},   // zero is never negative
      {0.00004L, 18, 3, "", 0, false},   // the cut lies left of the first digit
      {1e17L, 18, 3, "1", 18, false},    // the cut is capped at 18 digits
      {1234567890123456.0L, 15, std::nullopt, "123456789012346", 16, false},
      {-2.0L / 3, 15, std::nullopt, "666666666666667", 0, true},
      {2.0L / 3, 18, std::nullopt, "666666666666666667", 0, false},
      {0.1L, 18, std::nullopt, "1", 0, false},
      // 19 digits, exactly representable: the 18-digit form ties to even.
      {1000000000000000005.0L, 18, 3, "1", 19, false},
      {1000000000000000015.0L, 18, 3, "100000000000000002", 19, false},
      // The 18-digit form decides: below the tie stays below, a 20-digit value
      // that rounds onto the tie rounds up.
      {0.000499999999999999999L, 18, 3, "", 0, false},
      {0.0004999999999999999999L, 18, 3, "1", -2, false},
      {0, 15, std::nullopt, "", 0, false},
      {-0.0L, 15, std::nullopt, "", 0, false},
      {kDenormMin, 18, std::nullopt, "", 0, false},  // a zero biased exponent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " P " << c.precision << " D " << c.decimals.value_or(-1));
    const DigitForm form = DecimalDigits(c.value, c.precision, c.decimals);
    EXPECT_EQ(form.kind, DigitForm::Kind::Finite);
    EXPECT_EQ(form.digits, c.digits);
    EXPECT_EQ(form.exponent, c.exponent);
    EXPECT_EQ(form.negative, c.negative);
  }
}

TEST(DecimalDigits, MarksInfinitiesAndNaNs) {
  EXPECT_EQ(DecimalDigits(kInf, 15, std::nullopt).kind, DigitForm::Kind::Infinity);
  EXPECT_FALSE(DecimalDigits(kInf, 15, std::nullopt).negative);
  EXPECT_EQ(DecimalDigits(-kInf, 18, 3).kind, DigitForm::Kind::Infinity);
  EXPECT_TRUE(DecimalDigits(-kInf, 18, 3).negative);
  EXPECT_EQ(DecimalDigits(-kNaN, 18, 3).kind, DigitForm::Kind::NaN);
  EXPECT_FALSE(DecimalDigits(-kNaN, 18, 3).negative);
}

struct Shown {
  long double value;
  const char* text;
};

TEST(FormatThreeDecimals, WritesThePattern) {
  const Shown cases[] = {
      {12.3456L, "12.346"},
      {5, "5.000"},
      {0.05L, "0.050"},
      {-0.0006L, "-0.001"},
      {-0.0004L, "0.000"},
      {-0.0L, "0.000"},
      {0.5L, "0.500"},
      {1e17L, "100000000000000000.000"},
      {999999999999999999.4L, "999999999999999999.000"},
      // From 10^18 on, after rounding, the general format takes over.
      {999999999999999999.6L, "1E18"},
      {1.5e25L, "1.5E25"},
      {kNaN, "NAN"},
      {-kInf, "-INF"},
  };
  for (const Shown& c : cases) {
    EXPECT_EQ(FormatThreeDecimals(c.value), c.text) << c.value;
  }
}

TEST(FormatGeneral, WritesFifteenSignificantDigits) {
  const Shown cases[] = {
      {0.0001L, "0.0001"},
      {0.00001L, "1E-5"},
      {0.000099999L, "9.9999E-5"},
      {1.5e-5L, "1.5E-5"},
      {0.5L, "0.5"},
      {0, "0"},
      {-0.0L, "0"},
      {kDenormMin, "0"},
      {100, "100"},
      {12.346L, "12.346"},
      {-12.346L, "-12.346"},
      {123456789012345.0L, "123456789012345"},
      {999999999999999.4L, "999999999999999"},
      {999999999999999.5L, "1E15"},
      {1e15L, "1E15"},
      {1234567890123456.0L, "1.23456789012346E15"},
      {1e20L, "1E20"},
      {-1.5e-300L, "-1.5E-300"},
      {kInf, "INF"},
      {-kInf, "-INF"},
      {kNaN, "NAN"},
      {-kNaN, "NAN"},
  };
  for (const Shown& c : cases) {
    EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
  }
}

}  // namespace
}  // namespace azturn
