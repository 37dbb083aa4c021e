/*
 * Turns a typed target into offsets from the start, a matching azturn-cli target command and the
 * solved legs. Each offset is parsed, reduced by the start's coordinate and written back as
 * MessageNumber text. That same text goes into both the command and SolveTarget, so the window and
 * the command solve identical inputs. Any Exception from parsing or solving gives status "error"
 * with ExceptionBoxText of its message. A target that is not reached keeps only status, message
 * and K_least.
 */
#include "job/target_point.h"

#include <string_view>

#include "base/exceptions.h"
#include "command/exception_text.h"
#include "command/input_entry.h"
#include "command/target_answer.h"
#include "numtext/parse_number.h"
#include "survey/survey_error.h"

// The window asks what azturn-cli target asks, through the same answer and the
// same texts (command/target_answer.h), so the two agree digit for digit.

namespace azturn::job {
namespace {

// The target's coordinate less the start's, or a message naming the box.
std::string Offset(const char* name, const std::string& typed, double start) {
  try {
    return survey::MessageNumber(ParseDouble(typed) - start);
  } catch (const Exception& e) {
    // Prefixes the box name, so a bad north entry reads "Target N: " followed by the parse
    // message.
    throw Exception(std::string(name) + ": " + e.Message());
  }
}

}  // namespace

TargetPointAnswer ComputeTargetPoint(const TargetPointRequest& r) {
  TargetPointAnswer answer;
  TargetAnswer solved;
  try {
    answer.DN = Offset("Target N", r.n, r.from.n);
    answer.DE = Offset("Target E", r.e, r.from.e);
    answer.DV = Offset("Target TVD", r.tvd, r.from.tvd);
    // The --per option is written only when per differs from 100.
    answer.command = "azturn-cli " + (r.per == 100 ? "" : "--per " + survey::MessageNumber(r.per) + " ") +
                     "target " + r.A1 + " " + r.Q1 + " " + answer.DN + " " + answer.DE + " " + answer.DV + " " + r.K;
    if (r.way == TargetApproach::ArcOnly) answer.command += " --arc-only";
    if (r.way == TargetApproach::Arrive) answer.command += " --arrive " + r.A2 + " " + r.Q2;
    TargetOptions options;
    options.arc_only = r.way == TargetApproach::ArcOnly;
    options.per = r.per;
    if (r.way == TargetApproach::Arrive) {
      options.arrive_A2 = InputEntry(r.A2);
      options.arrive_Q2 = InputEntry(r.Q2);
    }
    using Sv = std::string_view;
    // The solver gets the offset texts, not the unrounded differences, so its legs match what the
    // command prints.
    solved = SolveTarget({Sv(r.A1), Sv(r.Q1), Sv(answer.DN), Sv(answer.DE), Sv(answer.DV), Sv(r.K)}, options);
  } catch (const Exception& e) {
    answer.status = "error";
    answer.message = ExceptionBoxText(e.Message());
    return answer;
  }
  const TargetNumbers numbers = NumbersOf(solved);
  TargetShown shown = ShownOf(solved);
  answer.status = numbers.status;
  answer.message = numbers.message;
  answer.K_least = std::move(shown.K_least);
  // The legs, end point, rate, slide and solved way are filled only when the target is reached.
  if (!solved.Reached()) return answer;
  answer.legs = std::move(shown.legs);
  answer.N = std::move(shown.N);
  answer.E = std::move(shown.E);
  answer.V = std::move(shown.V);
  answer.K = std::move(shown.K);
  answer.slide = std::move(shown.slide);
  answer.solved = std::move(solved);
  answer.from = r.from;
  return answer;
}

}  // namespace azturn::job
