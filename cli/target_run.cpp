#include "cli/target_run.h"

#include <string>
#include <string_view>

#include "base/exceptions.h"
#include "cli/json_object.h"
#include "cli/json_writer.h"
#include "command/exception_text.h"
#include "command/target_answer.h"

namespace azturn::cli {
namespace {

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
  const TargetShown t = ShownOf(answer);
  if (n.status != "ok") {
    std::string o = "status\t" + n.status + "\n";
    if (t.K_least) o += "K_least\t" + *t.K_least + "\n";
    out.Write(o);
    std::fprintf(err, "%s\n", n.message.c_str());
    std::fflush(err);
    return 1;
  }
  std::string o = "leg\tkind\tL\tTF\tTF2\tY\tA\tQ\tN\tE\tV\n";
  for (std::size_t i = 0; i < t.legs.size(); ++i) {
    const TargetLegShown& leg = t.legs[i];
    o += std::to_string(i + 1);
    for (const std::string* field : {&leg.kind, &leg.L, &leg.TF, &leg.TF2, &leg.Y, &leg.A, &leg.Q, &leg.N, &leg.E, &leg.V})
      o += "\t" + *field;
    o += "\n";
  }
  o += "N\t" + t.N + "\nE\t" + t.E + "\nV\t" + t.V + "\n";
  o += "K\t" + t.K + "\n";
  if (t.slide) o += "slide\t" + *t.slide + "\n";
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
