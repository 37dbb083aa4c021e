// The driller's answers of a job against the real azturn-cli on the same
// inputs: the target point's legs, the motor yield from the last slide and the
// slide sheet are, digit for digit, what the command each answer names prints;
// steer's MTF follows the north, the declination and the threshold as
// azturn-cli survey's does.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "job/job_results.h"
#include "job/pasted_cells.h"
#include "tests/support/run_program.h"

namespace azturn::job {
namespace {

const char* const kSurveyCsv =
    "MD,Inc,Azi\n"
    "1200,3.5,310\n"
    "1230,6.25,318\n"
    "1260,9.8,327.5\n"
    "1290,13.1,331\n"
    "1320,15.75,333.4\n";

JobResults Compute(const JobSettings& settings) {
  SurveySheet sheet;
  sheet.ReplaceAll(ReadPastedCells(kSurveyCsv).rows);
  return ComputeJob(sheet, settings);
}

// A command as the window shows it, run: its words after "azturn-cli".
testing::ProgramRun RunShown(const std::string& command) {
  std::vector<std::string> words;
  std::istringstream in(command);
  for (std::string word; in >> word;) words.push_back(word);
  EXPECT_FALSE(words.empty());
  if (words.empty()) return {};
  EXPECT_EQ(words.front(), "azturn-cli");
  words.erase(words.begin());
  return testing::RunProgram(AZTURN_CLI_PATH, words);
}

// A job with the bit 18 past the last station on the last arc, K 3 per 30 m.
JobSettings FromTheBit() {
  JobSettings s;
  s.tie_tvd = "1195.2";
  s.bit = BitChoice::Arc;
  s.bit_distance = "18";
  s.build_rate = "3";
  return s;
}

TEST(DrillerAgainstCli, TheTargetPointsLegsAreTheTargetCommandsText) {
  struct Case {
    std::string tvd, n, e;
    TargetApproach way;
    std::string a2, q2;
    const char* status;
  };
  const std::vector<Case> cases{
      {"1700", "300", "-40", TargetApproach::CurveHold, "", "", "ok"},
      {"2500", "-400", "1500", TargetApproach::CurveHold, "", "", "ok"},    // a turn past the right angle
      {"1330", "150", "-80", TargetApproach::CurveHold, "", "", "unreachable"},  // inside the turning circle
      {"1800", "500", "-100", TargetApproach::ArcOnly, "", "", nullptr},
      {"1900", "600", "100", TargetApproach::Arrive, "60", "20", nullptr},
      {"1900", "600", "100", TargetApproach::Arrive, "200", "20", "error"},  // no inclination
      {"1,900", "600", "100", TargetApproach::CurveHold, "", "", "error"},   // no number
  };
  int reached = 0;
  for (const Case& c : cases) {
    JobSettings s = FromTheBit();
    s.target_tvd = c.tvd;
    s.target_n = c.n;
    s.target_e = c.e;
    s.target_way = c.way;
    s.target_inclination = c.a2;
    s.target_azimuth = c.q2;
    const JobResults results = Compute(s);
    ASSERT_TRUE(results.target_point) << c.tvd;
    const TargetPointAnswer& t = *results.target_point;
    if (c.status) {
      EXPECT_EQ(t.status, c.status) << c.tvd << "," << c.n << "," << c.e << ": " << t.message;
    }
    if (t.status == "error" && t.command.empty()) {
      EXPECT_EQ(t.message, "Target TVD: '1,900' is not a valid floating point value.");
      continue;
    }
    const auto run = RunShown(t.command);
    if (t.status == "ok") {
      ++reached;
      std::string text = "leg\tkind\tL\tTF\tTF2\tY\tA\tQ\tN\tE\tV\n";
      for (std::size_t i = 0; i < t.legs.size(); ++i) {
        const TargetLegTexts& l = t.legs[i];
        text += std::to_string(i + 1) + "\t" + l.kind + "\t" + l.L + "\t" + l.TF + "\t" + l.TF2 + "\t" + l.Y + "\t" +
                l.A + "\t" + l.Q + "\t" + l.N + "\t" + l.E + "\t" + l.V + "\n";
      }
      text += "N\t" + t.N + "\nE\t" + t.E + "\nV\t" + t.V + "\nK\t" + t.K + "\n";
      if (t.slide) text += "slide\t" + *t.slide + "\n";
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, text) << t.command;
    } else if (t.status == "unreachable") {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "status\tunreachable\n" + (t.K_least ? "K_least\t" + *t.K_least + "\n" : std::string()));
      EXPECT_EQ(run.err, t.message + "\n");
    } else {
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, "azturn-cli: target: " + t.message + "\n") << t.command;
    }
  }
  EXPECT_GE(reached, 3);
}

