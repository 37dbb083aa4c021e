#include "cli/survey_picture.h"

#include <array>
#include <span>
#include <stdexcept>

#include "calc/turn.h"
#include "cli/turn_picture.h"
#include "plot/arc_samples.h"
#include "numtext/format_result.h"
#include "plot/svg_picture.h"

namespace azturn::cli {
namespace {

plot::Point At(const survey::StationPoint& station) { return {station.n, station.e, station.tvd}; }

// "MD 1230": the station's depth as its row shows it.
std::string DepthLabel(double md) {
  char text[kFormattedResultRoom];
  return "MD " + std::string(text, FormatResultTo(md, text));
}

constexpr std::array kAllMethods{TTurnMode::NinetyDegreeTurn, TTurnMode::HoldInclinationTurn,
                                 TTurnMode::FullPowerTurn};

constexpr int kPlanLegSteps = 16;

std::string Shown(double value) {
  char text[kFormattedResultRoom];
  return std::string(text, FormatResultTo(value, text));
}

plot::Series PlanSeries(const survey::Plan& plan) {
  plot::Series series{"Plan", {}};
  const auto& stations = plan.Stations();
  for (std::size_t k = 0; k < stations.size(); ++k) {
    if (k > 0) {
      const double from = stations[k - 1].md, course = stations[k].md - from;
      for (int i = 1; i < kPlanLegSteps; ++i) {
        const survey::PlanPoint p = plan.At(from + course * i / kPlanLegSteps);
        series.points.push_back({p.n, p.e, p.tvd});
      }
    }
    series.points.push_back(At(stations[k]));
  }
  return series;
}

// The way back, each leg along the arc predict follows from the leg before.
plot::Series RejoinSeries(const RejoinAnswer& answer, double per) {
  const survey::Rejoin& r = answer.rejoin;
  plot::Series series{"Back to the plan: " + Shown(r.distance) + " along, MD " + Shown(r.aim.md), {}};
  plot::Point at = At(answer.from);
  double a = DegToRad(answer.from.inc), q = DegToRad(answer.from.azi);
  series.points.push_back(at);
  for (std::size_t i = 0; i < r.way.leg_count; ++i) {
    const TargetLeg& leg = r.way.legs[i];
    TProjectionInput arc;
    arc.A1 = a;
    arc.Q1 = q;
    arc.W = leg.W.value_or(0);
    arc.K = leg.W ? r.way.K : 0;
    arc.L = leg.L;
    arc.per = per;
    arc.half_turn = DegToRad(180.0L);
    if (leg.L > 0) {
      std::vector<plot::Point> points = plot::ArcSamples(arc, at, leg.W ? plot::kArcSteps : 1);
      series.points.insert(series.points.end(), points.begin() + 1, points.end());
      at = series.points.back();
    }
    a = leg.A;
    q = leg.Q;
  }
  return series;
}

}  // namespace

std::function<void(const survey::Plan&, const RejoinAnswer*)> SurveyPicture::PlanObserver(const double& per) {
  return [this, &per](const survey::Plan& plan, const RejoinAnswer* rejoin) {
    picture_.turns.push_back(PlanSeries(plan));
    plan_ = true;
    if (!rejoin) return;
    const survey::Rejoin& r = rejoin->rejoin;
    picture_.target = plot::Marker{"Plan at MD " + Shown(r.aim.md), {r.aim.n, r.aim.e, r.aim.tvd}};
    if (r.way.outcome == TargetOutcome::kReached) {
      picture_.turns.push_back(RejoinSeries(*rejoin, per));
    } else {
      picture_.notes.push_back("Not drawn: the way back (unreachable at this build rate)");
    }
  };
}

void SurveyPicture::SetLengthUnit(std::string unit) { picture_.length_unit = std::move(unit); }

void SurveyPicture::SetTarget(plot::Marker target) { picture_.target = std::move(target); }

StationObserver SurveyPicture::Observer() {
  return [this](const survey::StationPoint& station, rows::StationKind kind, double vs_azimuth) {
    picture_.section_azimuth = vs_azimuth;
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
  if (turn && last_) {
    const auto [a1, q1] = rows::ShownDirection(*last_);
    picture_.title += std::string(", the turn from the ") + (bit_ ? "bit" : "last station") + " toward " +
                      turn->Q2;
    const TurnTexts texts{a1, q1, turn->K, turn->Q2};
    picture_.turns = MethodArcs(kAllMethods, texts, At(*last_), per, &picture_.notes);
    picture_.target_direction = TargetDirectionFrom(At(*last_), turn->Q2, turn->A2);
    if (turn->A2) {
      if (auto arc = SteerArc({a1, q1, *turn->A2, turn->Q2, turn->K}, At(*last_), per, &picture_.notes))
        picture_.turns.push_back(std::move(*arc));
    }
  }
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
