#include "cli/target_run.h"

#include <string>
#include <string_view>

#include "base/exceptions.h"
#include "calc/turn.h"
#include "cli/json_object.h"
#include "cli/json_writer.h"
#include "command/angle_display.h"
#include "command/exception_text.h"
#include "command/target_answer.h"
#include "command/toolface_side.h"
#include "numtext/format_result.h"

namespace azturn::cli {
namespace {

std::string Shown(long double value) { return FormatResult(value); }

// A toolface as shown to a driller: with its side, or where the hole is
// vertical and has no high side the azimuth toward which it builds. Both in
// (-180, 180], as predict reads them back to the same radians.
std::string ToolfaceText(double radians, bool vertical) {
  if (vertical) return Shown(DisplayToolfaceDegrees(RadToDeg(radians)));
  return ToolfaceWithSide(RadToDeg(radians));
}

std::string RateText(double radians) { return Shown(RadToDeg(radians)); }

std::string Number(const std::optional<double>& value) { return value ? JsonNumber(*value) : "null"; }

int WriteJson(const TargetNumbers& n, ByteSink& out) {
  std::string o = "{\"legs\": [";
  for (std::size_t i = 0; i < n.legs.size(); ++i) {
    const TargetLegNumbers& leg = n.legs[i];
    if (i) o += ", ";
    o += std::string("{\"kind\": \"") + (leg.arc ? "arc" : "hold") + "\", \"L\": " + JsonNumber(leg.L);
    o += ", \"TF\": " + Number(leg.TF) + ", \"TF2\": " + Number(leg.TF2);
    o += ", \"Y\": " + JsonNumber(leg.Y) + ", \"A\": " + JsonNumber(leg.A) + ", \"Q\": " + JsonNumber(leg.Q);
    o += ", \"N\": " + JsonNumber(leg.N) + ", \"E\": " + JsonNumber(leg.E) + ", \"V\": " + JsonNumber(leg.V) + "}";
  }
  o += "]";
  o += ", \"N\": " + Number(n.N) + ", \"E\": " + Number(n.E) + ", \"V\": " + Number(n.V);
  o += ", \"K\": " + JsonNumber(n.K);
  if (n.K_least) o += ", \"K_least\": " + JsonNumber(*n.K_least);
  if (n.slide) o += ", \"slide\": " + JsonNumber(*n.slide);
  o += ", \"status\": \"" + n.status + "\", \"message\": ";
  AppendJsonString(o, n.message);
  o += "}\n";
  out.Write(o);
  return n.status == "ok" ? 0 : 1;
}

int WriteText(const TargetAnswer& answer, const TargetNumbers& n, ByteSink& out, std::FILE* err) {
  const TargetWay& way = answer.way;
  if (n.status != "ok") {
    std::string o = "status\t" + n.status + "\n";
    if (way.K_least) o += "K_least\t" + RateText(*way.K_least) + "\n";
    out.Write(o);
    std::fprintf(err, "%s\n", n.message.c_str());
    std::fflush(err);
    return 1;
  }
  std::string o = "leg\tkind\tL\tTF\tTF2\tY\tA\tQ\tN\tE\tV\n";
  bool start_vertical = answer.in.A1 == 0.0 || answer.in.A1 == answer.in.half_turn;
  for (std::size_t i = 0; i < way.leg_count; ++i) {
    const TargetLeg& leg = way.legs[i];
    o += std::to_string(i + 1) + "\t" + (leg.arc ? "arc" : "hold") + "\t" + Shown(leg.L) + "\t";
    o += (leg.W ? ToolfaceText(*leg.W, start_vertical) : "-") + "\t";
    o += (leg.W2 ? ToolfaceText(*leg.W2, leg.vertical_end) : "-") + "\t";
    o += Shown(RadToDeg(leg.Y)) + "\t" + Shown(RadToDeg(leg.A)) + "\t" + Shown(DisplayAzimuth(leg.Q)) + "\t";
    o += Shown(leg.N) + "\t" + Shown(leg.E) + "\t" + Shown(leg.V) + "\n";
    start_vertical = leg.vertical_end;
  }
  const TargetLeg& last = way.legs[way.leg_count - 1];
  o += "N\t" + Shown(last.N) + "\nE\t" + Shown(last.E) + "\nV\t" + Shown(last.V) + "\n";
  o += "K\t" + RateText(way.K) + "\n";
  if (answer.arc_only) o += "slide\t" + Shown(static_cast<long double>(way.K) / answer.in.K) + "\n";
  out.Write(o);
  return 0;
}

}  // namespace

int RunTarget(const TargetTexts& t, const TargetArguments& options, OutputForm form, double per, ByteSink& out,
              std::FILE* err) {
  TargetAnswer answer;
  try {
    TargetOptions chosen;
    chosen.arc_only = options.arc_only;
    chosen.per = per;
    if (options.arrive_a2) {
      chosen.arrive_A2 = InputEntry(*options.arrive_a2);
      chosen.arrive_Q2 = InputEntry(*options.arrive_q2);
    }
    using Sv = std::string_view;
    answer = SolveTarget({Sv(t.A1), Sv(t.Q1), Sv(t.N), Sv(t.E), Sv(t.V), Sv(t.K)}, chosen);
  } catch (const Exception& e) {
    std::fprintf(err, "azturn-cli: target: %s\n", ExceptionBoxText(e.Message()).c_str());
    return 2;
  }
  const TargetNumbers numbers = NumbersOf(answer);
  return form == OutputForm::Json ? WriteJson(numbers, out) : WriteText(answer, numbers, out, err);
}

}  // namespace azturn::cli
