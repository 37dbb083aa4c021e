#pragma once
// The circular arc of a survey leg between two directions of the hole: its
// dogleg and its toolface at both ends. Radians.

namespace azturn::survey {

struct LegArc {
  double dogleg = 0;          // 0..pi
  double tf = 0;              // toolface at the start, (-pi, pi]
  double tf2 = 0;             // toolface at the end, (-pi, pi]
  bool has_toolface = false;  // false for the same direction (no plane) and a reversal (every plane)
};

// The dogleg from inclination a1 at azimuth q1 to inclination a2 at azimuth q2
// (a1, a2 in [0, pi]; the azimuths any value), 0..pi: calc/steer.h Dogleg with
// the true pi, the dogleg of ArcOfLeg without its toolfaces.
double LegDogleg(double a1, double q1, double a2, double q2);

// The dogleg and the toolfaces of calc/steer.h ArcBetween with the true pi, the
// toolfaces brought into (-pi, pi]. The toolface is clockwise from the high
// side; at a vertical end (inclination 0 or pi exactly) the azimuth toward which
// the hole builds there.
LegArc ArcOfLeg(double a1, double q1, double a2, double q2);

}  // namespace azturn::survey
