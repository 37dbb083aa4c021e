#pragma once
// Where everything stands in the picture, in pixels (SVG user units, y down):
// two square frames side by side, the plan view (east to the right, north up) and
// the vertical section (the distance along the section azimuth to the right,
// TVD down), each at one scale for both of its axes, and the legend under them.

#include <optional>
#include <utility>
#include <vector>

#include "plot/axis_scale.h"
#include "plot/picture.h"

namespace azturn::plot {

struct Pixel {
  double x = 0, y = 0;
};

// One frame and the data range it shows.
struct Panel {
  double left = 0, top = 0, width = 0, height = 0;  // the frame, pixels
  EqualScaleFit fit;  // u across, v up the plan view or down the section
  bool v_down = false;  // the section: v grows downward
  std::vector<double> u_ticks, v_ticks;

  // The pixel of the data position (u, v).
  Pixel At(double u, double v) const;
};

struct PictureLayout {
  double width = 0, height = 0;  // of the whole picture
  double section_azimuth = 0;    // degrees, as the picture gives it
  Panel plan;                    // u = E, v = N
  Panel section;                 // u = distance along the azimuth, v = TVD
  // The plan's north arrow, in the first of its corners (top right, top left,
  // bottom right, bottom left) where it covers the fewest points.
  Pixel north_base, north_tip;
  double legend_top = 0;         // the first legend row's top
  double notes_top = 0;          // the first note's top, under the legend

  Pixel Plan(const Point& p) const;
  Pixel Section(const Point& p) const;
  // The arrow of a target direction in each panel: from the pixel of its start,
  // kTargetArrowLength pixels long (shorter in the section by the part of the
  // direction across it). None in the section without an inclination, or where
  // the direction runs almost straight across the section.
  std::pair<Pixel, Pixel> PlanArrow(const TargetDirection& direction) const;
  std::optional<std::pair<Pixel, Pixel>> SectionArrow(const TargetDirection& direction) const;
};

inline constexpr double kTargetArrowLength = 70;

// The distance of p's horizontal position along an azimuth (degrees clockwise from
// north) from the origin: N cos az + E sin az, with the azimuth converted at the
// true pi.
double SectionDistance(const Point& p, double azimuth_degrees);

// The tick labels' font size, pixels.
inline constexpr double kTickFontSize = 12;

// Every finite point of the picture (stations, bit, target, turns) decides the ranges; a
// point with a NaN or infinite coordinate is left out of the ranges and the
// drawing. A picture without any finite point shows the origin. The legend holds
// one row of entries per line that its width allows; `legend_rows` is how many
// rows the entries need (SvgPicture computes it; 1 when unknown). The notes
// follow, one line each.
PictureLayout LayOut(const Picture& picture, int legend_rows = 1);

}  // namespace azturn::plot
