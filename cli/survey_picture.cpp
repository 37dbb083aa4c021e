/*
 * Gathers what a survey run reports into one plot::Picture and writes it as SVG. The station
 * observer adds each station's point and MD label, or records the projected bit as a marker, and
 * keeps the last point seen. The plan observer keeps the plan's drawn series, its aim and its
 * note. Write must follow the run: it titles the picture, adds the turn arcs from the last point
 * and then the plan's series, and writes the file.
 */
#include "cli/survey_picture.h"

#include <array>
#include <span>
#include <stdexcept>

#include "calc/turn.h"
#include "cli/turn_picture.h"
#include "numtext/format_result.h"
#include "plot/svg_picture.h"
#include "rows/plan_arcs.h"

namespace azturn::cli {
namespace {

// Maps the station's north, east and TVD into the picture's point, in that order.
plot::Point At(const survey::StationPoint& station) { return {station.n, station.e, station.tvd}; }

// "MD 1230": the station's depth as its row shows it.
std::string DepthLabel(double md) {
  char text[kFormattedResultRoom];
  return "MD " + std::string(text, FormatResultTo(md, text));
}

// The three turn methods drawn as arcs by Write, in this order.
constexpr std::array kAllMethods{TTurnMode::NinetyDegreeTurn, TTurnMode::HoldInclinationTurn,
                                 TTurnMode::FullPowerTurn};

}  // namespace

std::function<void(const survey::Plan&, const RejoinAnswer*)> SurveyPicture::PlanObserver(const double& per) {
  // `per` is captured by reference and read at each call, so the referenced double must outlive
  // this observer, as must this object.
  return [this, &per](const survey::Plan& plan, const RejoinAnswer* rejoin) {
    // Without a rejoin answer, no rejoin and a default StationPoint as its start are passed.
    rows::PlanDrawing drawing = rows::DrawPlan(plan, rejoin ? &rejoin->rejoin : nullptr,
                                               rejoin ? rejoin->from : survey::StationPoint{}, per);
    plan_series_ = std::move(drawing.series);
    plan_ = true;
    // A plan's aim replaces any target given earlier through SetTarget.
    if (drawing.aim) picture_.target = std::move(*drawing.aim);
    if (drawing.note) picture_.notes.push_back(std::move(*drawing.note));
  };
}

void SurveyPicture::SetLengthUnit(std::string unit) { picture_.length_unit = std::move(unit); }

void SurveyPicture::SetTarget(plot::Marker target) { picture_.target = std::move(target); }

StationObserver SurveyPicture::Observer() {
  return [this](const survey::StationPoint& station, rows::StationKind kind, double vs_azimuth) {
    // Each call overwrites this, so the picture keeps the azimuth of the last report.
    picture_.section_azimuth = vs_azimuth;
    // The bit becomes a marker, not a labelled station, yet it still becomes `last_` below, so a
    // bit reported last is where the turn starts.
    if (kind == rows::StationKind::Bit) {
      picture_.bit = plot::Marker{"Projected bit", At(station)};
      bit_ = true;
    } else {
      picture_.stations.points.push_back(At(station));
      picture_.station_labels.push_back(DepthLabel(station.md));
    }
    last_ = station;
  };
}

bool SurveyPicture::Write(const std::string& file, const std::optional<SurveyTurn>& turn, double per,
                          std::FILE* err) {
  picture_.title = plan_ ? "Survey and its plan" : "Survey";
  // With no turn, or no station reported, only the title, stations and plan are drawn.
  if (turn && last_) {
    const auto [a1, q1] = rows::ShownDirection(*last_);
    picture_.title += std::string(", the turn from the ") + (bit_ ? "bit" : "last station") + " toward " +
                      turn->Q2;
    const TurnTexts texts{a1, q1, turn->K, turn->Q2};
    picture_.turns = MethodArcs(kAllMethods, texts, At(*last_), per, &picture_.notes);
    picture_.target_direction = TargetDirectionFrom(At(*last_), turn->Q2, turn->A2);
    // The steer arc needs the target azimuth A2; when SteerArc yields nothing, no arc is added.
    if (turn->A2) {
      if (auto arc = SteerArc({a1, q1, *turn->A2, turn->Q2, turn->K}, At(*last_), per, &picture_.notes))
        picture_.turns.push_back(std::move(*arc));
    }
  }
  // The plan and the way back after the turn's arcs.
  picture_.turns.insert(picture_.turns.end(), plan_series_.begin(), plan_series_.end());
  std::string svg;
  try {
    svg = plot::SvgPicture(picture_);
  } catch (const std::invalid_argument& e) {
    std::fprintf(err, "azturn-cli: cannot draw '%s': %s\n", file.c_str(), e.what());
    return false;
  }
  return WriteSvgFile(file, svg, err);
}

}  // namespace azturn::cli