TEST(DrillerAgainstCli, TheSlideSheetIsTheSlideCommandsText) {
  struct Case {
    std::string stand, first, yield, rotate_build, rotate_turn, a2, q2;
    const char* status;
    StandSlide slide = StandSlide::First;
  };
  const std::vector<Case> cases{
      {"28.5", "", "5", "", "", "40", "20", "ok"},
      {"28.5", "10", "6.5", "0.3", "-0.2", "35", "350", "ok"},
      {"9.4", "3.2", "4", "-0.1", "0.4", "18", "300", "ok"},
      {"28.5", "10", "6.5", "0.3", "-0.2", "35", "350", "ok", StandSlide::Last},  // each stand slides at its end
      {"9.4", "", "4", "", "", "18", "300", "ok", StandSlide::Last},
      {"28.5", "", "0.0001", "", "", "80", "150", "unreachable"},
      {"28.5", "", "-2", "", "", "40", "20", "error"},
      {"-3", "", "5", "", "", "40", "20", "error"},
  };
  for (const Case& c : cases) {
    JobSettings s = FromTheBit();
    s.stand_length = c.stand;
    s.first_stand = c.first;
    s.motor_yield = c.yield;
    s.rotate_build = c.rotate_build;
    s.rotate_turn = c.rotate_turn;
    s.target_inclination = c.a2;
    s.target_azimuth = c.q2;
    s.stand_slide = c.slide;
    const JobResults results = Compute(s);
    ASSERT_TRUE(results.slide_sheet) << c.yield;
    const SlideSheetAnswer& sheet = *results.slide_sheet;
    EXPECT_EQ(sheet.status, c.status) << sheet.message;
    const auto run = RunShown(sheet.command);
    if (sheet.status == "ok") {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, SlideSheetText(sheet)) << sheet.command;
      EXPECT_FALSE(sheet.stands.empty());
      EXPECT_EQ(sheet.command.find(" --slide-last") != std::string::npos, c.slide == StandSlide::Last);
      EXPECT_EQ(sheet.heading.ends_with(", slide last in each stand"), c.slide == StandSlide::Last);
    } else if (sheet.status == "unreachable") {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "azturn-cli: slide: unreachable: " + sheet.message + "\n");
    } else {
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, "azturn-cli: slide: " + sheet.message + "\n") << sheet.command;
    }
  }
}

TEST(DrillerAgainstCli, TheYieldFromTheLastSlideIsTheYieldCommandsAndDrivesTheSheet) {
  for (const std::string slid : {"12", "30", "4.5"}) {
    JobSettings s = FromTheBit();
    s.yield_source = YieldSource::LastSlide;
    s.last_slid = slid;
    s.rotate_build = "0.1";
    s.stand_length = "28.5";
    s.target_inclination = "40";
    s.target_azimuth = "20";
    s.motor_yield = "99";  // typed, but not the source: unused
    const JobResults results = Compute(s);
    ASSERT_TRUE(results.motor_yield);
    const MotorYieldAnswer& y = *results.motor_yield;
    ASSERT_TRUE(y.message.empty()) << y.message;
    const auto run = RunShown(y.command);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Y\t" + y.Y + "\nTF\t" + y.TF + "\nTF2\t" + y.TF2 + "\nTFeff\t" + y.TFeff + "\nDLS\t" + y.DLS +
                           "\nyield\t" + y.yield + "\n");
    ASSERT_TRUE(results.slide_sheet);
    EXPECT_NE(results.slide_sheet->command.find(" " + y.yield + " --stand"), std::string::npos)
        << results.slide_sheet->command;
  }
  // More slid than the course: the command's own message.
  JobSettings s = FromTheBit();
  s.yield_source = YieldSource::LastSlide;
  s.last_slid = "31";
  const JobResults results = Compute(s);
  ASSERT_TRUE(results.motor_yield);
  const auto run = RunShown(results.motor_yield->command);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "azturn-cli: yield: " + results.motor_yield->message + "\n");
}

