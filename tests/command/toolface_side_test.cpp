/*
 * Checks how a toolface in degrees is shown with its side and which side it is given. The text
 * keeps three decimals, so values near 0 or 180 that round to them read HS or LS, and angles past
 * a half turn wrap to the other side. A NaN toolface throws rather than getting a side.
 */
#include "command/toolface_side.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/exceptions.h"
#include "calc/fpfault.h"

namespace azturn {
namespace {

TEST(ToolfaceSide, ShortFormFollowsTheShownText) {
  const struct {
    long double degrees;
    const char* text;
  } cases[] = {
      {34.7L, "34.7R"},      {-124.7L, "124.7L"},    {0.0L, "HS"},        {-0.0004L, "HS"},
      {0.0005L, "0.001R"},   {-0.0005L, "0.001L"},   {180.0L, "LS"},      {-180.0L, "LS"},
      {179.9996L, "LS"},     {-179.9996L, "LS"},     {179.9994L, "179.999R"},
      {-179.9994L, "179.999L"}, {270.0L, "90L"},     {-270.0L, "90R"},    {360.0L, "HS"},
      {90.0L, "90R"},        {std::numeric_limits<long double>::denorm_min(), "HS"},
  };
  // 179.9996 rounds to 180 and reads LS, while 179.9994 stays 179.999R, and 270 wraps to 90L.
  for (const auto& c : cases) EXPECT_EQ(ToolfaceWithSide(c.degrees), c.text) << static_cast<double>(c.degrees);
}

TEST(ToolfaceSide, SideAgreesWithTheWord) {
  EXPECT_EQ(SideOfToolface(98.7L), ToolfaceSide::kRight);
  EXPECT_EQ(SideOfToolface(-98.7L), ToolfaceSide::kLeft);
  EXPECT_EQ(SideOfToolface(-180.0L), ToolfaceSide::kLowSide);
  // Even a positive 1e-9 is classed as high side, not right.
  EXPECT_EQ(SideOfToolface(1e-9L), ToolfaceSide::kHighSide);
}

TEST(ToolfaceSide, NoToolfaceHasNoSide) {
  EXPECT_THROW(ToolfaceWithSide(std::numeric_limits<long double>::quiet_NaN()), EConvertError);
  ClearFaults();  // the NaN's invalid flag is this test's, not the next one's
}

}  // namespace
}  // namespace azturn
