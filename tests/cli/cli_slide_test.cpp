// azturn-cli slide and yield, driven as a program: each sheet followed stand by
// stand with predict's arc ends in the target direction, from the JSON's
// numbers and from the text's shown values; yield gives back what slide used.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "calc/projection.h"
#include "command/hole_direction.h"
#include "numtext/format_result.h"
#include "numtext/parse_number.h"
#include "tests/support/run_program.h"

namespace azturn {
namespace {

using Json = nlohmann::json;
using testing::ProgramRun;

// stdin is always empty for slide and yield runs.
ProgramRun Cli(const std::vector<std::string>& args) { return testing::RunProgram(AZTURN_CLI_PATH, args, ""); }

// per, build, turn and slide_last must repeat what args pass as --per, --rotate and --slide-last.
// Followed uses these fields and never parses args.
struct SheetCase {
  std::vector<std::string> args;  // after "slide A1 Q1 A2 Q2 K"
  const char *a1, *q1, *a2, *q2, *k;
  double per = 100;
  double build = 0, turn = 0;  // while rotating, degrees per `per`
  bool slide_last = false;
};

// The last case changes inclination from 20 to 20.6 at a constant azimuth, with a build of 1 per
// 100 and no turn while rotating.
const SheetCase kCases[] = {
    {{"--stand", "30"}, "30", "40", "35", "60", "3"},
    {{"--stand", "28", "--first", "9.5", "--md", "2310", "--per", "30"}, "12", "355", "20", "15", "5", 30},
    // From a vertical hole and from a horizontal one.
    {{"--stand", "28", "--per", "30"}, "0", "0", "8", "135", "4", 30},
    {{"--stand", "28", "--per", "30", "--slide-last"}, "90", "270", "86", "250", "6", 30, 0, 0, true},
    {{"--stand", "30", "--over", "600"}, "45", "100", "50", "120", "4"},
    {{"--stand", "28", "--per", "30", "--rotate", "0.3,-0.2"}, "25", "200", "40", "230", "5", 30, 0.3, -0.2},
    {{"--stand", "28", "--per", "30", "--rotate", "-0.5,0.4", "--over", "400", "--slide-last"},
     "60", "10", "65", "350", "4", 30, -0.5, 0.4, true},
    // Only rotating's own rates take the hole round.
    {{"--stand", "30", "--rotate", "1,0"}, "20", "50", "20.6", "50", "3", 100, 1, 0},
};

// Follows a sheet stand by stand. at holds the current inclination and azimuth in radians. Rotate
// moves them linearly at the rotating rates. Slide replaces them with the end of ProjectArc's arc
// at the given toolface and yield k.
struct Followed {
  HoleDirection at;
  double per, k, build, turn;
  bool slide_last;

