#include "cli/plan_output.h"

#include <charconv>

#include "base/exceptions.h"
#include "calc/turn.h"
#include "cli/json_object.h"
#include "command/toolface_side.h"
#include "numtext/format_result.h"
#include "rows/rejoin_sheet.h"

namespace azturn::cli {
namespace {

std::string Shown(long double value) { return FormatResult(value); }

// -0 written as 0: a deviation of nothing has no sign.
double Unsigned(double value) { return value + 0.0; }

void AppendJsonKey(std::string& out, const char* key, double value) {
  out += ",\"";
  out += key;
  out += "\":";
  out += JsonNumber(Unsigned(value));
}

std::string LegTf(const std::optional<double>& tf, bool vertical) {
  if (!tf) return "-";
  return vertical ? Shown(*tf) : ToolfaceWithSide(*tf);
}

std::string LegsJson(const std::vector<rows::RejoinLeg>& legs) {
  std::string o = "[";
  for (const rows::RejoinLeg& leg : legs) {
    JsonObject j;
    j.Text("kind", leg.arc ? "arc" : "hold").Number("L", leg.L).Number("TF", leg.TF).Number("TF2", leg.TF2);
    j.Number("Y", leg.Y).Number("A", leg.A).Number("Q", leg.Q).Number("MD", leg.md);
    j.Number("N", leg.n).Number("E", leg.e).Number("V", leg.tvd);
    o += (o.size() > 1 ? ", " : "") + j.Close();
  }
  return o + "]";
}

std::string SheetToolface(const std::optional<double>& tf, bool vertical) {
  if (!tf) return "-";
  if (vertical) return Shown(AzimuthDegrees(*tf)) + " MTF";
  return ToolfaceWithSide(ToolfaceDegrees(*tf));
}

std::string StandsJson(const SlideSheet& sheet) {
  std::string o = "[";
  for (const SheetStand& s : sheet.stands) {
    JsonObject j;
    j.Number("stand", s.number).Number("MD_from", s.md_from).Number("MD_to", s.md_to);
    if (s.tf) {
      j.Number("slide_from", s.slide_from).Number("slide_to", s.slide_to);
    } else {
      j.Raw("slide_from", "null").Raw("slide_to", "null");
    }
    j.Number("slide", s.slide);
    const auto degrees = [](const std::optional<double>& tf) {
      return tf ? std::optional<double>(static_cast<double>(ToolfaceDegrees(*tf))) : std::nullopt;
    };
    j.Number("TF", degrees(s.tf)).Number("TF_hold", degrees(s.tf_hold)).Number("rotate", s.rotate);
    j.Number("A", static_cast<double>(InclinationDegrees(s.end.A)));
    j.Number("Q", static_cast<double>(AzimuthDegrees(s.end.Q)));
    o += (o.size() > 1 ? "," : "") + j.Close();
  }
  return o + "]";
}

std::string SheetText(const SlideSheet& sheet, const RejoinOptions& options, double md0, double per) {
  std::string o = "\nslide sheet: motor yield " + Shown(options.k) + " degrees per " + Shown(per) + ", stands of " +
                  Shown(*options.stand);
  if (options.first) o += " (the first " + Shown(*options.first) + ")";
  o += " from MD " + Shown(md0) + ", slide first in each stand\n";
  o += "stand\tMD_from\tMD_to\tslide_from\tslide_to\tslide\tTF\tTF_hold\trotate\tInc\tAzi\n";
  for (const SheetStand& s : sheet.stands) {
    o += std::to_string(s.number) + "\t" + Shown(s.md_from) + "\t" + Shown(s.md_to) + "\t";
    if (s.tf) {
      o += Shown(s.slide_from) + "\t" + Shown(s.slide_to) + "\t" + Shown(s.slide) + "\t" +
           SheetToolface(s.tf, s.vertical_start) + "\t" + SheetToolface(s.tf_hold, false) + "\t";
    } else {
      o += "-\t-\t0\t-\t-\t";
    }
    o += Shown(s.rotate) + "\t" + Shown(InclinationDegrees(s.end.A)) + "\t" + Shown(AzimuthDegrees(s.end.Q)) + "\n";
  }
  o += "slide_total\t" + Shown(sheet.slide_total) + "\nslide_percent\t" + Shown(sheet.slide_percent) +
       "\nMD_reached\t" + Shown(sheet.md_reached) + "\n";
  return o;
}

std::string Why(const survey::Rejoin& r, const RejoinOptions& options) {
  std::string why = "the plan's point " + Shown(r.distance) + " further along (MD " + Shown(r.aim.md) +
                    ") cannot be reached at K = " + Shown(options.k);
  if (r.distance_least)
    return why + "; the least distance along the plan that can is " + Shown(*r.distance_least) + " (MD " +
           Shown(r.from.md + *r.distance_least) + ")";
  return why + ", nor any point further along that was tried";
}

}  // namespace

const char* const kPlanHeader = ",PlanMD,ToPlan,HighLow,LeftRight,AheadBehind";

void AppendPlanCells(std::string& text, OutputForm form, const survey::PlanDeviation& d) {
  if (form == OutputForm::Json) {
    text.resize(text.size() - 2);  // "}\n"
    AppendJsonKey(text, "PlanMD", d.plan_md);
    AppendJsonKey(text, "ToPlan", d.to_plan);
    AppendJsonKey(text, "HighLow", d.high_low);
    AppendJsonKey(text, "LeftRight", d.left_right);
    AppendJsonKey(text, "AheadBehind", d.ahead_behind);
    AppendJsonKey(text, "dN", d.dn);
    AppendJsonKey(text, "dE", d.de);
    AppendJsonKey(text, "dV", d.dv);
    text += "}\n";
    return;
  }
  text.pop_back();  // "\n"
  char cell[kFormattedResultRoom];
  for (const double value : {d.plan_md, d.to_plan, d.high_low, d.left_right, d.ahead_behind}) {
    text += ',';
    text.append(cell, FormatResultTo(Unsigned(value), cell));
  }
  text += '\n';
}

RejoinAnswer AnswerRejoin(const survey::Plan& plan, const survey::StationPoint& from, bool from_bit,
                          const RejoinOptions& options, double per) {
  RejoinAnswer answer{survey::RejoinPlan(plan, from, options.distance, options.k, per), from, from_bit, {}};
  if (options.stand && answer.rejoin.way.outcome == TargetOutcome::kReached) {
    rows::RejoinSheetRequest request;
    request.md0 = from.md;
    request.k = options.k;
    request.per = per;
    request.stand = *options.stand;
    request.first = options.first.value_or(*options.stand);
    answer.sheet = rows::RejoinSheet(answer.rejoin, from, request);
  }
  return answer;
}

int WriteRejoin(const RejoinAnswer& answer, const RejoinOptions& options, OutputForm form, double per, ByteSink& out,
                std::FILE* err) {
  const survey::Rejoin& r = answer.rejoin;
  const bool reached = r.way.outcome == TargetOutcome::kReached;
  const std::string why = reached ? "" : Why(r, options);
  const std::vector<rows::RejoinLeg> legs = rows::RejoinLegs(r, answer.from);
  if (form == OutputForm::Json) {
    JsonObject o;
    o.Number("D", r.distance).Number("MD_from", r.from.md).Number("MD", r.aim.md);
    o.Number("A", r.aim.inc).Number("Q", r.aim.azi);
    o.Raw("legs", reached ? LegsJson(legs) : "[]");
    o.Number("N", r.aim.n).Number("E", r.aim.e).Number("V", r.aim.tvd).Number("K", options.k);
    if (r.way.K_least) o.Number("K_least", static_cast<double>(RadToDeg(*r.way.K_least)));
    if (r.distance_least) o.Number("D_least", *r.distance_least);
    o.Text("status", reached ? "ok" : "unreachable").Text("message", why);
    if (answer.sheet) {
      o.Raw("stands", StandsJson(*answer.sheet));
      o.Number("slide_total", answer.sheet->slide_total).Number("slide_percent", answer.sheet->slide_percent);
      o.Number("MD_reached", answer.sheet->md_reached);
    }
    out.Write("{\"rejoin\": " + o.Close() + "}\n");
    return reached ? 0 : 1;
  }
  std::string o = "\nback to the plan from the " + std::string(answer.from_bit ? "bit" : "last station") +
                  " (MD " + Shown(answer.from.md) + "): " + Shown(r.distance) +
                  " further along the plan than its closest point (MD " + Shown(r.from.md) + "), to MD " +
                  Shown(r.aim.md) + " at Inc " + Shown(r.aim.inc) + " Azi " + Shown(r.aim.azi) + "\n";
  if (!reached) {
    o += "status\tunreachable\n";
    if (r.distance_least) o += "D_least\t" + Shown(*r.distance_least) + "\n";
    out.Write(o);
    std::fprintf(err, "azturn-cli: survey: --rejoin: %s\n", why.c_str());
    std::fflush(err);
    return 1;
  }
  o += "leg\tkind\tL\tTF\tTF2\tY\tA\tQ\tMD\tTVD\tN\tE\n";
  for (std::size_t i = 0; i < legs.size(); ++i) {
    const rows::RejoinLeg& leg = legs[i];
    o += std::to_string(i + 1) + "\t" + (leg.arc ? "arc" : "hold") + "\t" + Shown(leg.L) + "\t" +
         LegTf(leg.TF, leg.vertical_start) + "\t" + LegTf(leg.TF2, leg.vertical_end) + "\t" + Shown(leg.Y) + "\t" +
         Shown(leg.A) + "\t" + Shown(leg.Q) + "\t" + Shown(leg.md) + "\t" + Shown(leg.tvd) + "\t" + Shown(leg.n) +
         "\t" + Shown(leg.e) + "\n";
  }
  o += "K\t" + Shown(options.k) + "\nstatus\tok\n";
  if (answer.sheet) o += SheetText(*answer.sheet, options, answer.from.md, per);
  out.Write(o);
  return 0;
}

}  // namespace azturn::cli
