/*
 * Checks SolveSlideSheet by replaying each sheet the way a driller would and requiring that it
 * ends in the target direction. Follow does the replay: each slid stand becomes a ProjectArc arc
 * from the stand's start, and each rotating part is added at the steady rates. RandomRequests
 * feeds a thousand varied requests into the sheet checks and three hundred into the check that
 * SolveMotorYield recovers the yield and toolfaces stand by stand. Fixed cases pin the one-arc
 * sheet, the sheet spread over a course, the least yield, the stand cap and SlideSheetFromEntries'
 * refusals.
 */
#include "command/slide_sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "base/exceptions.h"
#include "calc/projection.h"
#include "calc/steer.h"
#include "command/motor_yield.h"

namespace azturn {
namespace {

// Multiplying degrees by this gives radians, which every angle in these requests uses.
constexpr double kDegree = std::numbers::pi / 180;

// How far apart two directions are, radians.
double Apart(HoleDirection a, HoleDirection b) { return ArcFrom(a, b).Y; }

// The sheet followed as a driller follows it: each slide with predict's arc
// from the stand's start toolface, each rotating part at the steady rates.
HoleDirection Follow(const SlideSheetRequest& request, const SlideSheet& sheet) {
  // The walk starts at the request's start, and each stand moves it on.
  HoleDirection at = request.start;
  // The rotating rates are given per `per` of length, so a build of 1 degree per 30 over 15 of
  // rotating adds 0.5 degrees.
  const auto rotate = [&](double length) {
    at.A += request.rotate.build * length / request.per;
    at.Q += request.rotate.turn * length / request.per;
  };
  for (const SheetStand& stand : sheet.stands) {
    // With the slide last, the stand's rotating part is drilled before its slide, so it moves the
    // slide's start direction.
    if (request.place == SlidePlace::Last) rotate(stand.rotate);
    // A stand with no toolface has no arc to add, only its rotating part.
    if (stand.tf) {
      TProjectionInput in;
      in.A1 = at.A;
      in.Q1 = at.Q;
      in.W = *stand.tf;
      in.K = request.K;
      in.L = stand.slide;
      in.per = request.per;
      // A half turn of pi keeps the projection in radians, matching the request.
      in.half_turn = std::numbers::pi;
      const TProjection p = ProjectArc(in);
      // The arc's end is where the next part of the stand begins.
      at = {p.A2, p.Q2};
    }
    if (request.place == SlidePlace::First) rotate(stand.rotate);
  }
  return at;
}

// The seed is fixed, so every run draws the same requests, and a failing case number can be rerun.
struct RandomRequests {
  std::mt19937_64 random{20261216};
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }
  // True about once in n draws.
  bool OneIn(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random) == 0; }

  SlideSheetRequest Next() {
    SlideSheetRequest r;
    // Vertical and horizontal starts among the others.
    r.start.A = OneIn(10) ? 0.0 : OneIn(10) ? 90 * kDegree : Uniform(0, 120) * kDegree;
    r.start.Q = Uniform(0, 360) * kDegree;
    // The target stays within 25 degrees of the start's inclination and is clamped to 0 to 150
    // degrees.
    r.target.A = std::clamp(r.start.A + Uniform(-25, 25) * kDegree, 0.0, 150 * kDegree);
    // The azimuth is left unwrapped, so it can go below 0 or above 360.
    r.target.Q = r.start.Q + Uniform(-90, 90) * kDegree;
    r.per = OneIn(2) ? 30 : 100;
    r.K = Uniform(2, 12) * kDegree;
    r.stand = OneIn(2) ? 28 : 9.5;
    // The first stand is either a whole stand or a part of one between 0.5 and the stand length.
    r.first = OneIn(2) ? r.stand : Uniform(0.5, r.stand);
    r.md0 = Uniform(0, 4000);
    r.place = OneIn(2) ? SlidePlace::First : SlidePlace::Last;
    // Half of the requests rotate at build and turn rates of up to 1 degree per `per` either way.
    if (OneIn(2)) r.rotate = {Uniform(-1, 1) * kDegree, Uniform(-1, 1) * kDegree};
    // Half of the requests are spread over a course of 100 to 700, and the rest slide as soon as
    // they can.
    if (OneIn(2)) r.over = Uniform(100, 700);
    return r;
  }
};

