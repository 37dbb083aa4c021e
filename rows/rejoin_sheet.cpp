#include "rows/rejoin_sheet.h"

#include <algorithm>
#include <cmath>

#include "base/exceptions.h"
#include "calc/turn.h"
#include "command/angle_display.h"
#include "command/hole_direction.h"

namespace azturn::rows {
namespace {

// The connections: the first `first` past md0, then every stand. A depth within
// 1e-9 of a stand of a connection is at it (the sheets add up their lengths in
// their own order).
class Connections {
public:
  explicit Connections(const RejoinSheetRequest& q) : first_(q.md0 + q.first), stand_(q.stand) {}

  // The stand a depth is in (a connection's depth starts the next), from 1.
  int StandAt(double md) const {
    if (md < first_ && !Near(md, first_)) return 1;
    return 2 + static_cast<int>(Stands(md));
  }

  // The first connection deeper than md.
  double After(double md) const {
    if (md < first_ && !Near(md, first_)) return first_;
    return first_ + (Stands(md) + 1) * stand_;
  }

  bool Near(double a, double b) const { return std::abs(a - b) <= 1e-9 * stand_; }

private:
  // Whole stands from the first connection to md.
  double Stands(double md) const {
    const double x = (md - first_) / stand_;
    const double whole = std::round(x);
    return std::abs(x - whole) <= 1e-9 ? whole : std::floor(x);
  }

