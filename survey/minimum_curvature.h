#pragma once
// Stations by the minimum-curvature method: each leg between two surveyed
// directions is the circular arc between them. Angles in degrees, lengths in the
// unit of the measured depths; rates in degrees per `per` length units.

#include <deque>
#include <optional>

#include "survey/survey_reader.h"

namespace azturn::survey {

// Where the first station is: its true vertical depth, north and east.
struct TieOn {
  double tvd = 0, n = 0, e = 0;
};

// What a leg does, from the station before to this one.
struct LegValues {
  double dogleg = 0;  // degrees, 0 <= dogleg < 180
  double dls = 0;     // dogleg severity, degrees per `per`
  double build = 0;   // inclination change per `per`
  // Azimuth change, reduced into (-180, 180], per `per`; empty when either end
  // is vertical (inclination 0 or 180), where the azimuth says nothing.
  std::optional<double> turn;
  // Toolface at the start and at the end of the leg's arc, degrees in (-180,
  // 180] (survey/leg_arc.h); empty when the dogleg is 0 (or a reversal).
  std::optional<double> tf, tf2;
};

struct StationPoint {
  double md = 0, inc = 0, azi = 0;  // degrees; azi in [0, 360)
  double tvd = 0, n = 0, e = 0;     // position, down, north, east
  std::optional<LegValues> leg;     // empty at the tie-on
  int line = 0;                     // the survey line, 0 for a projected station
};

StationPoint TieOnPoint(const SurveyStation& first, const TieOn& tie);

// How much of a leg NextPoint computes: everything, or the position and the
// rates without the toolfaces (a pass that only checks the survey and finds its
// last station; the toolfaces are most of the cost).
enum class LegDetail { Full, NoToolfaces };

// The leg from `from` to the direction (inc, azi) at depth md (> from.md), and
// the position at its end. Throws SurveyError naming `line` for a dogleg of 180
// degrees (a reversal: within calc/steer.h kReversal), which no single arc
// makes: the ratio factor grows without bound there.
StationPoint NextPoint(const StationPoint& from, double md, double inc, double azi, int line, double per,
                       LegDetail detail = LegDetail::Full);

// The leg values alone (the position is left to the caller).
LegValues LegBetween(const StationPoint& from, double md, double inc, double azi, double per);

// The ratio factor of a dogleg b (radians): (2 / b) tan(b / 2), and 1 + b^2 / 12
// where b is so small that the quotient loses digits.
double RatioFactor(double dogleg);

// The stations one at a time, as they are read: the first is the tie-on, each
// next one the end of a leg from the one before.
class StationWalker {
public:
  StationWalker(const TieOn& tie, double per, LegDetail detail = LegDetail::Full)
      : tie_(tie), per_(per), detail_(detail) {}

  // Throws SurveyError (NextPoint).
  const StationPoint& Next(const SurveyStation& s) {
    if (started_) {
      before_ = point_;
      point_ = NextPoint(before_, s.md, s.inc, s.azi, s.line, per_, detail_);
    } else {
      point_ = TieOnPoint(s, tie_);
    }
    started_ = true;
    return point_;
  }

  // The last station given to Next with all of its leg (the toolfaces too,
  // whatever the walker's detail): what the projection to the bit needs.
  StationPoint LastInFull() const {
    if (detail_ == LegDetail::Full || !point_.leg) return point_;
    return NextPoint(before_, point_.md, point_.inc, point_.azi, point_.line, per_);
  }

private:
  TieOn tie_;
  double per_;
  LegDetail detail_;
  bool started_ = false;
  StationPoint before_, point_;
};

// Every station in order, each handed to `each` as it is computed; returns the
// last. Throws SurveyError.
template <class Each>
StationPoint WalkStations(const std::deque<SurveyStation>& stations, const TieOn& tie, double per,
                          Each&& each) {
  StationWalker walker(tie, per);
  StationPoint last;
  for (const SurveyStation& s : stations) {
    last = walker.Next(s);
    each(last);
  }
  return last;
}

}  // namespace azturn::survey
