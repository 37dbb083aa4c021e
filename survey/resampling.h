#pragma once
// The stations a survey is shown at besides (or instead of) its own: points
// along its minimum-curvature arcs at given measured depths, at a regular
// spacing from the tie-on, and at given true vertical depths.

#include <optional>
#include <vector>

#include "survey/minimum_curvature.h"

namespace azturn::survey {

struct Resampling {
  std::vector<double> at_md;     // measured depths, any order
  std::optional<double> every;   // > 0: the tie-on's depth plus every multiple, and the stations
  std::vector<double> at_tvd;    // true vertical depths, any order
  bool Any() const { return !at_md.empty() || every || !at_tvd.empty(); }
};

struct ResampledPoint {
  StationPoint point;
  bool interpolated = false;  // false: one of the survey's own stations (the first is the tie-on)
};

// The points a resampling asks for, in order of depth, each depth once: a depth
// that is a station's is that station (with its own leg); the survey's
// stations all come along with `every`. `stations` as WalkStations gives them
// (full legs). Throws SurveyError (line 0) for a measured depth outside the
// survey's and for a vertical depth that no leg reaches, naming the range.
std::vector<ResampledPoint> Resample(const std::vector<StationPoint>& stations, const Resampling& resampling,
                                     double per);

}  // namespace azturn::survey
