#pragma once
// What the picture shows, as plain data: positions north, east and down (TVD) from
// one origin, in the user's length unit, and the named series drawn through them.

#include <optional>
#include <string>
#include <vector>

namespace azturn::plot {

struct Point {
  double N = 0;    // north of the origin
  double E = 0;    // east of the origin
  double TVD = 0;  // down from the origin
};

// What a name says, for a front end that writes it in its own language: the
// key of its form and the texts set into that form, in order. The name itself
// is the English form, which the SVG shows. No key: a name of no known form.
struct Caption {
  std::string key;
  std::vector<std::string> args;
};

// A named line of points, drawn in the given order.
struct Series {
  std::string name;
  std::vector<Point> points;
  Caption caption = {};
};

// A line of text under the legend, such as what was left out and why.
struct Note {
  std::string text;
  Caption caption = {};
};

// A single marked position, such as the projected bit.
struct Marker {
  std::string name;
  Point at;
  Caption caption = {};
};

// A direction to aim for, drawn as an arrow from a position: in the plan view
// along its azimuth, in the vertical section along its inclination too when it
// has one (degrees; inclination from straight down).
struct TargetDirection {
  std::string name;
  Point from;
  double azimuth = 0;
  std::optional<double> inclination;
  Caption caption = {};
};

struct Picture {
  std::string title;        // above the panels; empty: none
  std::string length_unit;  // the axes' unit, such as "m" or "ft"; empty: "length units"
  // The vertical section's direction: degrees clockwise from north, any value
  // (read as the direction it names). Its horizontal axis is the distance along
  // this azimuth from the origin.
  double section_azimuth = 0;
  // Survey stations: a marker at each, joined by a line. No points: left out.
  Series stations{"Survey stations", {}};
  // Texts beside the stations, by stations.points (their measured depths, say);
  // empty: none. Where labels would collide, only the first of them (the last
  // station's before all others) shows.
  std::vector<std::string> station_labels;
  std::optional<Marker> bit;  // a distinct marker, joined to the last station by a dashed leg
  std::optional<Marker> target;                     // a target point, ringed
  std::optional<TargetDirection> target_direction;  // an arrow toward the target
  // Computed turns: each a line through its points (an arc sampled closely
  // enough to look like one) with a dot at its last point, in its own colour
  // and line style, so turns lying on each other stay apart.
  std::vector<Series> turns;
  std::vector<Note> notes;  // under the legend
};

}  // namespace azturn::plot
