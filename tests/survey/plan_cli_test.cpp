// `azturn-cli survey --plan` and `--rejoin` driven as a program: a survey that is
// its plan is on it, a survey tied on at a known offset has that offset's parts,
// the way back followed leg by leg with predict's arc lands on the plan's point
// in the plan's direction, an unreachable way names the least distance that is
// reached, and bad inputs get their messages.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cmath>
#include <numbers>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/turn.h"
#include "tests/support/follow_legs.h"
#include "tests/support/run_program.h"

namespace azturn {
namespace {

using Json = nlohmann::ordered_json;
using testing::ProgramRun;

ProgramRun Cli(const std::vector<std::string>& args, const std::string& input = "") {
  return testing::RunProgram(AZTURN_CLI_PATH, args, input);
}

class TemporaryFile {
public:
  explicit TemporaryFile(const std::string& text) {
    char name[] = "/tmp/azturn-plan-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp");
    ::close(fd);
    path_ = name;
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~TemporaryFile() { std::remove(path_.c_str()); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

std::vector<Json> JsonLines(const std::string& out) {
  std::vector<Json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(Json::parse(line));
  return lines;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// A build and turn to horizontal: the plan of the tests.
const std::string kPlan =
    "MD (m),Inc,Azi\n0,0,0\n500,0,0\n800,30,60\n1100,60,80\n1500,90,90\n2500,90,90\n";
// Drilled below and left of it.
const std::string kDrilled = "MD,Inc,Azi\n0,0,0\n500,0,0\n800,28,58\n1000,45,70\n1150,55,72\n";

TEST(PlanProgram, BadInputsGetTheirMessagesAndNothingIsWritten) {
  const TemporaryFile plan(kPlan), grid("MD,Inc,Azi (grid)\n0,0,0\n100,5,40\n"),
      feet("MD (ft),Inc,Azi\n0,0,0\n100,5,40\n"),
      bad("MD,Inc,Azi\n0,0,0\n100,5x,40\n");
  const struct {
    std::vector<std::string> args;
    std::string input, err;
  } cases[] = {
      {{"survey", "--plan", "/nonexistent/plan.csv"}, kDrilled, "--plan /nonexistent/plan.csv: cannot open it"},
      {{"survey", "--plan", bad.Path()},
       kDrilled,
       "--plan " + bad.Path() + ": line 3, field Inc: '5x' is not a valid floating point value."},
      {{"survey", "--plan-tie", "0,0,0"}, kDrilled, "--plan-tie needs --plan PLANFILE"},
      {{"survey", "--rejoin", "100", "--build-rate", "3"}, kDrilled, "--rejoin needs --plan PLANFILE"},
      {{"survey", "--plan", plan.Path(), "--rejoin", "100"}, kDrilled, "--rejoin needs --build-rate K"},
      {{"survey", "--plan", plan.Path(), "--rejoin", "-1", "--build-rate", "3"}, kDrilled, "--rejoin takes a distance"},
      {{"survey", "--plan", plan.Path(), "--stand", "30"}, kDrilled, "--stand and --first need --rejoin D"},
      {{"survey", "--plan", plan.Path(), "--rejoin", "100", "--build-rate", "3", "--stand", "0"},
       kDrilled,
       "--stand takes a length above 0"},
      {{"survey", "--plan", plan.Path(), "--well", "Well"}, "Well,MD,Inc,Azi\nA,0,0,0\n", "--plan is for one survey"},
      {{"survey", "--plan", grid.Path()},
       "MD,Inc,Azi (true)\n0,0,0\n100,5,40\n",
       "its azimuths are from grid north, the survey's from true north"},
      {{"survey", "--plan", plan.Path(), "--units", "ft"}, kDrilled, "its depths are in m, the survey's in ft"},
      {{"survey", "--plan", feet.Path()}, "MD (m),Inc,Azi\n0,0,0\n", "its depths are in ft, the survey's in m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const ProgramRun run = Cli(c.args, c.input);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
}

TEST(PlanProgram, ASurveyThatIsItsPlanIsOnIt) {
  const TemporaryFile plan(kPlan);
  const ProgramRun csv = Cli({"survey", "--plan", plan.Path()}, kPlan);
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::istringstream lines(csv.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line,
            "MD,Inc,Azi,TVD,N,E,VS,Dogleg,DLS,Build,Turn,TF,TF2,Station,Projection,side,side2,"
            "PlanMD,ToPlan,HighLow,LeftRight,AheadBehind");
  int rows = 0;
  while (std::getline(lines, line)) {
    const std::string md = line.substr(0, line.find(','));
    EXPECT_EQ(line.substr(line.size() - md.size() - 9), "," + md + ",0,0,0,0") << line;
    ++rows;
  }
  EXPECT_EQ(rows, 6);
  const ProgramRun json = Cli({"--json", "survey", "--plan", plan.Path()}, kPlan);
  for (const Json& row : JsonLines(json.out)) {
    for (const char* key : {"ToPlan", "HighLow", "LeftRight", "AheadBehind", "dN", "dE", "dV"})
      EXPECT_EQ(row.at(key).dump(), "0") << key;
  }
}

// A survey along a straight plan tied on at an offset: every station is off by
// that offset, whose parts the columns give.
TEST(PlanProgram, ASurveyTiedOnAtAnOffsetHasItsParts) {
  const double inc = 60 * std::numbers::pi / 180, azi = 45 * std::numbers::pi / 180;
  const double high[3] = {std::cos(inc) * std::cos(azi), std::cos(inc) * std::sin(azi), -std::sin(inc)};
  const double right[3] = {-std::sin(azi), std::cos(azi), 0};
  const double along[3] = {std::sin(inc) * std::cos(azi), std::sin(inc) * std::sin(azi), std::cos(inc)};
  const struct {
    std::string plan, survey;
    double h, r, a;  // the offset's parts: high side, right, along the plan
    bool vertical;
  } cases[] = {
      {"MD,Inc,Azi\n0,60,45\n1000,60,45\n", "MD,Inc,Azi\n0,60,45\n200,60,45\n500,60,45\n", 3, -4, 0, false},
      {"MD,Inc,Azi\n0,60,45\n1000,60,45\n", "MD,Inc,Azi\n0,60,45\n200,60,45\n500,60,45\n", -2.5, 1.25, 7, false},
      // Vertical: the parts are north and east.
      {"MD,Inc,Azi\n0,0,0\n1000,0,0\n", "MD,Inc,Azi\n0,0,0\n200,0,0\n500,0,0\n", 3, -4, 7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plan + Number(c.a));
    const double* const a = c.vertical ? nullptr : along;
    double v[3];
    for (int i = 0; i < 3; ++i) {
      v[i] = c.vertical ? (i == 0 ? c.h : i == 1 ? c.r : c.a) : c.h * high[i] + c.r * right[i] + c.a * along[i];
    }
    const TemporaryFile plan(c.plan);
    const ProgramRun run = Cli({"--json", "survey", "--plan", plan.Path(), "--tie",
                                Number(v[2]) + "," + Number(v[0]) + "," + Number(v[1]), "--bit", "100"},
                               c.survey);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = JsonLines(run.out);
    ASSERT_EQ(rows.size(), 4u);  // the bit too
    for (const Json& row : rows) {
      EXPECT_NEAR(row.at("HighLow").get<double>(), c.h, 1e-9);
      EXPECT_NEAR(row.at("LeftRight").get<double>(), c.r, 1e-9);
      EXPECT_NEAR(row.at("AheadBehind").get<double>(), c.a, 1e-9);
      EXPECT_NEAR(row.at("ToPlan").get<double>(), std::hypot(c.h, c.r), 1e-9);
      EXPECT_NEAR(row.at("PlanMD").get<double>(), row.at("MD").get<double>() + c.a, 1e-9);
      EXPECT_NEAR(row.at("dN").get<double>(), a ? v[0] - c.a * a[0] : c.h, 1e-9);
      EXPECT_NEAR(row.at("dV").get<double>(), a ? v[2] - c.a * a[2] : 0, 1e-9);
    }
  }
}

// The bit's position and its direction as the file gives it.
testing::FollowedPoint FromBit(const Json& bit) {
  return {bit["N"].get<double>(), bit["E"].get<double>(), bit["TVD"].get<double>(),
          DegToRad(bit["Inc"].get<double>()), DegToRad(bit["Azi"].get<double>())};
}

// The way from the last station (the bit when there is none). The rows show
// its position to three decimals; the plan columns against a plan of one
// vertical station at the origin give it at full precision: dN and dE are its
// north and east, PlanMD + dV its TVD.
TEST(PlanProgram, TheWayBackFollowedLegByLegLandsOnThePlanInItsDirection) {
  const TemporaryFile plan(kPlan), drilled(kDrilled), origin("MD,Inc,Azi\n0,0,0\n");
  const Json last_row = JsonLines(Cli({"--json", "survey", "--plan", origin.Path(), drilled.Path()}).out).back();
  Json bit;
  bit["N"] = last_row.at("dN");
  bit["E"] = last_row.at("dE");
  bit["TVD"] = last_row.at("PlanMD").get<double>() + last_row.at("dV").get<double>();
  bit["Inc"] = 55.0;  // the last station's direction, exact in the file
  bit["Azi"] = 72.0;
  const struct {
    std::string d, k;
  } cases[] = {{"900", "3"}, {"1500", "2"}, {"600", "6"}, {"300", "10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d + " at " + c.k);
    const ProgramRun run = Cli({"--json", "--per", "30", "survey", "--plan", plan.Path(), "--rejoin", c.d,
                                "--build-rate", c.k, drilled.Path()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json rejoin = JsonLines(run.out).back().at("rejoin");
    ASSERT_EQ(rejoin.at("status"), "ok") << rejoin.dump();
    EXPECT_NEAR(rejoin.at("MD").get<double>(), rejoin.at("MD_from").get<double>() + std::stod(c.d), 1e-9);
    const auto end = testing::FollowLegs(rejoin, FromBit(bit), 30);
    const double reach = std::hypot(rejoin.at("N").get<double>() - bit["N"].get<double>(),
                                    rejoin.at("E").get<double>() - bit["E"].get<double>(),
                                    rejoin.at("V").get<double>() - bit["TVD"].get<double>());
    EXPECT_NEAR(end.N, rejoin.at("N").get<double>(), 1e-9 * reach);
    EXPECT_NEAR(end.E, rejoin.at("E").get<double>(), 1e-9 * reach);
    EXPECT_NEAR(end.V, rejoin.at("V").get<double>(), 1e-9 * reach);
    EXPECT_NEAR(RadToDeg(end.A), rejoin.at("A").get<double>(), 1e-9);
    EXPECT_NEAR(RadToDeg(end.Q), rejoin.at("Q").get<double>(), 1e-9);
    // The legs' ends as printed: the last is the plan's point.
    const Json& last = rejoin.at("legs").back();
    EXPECT_NEAR(last.at("N").get<double>(), rejoin.at("N").get<double>(), 1e-9 * reach);
    EXPECT_NEAR(last.at("MD").get<double>() - 1150,
                rejoin["legs"][0]["L"].get<double>() + rejoin["legs"][1]["L"].get<double>() +
                    rejoin["legs"][2]["L"].get<double>(),
                1e-9);
  }
}

TEST(PlanProgram, AnUnreachableWayNamesTheLeastDistanceThatIsReached) {
  const TemporaryFile plan(kPlan);
  const auto rejoin = [&](const std::string& d) {
    const ProgramRun run = Cli({"--json", "--per", "30", "survey", "--plan", plan.Path(), "--rejoin", d,
                                "--build-rate", "2"},
                               kDrilled);
    return std::make_pair(run.status, JsonLines(run.out).back().at("rejoin"));
  };
  const auto [status, short_way] = rejoin("20");
  EXPECT_EQ(status, 1);
  ASSERT_EQ(short_way.at("status"), "unreachable");
  ASSERT_TRUE(short_way.contains("D_least"));
  const double least = short_way.at("D_least").get<double>();
  EXPECT_GT(least, 20);
  EXPECT_NE(short_way.at("message").get<std::string>().find("the least distance along the plan that can is"),
            std::string::npos);
  EXPECT_EQ(rejoin(Number(least)).second.at("status"), "ok");
  EXPECT_EQ(rejoin(Number(least * (1 - 1e-6))).second.at("status"), "unreachable");

  const ProgramRun text = Cli({"--per", "30", "survey", "--plan", plan.Path(), "--rejoin", "20", "--build-rate", "2"},
                              kDrilled);
  EXPECT_EQ(text.status, 1);
  EXPECT_NE(text.out.find("status\tunreachable\nD_least\t"), std::string::npos) << text.out;
  EXPECT_NE(text.err.find("azturn-cli: survey: --rejoin: the plan's point 20 further along"), std::string::npos)
      << text.err;
}

// The sheet slides the way's arcs and rotates its hold, stand after stand.
TEST(PlanProgram, TheWaysSheetSlidesItsArcsStandByStand) {
  const TemporaryFile plan(kPlan);
  const ProgramRun run = Cli({"--json", "--per", "30", "survey", "--plan", plan.Path(), "--rejoin", "900",
                              "--build-rate", "3", "--stand", "28", "--first", "11"},
                             kDrilled);
  ASSERT_EQ(run.status, 0) << run.err;
  const Json rejoin = JsonLines(run.out).back().at("rejoin");
  const Json& legs = rejoin.at("legs");
  const double arcs = legs[0]["L"].get<double>() + legs[2]["L"].get<double>();
  // The sheet turns degrees into radians with the true pi, as `slide` does; the
  // way as `target` does (calc/turn.h): the two differ by parts in 1e9.
  EXPECT_NEAR(rejoin.at("slide_total").get<double>(), arcs, 1e-8 * arcs);
  EXPECT_NEAR(rejoin.at("MD_reached").get<double>(), legs[2]["MD"].get<double>(), 1e-9);
  double md = 1150;
  for (const Json& stand : rejoin.at("stands")) {
    EXPECT_EQ(stand.at("MD_from").get<double>(), md);
    const double length = stand.at("MD_to").get<double>() - md;
    EXPECT_NEAR(stand.at("slide").get<double>() + stand.at("rotate").get<double>(), length, 1e-9);
    EXPECT_LE(length, 28 + 1e-9);
    md = stand.at("MD_to").get<double>();
  }
  EXPECT_EQ(rejoin.at("stands")[0].at("MD_to").get<double>(), 1161);
  EXPECT_GE(md, rejoin.at("MD_reached").get<double>());

  const ProgramRun text = Cli({"--per", "30", "survey", "--plan", plan.Path(), "--rejoin", "900", "--build-rate",
                               "3", "--stand", "28", "--first", "11"},
                              kDrilled);
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("\nback to the plan from the last station (MD 1150): 900 further along"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("stand\tMD_from\tMD_to\tslide_from\tslide_to\tslide\tTF\tTF_hold\trotate\tInc\tAzi\n"),
            std::string::npos);
}

// Straight ahead on the plan: a hold alone, every stand rotated, one row each.
TEST(PlanProgram, AWayStraightAheadRotatesEveryStandInOneRow) {
  const TemporaryFile plan("MD,Inc,Azi\n0,0,0\n1000,0,0\n");
  const ProgramRun run = Cli({"--json", "survey", "--plan", plan.Path(), "--rejoin", "100", "--build-rate", "3",
                              "--stand", "30"},
                             "MD,Inc,Azi\n0,0,0\n500,0,0\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const Json rejoin = JsonLines(run.out).back().at("rejoin");
  EXPECT_EQ(rejoin.at("MD_reached").get<double>(), 600);
  EXPECT_EQ(rejoin.at("slide_total").get<double>(), 0);
  int number = 0;
  for (const Json& stand : rejoin.at("stands")) {
    EXPECT_EQ(stand.at("stand").get<int>(), ++number);
    EXPECT_EQ(stand.at("rotate").get<double>(), 30);
  }
  EXPECT_EQ(number, 4);
}

TEST(PlanProgram, TheReadmeExampleIsWhatTheProgramPrints) {
  std::ifstream in(AZTURN_SOURCE_DIR "/README.md");
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string command_end = "--rejoin 200 --build-rate 3 --stand 28 --first 10 --svg rejoin.svg\n";
  const auto at = readme.find(command_end);
  ASSERT_NE(at, std::string::npos);
  const auto output = at + command_end.size();
  const std::string shown = readme.substr(output, readme.find("$ rsvg-convert", output) - output);
  const TemporaryFile svg("");
  const ProgramRun run = Cli({"--per", "30", "survey", AZTURN_SOURCE_DIR "/docs/examples/survey.csv", "--tie",
                              "1200,0,0", "--bit", "15", "--plan", AZTURN_SOURCE_DIR "/docs/examples/plan.csv",
                              "--plan-tie", "1200,0,0", "--rejoin", "200", "--build-rate", "3", "--stand", "28",
                              "--first", "10", "--svg", svg.Path()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err + run.out, shown);  // the notes first, as a terminal shows them
}

TEST(PlanProgram, ThePictureDrawsThePlanAndTheWayBack) {
  const TemporaryFile plan(kPlan), svg("");
  const ProgramRun run = Cli({"--per", "30", "--svg", svg.Path(), "survey", "--plan", plan.Path(), "--rejoin", "900",
                              "--build-rate", "3"},
                             kDrilled);
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream in(svg.Path());
  const std::string picture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(picture.find(">Plan<"), std::string::npos);
  EXPECT_NE(picture.find(">Back to the plan: 900 along, MD "), std::string::npos);
  EXPECT_NE(picture.find(">Plan at MD "), std::string::npos);
}

}  // namespace
}  // namespace azturn
