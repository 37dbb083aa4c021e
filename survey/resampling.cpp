/*
 * Works out the extra points where a survey is shown. The requested depths are gathered from three
 * sources: given measured depths, a regular spacing together with the stations, and the measured
 * depths where the path crosses given vertical depths. Each source is checked against the survey.
 * The depths are then sorted, duplicates dropped, and one walk down the stations places each depth
 * either as a station itself or as a point interpolated on the leg that holds it.
 */
#include "survey/resampling.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "survey/leg_point.h"
#include "survey/survey_error.h"

namespace azturn::survey {
namespace {

// The span shown in messages, for example "1000 to 2500".
std::string Range(double low, double high) { return MessageNumber(low) + " to " + MessageNumber(high); }

}  // namespace

std::vector<ResampledPoint> Resample(const std::vector<StationPoint>& stations, const Resampling& resampling,
                                     double per) {
  std::vector<ResampledPoint> out;
  // An empty survey returns nothing before any request is checked, so no request is refused for
  // it.
  if (stations.empty()) return out;
  const double first = stations.front().md, last = stations.back().md;

  std::vector<double> depths;
  for (const double md : resampling.at_md) {
    // Written as a negated comparison so that NaN is refused as well as depths outside the survey.
    if (!(md >= first && md <= last))
      throw SurveyError(0, "MD " + MessageNumber(md) + " is outside the survey (MD " + Range(first, last) + ")");
    depths.push_back(md);
  }
  if (resampling.every) {
    const double step = *resampling.every;
    if (!(step > 0) || !std::isfinite(step))
      throw SurveyError(0, "the spacing " + MessageNumber(step) + " is not a positive length");
    // Each depth is computed as first + k * step instead of being added up, so rounding does not
    // build up. With first 1000, step 30 and last 1100, the depths are 1000, 1030, 1060 and 1090.
    for (double k = 0;; ++k) {
      const double md = first + k * step;
      if (md > last) break;
      depths.push_back(md);
    }
    // With a spacing, every station is shown too; the duplicates this may create are removed after
    // sorting.
    for (const StationPoint& s : stations) depths.push_back(s.md);
  }
  for (const double tvd : resampling.at_tvd) {
    std::size_t found = 0;
    // low and high track the stations' vertical span, which is used only in the message when the
    // depth is not reached.
    double low = stations.front().tvd, high = low;
    // A single station has no leg, so it counts only when its vertical depth matches exactly.
    if (stations.size() == 1 && stations.front().tvd == tvd) {
      depths.push_back(first);
      ++found;
    }
    for (std::size_t k = 1; k < stations.size(); ++k) {
      // One leg can cross the same vertical depth more than once, so each crossing it returns
      // becomes a depth of its own.
      for (const double md : DepthsAtVerticalDepth(stations[k - 1], stations[k], tvd)) {
        depths.push_back(md);
        ++found;
      }
      low = std::min(low, stations[k].tvd);
      high = std::max(high, stations[k].tvd);
    }
    if (found == 0)
      throw SurveyError(0, "TVD " + MessageNumber(tvd) + " is not reached by the survey (its stations span TVD " +
                               Range(low, high) + ")");
  }
  std::sort(depths.begin(), depths.end());
  // Only exactly equal depths are merged; depths that differ in the last bit both stay.
  depths.erase(std::unique(depths.begin(), depths.end()), depths.end());

  // Each depth on its leg: the first station at or below it ends that leg.
  std::size_t k = 0;
  for (const double md : depths) {
    while (stations[k].md < md) ++k;
    if (stations[k].md == md)
      out.push_back({stations[k], false});
    else
      out.push_back({PointAtDepth(stations[k - 1], stations[k], md, per), true});
  }
  return out;
}

}  // namespace azturn::survey