// The toolface set of the last slide: the toolface error is what yield --tf
// prints, and what azturn-cli survey gives the last course of a file with Slide
// and TFset columns; a set that is no number gets yield's message.
TEST(DrillerAgainstCli, TheLastSlidesToolfaceErrorIsTheYieldCommandsAndTheSurveys) {
  const std::string file = "/tmp/azturn-driller-tfset-" + std::to_string(getpid()) + ".csv";
  for (const std::string set : {"-35", "20.5", "170", "12,5"}) {
    JobSettings s = FromTheBit();
    s.yield_source = YieldSource::LastSlide;
    s.last_slid = "12";
    s.last_tf_set = set;
    const JobResults results = Compute(s);
    ASSERT_TRUE(results.motor_yield);
    const MotorYieldAnswer& y = *results.motor_yield;
    const auto run = RunShown(y.command);
    EXPECT_NE(y.command.find(" --tf " + set), std::string::npos) << y.command;
    if (!y.message.empty()) {
      EXPECT_EQ(set, "12,5");
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, "azturn-cli: yield: " + y.message + "\n");
      continue;
    }
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Y\t" + y.Y + "\nTF\t" + y.TF + "\nTF2\t" + y.TF2 + "\nTFeff\t" + y.TFeff + "\nDLS\t" +
                           y.DLS + "\nyield\t" + y.yield + "\nTF_error\t" + y.TF_error + "\n");
    // The survey's last course with the same slide and set: its TFerror cell.
    std::string csv = std::string(kSurveyCsv).replace(0, 11, "MD,Inc,Azi,Slide,TFset\n");
    csv.insert(csv.size() - 1, ",12," + set);
    std::ofstream(file, std::ios::binary) << csv;
    const auto survey = testing::RunProgram(AZTURN_CLI_PATH, {"--per", "30", "survey", file, "--tie", "1195.2,0,0"});
    ASSERT_EQ(survey.status, 0) << survey.err;
    const std::string last = survey.out.substr(survey.out.rfind('\n', survey.out.size() - 2) + 1);
    EXPECT_EQ(last.substr(last.rfind(',') + 1), y.TF_error + "\n") << last;
  }
  std::remove(file.c_str());
}

TEST(DrillerAgainstCli, WhatAnAnswerWaitsForIsSaid) {
  JobSettings s = FromTheBit();
  s.build_rate = "";
  s.target_n = "100";
  s.stand_length = "28.5";
  s.yield_source = YieldSource::LastSlide;
  EXPECT_EQ(Compute(s).waiting, (std::vector<Waiting>{Waiting::TargetNeedsRate, Waiting::YieldNeedsSlid}));
  s.build_rate = "3";
  s.yield_source = YieldSource::Typed;
  s.motor_yield = "5";
  s.target_way = TargetApproach::Arrive;
  EXPECT_EQ(Compute(s).waiting, (std::vector<Waiting>{Waiting::ArriveNeedsDirection, Waiting::SheetNeedsDirection}));
  s.stand_length = "";
  EXPECT_EQ(Compute(s).waiting, (std::vector<Waiting>{Waiting::ArriveNeedsDirection, Waiting::SheetNeedsStand}));
}

// The MTF of steer's JSON line and whether its text shows the MTF line.
TEST(DrillerAgainstCli, SteersMtfFollowsTheNorthTheDeclinationAndTheThreshold) {
  struct Case {
    NorthReference north;
    std::string declination, mtf_below;
  };
  const std::vector<Case> cases{
      {NorthReference::True, "7.5", ""},         // the last station's 15.75: above 5, no MTF shown
      {NorthReference::Grid, "-3.25", "20"},     // shown below 20
      {NorthReference::Magnetic, "7.5", "20"},   // magnetic azimuths: no declination
      {NorthReference::True, "", "16"},
  };
  const std::string file = "/tmp/azturn-driller-mtf-" + std::to_string(getpid()) + ".csv";
  std::ofstream(file, std::ios::binary) << kSurveyCsv;
  for (const Case& c : cases) {
    JobSettings s;
    s.tie_tvd = "1195.2";
    s.target_azimuth = "20";
    s.target_inclination = "40";
    s.build_rate = "3";
    s.north = c.north;
    s.declination = c.declination;
    s.mtf_below = c.mtf_below;
    const JobResults results = Compute(s);
    ASSERT_TRUE(results.answers && results.answers->steer);
    const SteerAnswer& steer = *results.answers->steer;
    std::vector<std::string> args{"--per", "30", "--json"};
    if (c.north != NorthReference::Magnetic && !c.declination.empty())
      args.insert(args.end(), {"--declination", c.declination});
    args.insert(args.end(), {"survey", file, "--tie", "1195.2,0,0", "--target-azimuth",
                             "20", "--build-rate", "3", "--target-inclination", "40"});
    const auto json = testing::RunProgram(AZTURN_CLI_PATH, args);
    std::string last;
    std::istringstream lines(json.out);
    for (std::string line; std::getline(lines, line);) last = line;
    const auto object = nlohmann::ordered_json::parse(last);
    ASSERT_EQ(object["method"], "steer") << json.out;
    ASSERT_TRUE(object["MTF"].is_string()) << last;
    EXPECT_EQ(object["MTF"].get<std::string>(), steer.MTF.value_or("-"));
    // The text of the command the window names shows MTF where the window does.
    const auto text = RunShown(results.answers->steer_command);
    EXPECT_EQ(text.status, 0) << text.err;
    const bool has_mtf = text.out.find("MTF\t" + steer.MTF.value_or("?") + "\n") != std::string::npos;
    EXPECT_EQ(has_mtf, steer.mtf_shown) << results.answers->steer_command << "\n" << text.out;
    EXPECT_EQ(steer.mtf_shown, !c.mtf_below.empty());  // the start's 15.75 is below 16 and 20, not 5
  }
  std::remove(file.c_str());
}