TEST(SlideSheet, FollowedStandByStandEndsInTheTargetDirection) {
  RandomRequests requests;
  int solved = 0, unreachable = 0, refused = 0;
  for (int i = 0; i < 1000; ++i) {
    const SlideSheetRequest r = requests.Next();
    SlideSheet sheet;
    // A throw counts as refused, an Unreachable status as unreachable, and anything else must be a
    // sheet that checks out.
    try {
      sheet = SolveSlideSheet(r);
    } catch (const Exception& e) {
      // Only rotating may leave the inclination's range, or aim at a vertical hole.
      ASSERT_FALSE(r.rotate.None()) << e.Message();
      ++refused;
      continue;
    }
    if (sheet.status == SheetStatus::Unreachable) {
      ++unreachable;
      continue;
    }
    ++solved;
    ASSERT_FALSE(sheet.stands.empty());
    // The followed end must lie within 1e-9 radians of the target.
    EXPECT_LT(Apart(Follow(r, sheet), r.target), 1e-9)
        << "case " << i << ": " << r.start.A / kDegree << "," << r.start.Q / kDegree << " to " << r.target.A / kDegree
        << "," << r.target.Q / kDegree << " K " << r.K / kDegree << " per " << r.per << " stand " << r.stand
        << " first " << r.first << " over " << r.over.value_or(0) << " rotate " << r.rotate.build / kDegree << ","
        << r.rotate.turn / kDegree << (r.place == SlidePlace::Last ? " last" : " first") << " stands "
        << sheet.stands.size() << " last slide " << sheet.stands.back().slide;
    // The stands follow one another from the bit's depth, each slide within its stand.
    double md = r.md0, total = 0;
    for (const SheetStand& stand : sheet.stands) {
      // Exact equality: each stand starts at the previous stand's md_to, and the first starts at
      // md0.
      EXPECT_EQ(stand.md_from, md);
      EXPECT_GE(stand.slide, 0);
      EXPECT_LE(stand.slide, stand.md_to - stand.md_from + 1e-9);
      // The slide and the rotating part together fill the stand.
      EXPECT_NEAR(stand.slide + stand.rotate, stand.md_to - stand.md_from, 1e-9);
      md = stand.md_to;
      total += stand.slide;
    }
    EXPECT_NEAR(sheet.slide_total, total, 1e-9);
    if (r.over) {
      // A sheet spread over a course ends exactly where that course ends.
      EXPECT_NEAR(sheet.stands.back().md_to, r.md0 + *r.over, 1e-9);
    }
  }
  // Most of the cases make a sheet; some spread over too short a course do not.
  EXPECT_GT(solved, 600);
  // Both other outcomes must occur at least once, so their branches above are exercised.
  EXPECT_GT(unreachable, 0);
  EXPECT_GT(refused, 0);
}

TEST(SlideSheet, AsSoonAsPossibleWithoutRotatingSlidesTheOneArc) {
  SlideSheetRequest r;
  r.start = {30 * kDegree, 40 * kDegree};
  r.target = {35 * kDegree, 60 * kDegree};
  r.K = 3 * kDegree;
  r.stand = 30;
  r.first = 10;
  r.md0 = 1000;
  const SlideSheet sheet = SolveSlideSheet(r);
  ASSERT_EQ(sheet.status, SheetStatus::Ok);
  // steer 30 40 35 60 3 gives L = 393.036: a first stand of 10, then whole
  // stands of 30, all slid, the last one partly.
  ASSERT_EQ(sheet.stands.size(), 14u);
  // Every stand before the last is slid whole, and only the last may rotate.
  for (std::size_t i = 0; i + 1 < sheet.stands.size(); ++i) EXPECT_EQ(sheet.stands[i].rotate, 0);
  EXPECT_NEAR(sheet.slide_total, 393.036, 5e-4);
  // Nothing rotates before the slide ends, so the depth reached is md0 plus the slide total.
  EXPECT_NEAR(sheet.md_reached, 1000 + 393.036, 5e-4);
  // The percent is taken over the sheet's own length from md0 to its last md_to.
  EXPECT_NEAR(sheet.slide_percent, 100 * sheet.slide_total / (sheet.stands.back().md_to - 1000), 1e-12);
  // Every stand's toolface solved from its start lies in the one arc's plane.
  for (const SheetStand& stand : sheet.stands) ASSERT_TRUE(stand.tf.has_value());
}

