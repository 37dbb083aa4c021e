#include "numtext/detail/thousandths.h"

#include <cstddef>

namespace azturn::numtext_detail {

namespace {

// A normal magnitude in [2^b, 2^(b+1)) with b below this is under 2^-12, less than
// 0.0005 even once rounded to 18 digits: no thousandths.
constexpr int kLowestPower = -12;
// From 2^40 (about 1.1 x 10^12) on, the count is past kThousandthsBelow.
constexpr int kPastPower = 40;

}  // namespace

bool RoundedThousandths(const ExtendedBits& bits, std::uint64_t& thousandths) {
  if (bits.biased_exponent == 0 && bits.significand == 0) {
    thousandths = 0;
    return true;
  }
  if (!IsNormal(bits)) return false;
  const int b = bits.biased_exponent - kExponentBias;  // 2^b <= magnitude < 2^(b+1)
  if (b >= kPastPower) return false;
  if (b < kLowestPower) {
    thousandths = 0;
    return true;
  }
  // magnitude x 1000 = significand x 125 x 2^(b-60): a product below 2^71 with
  // s = 60-b (21 to 72) bits after the binary point, split exactly into the whole
  // thousandths W and the fraction f = rest / 2^s.
  const int s = 60 - b;
  const u128 product = u128{bits.significand} * 125;
  const auto whole = static_cast<std::uint64_t>(product >> s);
  if (whole >= kThousandthsBelow) return false;
  const u128 half = u128{1} << (s - 1);
  const u128 rest = product & ((half << 1) - 1);
  thousandths = whole;
  // W has E+3 digits, E the decimal exponent of the magnitude (10^(E-1) <= it
  // < 10^E; W = 0 when E <= -3), so its 18-digit form ends j = 15-E = 18 - digits(W)
  // places below the thousandths: the form is W x 10^j + R with R = f x 10^j
  // rounded to an integer, ties to even (W x 10^j is even, so the tie goes as R's).
  // The first dropped digit is 5 or more, or R carries into W, exactly when
  // R >= 5 x 10^(j-1), an even number since j >= 3; so exactly when
  // f x 10^j >= 5 x 10^(j-1) - 1/2, that is when f >= 1/2 or when
  //   (1/2 - f) x 10^j <= 1/2, with 1/2 - f = (half - rest) / 2^s.
  // (Equality would need 5^j to divide a power of two: the 18-digit form is never
  // a tie right at the half.)
  if (rest >= half) {
    ++thousandths;
    return thousandths < kThousandthsBelow;
  }
  const u128 below_half = half - rest;
  // j >= 3: further than 1/2000 below one half never rounds up. Closer, below_half
  // is under 2^71 / 1000 < 2^62 and 10^j <= 10^18 < 2^60, so the product fits.
  if (below_half * 1000 > half) return true;
  const int j = whole == 0 ? 18 : 18 - DigitCount(whole);
  if (below_half * kPow10[static_cast<std::size_t>(j)] <= half) ++thousandths;
  return thousandths < kThousandthsBelow;
}

void WriteThousandths(std::uint64_t thousandths, bool negative, char separator, TextWriter& text) {
  if (thousandths == 0) return text.Put('0');
  if (negative) text.Put('-');
  text.PutUnsigned(thousandths / 1000);
  const auto decimals = static_cast<std::uint32_t>(thousandths % 1000);
  if (decimals == 0) return;
  // The decimals up to the last that is not zero.
  text.Put(separator);
  text.Put(static_cast<char>('0' + decimals / 100));
  if (decimals % 100 == 0) return;
  const std::uint32_t last_two = decimals % 100;
  text.Put(kDigitPairs[2 * last_two]);
  if (last_two % 10 != 0) text.Put(kDigitPairs[2 * last_two + 1]);
}

}  // namespace azturn::numtext_detail