// The plan's answers against azturn-cli survey with the options the window
// names: the bit row's plan cells are the deviation, the text after the rows the
// way back, its legs and its slide sheet; a plan or a rejoin refused gives the
// command's own message.
TEST(DrillerAgainstCli, ThePlansDeviationAndWayBackAreTheSurveyCommands) {
  const std::string stem = "/tmp/azturn-driller-plan-" + std::to_string(getpid());
  const std::string survey_file = stem + ".csv", plan_file = stem + "-plan.csv";
  std::ofstream(survey_file, std::ios::binary) << kSurveyCsv;
  std::ofstream(plan_file, std::ios::binary) << "MD,Inc,Azi\n1200,3.5,310\n1300,12,330\n1500,30,340\n1800,45,345\n";
  struct Case {
    std::string plan, tie, rejoin, k, stand, first;
    const char* status;  // the way back's; "refused" when the command refuses
  };
  const std::vector<Case> cases{
      {plan_file, "1195.2,0,0", "", "3", "", "", nullptr},                // the deviation alone
      {plan_file, "1195.2,0,0", "200", "3", "28.5", "10", "ok"},          // arcs, hold, the sheet cut at connections
      {plan_file, "1195.2,0,0", "250", "2.5", "", "", "ok"},              // legs without a sheet
      {plan_file, "1195.2,0,0", "30", "3", "28.5", "", "unreachable"},    // too close: the least distance
      {plan_file, "", "200", "3", "", "", nullptr},                       // tied at 0,0,0: far off the plan
      {plan_file, "1195.2,0", "200", "3", "", "", "refused"},             // a tie-on of two numbers
      {plan_file, "1195.2,0,0", "-5", "3", "", "", "refused"},            // a negative distance
      {plan_file, "1195.2,0,0", "200", "", "", "", "refused"},            // no rate for its arcs
      {stem + "-none.csv", "", "", "3", "", "", "refused"},               // no such file
  };
  int reached = 0;
  for (const Case& c : cases) {
    JobSettings s = FromTheBit();
    s.plan_file = c.plan;
    s.plan_tie = c.tie;
    s.rejoin = c.rejoin;
    s.build_rate = c.k;
    s.stand_length = c.stand;
    s.first_stand = c.first;
    SurveySheet sheet;
    sheet.ReplaceAll(ReadPastedCells(kSurveyCsv).rows);
    const LoadedPlan loaded = LoadPlan(c.plan);
    const JobResults results = ComputeJob(sheet, s, &loaded);
    ASSERT_TRUE(results.plan) << c.rejoin;
    const PlanAnswer& p = *results.plan;
    std::vector<std::string> args{"--per", "30", "survey", survey_file, "--tie", "1195.2,0,0", "--bit", "18",
                                  "--project", "arc", "--plan", c.plan};
    if (!c.tie.empty()) args.insert(args.end(), {"--plan-tie", c.tie});
    if (!c.rejoin.empty()) args.insert(args.end(), {"--rejoin", c.rejoin});
    if (!c.rejoin.empty() && !c.k.empty()) args.insert(args.end(), {"--build-rate", c.k});
    if (!c.stand.empty()) args.insert(args.end(), {"--stand", c.stand});
    if (!c.first.empty()) args.insert(args.end(), {"--first", c.first});
    const auto run = testing::RunProgram(AZTURN_CLI_PATH, args);
    if (c.status && std::string(c.status) == "refused") {
      EXPECT_EQ(run.status, 2) << run.err;
      const std::string message = p.problem.empty() ? p.rejoin_problem : p.problem;
      ASSERT_FALSE(message.empty()) << c.plan << " " << c.tie << " " << c.rejoin;
      // Its message line; wrong usage adds the usage line after it.
      const std::size_t at = run.err.rfind("azturn-cli: survey: ");
      ASSERT_NE(at, std::string::npos) << run.err;
      EXPECT_EQ(run.err.substr(at, run.err.find('\n', at) + 1 - at), "azturn-cli: survey: " + message + "\n");
      EXPECT_FALSE(p.rejoin);
      continue;
    }
    ASSERT_TRUE(p.problem.empty() && p.rejoin_problem.empty()) << p.problem << p.rejoin_problem;
    // The options the window names give the same run.
    std::vector<std::string> named{"--per", "30", "survey", survey_file, "--tie", "1195.2,0,0", "--bit", "18",
                                   "--project", "arc"};
    std::istringstream words(p.options);
    for (std::string word; words >> word;) named.push_back(word);
    const auto again = testing::RunProgram(AZTURN_CLI_PATH, named);
    EXPECT_EQ(again.out, run.out) << p.options;
    // The bit's row: its last five cells.
    const std::size_t blank = run.out.find("\n\n");
    const std::string rows = run.out.substr(0, blank == std::string::npos ? run.out.size() : blank + 1);
    const std::size_t bit_row = rows.rfind('\n', rows.size() - 2) + 1;
    ASSERT_TRUE(p.deviation);
    const PlanDeviationTexts& d = *p.deviation;
    const std::string cells = "," + d.plan_md + "," + d.to_plan + "," + d.high_low + "," + d.left_right + "," +
                              d.ahead_behind + "\n";
    EXPECT_EQ(rows.substr(rows.size() - cells.size()), cells) << rows.substr(bit_row);
    EXPECT_NE(rows.find(",bit,arc,", bit_row), std::string::npos);
    if (c.rejoin.empty()) {
      EXPECT_FALSE(p.rejoin);
      EXPECT_EQ(blank, std::string::npos);
      continue;
    }
    ASSERT_TRUE(p.rejoin);
    EXPECT_EQ(p.rejoin->status, c.status ? c.status : p.rejoin->status);
    EXPECT_EQ(run.out.substr(blank + 2), RejoinText(*p.rejoin)) << c.rejoin;
    if (p.rejoin->status == "ok") {
      ++reached;
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(p.rejoin->legs.size(), 3u);
      EXPECT_EQ(p.rejoin->sheet.has_value(), !c.stand.empty());
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err.substr(run.err.rfind("azturn-cli: survey: ")),
                "azturn-cli: survey: --rejoin: " + p.rejoin->message + "\n");
    }
  }
  EXPECT_GE(reached, 2);
  std::remove(survey_file.c_str());
  std::remove(plan_file.c_str());
}

