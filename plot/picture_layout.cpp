/*
 * Works out where everything stands in pixels. LayOut passes every finite point into four extents
 * (east, north, distance along the section azimuth, TVD) and fits each pair into a 400-pixel
 * square panel at one scale. It then picks the plan corner for the north arrow and stacks the
 * legend and note rows under the frames to get the height. Panel::At, Plan and Section map data to
 * pixels afterwards, and the target arrows start from those pixels.
 */
#include "plot/picture_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace azturn::plot {
namespace {

// With these widths the picture is 86 + 400 + 110 + 400 + 24 = 1020 pixels wide.
constexpr double kFrameSize = 400;
constexpr double kLeftMargin = 86;   // room for the vertical tick labels and axis title
constexpr double kPanelGap = 110;    // between the plan frame and the section's labels
constexpr double kRightMargin = 24;
constexpr double kFrameTop = 76;     // under the title and the panel titles
constexpr double kUnderFrame = 62;   // horizontal tick labels and axis title
constexpr double kLegendRow = 22;
constexpr double kNoteRow = 18;
constexpr double kBottomMargin = 14;

bool Finite(const Point& p) { return std::isfinite(p.N) && std::isfinite(p.E) && std::isfinite(p.TVD); }

// The smallest ranges holding the values given to Take; the origin when none.
class Extent {
public:
  // The first value sets both bounds: Take(5) then Take(-2) gives [-2, 5].
  void Take(double value) {
    lo_ = seen_ ? std::min(lo_, value) : value;
    hi_ = seen_ ? std::max(hi_, value) : value;
    seen_ = true;
  }
  // With nothing taken the range is {0, 0}, so an empty picture is fitted around the origin.
  Range Get() const { return seen_ ? Range{lo_, hi_} : Range{0, 0}; }

private:
  bool seen_ = false;
  double lo_ = 0, hi_ = 0;
};

// The target direction's start is not visited, so it neither widens the ranges nor counts against
// a north-arrow corner.
template <typename Visit>
void ForEachFinitePoint(const Picture& picture, Visit visit) {
  for (const Point& p : picture.stations.points)
    if (Finite(p)) visit(p);
  if (picture.bit && Finite(picture.bit->at)) visit(picture.bit->at);
  if (picture.target && Finite(picture.target->at)) visit(picture.target->at);
  for (const Series& turn : picture.turns)
    for (const Point& p : turn.points)
      if (Finite(p)) visit(p);
}

// One fit serves both axes, so both tick lists use the same step.
Panel MakePanel(double left, Range u, Range v, bool v_down) {
  Panel panel;
  panel.left = left;
  panel.top = kFrameTop;
  panel.width = kFrameSize;
  panel.height = kFrameSize;
  panel.fit = FitEqualScale(u, v, kFrameSize, kFrameSize, kTickFontSize);
  panel.v_down = v_down;
  panel.u_ticks = TicksWithin(panel.fit.u.lo, panel.fit.u.hi, panel.fit.step);
  panel.v_ticks = TicksWithin(panel.fit.v.lo, panel.fit.v.hi, panel.fit.step);
  return panel;
}

}  // namespace

// In the plan, v grows upward, so y counts down from v.hi; in the section it counts from v.lo.
// With v in [0, 100], scale 4 and top 76, v = 25 lands at y 376 in the plan and y 176 in the
// section.
Pixel Panel::At(double u, double v) const {
  const double x = left + (u - fit.u.lo) * fit.scale;
  const double y = v_down ? top + (v - fit.v.lo) * fit.scale : top + (fit.v.hi - v) * fit.scale;
  return {x, y};
}

// At azimuth 90 this is just E; at 0 it is N.
double SectionDistance(const Point& p, double azimuth_degrees) {
  const double az = azimuth_degrees * (std::numbers::pi / 180);
  return p.N * std::cos(az) + p.E * std::sin(az);
}

Pixel PictureLayout::Plan(const Point& p) const { return plan.At(p.E, p.N); }

Pixel PictureLayout::Section(const Point& p) const {
  return section.At(SectionDistance(p, section_azimuth), p.TVD);
}