  double first_, stand_;
};

// A leg's end direction, solved in the turn's degrees, in the sheet's radians.
HoleDirection EndOf(const TargetLeg& leg) {
  return {Radians(RadToDeg(leg.A)), Radians(RadToDeg(leg.Q))};
}

double TurnToolfaceDegrees(double radians) {
  return static_cast<double>(DisplayToolfaceDegrees(RadToDeg(radians)));
}

}  // namespace

std::vector<RejoinLeg> RejoinLegs(const survey::Rejoin& rejoin, const survey::StationPoint& bit) {
  std::vector<RejoinLeg> legs;
  double md = bit.md;
  bool vertical = bit.inc == 0 || bit.inc == 180;
  for (std::size_t i = 0; i < rejoin.way.leg_count; ++i) {
    const TargetLeg& leg = rejoin.way.legs[i];
    RejoinLeg shown;
    shown.arc = leg.arc;
    shown.L = leg.L;
    shown.Y = static_cast<double>(RadToDeg(leg.Y));
    shown.A = static_cast<double>(RadToDeg(leg.A));
    shown.Q = static_cast<double>(DisplayAzimuth(leg.Q));
    if (leg.W) shown.TF = TurnToolfaceDegrees(*leg.W);
    if (leg.W2) shown.TF2 = TurnToolfaceDegrees(*leg.W2);
    shown.vertical_start = vertical;
    shown.vertical_end = leg.vertical_end;
    md += leg.L;
    shown.md = md;
    shown.n = bit.n + leg.N;
    shown.e = bit.e + leg.E;
    shown.tvd = bit.tvd + leg.V;
    vertical = leg.vertical_end;
    legs.push_back(shown);
  }
  return legs;
}

SlideSheet RejoinSheet(const survey::Rejoin& rejoin, const survey::StationPoint& bit,
                       const RejoinSheetRequest& q) {
  if (!(q.stand > 0) || !std::isfinite(q.stand)) throw Exception("the stand must be a positive length");
  if (!(q.first > 0) || !std::isfinite(q.first))
    throw Exception("the length to the next connection (--first) must be a positive length");
  const TargetWay& way = rejoin.way;
  SlideSheet sheet;
  if (way.outcome != TargetOutcome::kReached || way.leg_count != 3) {
    sheet.status = SheetStatus::Unreachable;
    sheet.message = "the way back to the plan is not reached: no sheet";
    return sheet;
  }
  const Connections connections(q);
  const TargetLeg& arc1 = way.legs[0];
  const TargetLeg& hold = way.legs[1];
  const TargetLeg& arc2 = way.legs[2];
  const double arc2_from = q.md0 + arc1.L + hold.L;
  const double end = arc2_from + arc2.L;

  // An arc's sheet from md, its stands numbered as the whole sheet's.
  const auto slid = [&](HoleDirection from, HoleDirection to, double md) {
    SlideSheetRequest s;
    s.start = from;
    s.target = to;
    s.K = Radians(static_cast<long double>(q.k));
    s.per = q.per;
    s.stand = q.stand;
    s.md0 = md;
    s.first = connections.After(md) - md;
    SlideSheet part = SolveSlideSheet(s);
    for (SheetStand& stand : part.stands) stand.number = connections.StandAt(stand.md_from);
    return part;
  };
  const auto rotated = [&](double from, double to, HoleDirection direction) {
    SheetStand row;
    row.number = connections.StandAt(from);
    row.md_from = from;
    row.md_to = to;
    row.rotate = to - from;
    row.end = direction;
    return row;
  };

  double md = q.md0;
  const HoleDirection held = EndOf(hold);
  if (arc1.W) {
    SlideSheet part = slid({Radians(static_cast<long double>(bit.inc)), Radians(static_cast<long double>(bit.azi))},
                           held, q.md0);
    if (part.status != SheetStatus::Ok) return part;
    for (SheetStand& stand : part.stands) {
      // The stand the second arc starts in ends there.
      if (arc2.W && stand.md_to > arc2_from) {
        stand.md_to = arc2_from;
        stand.rotate = stand.md_to - (stand.slide > 0 ? stand.slide_to : stand.md_from);
      }
      sheet.stands.push_back(stand);
      md = stand.md_to;
      if (md >= arc2_from) break;
    }
  }
  // The hold, cut where the second arc starts; without one, to the connection
  // after the way's end.
  const double hold_to = arc2.W ? arc2_from : end;
  while (md < hold_to && !connections.Near(md, hold_to)) {
    const double to = arc2.W ? std::min(connections.After(md), arc2_from) : connections.After(md);
    sheet.stands.push_back(rotated(md, to, held));
    md = to;
  }
  if (arc2.W) {
    SlideSheet part = slid(held, EndOf(arc2), arc2_from);
    if (part.status != SheetStatus::Ok) return part;
    for (const SheetStand& stand : part.stands) sheet.stands.push_back(stand);
    md = sheet.stands.back().md_to;
  }
  // Without a second arc the stand is rotated to its end, as a sheet's last stand is.
  const bool at_connection = !sheet.stands.empty() && connections.Near(sheet.stands.back().md_to,
                                                                        connections.After(sheet.stands.back().md_from));
  if (!at_connection) sheet.stands.push_back(rotated(md, connections.After(md), arc2.W ? EndOf(arc2) : held));

  for (const SheetStand& stand : sheet.stands) sheet.slide_total += stand.slide;
  sheet.md_reached = end;
  const double drilled = sheet.stands.back().md_to - q.md0;
  sheet.slide_percent = drilled > 0 ? 100 * sheet.slide_total / drilled : 0;
  return sheet;
}

RejoinAnswer AnswerRejoin(const survey::Plan& plan, const survey::StationPoint& from, bool from_bit,
                          const RejoinOptions& options, double per) {
  RejoinAnswer answer{survey::RejoinPlan(plan, from, options.distance, options.k, per), from, from_bit, {}};
  if (options.stand && answer.rejoin.way.outcome == TargetOutcome::kReached) {
    RejoinSheetRequest request;
    request.md0 = from.md;
    request.k = options.k;
    request.per = per;
    request.stand = *options.stand;
    request.first = options.first.value_or(*options.stand);
    answer.sheet = RejoinSheet(answer.rejoin, from, request);
  }
  return answer;
}

}  // namespace azturn::rows
