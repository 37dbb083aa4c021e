/*
 * Reads a plan file once into a LoadedPlan, then turns it, the job's settings and the read
 * settings into a PlanAnswer of texts for a given station. ComputePlan applies any tie-on typed in
 * the settings to a copy of the plan, builds the plan in the job's unit and north, and fills the
 * deviation cells. Only when a rejoin distance is typed does it check the distance, build rate and
 * stand lengths and answer the way back, which TextsOf and SheetTexts turn into legs and a slide
 * sheet. Checks throw Refused internally and land in problem or rejoin_problem, so a refused
 * rejoin still leaves the deviation shown. The options string only gains the options that were
 * accepted.
 */
#include "job/plan_answers.h"

#include <string_view>

#include "base/exceptions.h"
#include "numtext/format_result.h"
#include "numtext/parse_number.h"
#include "rows/sheet_stand.h"
#include "survey/survey_error.h"

// The messages are azturn-cli survey's for the same option (cli/survey_command.cpp,
// cli/survey_run.cpp), so a person finds the same words in both.

namespace azturn::job {
namespace {

// An empty text or one of spaces and tabs alone counts as a setting not typed.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Carries a finished message from the checks to ComputePlan's catch blocks, apart from the
// exceptions the parsers and survey code throw.
struct Refused {
  std::string why;
};

// A parse failure is worded "option: reason", so the person sees which option was refused, as in
// "--rejoin: " followed by the parser's message.
double OptionNumber(const std::string& option, std::string_view text) {
  try {
    return ParseDouble(text);
  } catch (const Exception& e) {
    throw Refused{option + ": " + e.Message()};
  }
}

// --plan-tie TVD,N,E.
survey::TieOn PlanTie(const std::string& text) {
  // Splits at every comma and keeps empty pieces: "1,,2" gives three parts with an empty middle
  // one, handed to OptionNumber as it is, while "1,2" gives two and is refused for its count.
  std::vector<std::string_view> parts;
  std::string_view rest = text;
  while (true) {
    const auto comma = rest.find(',');
    parts.push_back(rest.substr(0, comma));
    // The last piece was taken whole by substr with npos, so the loop ends only after it.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (parts.size() != 3) throw Refused{"--plan-tie takes TVD,N,E, 3 numbers separated by commas"};
  return {OptionNumber("--plan-tie", parts[0]), OptionNumber("--plan-tie", parts[1]),
          OptionNumber("--plan-tie", parts[2])};
}

// -0 shown as 0: a deviation of nothing has no sign.
std::string Cell(double value) { return FormatResult(static_cast<long double>(value + 0.0)); }

// Unlike Cell, keeps a negative zero as FormatResult gives it.
std::string Shown(long double value) { return FormatResult(value); }

// Dereferences o.stand, so it is only for a rejoin answer that came with a stand length; the sheet
// starts at md0, the depth the way back starts from.
SlideSheetAnswer SheetTexts(const SlideSheet& sheet, const rows::RejoinOptions& o, double md0, double per) {
  SlideSheetAnswer answer;
  answer.status = "ok";
  answer.heading = rows::RejoinSheetHeading(o.k, per, *o.stand, o.first, md0);
  for (const SheetStand& s : sheet.stands) answer.stands.push_back(rows::ShownStand(s));
  answer.slide_total = Shown(sheet.slide_total);
  answer.slide_percent = Shown(sheet.slide_percent);
  answer.md_reached = Shown(sheet.md_reached);
  return answer;
}

// An unreachable way keeps only its line, the least distance when one was found and the reason;
// legs, K and the sheet are filled only when the plan is reached, the legs numbered from 1.
RejoinTexts TextsOf(const rows::RejoinAnswer& answer, const rows::RejoinOptions& o, double per) {
  const survey::Rejoin& r = answer.rejoin;
  RejoinTexts t;
  t.line = rows::RejoinLine(r, answer.from, answer.from_bit);
  if (r.way.outcome != TargetOutcome::kReached) {
    t.status = "unreachable";
    if (r.distance_least) t.D_least = Shown(*r.distance_least);
    t.message = rows::RejoinWhy(r, o.k);
    return t;
  }
  t.status = "ok";
  const auto legs = rows::RejoinLegs(r, answer.from);
  for (std::size_t i = 0; i < legs.size(); ++i) t.legs.push_back(rows::ShownLeg(i + 1, legs[i]));
  t.K = Shown(o.k);
  if (answer.sheet) t.sheet = SheetTexts(*answer.sheet, o, answer.from.md, per);
  return t;
}

}  // namespace

// A SurveyError leaves input empty and its text in problem; any other exception passes on to the
// caller.
LoadedPlan LoadPlan(const std::string& path) {
  LoadedPlan plan;
  plan.path = path;
  try {
    plan.input = survey::ReadPlanFile(path);
  } catch (const survey::SurveyError& e) {
    plan.problem = e.what();
  }
  return plan;
}

PlanAnswer ComputePlan(const LoadedPlan& loaded, const survey::StationPoint& from, bool from_bit,
                       const JobSettings& settings, const ReadSettings& read) {
  PlanAnswer answer;
  answer.from_bit = from_bit;
  if (!loaded.input) {
    answer.problem = loaded.problem;
    return answer;
  }
  // A copy, so a tie-on from the settings never changes the loaded plan, which is read once and
  // used again for every answer.
  survey::PlanInput input = *loaded.input;
  std::string options = "--plan " + loaded.path;
  try {
    // A blank tie setting keeps the tie-on the plan file gives.
    if (!IsBlank(settings.plan_tie)) {
      input.tie = PlanTie(settings.plan_tie);
      options += " --plan-tie " + settings.plan_tie;
    }
    const survey::LengthUnit unit =
        settings.unit == LengthUnit::Feet ? survey::LengthUnit::Foot : survey::LengthUnit::Metre;
    // The job's north is the survey's: a plan from another north is refused, as
    // the command refuses one against a survey whose header names its north.
    survey::SurveyFacts survey_facts;
    survey_facts.north = NorthWord(settings.north);
    // PlanFor throws SurveyError when the plan cannot be used, for example a north other than the
    // job's; its text becomes problem.
    answer.plan.emplace(survey::PlanFor(input, survey_facts, unit, read.per));
  } catch (const Refused& refused) {
    answer.problem = refused.why;
    return answer;
  } catch (const survey::SurveyError& e) {
    answer.problem = e.what();
    return answer;
  }
  // Deviation of the given station from the plan, each value through Cell so no cell shows -0.
  const survey::PlanDeviation d = answer.plan->Deviation(from);
  answer.deviation = PlanDeviationTexts{Cell(d.plan_md), Cell(d.to_plan), Cell(d.high_low), Cell(d.left_right),
                                        Cell(d.ahead_behind)};
  answer.options = options;
  // Without a rejoin distance the answer ends here with its deviation, and rejoin and way stay
  // empty.
  if (IsBlank(settings.rejoin)) return answer;
  rows::RejoinOptions o;
  try {
    o.distance = OptionNumber("--rejoin", settings.rejoin);
    // Written as a negated comparison so a NaN is refused along with a negative distance.
    if (!(o.distance >= 0)) throw Refused{"--rejoin takes a distance along the plan of 0 or more"};
    if (IsBlank(settings.build_rate)) throw Refused{"--rejoin needs --build-rate K, the rate of its arcs"};
    o.k = OptionNumber("--build-rate", settings.build_rate);
    if (!(o.k > 0)) throw Refused{"--rejoin: the build rate must be above 0"};
    // A first-stand length is read only alongside a stand length; without a stand it is ignored.
    if (read.stand) {
      o.stand = read.stand;
      if (!(*o.stand > 0)) throw Refused{"--stand takes a length above 0"};
      if (read.first_stand) {
        o.first = read.first_stand;
        if (!(*o.first > 0)) throw Refused{"--first takes a length above 0"};
      }
    }
    // AnswerRejoin's SurveyError keeps its own text, while any other Exception is prefixed with
    // "--rejoin: ".
    answer.way.emplace(rows::AnswerRejoin(*answer.plan, from, from_bit, o, read.per));
  } catch (const Refused& refused) {
    answer.rejoin_problem = refused.why;
    return answer;
  } catch (const survey::SurveyError& e) {
    answer.rejoin_problem = e.what();
    return answer;
  } catch (const Exception& e) {
    answer.rejoin_problem = "--rejoin: " + e.Message();
    return answer;
  }
  // Appended only after the rejoin succeeded, so a refused rejoin leaves options naming the plan
  // alone.
  answer.options += " --rejoin " + settings.rejoin + " --build-rate " + settings.build_rate;
  if (o.stand) answer.options += " --stand " + survey::MessageNumber(*o.stand);
  if (o.first) answer.options += " --first " + survey::MessageNumber(*o.first);
  answer.rejoin = TextsOf(*answer.way, o, read.per);
  return answer;
}

// Any status other than "ok" prints as unreachable with D_least when known; the reason in message
// is not part of this text.
std::string RejoinText(const RejoinTexts& r) {
  std::string o = r.line + "\n";
  if (r.status != "ok") {
    o += "status\tunreachable\n";
    if (!r.D_least.empty()) o += "D_least\t" + r.D_least + "\n";
    return o;
  }
  o += rows::kRejoinLegColumnsLine;
  for (const rows::RejoinLegTexts& leg : r.legs) o += rows::RejoinLegLine(leg);
  o += "K\t" + r.K + "\nstatus\tok\n";
  // The slide sheet follows after a blank line, printed as SlideSheetText prints one.
  if (r.sheet) o += "\n" + SlideSheetText(*r.sheet);
  return o;
}

}  // namespace azturn::job
