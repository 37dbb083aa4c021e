// The double calculation with error bounds holds, in its intervals, exactly the
// doubles the extended calculation stores, and encloses nothing that faults or
// reports. The cases crowd where the bounds must grow: arc cosines near 1, tiny
// inclinations and azimuth changes, changes next to a right angle and a half
// turn, far azimuths, rates of either sign.

#include "calc/turn_enclosure.h"
#include "calc/turn_lanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "base/exceptions.h"
#include "calc/fpfault.h"
#include "calc/turn_toolface.h"
#include "tests/calc/lane_width_param.h"
#include "tests/support/math_report_recorder.h"

namespace azturn {
namespace {

constexpr TTurnMode kModes[] = {TTurnMode::NinetyDegreeTurn, TTurnMode::HoldInclinationTurn,
                                TTurnMode::FullPowerTurn};

struct Case {
  TTurnMode mode;
  long double a1, q1, k, q2;  // degrees
  double per;
};

std::string Describe(const Case& c) {
  std::ostringstream text;
  text.precision(21);
  text << "mode " << static_cast<int>(c.mode) << ": A1 " << c.a1 << " Q1 " << c.q1 << " K " << c.k << " Q2 " << c.q2
       << " per " << c.per;
  return text.str();
}

// Degrees drawn where the methods are well behaved and where they are not.
class Cases {
public:
  Case Next() {
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); };
    const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); };
    const auto tiny = [&] { return std::pow(10.0, uniform(-12, -2)); };
    const auto sign = [&] { return pick(2) == 0 ? -1.0 : 1.0; };
    Case c{kModes[pick(3)], 0, 0, 0, 0, pick(4) == 0 ? uniform(1, 200) : 100};
    switch (pick(5)) {
      case 0: c.a1 = tiny(); break;
      case 1: c.a1 = 180 - tiny(); break;
      case 2: c.a1 = 90 + sign() * tiny(); break;
      default: c.a1 = uniform(0, 180); break;
    }
    c.q1 = pick(8) == 0 ? uniform(-1e6, 1e6) : uniform(0, 360);
    double change = 0;
    switch (pick(6)) {
      case 0: change = sign() * tiny(); break;
      case 1: change = sign() * (90 + sign() * tiny()); break;
      case 2: change = sign() * (180 - tiny()); break;
      case 3: change = uniform(-720, 720); break;
      default: change = uniform(-90, 90); break;
    }
    c.q2 = static_cast<long double>(c.q1) + change;
    c.k = sign() * (pick(10) == 0 ? tiny() : uniform(0.5, 30));
    return c;
  }

private:
  std::mt19937_64 rng_{20261215};
};

TTurnInput InputOf(const Case& c) {
  return {DegToRad(c.a1), DegToRad(c.q1), DegToRad(c.k), DegToRad(c.q2), c.per};
}

void ExpectHolds(const Enclosure& e, double exact, const char* name) {
  EXPECT_TRUE(e.Low() <= exact && exact <= e.High())
      << name << " " << exact << " outside " << e.Low() << " .. " << e.High();
}

// The extended calculation's results and toolfaces are in the intervals, and
// it neither faults nor reports.
void ExpectEnclosed(const Case& c, const TTurnEnclosure& e) {
  SCOPED_TRACE(Describe(c));
  ClearFaults();
  const TTurnInput in = InputOf(c);
  const testing::MathReportRecorder recorder;
  TTurnResult r;
  try {
    r = ComputeTurn(c.mode, in);
  } catch (const Exception& fault) {
    ADD_FAILURE() << "enclosed a turn that faults: " << fault.Message();
    return;
  }
  EXPECT_TRUE(recorder.reports.empty());
  ExpectHolds(e.Y, r.Y, "Y");
  ExpectHolds(e.L, r.L, "L");
  if (c.mode != TTurnMode::NinetyDegreeTurn) ExpectHolds(e.W, r.W, "W");
  if (c.mode != TTurnMode::HoldInclinationTurn) ExpectHolds(e.A2, r.A2, "A2");
  const TMethodToolfaces t = MethodToolfaces(c.mode, in, r, ReducedAzimuthChange(c.q1, c.q2));
  ASSERT_TRUE(e.toolfaces_shown && t.shown);
  EXPECT_EQ(e.end_shown, t.end_shown);
  ExpectHolds(e.TF, t.TF, "TF");
  if (t.end_shown) ExpectHolds(e.TF2, t.TF2, "TF2");
}

// The edge cases of Cases, drawn once for the tests of each way.
constexpr int kCount = 300'000;
struct DrawnCases {
  std::vector<Case> all;
  std::vector<Case> by_mode[3];
};
const DrawnCases& Drawn() {
  static const DrawnCases drawn = [] {
    DrawnCases d;
    Cases cases;
    for (int i = 0; i < kCount; ++i) {
      d.all.push_back(cases.Next());
      d.by_mode[static_cast<int>(d.all.back().mode)].push_back(d.all.back());
    }
    return d;
  }();
  return drawn;
}

// One turn at a time (EncloseTurn).
TEST(TurnEnclosure, HoldsTheExtendedResultsAndNothingThatFaultsOrReports) {
  int enclosed = 0;
  for (const Case& c : Drawn().all) {
    ClearFaults();  // the enclosure before may leave flags set
    const TTurnInput in = InputOf(c);
    const std::optional<TTurnEnclosure> e = EncloseTurn(c.mode, in, ReducedAzimuthChange(c.q1, c.q2));
    ClearFaults();
    if (c.mode == TTurnMode::FullPowerTurn && TurnsBeyondRightAngle(in)) {
      EXPECT_FALSE(e) << "unreachable: " << Describe(c);
    } else if (e) {
      ExpectEnclosed(c, *e);
      ++enclosed;
    }
  }
  // Most of these cases are near an edge on purpose; still most are enclosed.
  EXPECT_GT(enclosed, kCount / 2);
}

