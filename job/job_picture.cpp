#include "job/job_picture.h"

#include <array>
#include <utility>

#include "base/exceptions.h"
#include "numtext/format_result.h"
#include "numtext/parse_number.h"
#include "plot/arc_samples.h"
#include "rows/plan_arcs.h"
#include "rows/turn_arcs.h"

namespace azturn::job {
namespace {

plot::Point At(const survey::StationPoint& station) { return {station.n, station.e, station.tvd}; }

constexpr std::array kAllMethods{TTurnMode::NinetyDegreeTurn, TTurnMode::HoldInclinationTurn,
                                 TTurnMode::FullPowerTurn};

// "MD 1230": the station's depth as its row shows it.
std::string DepthLabel(double md) {
  char text[kFormattedResultRoom];
  return "MD " + std::string(text, FormatResultTo(md, text));
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// The target point typed, when all three are numbers.
std::optional<plot::Point> TargetPoint(const JobSettings& s) {
  try {
    return plot::Point{ParseDouble(s.target_n), ParseDouble(s.target_e), ParseDouble(s.target_tvd)};
  } catch (const Exception&) {
    return std::nullopt;
  }
}

// The way the legs go in words ("curve and hold") and its caption's key.
std::pair<const char*, std::string_view> WayWords(TargetApproach way) {
  switch (way) {
    case TargetApproach::CurveHold: return {"curve and hold", kLegsCurveHoldCaption};
    case TargetApproach::ArcOnly: return {"one arc", kLegsArcCaption};
    case TargetApproach::Arrive: return {"curve, hold, curve", kLegsCurveHoldCurveCaption};
  }
  return {"", ""};
}

// The legs to the target point as the driller's answer gives them, each arc
// along the arc predict follows and each hold straight, from the turn's start.
std::optional<plot::Series> TargetLegs(const TargetPointAnswer& answer, TargetApproach way) {
  if (!answer.solved || !answer.solved->Reached()) return std::nullopt;
  const TargetInput& in = answer.solved->in;
  const TargetWay& solved = answer.solved->way;
  const auto [words, key] = WayWords(way);
  plot::Series legs{
      std::string("To the target point: ") + words + ", K " + answer.K, {}, {std::string(key), {answer.K}}};
  legs.points = plot::WaySamples(solved, in.A1, in.Q1, in.per, in.half_turn, At(answer.from));
  return legs;
}

// The picture with the legs to the target point after its turns, when there are legs.
plot::Picture WithTargetLegs(plot::Picture picture, const JobResults& results, const JobSettings& settings) {
  if (results.target_point) {
    try {
      if (auto legs = TargetLegs(*results.target_point, settings.target_way))
        picture.turns.push_back(std::move(*legs));
    } catch (const Exception& e) {
      picture.notes.push_back({"Not drawn: the legs to the target point (" + e.Message() + ")",
                               {std::string(kLegsNotDrawnCaption), {e.Message()}}});
    }
  }
  return picture;
}

void DrawTurn(const SurveySheet& sheet, const JobResults& results, const JobSettings& settings,
              plot::Picture& picture);

}  // namespace

plot::Picture JobPicture(const SurveySheet& sheet, const JobResults& results, const JobSettings& settings,
                         DepthLabels labels) {
  plot::Picture picture;
  picture.title = "Survey";
  picture.length_unit = UnitWord(settings.unit);
  picture.section_azimuth = results.vs_azimuth;
  picture.stations.points.reserve(sheet.RowCount());
  for (std::size_t r = 0; r < sheet.RowCount(); ++r) {
    const RowOutcome& outcome = sheet.Outcome(r);
    if (outcome.state != RowOutcome::State::Station) continue;
    picture.stations.points.push_back(At(outcome.point));
    if (labels == DepthLabels::Shown) picture.station_labels.push_back(DepthLabel(outcome.point.md));
  }
  if (results.bit) picture.bit = plot::Marker{"Projected bit", At(*results.bit)};
  if (const auto bad = sheet.BadRow()) {
    const std::string line = std::to_string(*bad + 1);
    picture.notes.push_back({"Not drawn: the stations from line " + line + " on (that line is not read)",
                             {std::string(kStationsNotDrawnCaption), {line}}});
  }
  if (const auto target = TargetPoint(settings)) picture.target = plot::Marker{"Target point", *target};
  // The plan and the way back as azturn-cli survey --svg --plan draws them:
  // the plan's point ringed and a note first, the series after the turn's arcs.
  std::vector<plot::Series> plan_series;
  if (results.plan && results.plan->plan) {
    const PlanAnswer& p = *results.plan;
    picture.title = "Survey and its plan";
    rows::PlanDrawing drawing = rows::DrawPlan(*p.plan, p.way ? &p.way->rejoin : nullptr,
                                               p.way ? p.way->from : survey::StationPoint{}, results.read.per);
    plan_series = std::move(drawing.series);
    if (drawing.aim) picture.target = std::move(*drawing.aim);
    if (drawing.note) picture.notes.push_back(std::move(*drawing.note));
  }
  DrawTurn(sheet, results, settings, picture);
  picture.turns.insert(picture.turns.end(), plan_series.begin(), plan_series.end());
  return WithTargetLegs(std::move(picture), results, settings);
}

namespace {

void DrawTurn(const SurveySheet& sheet, const JobResults& results, const JobSettings& settings,
              plot::Picture& picture) {
  // The turn as azturn-cli survey --svg draws it, from the start the answers turn from.
  const auto last = sheet.LastStation();
  if (!results.answers || !results.answers->missing.empty() || !last) return;
  const Answers& a = *results.answers;
  const plot::Point from = results.bit ? At(*results.bit) : At(sheet.Outcome(*last).point);
  const double per = results.read.per;
  picture.title += std::string(", the turn from the ") + (a.from_bit ? "bit" : "last station") + " toward " +
                   settings.target_azimuth;
  picture.turns = rows::MethodArcs(kAllMethods, {a.A1, a.Q1, settings.build_rate, settings.target_azimuth}, from, per,
                                   &picture.notes);
  const bool steer = !IsBlank(settings.target_inclination);
  picture.target_direction =
      rows::TargetDirectionFrom(from, settings.target_azimuth,
                                steer ? std::optional<std::string_view>(settings.target_inclination) : std::nullopt);
  if (steer) {
    if (auto arc = rows::SteerArc({a.A1, a.Q1, settings.target_inclination, settings.target_azimuth,
                                   settings.build_rate},
                                  from, per, &picture.notes))
      picture.turns.push_back(std::move(*arc));
  }
}

}  // namespace

}  // namespace azturn::job
