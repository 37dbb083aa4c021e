#pragma once
// `survey ... --svg FILE`: the picture of the survey (plot/svg_picture.h). The
// stations and the bit are collected as their rows are written; the turn from
// the bit (or the last station) is drawn as `all` and `steer` typed from its
// shown inclination and azimuth compute it, from the bit's position, with an
// arrow toward the target direction. Each station is labelled with its MD. With
// a plan, the plan and the way back to it.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/survey_run.h"
#include "plot/picture.h"

namespace azturn::cli {

class SurveyPicture {
public:
  // An observer for SurveyRunOptions::on_station; it refers to this object,
  // which must outlive the run.
  StationObserver Observer();

  // An observer for SurveyRunOptions::on_plan: the plan drawn along its arcs,
  // and the way back to it (each leg along the arc predict follows) with the
  // plan's point it aims at ringed. `per` is read when it is called.
  std::function<void(const survey::Plan&, const RejoinAnswer*)> PlanObserver(const double& per);

  // The axes' length unit ("m", "ft"); without it they say "length units".
  void SetLengthUnit(std::string unit);
  // A target point (N, E, TVD from the survey's origin), ringed in both panels.
  void SetTarget(plot::Marker target);

  // The picture of what the run wrote, with the turn toward `turn` (K per `per`
  // length units) when given, written to `file`; false, with a message on `err`,
  // when it cannot be drawn or written.
  bool Write(const std::string& file, const std::optional<SurveyTurn>& turn, double per, std::FILE* err);

private:
  plot::Picture picture_;
  std::optional<survey::StationPoint> last_;  // the bit when there is one
  bool bit_ = false;
  bool plan_ = false;
  std::vector<plot::Series> plan_series_;  // drawn after the turn's arcs
};

}  // namespace azturn::cli
