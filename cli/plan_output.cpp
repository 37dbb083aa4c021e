#include "cli/plan_output.h"

#include <charconv>

#include "base/exceptions.h"
#include "calc/turn.h"
#include "cli/json_object.h"
#include "cli/sheet_stand_json.h"
#include "numtext/format_result.h"
#include "rows/rejoin_sheet.h"
#include "rows/rejoin_texts.h"
#include "rows/sheet_stand.h"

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

std::string StandsJson(const SlideSheet& sheet) {
  std::string o = "[";
  for (const SheetStand& s : sheet.stands) o += (o.size() > 1 ? "," : "") + SheetStandJson(s);
  return o + "]";
}

std::string SheetText(const SlideSheet& sheet, const RejoinOptions& options, double md0, double per) {
  std::string o = "\n" + rows::RejoinSheetHeading(options.k, per, *options.stand, options.first, md0) + "\n";
  o += rows::kStandColumnsLine;
  for (const SheetStand& s : sheet.stands) o += rows::StandLine(rows::ShownStand(s));
  o += "slide_total\t" + Shown(sheet.slide_total) + "\nslide_percent\t" + Shown(sheet.slide_percent) +
       "\nMD_reached\t" + Shown(sheet.md_reached) + "\n";
  return o;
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

int WriteRejoin(const RejoinAnswer& answer, const RejoinOptions& options, OutputForm form, double per, ByteSink& out,
                std::FILE* err) {
  const survey::Rejoin& r = answer.rejoin;
  const bool reached = r.way.outcome == TargetOutcome::kReached;
  const std::string why = reached ? "" : rows::RejoinWhy(r, options.k);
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
  std::string o = "\n" + rows::RejoinLine(r, answer.from, answer.from_bit) + "\n";
  if (!reached) {
    o += "status\tunreachable\n";
    if (r.distance_least) o += "D_least\t" + Shown(*r.distance_least) + "\n";
    out.Write(o);
    std::fprintf(err, "azturn-cli: survey: --rejoin: %s\n", why.c_str());
    std::fflush(err);
    return 1;
  }
  o += rows::kRejoinLegColumnsLine;
  for (std::size_t i = 0; i < legs.size(); ++i) o += rows::RejoinLegLine(rows::ShownLeg(i + 1, legs[i]));
  o += "K\t" + Shown(options.k) + "\nstatus\tok\n";
  if (answer.sheet) o += SheetText(*answer.sheet, options, answer.from.md, per);
  out.Write(o);
  return 0;
}

}  // namespace azturn::cli
