#include "cli/target_run.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "calc/target.h"
#include "calc/turn.h"
#include "cli/json_writer.h"
#include "command/angle_display.h"
#include "command/exception_text.h"
#include "command/input_entry.h"
#include "command/toolface_side.h"
#include "numtext/format_result.h"

namespace azturn::cli {
namespace {

// A JSON number: the shortest text that reads back as the double.
std::string Json(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string Shown(long double value) { return FormatResult(value); }

double Degrees(const std::string& text) { return DegToRad(InputEntry(text).Read()); }

void RequireInclination(const char* name, const std::string& text) {
  const long double degrees = InputEntry(text).Read();
  if (degrees >= 0 && degrees <= 180) return;
  throw Exception(std::string(name) + " = " + text + " is outside 0 to 180 degrees");
}

// A toolface as shown to a driller: with its side, or where the hole is
// vertical and has no high side the azimuth toward which it builds. Both in
// (-180, 180], as predict reads them back to the same radians.
std::string ToolfaceText(double radians, bool vertical) {
  if (vertical) return Shown(DisplayToolfaceDegrees(RadToDeg(radians)));
  return ToolfaceWithSide(RadToDeg(radians));
}

double ToolfaceDegrees(double radians) { return static_cast<double>(DisplayToolfaceDegrees(RadToDeg(radians))); }

struct Request {
  TargetInput in;
  std::optional<std::pair<double, double>> arrive;
  bool arc_only = false;
};

std::string RateText(double radians) { return Shown(RadToDeg(radians)); }

std::string Why(const TargetWay& way, const Request& r) {
  const std::string k = RateText(r.in.K);
  const std::string least = way.K_least ? RateText(*way.K_least) : "";
  switch (way.outcome) {
    case TargetOutcome::kReached: return "";
    case TargetOutcome::kAtStart: return "the target is where the hole is: no direction leads to it";
    case TargetOutcome::kBehind:
      return "the target is straight behind: every plane through the hole turns toward it, so none is given";
    case TargetOutcome::kInsideTurn:
      return "the target is inside the turning circle of K = " + k + "; the least build rate that reaches it is " +
             least;
    case TargetOutcome::kNeedsMoreRate:
      return "the single arc through the target needs a build rate of " + least + ", more than K = " + k;
    case TargetOutcome::kNoConnector:
      if (!way.K_least) return "no curve-hold-curve arrives there in that direction at any build rate";
      return "no curve-hold-curve at K = " + k + " arrives there in that direction; the least build rate that does is " +
             least;
  }
  return "";
}

int WriteJson(const TargetWay& way, const Request& r, const std::string& why, ByteSink& out) {
  std::string o = "{\"legs\": [";
  for (std::size_t i = 0; i < way.leg_count; ++i) {
    const TargetLeg& leg = way.legs[i];
    if (i) o += ", ";
    o += std::string("{\"kind\": \"") + (leg.arc ? "arc" : "hold") + "\", \"L\": " + Json(leg.L);
    o += ", \"TF\": " + (leg.W ? Json(ToolfaceDegrees(*leg.W)) : "null");
    o += ", \"TF2\": " + (leg.W2 ? Json(ToolfaceDegrees(*leg.W2)) : "null");
    o += ", \"Y\": " + Json(static_cast<double>(RadToDeg(leg.Y)));
    o += ", \"A\": " + Json(static_cast<double>(RadToDeg(leg.A)));
    o += ", \"Q\": " + Json(static_cast<double>(DisplayAzimuth(leg.Q)));
    o += ", \"N\": " + Json(leg.N) + ", \"E\": " + Json(leg.E) + ", \"V\": " + Json(leg.V) + "}";
  }
  o += "]";
  const bool reached = way.outcome == TargetOutcome::kReached;
  const TargetLeg* last = way.leg_count ? &way.legs[way.leg_count - 1] : nullptr;
  o += ", \"N\": " + (last ? Json(last->N) : "null");
  o += ", \"E\": " + (last ? Json(last->E) : "null");
  o += ", \"V\": " + (last ? Json(last->V) : "null");
  o += ", \"K\": " + Json(static_cast<double>(RadToDeg(reached ? way.K : r.in.K)));
  if (way.K_least) o += ", \"K_least\": " + Json(static_cast<double>(RadToDeg(*way.K_least)));
  if (r.arc_only && reached) o += ", \"slide\": " + Json(way.K / r.in.K);
  o += std::string(", \"status\": \"") + (reached ? "ok" : "unreachable") + "\", \"message\": ";
  AppendJsonString(o, why);
  o += "}\n";
  out.Write(o);
  return reached ? 0 : 1;
}

int WriteText(const TargetWay& way, const Request& r, const std::string& why, ByteSink& out, std::FILE* err) {
  if (way.outcome != TargetOutcome::kReached) {
    std::string o = "status\tunreachable\n";
    if (way.K_least) o += "K_least\t" + RateText(*way.K_least) + "\n";
    out.Write(o);
    std::fprintf(err, "%s\n", why.c_str());
    std::fflush(err);
    return 1;
  }
  std::string o = "leg\tkind\tL\tTF\tTF2\tY\tA\tQ\tN\tE\tV\n";
  bool start_vertical = r.in.A1 == 0.0 || r.in.A1 == r.in.half_turn;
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
  if (r.arc_only) o += "slide\t" + Shown(static_cast<long double>(way.K) / r.in.K) + "\n";
  out.Write(o);
  return 0;
}

}  // namespace

int RunTarget(const TargetTexts& t, const TargetArguments& options, OutputForm form, double per, ByteSink& out,
              std::FILE* err) {
  Request r;
  r.arc_only = options.arc_only;
  TargetWay way;
  try {
    if (options.arc_only && options.arrive_a2)
      throw Exception("--arc-only and --arrive are two ways; give one");
    r.in.A1 = Degrees(t.A1);
    r.in.Q1 = Degrees(t.Q1);
    r.in.N = static_cast<double>(InputEntry(t.N).Read());
    r.in.E = static_cast<double>(InputEntry(t.E).Read());
    r.in.V = static_cast<double>(InputEntry(t.V).Read());
    r.in.K = Degrees(t.K);
    r.in.per = per;
    r.in.half_turn = DegToRad(180.0L);
    RequireInclination("A1", t.A1);
    if (options.arrive_a2) {
      RequireInclination("A2", *options.arrive_a2);
      r.arrive = {Degrees(*options.arrive_a2), Degrees(*options.arrive_q2)};
    }
    if (!(r.in.K > 0)) throw Exception("K = " + t.K + ": the build rate must be positive");
    if (!std::isfinite(r.in.N) || !std::isfinite(r.in.E) || !std::isfinite(r.in.V))
      throw Exception("the target's offset is beyond the range of the numbers");
    way = r.arrive ? CurveHoldCurve(r.in, r.arrive->first, r.arrive->second)
          : r.arc_only ? ArcThrough(r.in)
                       : CurveHold(r.in);
  } catch (const Exception& e) {
    std::fprintf(err, "azturn-cli: target: %s\n", ExceptionBoxText(e.Message()).c_str());
    return 2;
  }
  const std::string why = Why(way, r);
  return form == OutputForm::Json ? WriteJson(way, r, why, out) : WriteText(way, r, why, out, err);
}

}  // namespace azturn::cli
