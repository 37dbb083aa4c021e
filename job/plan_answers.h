#pragma once
// The plan of a job: its file read as azturn-cli survey --plan reads it
// (survey/plan_file.h), the deviation of the bit (or the last station) from it,
// and the way back to it with its slide sheet (--rejoin, --stand, --first).
// Every text is the CLI's, and so is every message.

#include <optional>
#include <string>
#include <vector>

#include "job/job_settings.h"
#include "job/slide_answers.h"
#include "rows/rejoin_texts.h"
#include "survey/plan_file.h"

namespace azturn::job {

// A plan file as read: its stations, or why it cannot be read (the CLI's
// message, "--plan FILE: ..."). Read once when chosen, not on every edit.
struct LoadedPlan {
  std::string path;  // as read
  std::optional<survey::PlanInput> input;
  std::string problem;
};

LoadedPlan LoadPlan(const std::string& path);

// The deviation's cells as the survey's row shows them (three decimals, no
// negative zero): PlanMD, ToPlan, HighLow (+ high), LeftRight (+ right),
// AheadBehind (+ ahead).
struct PlanDeviationTexts {
  std::string plan_md, to_plan, high_low, left_right, ahead_behind;
};

struct RejoinTexts {
  std::string line;  // "back to the plan from the bit (MD ...): ..."
  std::vector<rows::RejoinLegTexts> legs;
  std::string K;
  std::string status;       // ok, unreachable
  std::string D_least;      // unreachable: the least distance reached, when found
  std::string message;      // unreachable: why (the CLI's message)
  std::optional<SlideSheetAnswer> sheet;  // with a stand length
};

struct PlanAnswer {
  std::string problem;  // the plan or its settings cannot be used: the message
  bool from_bit = false;
  std::optional<PlanDeviationTexts> deviation;
  std::optional<RejoinTexts> rejoin;  // with a rejoin distance
  std::string rejoin_problem;         // the distance or rate refused: the CLI's message
  // What the picture draws: the plan, and the way back when reached.
  std::optional<survey::Plan> plan;
  std::optional<rows::RejoinAnswer> way;
  // The options of azturn-cli survey that give the same (after the survey's file).
  std::string options;
};

// The plan's answer from `from`; `unit` the job's length unit, K and the stands
// read from the settings as the turn and the slide sheet read them.
PlanAnswer ComputePlan(const LoadedPlan& plan, const survey::StationPoint& from, bool from_bit,
                       const JobSettings& settings, const ReadSettings& read);

// The way back as the CLI's text prints it, from its line on (without the
// blank line before it).
std::string RejoinText(const RejoinTexts& rejoin);

}  // namespace azturn::job
