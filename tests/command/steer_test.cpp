#include "command/steer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "command/predict.h"
#include "calc/steer.h"
#include "calc/turn.h"

namespace azturn {
namespace {

struct Lines final : SteerObserver {
  void OnResult(std::string_view name, std::string_view text) override {
    text_ += std::string(name) + "=" + std::string(text) + " ";
  }
  void OnNoResult(std::string_view name) override { text_ += std::string(name) + "=- "; }
  std::string text_;
};

struct Steered {
  SteerOutcome outcome;
  std::string text;
};

Steered Steer(const SteerTexts& texts, double per = 100) {
  Lines lines;
  const SteerOutcome outcome = SteerFromTexts(texts, lines, per);
  return {outcome, lines.text_};
}

TEST(SteerCommand, TheArcBetweenTwoDirections) {
  const struct {
    SteerTexts in;
    double per;
    SteerOutcome outcome;
    const char* text;
    const char* what = "";  // the fault a row is there to catch, named in its failure
  } cases[] = {
      // Holding the inclination: the same Y, L and (signed) toolface as the
      // method, and the end toolface mirrors the start's.
      {{"30", "40", "30", "60", "3"}, 100, SteerOutcome::Results,
       "Y=9.962 TF=98.682 TF2=81.318 MTF=138.682 L=332.062 "},
      // Across north both ways: right, then left.
      {{"30", "350", "30", "10", "3"}, 100, SteerOutcome::Results,
       "Y=9.962 TF=98.682 TF2=81.318 MTF=88.682 L=332.062 "},
      {{"30", "10", "30", "350", "3"}, 100, SteerOutcome::Results,
       "Y=9.962 TF=-98.682 TF2=-81.318 MTF=271.318 L=332.062 "},
      // Build only and drop only.
      {{"20", "75", "26", "75", "3"}, 100, SteerOutcome::Results, "Y=6 TF=0 TF2=0 MTF=75 L=200 "},
      {{"20", "75", "14", "435", "3"}, 30, SteerOutcome::Results, "Y=6 TF=180 TF2=180 MTF=255 L=60 "},
      // From a vertical hole the toolface is the azimuth it builds toward.
      {{"0", "300", "10", "45", "3"}, 100, SteerOutcome::Results, "Y=10 TF=45 TF2=0 MTF=45 L=333.333 "},
      {{"180", "300", "170", "45", "3"}, 100, SteerOutcome::Results, "Y=10 TF=45 TF2=180 MTF=45 L=333.333 "},
      // The same direction: 0 and 360 are one azimuth; any azimuth at vertical.
      {{"30", "0", "30", "360", "3"}, 100, SteerOutcome::SameDirection, "Y=0 TF=- TF2=- MTF=- L=0 "},
      {{"0", "10", "0", "200", "3"}, 100, SteerOutcome::SameDirection, "Y=0 TF=- TF2=- MTF=- L=0 "},
      // A dogleg of 1e-10 degrees, above zero but under the tolerance.
      {{"30", "40", "30.0000000001", "40", "3"}, 100, SteerOutcome::SameDirection, "Y=0 TF=- TF2=- MTF=- L=0 ",
       "same direction decided by the tolerance, not by Y == 0"},
      // A reversal: every plane works.
      {{"30", "0", "150", "180", "3"}, 100, SteerOutcome::Reversal, "Y=180 TF=- TF2=- MTF=- L=6000 "},
      {{"0", "0", "180", "0", "-10"}, 10, SteerOutcome::Reversal, "Y=180 TF=- TF2=- MTF=- L=-180 "},
      // K = 0 stops before any result.
      {{"30", "0", "40", "10", "-0"}, 100, SteerOutcome::ZeroBuildRate, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.in.A1) + " " + std::string(c.in.Q1) + " " + std::string(c.in.A2) + " " +
                 std::string(c.in.Q2) + " " + std::string(c.in.K) + " " + c.what);
    const Steered steered = Steer(c.in, c.per);
    EXPECT_EQ(steered.outcome, c.outcome);
    EXPECT_EQ(steered.text, c.text);
  }
}

TEST(SteerCommand, RefusalsAndFaults) {
  const auto message = [](const SteerTexts& texts) {
    try {
      Steer(texts);
    } catch (const Exception& e) {
      return e.Message();
    }
    return std::string("no exception");
  };
  EXPECT_EQ(message({"200", "0", "10", "0", "3"}), "A1 = 200 is outside 0 to 180 degrees");
  EXPECT_EQ(message({"10", "0", "-0.5", "0", "0"}), "A2 = -0.5 is outside 0 to 180 degrees");
  EXPECT_THROW(Steer({"10", "0", "20", "x", "3"}), EConvertError);
  EXPECT_THROW(Steer({"10", "1e400", "20", "0", "3"}), EOverflow);
  // A length beyond the double range.
  EXPECT_THROW(Steer({"10", "0", "20", "0", "1e-320"}), EOverflow);
}

// Published examples computed with the exact (spherical) relations.
TEST(SteerCommand, AgreesWithPublishedExamples) {
  // From 6 degrees at north to 8 degrees at 25 degrees: the exact answer is a
  // dogleg of 3.599 degrees at a toolface of 69.55 degrees (the flat vector
  // triangle of rig handouts gives 3.605 and 69.70).
  EXPECT_EQ(Steer({"6", "0", "8", "25", "3"}).text, "Y=3.599 TF=69.551 TF2=44.728 MTF=69.551 L=119.966 ");
  // Texas A&M PETE 406, Lesson 20 (after Applied Drilling Engineering, SPE
  // Textbook Series vol. 2, 1986, ch. 8, eq. 8.53), problem 2: from 3 degrees at
  // 10 to 5 degrees at 30, cos(dogleg) = 0.999116, the dogleg 2.4097 degrees.
  EXPECT_EQ(Steer({"3", "10", "5", "30", "4"}).text.substr(0, 7), "Y=2.41 ");
  TArcEnds ends;
  ends.A1 = DegToRad(3);
  ends.A2 = DegToRad(5);
  ends.dQ = DegToRad(20);
  ends.half_turn = DegToRad(180.0L);
  const TArc problem2 = ArcBetween(ends);
  EXPECT_NEAR(static_cast<double>(RadToDeg(problem2.Y)), 2.4097, 0.00005);
  EXPECT_NEAR(std::cos(problem2.Y), 0.999116, 0.0000005);
  // Lapeyrouse, Formulas and Calculations for Drilling, Production and Workover,
  // 2nd ed.: 45 degrees at 130 to 52 degrees at 139 over 95 ft is a dogleg
  // severity of 10.22 degrees per 100 ft; at that rate the arc is 95 ft long.
  const std::string lapeyrouse = Steer({"45", "130", "52", "139", "10.22"}).text;
  EXPECT_EQ(lapeyrouse.substr(0, 8), "Y=9.706 ");
  const double length = std::stod(lapeyrouse.substr(lapeyrouse.find("L=") + 2));
  EXPECT_NEAR(length, 95, 95 * 0.005 / 10.22);  // within the printed rate's rounding
}

struct PredictLines final : PredictionObserver {
  void OnResult(std::string_view name, std::string_view text) override {
    text_ += std::string(name) + "=" + std::string(text) + " ";
  }
  std::string text_;
};

TEST(PredictCommand, AgreesWithAPublishedExample) {
  // Texas A&M PETE 406, Lesson 20 (after Applied Drilling Engineering, ch. 8,
  // eqs. 8.42 and 8.43), problem 1: a whipstock at 7 degrees, N15W, set 45 degrees
  // right of high side, drilled 10 m at 3 degrees per 30 m: a dogleg of 1 degree,
  // tan(azimuth change) = 0.092027, the new direction 350.3 degrees (N9.7W).
  PredictLines lines;
  PredictFromTexts({"7", "345", "45", "3", "10"}, lines, 30);
  EXPECT_EQ(lines.text_.substr(0, lines.text_.find(" N=")), "Y=1 A2=7.739 Q2=350.258");
  // At a basis of 100 the same slide is 10/3 times as long in the rate's unit.
  PredictLines per_hundred;
  PredictFromTexts({"7", "345", "45", "3", "33.333333333333333"}, per_hundred);
  EXPECT_EQ(per_hundred.text_.substr(0, per_hundred.text_.find(" N=")), "Y=1 A2=7.739 Q2=350.258");
}

}  // namespace
}  // namespace azturn
