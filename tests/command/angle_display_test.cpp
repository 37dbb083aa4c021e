#include "command/angle_display.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calc/steer.h"
#include "calc/turn.h"
#include "numtext/format_result.h"

namespace azturn {
namespace {

std::string Toolface(double radians) {
  std::array<char, kFormattedResultRoom> text;
  return {text.data(), FormatToolfaceTo(radians, text.data())};
}

// A toolface shows in (-180, 180]: both sides of each edge of the range and of
// the rounding to three decimals.
TEST(ToolfaceText, ShowsWithinTheHalfOpenHalfTurn) {
  const struct {
    double radians;
    const char* text;
  } cases[] = {
      {std::numbers::pi, "180"},         {-std::numbers::pi, "180"},
      {DegToRad(180), "180"},            {DegToRad(-180), "180"},
      {DegToRad(-179.9996), "180"},      {DegToRad(-179.9994), "-179.999"},
      {DegToRad(179.9996), "180"},       {DegToRad(180.0004), "180"},
      {DegToRad(181), "-179"},           {DegToRad(540), "180"},
      {DegToRad(-0.0004), "0"},          {-0.0, "0"},
      {DegToRad(-0.0006), "-0.001"},     {DegToRad(90), "90"},
      {DegToRad(-98.682), "-98.682"},    {DegToRad(-270), "90"},
  };
  for (const auto& c : cases) EXPECT_EQ(Toolface(c.radians), c.text) << c.radians;
}

// The command shows TF = -W as W's text with a minus sign (but for 0 and 180):
// that holds because the display of a number is odd, here checked at random and
// next to every kind of rounding edge.
TEST(ToolfaceText, MinusWShowsAsWsTextWithASign) {
  std::mt19937_64 random(20);
  std::uniform_real_distribution<double> angle(0, std::numbers::pi);
  std::vector<double> ws{0, std::numbers::pi, DegToRad(180), DegToRad(0.0004), DegToRad(0.0005), DegToRad(179.9995)};
  for (double degrees : {98.6825, 0.0005, 10.0015, 179.9995, 45.0005}) {
    const double w = DegToRad(degrees);
    ws.insert(ws.end(), {w, std::nextafter(w, 0.0), std::nextafter(w, 4.0)});
  }
  for (int i = 0; i < 100000; ++i) ws.push_back(angle(random));
  for (double w : ws) {
    const std::string w_text = FormatResult(RadToDeg(w));
    const std::string with_sign = w_text == "0" || w_text == "180" ? w_text : "-" + w_text;
    ASSERT_EQ(Toolface(-w), with_sign) << w;
  }
}

std::string Text(ShownThousandths shown) {
  std::array<char, kFormattedResultRoom> text;
  return {text.data(), FormatThousandthsTo(shown, text.data())};
}

double Read(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// An azimuth shows in [0, 360): at and beside the rounding edge below 360 (also
// at extended precision, the last values below 359.9995 that still round up),
// and beyond a turn either way.
TEST(AzimuthText, ShowsWithinTheHalfOpenTurn) {
  const long double edge = 359.9995L;
  const struct {
    long double degrees;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0L, "0"},
      {360, "0"},
      {-360, "0"},
      {720.5L, "0.5"},
      {-0.0004L, "0"},
      {-0.0006L, "359.999"},
      {edge, "0"},
      {std::nextafter(edge, 0.0L), "0"},
      {edge - 2e-16L, "0"},  // rounds to 18 digits as 359.9995, then up
      {edge - 1e-14L, "359.999"},
      {359.99949999L, "359.999"},
      {static_cast<double>(edge), "0"},
      {std::nextafter(static_cast<double>(edge), 0.0), "359.999"},
      {-0.0005L, "0"},
      {12.3456L, "12.346"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatResult(DisplayAzimuthDegrees(c.degrees)), c.text) << static_cast<double>(c.degrees);
  }
  EXPECT_TRUE(std::isnan(DisplayAzimuthDegrees(std::nanl(""))));
}

// The one rule, three ways in: the values shown (DisplayAzimuthDegrees,
// DisplayToolfaceDegrees, the survey's doubles), the toolface's text from
// radians, and the counts the proof of many rows works with give the same text,
// within the range, at random and beside every edge of it.
TEST(ShownAngles, ValuesTextsAndCountsFollowOneRule) {
  std::mt19937_64 random(24);
  std::uniform_real_distribution<long double> anywhere(-720, 720), near(-0.002L, 0.002L);
  const long double edges[] = {0, 180, -180, 360, -360, 90, 540};
  for (int i = 0; i < 200'000; ++i) {
    long double degrees = i % 2 == 0 ? anywhere(random) : edges[i % 7] + near(random);
    if (i % 4 == 1) degrees = static_cast<double>(degrees);
    if (i % 8 == 3) degrees = std::nextafter(edges[i % 7] + 0.0005L, (i % 16 == 3) ? -1e9L : 1e9L);

    const long double azimuth = DisplayAzimuthDegrees(degrees);
    const std::optional<ShownThousandths> azimuth_count = RoundedToShown(WithinTurn(degrees, 180.0L));
    ASSERT_TRUE(azimuth_count);
    const std::string azimuth_text = FormatResult(azimuth);
    ASSERT_EQ(azimuth_text, Text(AzimuthAsShown(*azimuth_count))) << static_cast<double>(degrees);
    ASSERT_TRUE(Read(azimuth_text) >= 0 && Read(azimuth_text) < 360) << azimuth_text;

    const long double toolface = DisplayToolfaceDegrees(degrees);
    const std::optional<ShownThousandths> toolface_count = RoundedToShown(WithinHalfTurn(degrees, 180));
    ASSERT_TRUE(toolface_count);
    const std::string toolface_text = FormatResult(toolface);
    ASSERT_EQ(toolface_text, Text(ToolfaceAsShown(*toolface_count))) << static_cast<double>(degrees);
    ASSERT_TRUE(Read(toolface_text) > -180 && Read(toolface_text) <= 180) << toolface_text;
    ASSERT_NE(toolface_text, "-0");

    // The survey's doubles, already in their ranges: the same texts, and the
    // value itself unless the rule moves it.
    const double in_turn = WithinTurn(static_cast<double>(degrees), 180.0);
    const double shown_azimuth = ShownAzimuth(in_turn);
    ASSERT_EQ(FormatResult(shown_azimuth), Text(AzimuthAsShown(*RoundedToShown(in_turn))));
    ASSERT_TRUE(shown_azimuth == in_turn || shown_azimuth == 0) << in_turn;
    const double in_half_turn = static_cast<double>(WithinHalfTurn(static_cast<double>(degrees), 180));
    const double shown_toolface = ShownToolface(in_half_turn);
    ASSERT_EQ(FormatResult(shown_toolface), Text(ToolfaceAsShown(*RoundedToShown(in_half_turn))));
    ASSERT_TRUE(shown_toolface == in_half_turn || shown_toolface == 180) << in_half_turn;
  }
  // From radians the toolface's text is the text of its degrees.
  for (int i = 0; i < 20'000; ++i) {
    const double radians = DegToRadInRange(i % 2 == 0 ? anywhere(random) : edges[i % 7] + near(random));
    ASSERT_EQ(Toolface(radians), FormatResult(DisplayToolfaceDegrees(RadToDeg(radians)))) << radians;
  }
}

// The survey's angles as they are shown: the values stay theirs but at the
// edges the rounding would carry out of the range.
TEST(ShownAngles, TheSurveysDoublesMoveOnlyAtTheEdges) {
  const double below_azimuth_edge = std::nextafter(359.9995, 0.0);
  const double above_toolface_edge = std::nextafter(-179.9995, 0.0);
  const struct {
    double degrees, azimuth, toolface;
  } cases[] = {
      {359.9995, 0, 359.9995},  // (no toolface is ever 359.9995; the rule alone)
      {below_azimuth_edge, below_azimuth_edge, below_azimuth_edge},
      {-179.9995, -179.9995, 180},
      {-180, -180, 180},
      {above_toolface_edge, above_toolface_edge, above_toolface_edge},
      {179.9996, 179.9996, 179.9996},  // shows as 180, inside the range
      {-0.0001, -0.0001, -0.0001},     // shows as 0 without a sign
      {12.5, 12.5, 12.5},
  };
  for (const auto& c : cases) {
    if (c.degrees >= 0) {
      EXPECT_EQ(ShownAzimuth(c.degrees), c.azimuth) << c.degrees;
    }
    if (c.degrees <= 180) {
      EXPECT_EQ(ShownToolface(c.degrees), c.toolface) << c.degrees;
    }
  }
}

}  // namespace
}  // namespace azturn