// The job's north is its survey's: a plan whose header names another north is
// refused with the message azturn-cli gives for a survey headed with the job's
// north, and read when the norths agree.
TEST(DrillerAgainstCli, APlanFromAnotherNorthIsRefusedAsTheSurveyCommandRefusesIt) {
  const std::string stem = "/tmp/azturn-driller-north-" + std::to_string(getpid());
  const std::string survey_file = stem + ".csv", plan_file = stem + "-plan.csv";
  std::string headed = kSurveyCsv;
  headed.replace(0, headed.find('\n'), "MD,Inc,Azimuth (True)");
  std::ofstream(survey_file, std::ios::binary) << headed;
  std::ofstream(plan_file, std::ios::binary) << "MD,Inc,Azimuth (Grid)\n1200,3.5,310\n1500,30,340\n";
  const auto run = testing::RunProgram(AZTURN_CLI_PATH, {"--per", "30", "survey", survey_file, "--tie",
                                                         "1195.2,0,0", "--plan", plan_file});
  ASSERT_EQ(run.status, 2) << run.out;
  const LoadedPlan loaded = LoadPlan(plan_file);
  SurveySheet sheet;
  sheet.ReplaceAll(ReadPastedCells(kSurveyCsv).rows);
  for (const NorthReference north : {NorthReference::True, NorthReference::Grid}) {
    JobSettings s = FromTheBit();
    s.plan_file = plan_file;
    s.north = north;
    const JobResults results = ComputeJob(sheet, s, &loaded);
    ASSERT_TRUE(results.plan);
    if (north == NorthReference::True) {
      EXPECT_EQ(run.err, "azturn-cli: survey: " + results.plan->problem + "\n");
      EXPECT_FALSE(results.plan->deviation);
    } else {
      EXPECT_EQ(results.plan->problem, "");
      EXPECT_TRUE(results.plan->deviation);
    }
  }
  std::remove(survey_file.c_str());
  std::remove(plan_file.c_str());
}

}  // namespace
}  // namespace azturn::job
