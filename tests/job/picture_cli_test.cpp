// The job's picture against azturn-cli survey --svg on the same survey and
// settings: one description of the picture, so the SVG written from the job is
// the command line's, byte for byte: the stations, the bit, the turn's arcs of
// the three methods and steer, the arrow toward the target, the notes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "job/job_picture.h"
#include "job/pasted_cells.h"
#include "plot/svg_picture.h"
#include "tests/support/run_program.h"

namespace azturn::job {
namespace {

const char* const kSurveyCsv =
    "MD (m),Inc,Azi\n"
    "1200,3.5,310\n"
    "1230,6.25,318\n"
    "1260,9.8,327.5\n"
    "1290,13.1,331\n"
    "1320,15.75,333.4\n";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(JobPictureAgainstCli, TheJobsSvgIsTheSurveyCommandsSvg) {
  const std::string stem = "/tmp/azturn-job-picture-" + std::to_string(getpid());
  const std::string csv = stem + ".csv", svg = stem + ".svg";
  std::ofstream(csv, std::ios::binary) << kSurveyCsv;
  struct Case {
    BitChoice bit;
    std::string q2, k, a2;
  };
  const std::vector<Case> cases{
      {BitChoice::Arc, "20", "3", "40"},     // from the bit: three arcs and steer's
      {BitChoice::None, "250", "3", ""},     // from the last station, past a right angle
      {BitChoice::Straight, "20", "0", ""},  // no arcs: zero build rate, said in the notes
      {BitChoice::None, "", "", ""},         // no turn
  };
  for (const Case& c : cases) {
    JobSettings s;
    s.tie_tvd = "1195.2";
    s.bit = c.bit;
    s.bit_distance = "18";
    s.target_azimuth = c.q2;
    s.build_rate = c.k;
    s.target_inclination = c.a2;
    SurveySheet sheet;
    sheet.ReplaceAll(ReadPastedCells(kSurveyCsv).rows);
    const JobResults results = ComputeJob(sheet, s);
    std::vector<std::string> args{"survey", csv, "--tie", "1195.2,0,0", "--svg", svg};
    if (c.bit != BitChoice::None)
      args.insert(args.end(), {"--bit", "18", "--project", c.bit == BitChoice::Arc ? "arc" : "straight"});
    if (!c.q2.empty()) args.insert(args.end(), {"--target-azimuth", c.q2, "--build-rate", c.k});
    if (!c.a2.empty()) args.insert(args.end(), {"--target-inclination", c.a2});
    std::remove(svg.c_str());
    const auto run = testing::RunProgram(AZTURN_CLI_PATH, args);
    ASSERT_LE(run.status, 1) << run.err;
    const plot::Picture picture = JobPicture(sheet, results, s, DepthLabels::Shown);
    if (!c.q2.empty() && c.k != "0") {
      EXPECT_EQ(picture.turns.size(), c.a2.empty() ? 3u : 4u) << c.q2;
    }
    EXPECT_EQ(plot::SvgPicture(picture), ReadFile(svg)) << c.q2 << " " << c.k;
  }
  std::remove(csv.c_str());
  std::remove(svg.c_str());
}

// The legs to a target point end at it, each way, and an answer that does not
// reach it draws none (the turns stay as they were).
TEST(JobPicture, TheLegsToATargetPointEndAtIt) {
  struct Case {
    std::string tvd, n, e;
    TargetApproach way;
    const char* name;  // none: not reached
  };
  const std::vector<Case> cases{
      {"1700", "300", "-40", TargetApproach::CurveHold, "To the target point: curve and hold, K 3"},
      {"2500", "-400", "1500", TargetApproach::CurveHold, "To the target point: curve and hold, K 3"},
      {"1800", "500", "-100", TargetApproach::ArcOnly, "To the target point: one arc, K "},
      {"1900", "600", "100", TargetApproach::Arrive, "To the target point: curve, hold, curve, K 3"},
      {"1330", "150", "-80", TargetApproach::CurveHold, nullptr},  // inside the turning circle
  };
  for (const Case& c : cases) {
    JobSettings s;
    s.tie_tvd = "1195.2";
    s.bit = BitChoice::Arc;
    s.bit_distance = "18";
    s.build_rate = "3";
    s.target_azimuth = "20";
    s.target_inclination = "60";
    s.target_tvd = c.tvd;
    s.target_n = c.n;
    s.target_e = c.e;
    s.target_way = c.way;
    SurveySheet sheet;
    sheet.ReplaceAll(ReadPastedCells(kSurveyCsv).rows);
    const JobResults results = ComputeJob(sheet, s);
    ASSERT_TRUE(results.target_point && results.bit) << c.tvd;
    const plot::Picture picture = JobPicture(sheet, results, s);
    ASSERT_TRUE(picture.target);
    if (!c.name) {
      EXPECT_EQ(results.target_point->status, "unreachable");
      EXPECT_EQ(picture.turns.size(), 4u);  // the methods and steer only
      continue;
    }
    ASSERT_EQ(results.target_point->status, "ok") << c.tvd << ": " << results.target_point->message;
    ASSERT_EQ(picture.turns.size(), 5u);
    const plot::Series& legs = picture.turns.back();
    EXPECT_EQ(legs.name.rfind(c.name, 0), 0u) << legs.name;
    ASSERT_GE(legs.points.size(), 2u);
    const plot::Point& first = legs.points.front();
    EXPECT_EQ(first.N, results.bit->n);
    EXPECT_EQ(first.TVD, results.bit->tvd);
    const plot::Point& end = legs.points.back();
    const plot::Point& target = picture.target->at;
    const double tolerance = 1e-6 * (1 + std::abs(target.TVD));
    EXPECT_NEAR(end.N, target.N, tolerance) << c.tvd;
    EXPECT_NEAR(end.E, target.E, tolerance) << c.tvd;
    EXPECT_NEAR(end.TVD, target.TVD, tolerance) << c.tvd;
  }
}

// With a plan: the plan along its arcs, the way back and the plan's point it
// aims at, after the turn's arcs when there is a turn, as survey --svg --plan.
TEST(JobPictureAgainstCli, TheJobsSvgWithAPlanIsTheSurveyCommandsSvg) {
  const std::string stem = "/tmp/azturn-job-plan-picture-" + std::to_string(getpid());
  const std::string csv = stem + ".csv", plan = stem + "-plan.csv", svg = stem + ".svg";
  std::ofstream(csv, std::ios::binary) << kSurveyCsv;
  std::ofstream(plan, std::ios::binary) << "MD,Inc,Azi\n1200,3.5,310\n1300,12,330\n1500,30,340\n1800,45,345\n";
  struct Case {
    std::string rejoin, q2;
    std::size_t series;  // the turns drawn: the methods', steer's, the plan and the way back
  };
  const std::vector<Case> cases{
      {"200", "", 2},    // the plan and the way back
      {"200", "20", 5},  // the turn's three arcs, then the plan and the way back
      {"30", "", 1},     // unreachable: the plan alone, and a note
      {"", "250", 4},    // no way back
  };
  for (const Case& c : cases) {
    JobSettings s;
    s.tie_tvd = "1195.2";
    s.bit = BitChoice::Arc;
    s.bit_distance = "18";
    s.build_rate = "3";
    s.target_azimuth = c.q2;
    s.plan_file = plan;
    s.plan_tie = "1195.2,0,0";
    s.rejoin = c.rejoin;
    SurveySheet sheet;
    sheet.ReplaceAll(ReadPastedCells(kSurveyCsv).rows);
    const LoadedPlan loaded = LoadPlan(plan);
    const JobResults results = ComputeJob(sheet, s, &loaded);
    std::vector<std::string> args{"survey", csv, "--tie", "1195.2,0,0", "--svg", svg, "--bit", "18", "--project",
                                  "arc", "--plan", plan, "--plan-tie", "1195.2,0,0"};
    if (!c.rejoin.empty()) args.insert(args.end(), {"--rejoin", c.rejoin, "--build-rate", "3"});
    if (!c.q2.empty()) args.insert(args.end(), {"--target-azimuth", c.q2, "--build-rate", "3"});
    std::remove(svg.c_str());
    const auto run = testing::RunProgram(AZTURN_CLI_PATH, args);
    ASSERT_LE(run.status, 1) << run.err;
    const plot::Picture picture = JobPicture(sheet, results, s, DepthLabels::Shown);
    EXPECT_EQ(picture.turns.size(), c.series) << c.rejoin << " " << c.q2;
    EXPECT_EQ(picture.turns.back().name.rfind(c.rejoin.empty() || c.rejoin == "30" ? "Plan" : "Back to the plan", 0),
              0u);
    EXPECT_EQ(plot::SvgPicture(picture), ReadFile(svg)) << c.rejoin << " " << c.q2;
  }
  for (const std::string& file : {csv, plan, svg}) std::remove(file.c_str());
}

}  // namespace
}  // namespace azturn::job