  void Rotate(double length) {
    // Build and turn are in degrees per `per`. For example, a build of 0.3 per 30 over 60 of
    // rotating adds Radians(0.6).
    at.A += Radians(build) * length / per;
    at.Q += Radians(turn) * length / per;
  }
  void Slide(double tf_degrees, double length) {
    TProjectionInput in;
    in.A1 = at.A;
    in.Q1 = at.Q;
    in.W = Radians(tf_degrees);
    in.K = k;
    in.L = length;
    in.per = per;
    // A half turn is pi because every angle given to ProjectArc is in radians.
    in.half_turn = std::numbers::pi;
    const TProjection p = ProjectArc(in);
    at = {p.A2, p.Q2};
  }
  // With slide_last the stand rotates first and then slides; otherwise it slides first. A stand
  // with no toolface does not slide and only rotates.
  void Stand(std::optional<double> tf, double slide, double rotate) {
    if (slide_last) Rotate(rotate);
    if (tf) Slide(*tf, slide);
    if (!slide_last) Rotate(rotate);
  }
};

Followed Start(const SheetCase& c) {
  // K is converted to radians like the angles. per stays a length, and build and turn stay in
  // degrees until Rotate converts them.
  return {{Radians(ParseDouble(c.a1)), Radians(ParseDouble(c.q1))}, c.per, Radians(ParseDouble(c.k)),
          c.build, c.turn, c.slide_last};
}

HoleDirection Target(const SheetCase& c) { return {Radians(ParseDouble(c.a2)), Radians(ParseDouble(c.q2))}; }

// The values go in the order slide A1 Q1 A2 Q2 K, then the case's options, then --json when asked.
std::vector<std::string> Args(const SheetCase& c, bool json) {
  std::vector<std::string> args{"slide", c.a1, c.q1, c.a2, c.q2, c.k};
  args.insert(args.end(), c.args.begin(), c.args.end());
  if (json) args.push_back("--json");
  return args;
}

TEST(CliSlide, TheJsonSheetFollowedEndsInTheTargetDirection) {
  for (const SheetCase& c : kCases) {
    const ProgramRun run = Cli(Args(c, true));
    SCOPED_TRACE(run.out);
    ASSERT_EQ(run.status, 0) << run.err;
    const Json sheet = Json::parse(run.out);
    EXPECT_EQ(sheet["status"], "ok");
    Followed f = Start(c);
    // A null TF marks a stand with no slide part.
    for (const Json& stand : sheet["stands"]) {
      std::optional<double> tf;
      if (!stand["TF"].is_null()) tf = stand["TF"].get<double>();
      f.Stand(tf, stand["slide"].get<double>(), stand["rotate"].get<double>());
    }
    // The followed end must lie within 1e-9 radians of the target: the JSON gives unrounded
    // numbers.
    EXPECT_LT(ArcFrom(f.at, Target(c)).Y, 1e-9);
  }
}

// A toolface as the text shows it: "34.7R" is 34.7, "34.7L" -34.7, HS 0, LS
// 180; at a vertical start "45 MTF", the azimuth.
double ShownToolface(const std::string& text) {
  // HS and LS are tested first; otherwise the last-character rule below would try to parse them.
  if (text == "HS") return 0;
  if (text == "LS") return 180;
  // The four characters of " MTF" are removed, and the number is taken as an azimuth.
  if (text.ends_with(" MTF")) return ParseDouble(text.substr(0, text.size() - 4));
  const double size = ParseDouble(text.substr(0, text.size() - 1));
  return text.back() == 'L' ? -size : size;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

// The text sheet is followed using only the printed, rounded values, so the tolerances here are
// the display's.
TEST(CliSlide, TheTextSheetFollowedAsPrintedEndsInTheTargetDirectionAsShown) {
  for (const SheetCase& c : kCases) {
    const ProgramRun run = Cli(Args(c, false));
    SCOPED_TRACE(run.out);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_TRUE(line.starts_with("slide sheet: motor yield ")) << line;
    std::getline(lines, line);
    EXPECT_EQ(line, "stand\tMD_from\tMD_to\tslide_from\tslide_to\tslide\tTF\tTF_hold\trotate\tInc\tAzi");
    Followed f = Start(c);
    std::vector<std::string> last;
    // Stand lines are read until the slide_total line. Columns 5, 6 and 8 are slide, TF and
    // rotate; columns 9 and 10 are inclination and azimuth.
    while (std::getline(lines, line) && !line.starts_with("slide_total")) {
      const std::vector<std::string> s = Fields(line);
      ASSERT_EQ(s.size(), 11u) << line;
      std::optional<double> tf;
      if (s[6] != "-") tf = ShownToolface(s[6]);
      f.Stand(tf, ParseDouble(s[5]), ParseDouble(s[8]));
      // Each stand's direction as printed is where its shown values take the hole.
      EXPECT_EQ(s[9], FormatResult(Degrees(f.at.A))) << line;
      last = s;
    }
    // The last stand shows the target direction, and following the shown values gets there.
    EXPECT_EQ(last[9], FormatResult(ParseNumber(c.a2)));
    EXPECT_EQ(last[10], FormatResult(ParseNumber(c.q2)));
    EXPECT_EQ(FormatResult(Degrees(f.at.A)), FormatResult(ParseNumber(c.a2)));
    // Allows 5e-4 degree (converted to radians) of error, which the rounded shown values can build
    // up over the stands.
    EXPECT_LT(ArcFrom(f.at, Target(c)).Y, Radians(5e-4L));
    // line still holds the text that ended the loop, so this also fails when the output ran out
    // before the slide_total line.
    EXPECT_TRUE(line.starts_with("slide_total\t")) << line;
  }
}

// Each stand of a sheet fed back to yield as two surveys, its start and end,
// gives back the motor's yield and the sheet's toolfaces.
TEST(CliYield, InvertsTheSheet) {
  // Each stand with a real slide and a toolface is sent to yield. It starts from the previous
  // stand's end, or from the case's start for the first stand. It ends at this stand's A and Q,
  // passes the stand's course length and slide length with --tf TF_hold, and copies --per,
  // --rotate and --slide-last from the case.
  for (const SheetCase& c : kCases) {
    const ProgramRun run = Cli(Args(c, true));
    ASSERT_EQ(run.status, 0) << run.err;
    const Json sheet = Json::parse(run.out);
    std::string a = c.a1, q = c.q1;
    for (const Json& stand : sheet["stands"]) {
      // dump() writes the numbers at full JSON precision, so yield sees the same direction as the
      // sheet.
      const std::string a_end = Json(stand["A"]).dump(), q_end = Json(stand["Q"]).dump();
      const double slide = stand["slide"].get<double>();
      if (slide > 1e-3 && !stand["TF"].is_null()) {
        const double course = stand["MD_to"].get<double>() - stand["MD_from"].get<double>();
        std::vector<std::string> args{"yield", a, q, a_end, q_end, Json(course).dump(), Json(slide).dump(),
                                      "--json", "--tf", Json(stand["TF_hold"]).dump()};
        for (std::size_t i = 0; i < c.args.size(); ++i) {
          // --per and --rotate are always followed by their value in kCases, so i + 1 stays in
          // range.
          if (c.args[i] == "--per" || c.args[i] == "--rotate") args.insert(args.end(), {c.args[i], c.args[i + 1]});
          if (c.args[i] == "--slide-last") args.push_back("--slide-last");
        }
        const ProgramRun y = Cli(args);
        ASSERT_EQ(y.status, 0) << y.err;
        const Json got = Json::parse(y.out);
        SCOPED_TRACE(y.out);
        EXPECT_NEAR(got["yield"].get<double>(), ParseDouble(c.k), 1e-9);
        EXPECT_NEAR(got["TF_error"].get<double>(), 0, 1e-7);
        // The reported TF equals the sheet's TF only when nothing rotates; the rotating rates
        // change the arc that is measured.
        if (c.build == 0 && c.turn == 0) {
          EXPECT_NEAR(got["TF"].get<double>(), stand["TF"].get<double>(), 1e-7);
        }
      }
      // The next stand starts at this end even when this stand was skipped.
      a = a_end;
      q = q_end;
    }
  }
}

TEST(CliYield, TheEffectiveToolfaceOfASlideHeldAtNinetyRightFromFiveDegrees) {
  // Holding 5 degrees of inclination while turning 53.576 degrees right: the
  // arc's toolface is 116.7 at its start and 90 at its middle.
  const ProgramRun run = Cli({"yield", "5", "0", "5", "53.576", "30", "30", "--per", "30", "--tf", "90", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json got = Json::parse(run.out);
  EXPECT_NEAR(got["TF"].get<double>(), 116.7, 0.01);
  EXPECT_NEAR(got["TF2"].get<double>(), 180 - 116.7, 0.01);
  EXPECT_NEAR(got["TFeff"].get<double>(), 90, 0.01);
  EXPECT_NEAR(got["TF_error"].get<double>(), got["TFeff"].get<double>() - 90, 1e-12);
  EXPECT_NEAR(got["yield"].get<double>(), 4.502, 0.001);
  EXPECT_EQ(got["yield"], got["DLS"]);
  const ProgramRun text = Cli({"yield", "5", "0", "5", "53.576", "30", "30", "--per", "30", "--tf", "90"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("TF\t116.7"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("TFeff\t90"), std::string::npos) << text.out;
}

// Argument refusals exit 2 and unreachable targets exit 1; stdout stays empty either way. yield
// refuses a slide of 0, a slide of 40 longer than the course of 30, and a course of 0. It also
// takes no --stand option.
TEST(CliSlide, RefusalsAndUnreachable) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* err;  // a part of the message
  } cases[] = {
      {{"slide", "30", "40", "35", "60", "3"}, 2, "--stand"},
      {{"slide", "200", "40", "35", "60", "3", "--stand", "30"}, 2, "A1 = 200 is outside 0 to 180 degrees"},
      {{"slide", "30", "40", "35", "60", "x", "--stand", "30"}, 2, "'x' is not a valid floating point value."},
      {{"slide", "30", "40", "35", "60", "0", "--stand", "30"}, 2, "positive build rate"},
      {{"slide", "30", "40", "35", "60", "3", "--stand", "-1"}, 2, "positive length"},
      {{"slide", "30", "40", "35", "60", "3", "--stand", "30", "--rotate", "1"}, 2, "--rotate takes B,T"},
      {{"slide", "30", "40", "35", "60", "3", "--stand", "30", "--slide-first", "--slide-last"}, 2, "choose one"},
      {{"slide", "30", "0", "150", "180", "3", "--stand", "30"}, 2, "opposite"},
      {{"slide", "30", "40", "35", "60", "3", "--stand", "30", "--over", "300"}, 1, "unreachable"},
      {{"yield", "30", "40", "35", "60", "30", "0"}, 2, "SLID = 0"},
      {{"yield", "30", "40", "35", "60", "30", "40"}, 2, "SLID = 40"},
      {{"yield", "30", "40", "35", "60", "0", "0"}, 2, "COURSE = 0"},
      {{"yield", "30", "40", "35", "60", "30", "10", "--stand", "30"}, 2, "yield takes six values"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << c.err;
    EXPECT_EQ(run.out, "") << c.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
  // With --json, an unreachable sheet still prints JSON on stdout with status "unreachable" and
  // the least yield K_least.
  const ProgramRun json = Cli({"slide", "30", "40", "35", "60", "3", "--stand", "30", "--over", "300", "--json"});
  EXPECT_EQ(json.status, 1);
  const Json sheet = Json::parse(json.out);
  EXPECT_EQ(sheet["status"], "unreachable");
  const double least = sheet["K_least"].get<double>();
  // steer's Y over the course: 11.791 degrees over 300 per 100.
  EXPECT_NEAR(least, 11.791 * 100 / 300, 1e-3);
  // K_least is the boundary: a yield just above it (times 1 + 1e-12) makes the same sheet
  // reachable, with status 0.
  const ProgramRun enough = Cli({"slide", "30", "40", "35", "60", Json(least * (1 + 1e-12)).dump(), "--stand", "30",
                                 "--over", "300", "--json"});
  EXPECT_EQ(enough.status, 0) << enough.out;
}

}  // namespace
}  // namespace azturn