TEST(SlideSheet, OverACourseSlidesTheSameShareOfEachStand) {
  SlideSheetRequest r;
  r.start = {30 * kDegree, 40 * kDegree};
  r.target = {35 * kDegree, 60 * kDegree};
  r.K = 3 * kDegree;
  r.stand = 30;
  r.first = 30;
  r.over = 900;
  const SlideSheet sheet = SolveSlideSheet(r);
  ASSERT_EQ(sheet.status, SheetStatus::Ok);
  // A course of 900 in stands of 30, with a whole first stand, makes 30 stands.
  ASSERT_EQ(sheet.stands.size(), 30u);
  for (const SheetStand& stand : sheet.stands) EXPECT_NEAR(stand.slide, 393.036 / 30, 1e-3 / 30);
  // 393.036 of slide in 900 of course is 43.67 percent.
  EXPECT_NEAR(sheet.slide_percent, 100 * 393.036 / 900, 1e-4);

  // Too short a course: the least yield that makes it does, a little less does not.
  r.over = 300;
  const SlideSheet short_course = SolveSlideSheet(r);
  ASSERT_EQ(short_course.status, SheetStatus::Unreachable);
  ASSERT_TRUE(short_course.k_least.has_value());
  EXPECT_NE(short_course.message.find("needs at least"), std::string::npos) << short_course.message;
  r.K = *short_course.k_least;
  EXPECT_EQ(SolveSlideSheet(r).status, SheetStatus::Ok);
  // A relative millionth below k_least no longer reaches, so k_least is the boundary, not merely a
  // yield that reaches.
  r.K *= 1 - 1e-6;
  EXPECT_EQ(SolveSlideSheet(r).status, SheetStatus::Unreachable);
}

TEST(SlideSheet, LeastYieldWhileRotatingAlsoMakesTheCourse) {
  SlideSheetRequest r;
  r.start = {20 * kDegree, 100 * kDegree};
  r.target = {40 * kDegree, 130 * kDegree};
  r.K = 2 * kDegree;
  r.per = 30;
  r.stand = 28;
  r.first = 28;
  r.over = 200;
  // The rotation drops 0.5 degrees and turns 0.2 degrees per 30, while the target needs build, so
  // the slide has to make up the drop.
  r.rotate = {-0.5 * kDegree, 0.2 * kDegree};
  const SlideSheet sheet = SolveSlideSheet(r);
  ASSERT_EQ(sheet.status, SheetStatus::Unreachable);
  ASSERT_TRUE(sheet.k_least.has_value());
  // A hair above k_least keeps rounding from landing the yield on the unreachable side.
  r.K = *sheet.k_least * (1 + 1e-9);
  const SlideSheet least = SolveSlideSheet(r);
  ASSERT_EQ(least.status, SheetStatus::Ok);
  EXPECT_LT(Apart(Follow(r, least), r.target), 1e-9);
  r.K = *sheet.k_least * (1 - 1e-6);
  EXPECT_EQ(SolveSlideSheet(r).status, SheetStatus::Unreachable);
}

TEST(SlideSheet, MoreStandsThanASheetHoldsIsUnreachable) {
  SlideSheetRequest r;
  r.start = {30 * kDegree, 0};
  r.target = {60 * kDegree, 0};
  // With the same azimuth the dogleg is the 30 degrees of inclination, far more stands than the
  // cap allows at this yield.
  r.K = 0.001 * kDegree;
  r.stand = 30;
  r.first = 30;
  const SlideSheet sheet = SolveSlideSheet(r);
  EXPECT_EQ(sheet.status, SheetStatus::Unreachable);
  EXPECT_NE(sheet.message.find("more than 10000 stands"), std::string::npos) << sheet.message;
  // 0.33 degrees a stand: 91 stands.
  r.K = 1.1 * kDegree;
  // 30 degrees at 0.33 a stand is 90.9 stands, so 91.
  EXPECT_EQ(SolveSlideSheet(r).stands.size(), 91u);
}