// Many at once (EncloseTurns), each way on the same cases; a way this
// processor does not run is skipped with its reason.
class TurnEnclosureWay : public ::testing::TestWithParam<LaneWidth> {};

TEST_P(TurnEnclosureWay, HoldsWhatOneAtATimeHolds) {
  const LaneWidth width = GetParam();
  if (const char* why = LanesNotRun(width)) GTEST_SKIP() << LaneWidthName(width) << " not run: " << why;
  int enclosed = 0;
  for (const Case& c : Drawn().all) {
    ClearFaults();
    const TTurnInput in = InputOf(c);
    if (EncloseTurn(c.mode, in, ReducedAzimuthChange(c.q1, c.q2)) &&
        !(c.mode == TTurnMode::FullPowerTurn && TurnsBeyondRightAngle(in)))
      ++enclosed;
  }
  ClearFaults();
  int enclosed_in_lanes = 0;
  for (const TTurnMode mode : kModes) {
    const std::vector<Case>& group = Drawn().by_mode[static_cast<int>(mode)];
    std::vector<TTurnInput> in;
    std::vector<long double> reduced;
    for (const Case& c : group) {
      in.push_back(InputOf(c));
      reduced.push_back(ReducedAzimuthChange(c.q1, c.q2));
    }
    std::vector<std::optional<TTurnEnclosure>> out(group.size());
    EncloseTurnsIn(width, mode, in, reduced, out);
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (mode == TTurnMode::FullPowerTurn && TurnsBeyondRightAngle(in[i])) {
        EXPECT_FALSE(out[i]) << "unreachable: " << Describe(group[i]);
      } else if (out[i]) {
        ExpectEnclosed(group[i], *out[i]);
        ++enclosed_in_lanes;
      }
    }
  }
  // The vector functions round a little differently: a few turns at the edge
  // of a bound go one way here and the other way there.
  EXPECT_NEAR(enclosed_in_lanes, enclosed, kCount / 1000);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, TurnEnclosureWay, testing::kEveryLaneWidth, testing::LaneWidthTestName);

// Ordinary turns are enclosed, and tightly: the intervals are far narrower than
// the thousandths shown (the arc cosine of a small dogleg widens them most).
TEST(TurnEnclosure, OrdinaryTurnsAreEnclosedTightly) {
  std::mt19937_64 rng(19);
  std::uniform_real_distribution<double> inclination(1, 89), azimuth(0, 360), change(-85, 85), rate(1, 8);
  for (int i = 0; i < 30'000; ++i) {
    ClearFaults();  // the enclosure before may leave flags set
    const double q1 = azimuth(rng);
    const TTurnInput in{DegToRad(inclination(rng)), DegToRad(q1), DegToRad(rate(rng)), DegToRad(q1 + change(rng))};
    for (const TTurnMode mode : kModes) {
      const std::optional<TTurnEnclosure> e = EncloseTurn(mode, in, std::nullopt);
      ASSERT_TRUE(e) << i;
      EXPECT_LT(RadToDeg(e->Y.radius), 1e-6);
      EXPECT_LT(e->L.radius, 1e-4);
    }
  }
}

// Where the extended calculation takes its own paths, there is no enclosure.
TEST(TurnEnclosure, LeavesTheCommandsOwnPathsToIt) {
  const auto in = [](double a1, double q1, double k, double q2) {
    return TTurnInput{DegToRad(a1), DegToRad(q1), DegToRad(k), DegToRad(q2)};
  };
  struct Row {
    TTurnMode mode;
    TTurnInput in;
    const char* why;
  };
  const Row rows[] = {
      {TTurnMode::HoldInclinationTurn, in(0, 10, 3, 40), "vertical start: 0/0"},
      {TTurnMode::NinetyDegreeTurn, in(0, 10, 3, 40), "vertical start"},
      {TTurnMode::NinetyDegreeTurn, in(30, 10, 0, 40), "zero build rate"},
      {TTurnMode::FullPowerTurn, in(30, 10, 3, 140), "beyond a right angle"},
      {TTurnMode::HoldInclinationTurn, in(30, 10, 3, 10), "no change: arc cosine of 1"},
      {TTurnMode::HoldInclinationTurn, in(90, 0, 3, 180), "a half turn: tangent at its pole"},
      {TTurnMode::FullPowerTurn, in(90, 0, 3, 90), "arc sine of 1"},
      {TTurnMode::NinetyDegreeTurn, in(30, 0, 1e-300, 40), "a length beyond the doubles"},
      {TTurnMode::NinetyDegreeTurn, in(30, 0, 3, 1e300), "an azimuth beyond the sines"},
  };
  for (const Row& row : rows) EXPECT_FALSE(EncloseTurn(row.mode, row.in, std::nullopt)) << row.why;
  ClearFaults();
  // A turn with no side has no toolface to enclose.
  EXPECT_FALSE(EncloseTurn(TTurnMode::HoldInclinationTurn, in(30, 10, 3, 370), 0.0L));
  // EncloseTurn leaves the flags of its dropped work to EncloseTurnsIn, which
  // sets them back; called directly, it leaves them here: the next test (the
  // Windows build runs the target tests next) starts clean.
  ClearFaults();
}

}  // namespace
}  // namespace azturn