// Screen y grows downward, so the north part is subtracted: azimuth 90 puts the tip 70 pixels to
// the right.
std::pair<Pixel, Pixel> PictureLayout::PlanArrow(const TargetDirection& direction) const {
  const Pixel from = Plan(direction.from);
  const double az = direction.azimuth * (std::numbers::pi / 180);
  return {from, {from.x + kTargetArrowLength * std::sin(az), from.y - kTargetArrowLength * std::cos(az)}};
}

std::optional<std::pair<Pixel, Pixel>> PictureLayout::SectionArrow(const TargetDirection& direction) const {
  if (!direction.inclination) return std::nullopt;
  const double inc = *direction.inclination * (std::numbers::pi / 180);
  const double across = (direction.azimuth - section_azimuth) * (std::numbers::pi / 180);
  // along is the horizontal part of the direction that lies in the section plane; down is its
  // vertical part. Together they scale the 70-pixel length.
  const double along = std::sin(inc) * std::cos(across), down = std::cos(inc);
  // Below 0.05 the arrow would be under 3.5 pixels. For example, inclination 90 with azimuth 90
  // off the section gives along 0 and down 0.
  if (std::hypot(along, down) < 0.05) return std::nullopt;
  const Pixel from = Section(direction.from);
  return std::pair<Pixel, Pixel>{from, {from.x + kTargetArrowLength * along, from.y + kTargetArrowLength * down}};
}

PictureLayout LayOut(const Picture& picture, int legend_rows) {
  Extent east, north, along, down;
  // A non-finite azimuth falls back to 0; otherwise every section distance would be NaN.
  const double azimuth = std::isfinite(picture.section_azimuth) ? picture.section_azimuth : 0;
  ForEachFinitePoint(picture, [&](const Point& p) {
    east.Take(p.E);
    north.Take(p.N);
    along.Take(SectionDistance(p, azimuth));
    down.Take(p.TVD);
  });
  PictureLayout layout;
  layout.section_azimuth = azimuth;
  layout.plan = MakePanel(kLeftMargin, east.Get(), north.Get(), false);
  layout.section = MakePanel(kLeftMargin + kFrameSize + kPanelGap, along.Get(), down.Get(), true);
  layout.width = layout.section.left + kFrameSize + kRightMargin;
  // The north arrow in the plan's first corner (top right, top left, bottom
  // right, bottom left) where its badge covers the fewest points drawn.
  const Panel& plan = layout.plan;
  // Counts the points whose plan pixel falls in the badge window: within 16 pixels sideways, and
  // from 23 above to 38 below the tip.
  const auto covered = [&](Pixel tip) {
    int count = 0;
    ForEachFinitePoint(picture, [&](const Point& p) {
      const Pixel at = layout.Plan(p);
      count += std::abs(at.x - tip.x) < 16 && at.y > tip.y - 23 && at.y < tip.y + 38 ? 1 : 0;
    });
    return count;
  };
  const double right = plan.left + plan.width - 17.5, left = plan.left + 17.5;  // mid-pixel: a crisp shaft
  const double top = plan.top + 22, bottom = plan.top + plan.height - 36;
  const Pixel corners[] = {{right, top}, {left, top}, {right, bottom}, {left, bottom}};
  // Only a strictly smaller count replaces the choice, so on a tie the earlier corner wins.
  Pixel tip = corners[0];
  int fewest = covered(tip);
  for (const Pixel corner : corners) {
    const int count = covered(corner);
    if (count < fewest) {
      fewest = count;
      tip = corner;
    }
  }
  layout.north_tip = tip;
  layout.north_base = {tip.x, tip.y + 28};
  layout.legend_top = kFrameTop + kFrameSize + kUnderFrame;
  // A legend_rows of zero or less still reserves one row.
  layout.notes_top = layout.legend_top + std::max(legend_rows, 1) * kLegendRow;
  layout.height = layout.notes_top + static_cast<double>(picture.notes.size()) * kNoteRow + kBottomMargin;
  return layout;
}

}  // namespace azturn::plot