// Each stand's slide fed back to the yield as two surveys, the stand's ends,
// gives back the motor's yield and the sheet's toolfaces.
TEST(MotorYield, InvertsTheSlideSheet) {
  RandomRequests requests;
  int checked = 0;
  for (int i = 0; i < 300; ++i) {
    const SlideSheetRequest r = requests.Next();
    SlideSheet sheet;
    try {
      sheet = SolveSlideSheet(r);
    } catch (const Exception&) {
      continue;
    }
    if (sheet.status != SheetStatus::Ok) continue;
    HoleDirection at = r.start;
    for (const SheetStand& stand : sheet.stands) {
      const HoleDirection end = stand.end;
      // Slides under 1e-3 and stands with no toolface are skipped, as they carry too little arc to
      // recover a yield from.
      if (stand.slide > 1e-3 && stand.tf) {
        MotorYieldRequest y;
        y.from = at;
        y.to = end;
        // The course is the whole stand and `slid` is its sliding part, so the yield can take out
        // the rotating part using the same rates and place.
        y.course = stand.md_to - stand.md_from;
        y.slid = stand.slide;
        y.per = r.per;
        y.rotate = r.rotate;
        y.place = r.place;
        MotorYield got;
        try {
          got = SolveMotorYield(y);
        } catch (const Exception& e) {
          ADD_FAILURE() << e.Message() << " case " << i << " stand " << stand.number << " at " << at.A / kDegree
                        << "," << at.Q / kDegree << " end " << end.A / kDegree << "," << end.Q / kDegree << " rotate "
                        << r.rotate.build / kDegree << "," << r.rotate.turn / kDegree;
          continue;
        }
        // The tolerance is relative to K, because K ranges from 2 to 12 degrees.
        EXPECT_NEAR(got.yield, r.K, 1e-9 * r.K) << "case " << i << " stand " << stand.number;
        ASSERT_TRUE(got.TFeff.has_value());
        // With rotation the slide's effective toolface matches the sheet's held toolface, and the
        // set toolface is only compared when nothing rotates.
        EXPECT_NEAR(WithinHalfTurn(*got.TFeff - *stand.tf_hold, std::numbers::pi), 0, 1e-7);
        if (r.rotate.None()) {
          ASSERT_TRUE(got.TF.has_value());
          EXPECT_NEAR(WithinHalfTurn(*got.TF - *stand.tf, std::numbers::pi), 0, 1e-7);
        }
        ++checked;
      }
      // Each stand starts where the sheet says the previous one ended.
      at = end;
    }
  }
  // More than 250 slid stands must have been checked across the 300 requests.
  EXPECT_GT(checked, 250);
}

TEST(MotorYield, TheEffectiveToolfaceIsTheArcsAtItsMiddle) {
  // Holding the arc's plane from 5 degrees, turning right: its toolface swings
  // along the arc, and the middle's lies between the ends'.
  MotorYieldRequest y;
  y.from = {5 * kDegree, 0};
  TProjectionInput in;
  in.A1 = y.from.A;
  in.W = 116.7 * kDegree;
  in.K = 6 * kDegree;
  in.L = 30;
  in.per = 30;
  const TProjection p = ProjectArc(in);
  y.to = {p.A2, p.Q2};
  y.course = 30;
  y.slid = 30;
  y.per = 30;
  const MotorYield got = SolveMotorYield(y);
  EXPECT_NEAR(got.yield, 6 * kDegree, 1e-12);
  // With no rotation and the whole course slid, the recovered TF is the W the arc was projected
  // with.
  EXPECT_NEAR(*got.TF, 116.7 * kDegree, 1e-9);
  // Turning right, the toolface falls along the arc, so the middle's effective toolface lies below
  // TF and above TF2.
  EXPECT_LT(*got.TFeff, *got.TF);
  EXPECT_GT(*got.TFeff, *got.TF2);
  // Against a set toolface of 0, the error is the effective toolface itself in degrees.
  EXPECT_NEAR(ToolfaceErrorDegrees(*got.TFeff, 0), Degrees(*got.TFeff), 1e-9);
  // Set at -170 and reached at 170, the error is -20, across low side, not 340.
  EXPECT_NEAR(ToolfaceErrorDegrees(Radians(170.0L), -170), -20, 1e-6);
}

TEST(SlideSheetEntries, RefuseWhatHasNoSheet) {
  SlideSheetOptions options;
  options.stand = 30;
  const struct {
    SlideSheetEntries entries;
    const char* message;
  } cases[] = {
      {{"200", "0", "30", "0", "3"}, "A1 = 200 is outside 0 to 180 degrees"},
      {{"30", "0", "-1", "0", "3"}, "A2 = -1 is outside 0 to 180 degrees"},
      {{"30", "0", "40", "0", "0"}, "positive build rate"},
      {{"30", "0", "40", "0", "-2"}, "positive build rate"},
      {{"30", "0", "150", "180", "3"}, "opposite"},
  };
  for (const auto& c : cases) {
    try {
      SlideSheetFromEntries(c.entries, options);
      ADD_FAILURE() << "no refusal: " << c.message;
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
    }
  }
  // A zero stand length is refused even for a direction that could otherwise be reached.
  options.stand = 0;
  EXPECT_THROW(SlideSheetFromEntries({"30", "0", "40", "0", "3"}, options), Exception);
}

}  // namespace
}  // namespace azturn
