// azturn-cli target, driven as a program: its JSON legs followed with the
// projection predict makes from the numbers as printed land on the target.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "calc/turn.h"
#include "tests/support/follow_legs.h"
#include "tests/support/run_program.h"

namespace azturn {
namespace {

using Json = nlohmann::ordered_json;
using testing::ProgramRun;

// Runs the built binary with no stdin.
ProgramRun Cli(const std::vector<std::string>& args) { return testing::RunProgram(AZTURN_CLI_PATH, args); }

// per is the rate basis that FollowLegs needs to turn the printed build rates into curvature.
TEST(CliTarget, EveryWayFollowedFromItsJsonLandsOnTheTarget) {
  const struct {
    std::vector<std::string> args;
    double per;
  } cases[] = {
      {{"target", "30", "40", "1000", "500", "2000", "3", "--json"}, 100},
      {{"target", "0", "0", "300", "-400", "1500", "3", "--json"}, 100},
      {{"--per", "30", "target", "90", "0", "900", "-400", "50", "3", "--json"}, 30},
      {{"target", "30", "40", "1000", "500", "2000", "3", "--arc-only", "--json"}, 100},
      {{"target", "10", "0", "1500", "1000", "2500", "4", "--arrive", "90", "60", "--json"}, 100},
      {{"target", "45", "350", "2000", "-300", "1200", "5", "--json", "--arrive", "88.5", "-20"}, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[c.args.size() > 7 && c.args[0] == "--per" ? 2 : 0]);
    const ProgramRun run = Cli(c.args);
    ASSERT_EQ(run.status, 0) << run.err;
    const Json answer = Json::parse(run.out);
    EXPECT_EQ(answer["status"], "ok");
    // The operands begin right after "target": index 1, or index 3 when "--per 30" comes first.
    const std::size_t at = c.args[0] == "--per" ? 3 : 1;
    const double a1 = std::stod(c.args[at]), q1 = std::stod(c.args[at + 1]);
    const double n = std::stod(c.args[at + 2]), e = std::stod(c.args[at + 3]), v = std::stod(c.args[at + 4]);
    // Follows the printed legs from the origin at the start inclination and azimuth in radians.
    // The end must lie within 1e-9 of the target distance; for the first case that is about 2.3e-6
    // of 2291.3.
    const testing::FollowedPoint end =
        testing::FollowLegs(answer, {0, 0, 0, DegToRad(a1), DegToRad(q1)}, c.per);
    EXPECT_LE(std::hypot(end.N - n, end.E - e, end.V - v), 1e-9 * std::hypot(n, e, v));
    // The object echoes the target's N.
    EXPECT_NEAR(answer["N"].get<double>(), n, 1e-9 * std::hypot(n, e, v));
  }
}

// An unreachable target exits with status 1 and partial stdout plus a reason; bad input exits with
// status 2 behind "azturn-cli: target: ".
TEST(CliTarget, UnreachableAndBadInput) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {{"target", "30", "40", "10", "5", "20", "3"}, 1, "status\tunreachable\nK_least\t58.107\n",
       "the target is inside the turning circle of K = 3; the least build rate that reaches it is 58.107\n"},
      {{"target", "0", "0", "0", "0", "-100", "3"}, 1, "status\tunreachable\n",
       "the target is straight behind: every plane through the hole turns toward it, so none is given\n"},
      {{"target", "30", "40", "1000", "500", "2000", "0.5", "--arc-only"}, 1, "status\tunreachable\nK_least\t0.581\n",
       "the single arc through the target needs a build rate of 0.581, more than K = 0.5\n"},
      {{"target", "90", "0", "-500", "0", "0", "3", "--arrive", "90", "120"}, 1, "status\tunreachable\n",
       "the target is straight behind: no curve-hold-curve with both arcs under 180 degrees comes back to it at "
       "any build rate\n"},
      {{"target", "200", "0", "1", "1", "1", "3"}, 2, "", "azturn-cli: target: A1 = 200 is outside 0 to 180 degrees.\n"},
      {{"target", "30", "0", "1", "1", "1", "0"}, 2, "", "azturn-cli: target: K = 0: the build rate must be positive.\n"},
      {{"target", "30", "0", "x", "1", "1", "3"}, 2, "", "azturn-cli: target: 'x' is not a valid floating point value.\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[1];
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

// In text the arc leg shows each toolface with its side, and the hold leg shows "-" toolfaces and
// Y = 0 and ends at N 1000, E 500, V 2000.
TEST(CliTarget, TextShowsEachLegWithTheToolfaceSide) {
  const ProgramRun run = Cli({"target", "30", "40", "1000", "500", "2000", "3"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "leg\tkind\tL\tTF\tTF2\tY\tA\tQ\tN\tE\tV\n"
            "1\tarc\t234.374\t102.639L\t90.302L\t7.031\t29.202\t25.829\t96.469\t62.652\t204.036\n"
            "2\thold\t2057.457\t-\t-\t0\t29.202\t25.829\t1000\t500\t2000\n"
            "N\t1000\nE\t500\nV\t2000\nK\t3\n");
}

// The help names --arrive's two values as A2 Q2 and must not use a " x 2" shorthand anywhere.
TEST(CliTarget, HelpNamesTheTwoValuesOfArriveOnce) {
  const ProgramRun run = Cli({"--help"});
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("--arrive A2 Q2 "), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(" x 2"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace azturn
