// What a picture shows beside the data, as a person sees it (rendered by
// librsvg): the leg from the last station to the bit, the plan's north arrow, the
// length unit on every axis, the stations' labels thinned where they would
// collide, turns lying on each other, and the target's point and direction.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "plot/arc_samples.h"
#include "plot/svg_picture.h"
#include "tests/support/rendered_svg.h"

namespace azturn::plot {
namespace {

using testing::ParseHexColour;
using testing::RenderedImage;
using testing::RenderSvg;
using testing::Rgb;

constexpr double kDeg = std::numbers::pi / 180;
const Rgb kWhite{255, 255, 255};

// Whether any pixel within `radius` of (x, y) is darker than a light grey: text
// or a dark line.
bool DarkNear(const RenderedImage& image, double x, double y, int radius) {
  for (int dx = -radius; dx <= radius; ++dx)
    for (int dy = -radius; dy <= radius; ++dy) {
      const Rgb c = image.At(x + dx, y + dy);
      if (c.r + c.g + c.b < 3 * 130) return true;
    }
  return false;
}

// How many of `count` points evenly along a to b (their middle three fifths)
// have `colour` within `radius` pixels (within `tolerance` a channel: a thin
// slanting line is blended with the background where it crosses a pixel).
int ColouredAlong(const RenderedImage& image, Pixel a, Pixel b, Rgb colour, int count, int radius = 1,
                  int tolerance = 8) {
  int found = 0;
  for (int i = 0; i < count; ++i) {
    const double t = 0.2 + 0.6 * i / (count - 1);
    found += image.HasNear(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), radius, colour, tolerance) ? 1 : 0;
  }
  return found;
}

// A survey with a bit well off its last station, in metres.
Picture Survey() {
  Picture picture;
  picture.length_unit = "m";
  picture.section_azimuth = 45;
  picture.stations.points = {{0, 0, 0}, {100, 50, 300}, {250, 150, 550}};
  picture.bit = Marker{"Bit", {330, 260, 700}};
  return picture;
}

TEST(RenderedMarks, TheLegToTheBitIsDrawnFromTheLastStation) {
  const Picture with_bit = Survey();
  // Without the bit, a target ring where it was keeps the frames' ranges.
  Picture without_bit = with_bit;
  without_bit.bit.reset();
  without_bit.target = Marker{"Target", with_bit.bit->at};
  const RenderedImage drawn = RenderSvg(SvgPicture(with_bit));
  const PictureLayout layout = SvgLayout(with_bit);
  ASSERT_EQ(SvgLayout(without_bit).plan.fit.scale, layout.plan.fit.scale);
  ASSERT_EQ(SvgLayout(without_bit).section.fit.scale, layout.section.fit.scale);
  const RenderedImage gap = RenderSvg(SvgPicture(without_bit));
  const Rgb station = ParseHexColour(kStationColour);
  for (const bool plan : {true, false}) {
    SCOPED_TRACE(plan ? "plan view" : "vertical section");
    const auto at = [&](const Point& p) { return plan ? layout.Plan(p) : layout.Section(p); };
    const Pixel last = at(with_bit.stations.points.back()), bit = at(with_bit.bit->at);
    ASSERT_GT(std::hypot(bit.x - last.x, bit.y - last.y), 60) << "too short a leg to tell";
    // A dashed line: most of the points along it are within a pixel of a dash.
    EXPECT_GE(ColouredAlong(drawn, last, bit, station, 20, 1, 60), 14);
    EXPECT_EQ(ColouredAlong(gap, last, bit, station, 20, 3, 60), 0) << "something else is drawn there";
  }
}

TEST(RenderedMarks, ThePlanHasANorthArrowInACornerClearOfTheData) {
  const Picture picture = Survey();
  const PictureLayout layout = SvgLayout(picture);
  const std::string svg = SvgPicture(picture);
  const RenderedImage image = RenderSvg(svg);
  const Pixel base = layout.north_base, tip = layout.north_tip;
  // Inside the plan's frame, in a corner, pointing up the page.
  const Panel& plan = layout.plan;
  EXPECT_EQ(base.x, tip.x);
  EXPECT_LT(tip.y, base.y);
  EXPECT_TRUE(tip.x < plan.left + 20 || tip.x > plan.left + plan.width - 20) << tip.x;
  EXPECT_TRUE(tip.y < plan.top + 30 || base.y > plan.top + plan.height - 30) << tip.y;
  EXPECT_GT(tip.y - 17, plan.top);
  EXPECT_LT(base.y, plan.top + plan.height);
  // The top right by default; a survey ending in that corner leaves it to the
  // data, and the arrow moves to the top left.
  EXPECT_GT(tip.x, plan.left + plan.width - 20);
  Picture diagonal;
  diagonal.stations.points = {{0, 0, 0}, {100, 100, 300}, {200, 200, 600}};
  const PictureLayout moved = SvgLayout(diagonal);
  const Pixel end = moved.Plan(diagonal.stations.points.back());
  ASSERT_GT(end.x, plan.left + plan.width - 30);
  ASSERT_LT(end.y, plan.top + 30);
  EXPECT_LT(moved.north_tip.x, moved.plan.left + 20);
  EXPECT_LT(moved.north_tip.y, moved.plan.top + 30);
  const Rgb arrow = ParseHexColour(kNorthColour);
  EXPECT_TRUE(image.HasNear(tip.x, (tip.y + base.y) / 2, 1, arrow, 40)) << "no shaft";
  // The head is wider than the shaft, on its white badge.
  EXPECT_TRUE(image.HasNear(tip.x - 2.5, tip.y + 6, 0, arrow, 90)) << "no head";
  EXPECT_EQ(testing::ColourDistance(image.At(tip.x - 6, (tip.y + base.y) / 2), kWhite), 0);
  // The letter N above the tip.
  EXPECT_NE(svg.find(">N</text>"), std::string::npos);
  EXPECT_TRUE(DarkNear(image, tip.x, tip.y - 8, 3)) << "no letter above the arrow";
  EXPECT_FALSE(DarkNear(image, tip.x - 6, tip.y + 20, 1));
}

// Every axis title says the unit; without one it says "length units".
TEST(RenderedMarks, EveryAxisNamesTheLengthUnit) {
  for (const char* unit : {"m", "ft", ""}) {
    SCOPED_TRACE(unit);
    Picture picture = Survey();
    picture.length_unit = unit;
    const std::string shown = *unit ? unit : "length units";
    const std::string svg = SvgPicture(picture);
    const PictureLayout layout = SvgLayout(picture);
    const RenderedImage image = RenderSvg(svg);
    for (const std::string title : {"East", "North", "Along 45\xC2\xB0", "TVD"})
      EXPECT_NE(svg.find(">" + title + " (" + shown + ")</text>"), std::string::npos) << title;
    // The titles are drawn: under each frame and beside it, centred on it.
    for (const Panel* panel : {&layout.plan, &layout.section}) {
      const double middle_x = panel->left + panel->width / 2, middle_y = panel->top + panel->height / 2;
      EXPECT_TRUE(DarkNear(image, middle_x, panel->top + panel->height + 38, 4));
      EXPECT_TRUE(DarkNear(image, panel->left - 70, middle_y, 4));
    }
  }
}

// An element's attribute in the SVG text, from the start of its tag.
double Attribute(const std::string& svg, std::size_t tag, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const auto at = svg.find(key, tag);
  return std::stod(svg.substr(at + key.size()));
}

struct Label {
  double x, y;
  std::string text, anchor;
};

// The texts of one font size, with where they stand.
std::vector<Label> TextsOfSize(const std::string& svg, const std::string& size) {
  std::vector<Label> labels;
  for (auto at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
    const auto end = svg.find('>', at);
    const std::string tag = svg.substr(at, end - at);
    if (tag.find("font-size=\"" + size + "\"") == std::string::npos) continue;
    const auto anchor_at = tag.find("text-anchor=\"") + 13;
    labels.push_back({Attribute(svg, at, "x"), Attribute(svg, at, "y"), svg.substr(end + 1, svg.find('<', end) - end - 1),
                      tag.substr(anchor_at, tag.find('"', anchor_at) - anchor_at)});
  }
  return labels;
}

// A spiral of 400 stations 30 m apart, each labelled: in either panel the labels
// shown do not overlap, the last station's is among them, and most are left out.
TEST(RenderedMarks, StationLabelsAreThinnedSoNoneCollide) {
  Picture picture;
  picture.length_unit = "m";
  for (int i = 0; i < 400; ++i) {
    const double t = i * 0.02;
    picture.stations.points.push_back({600 * t * std::cos(4 * t), 600 * t * std::sin(4 * t), 30.0 * i});
    picture.station_labels.push_back("MD " + std::to_string(30 * i));
  }
  const std::string svg = SvgPicture(picture);
  const PictureLayout layout = SvgLayout(picture);
  const std::vector<Label> labels = TextsOfSize(svg, "10.00");
  ASSERT_GT(labels.size(), 8u);
  EXPECT_LT(labels.size(), 200u);
  std::size_t last = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    last += labels[i].text == "MD 11970" ? 1 : 0;
    const auto box = [](const Label& l) {
      const double width = EstimatedTextWidth(l.text, 10);
      const double left = l.anchor == "end" ? l.x - width : l.x;
      return std::array<double, 4>{left, l.y - 9.5, left + width, l.y + 2.5};
    };
    for (std::size_t j = 0; j < i; ++j) {
      const auto a = box(labels[i]), b = box(labels[j]);
      EXPECT_FALSE(a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3])
          << labels[i].text << " meets " << labels[j].text;
    }
  }
  EXPECT_EQ(last, 2u) << "the last station's label, in each panel";
  // The labels stand beside their stations and are drawn.
  const RenderedImage image = RenderSvg(svg);
  const Pixel end = layout.Plan(picture.stations.points.back());
  bool beside = false;
  for (const Label& l : labels) {
    if (l.text != "MD 11970" || l.x > layout.section.left) continue;
    beside = std::abs(l.y - 3.5 - end.y) < 0.01 && std::abs(std::abs(l.x - end.x) - 7) < 0.01;
    const double width = EstimatedTextWidth(l.text, 10);
    const double middle = l.anchor == "end" ? l.x - width / 2 : l.x + width / 2;
    EXPECT_TRUE(DarkNear(image, middle, l.y - 4, 3));
  }
  EXPECT_TRUE(beside);
}

// Two methods that give the same arc: the later one's dashes leave the earlier
// showing, so both colours are seen along it.
TEST(RenderedMarks, TurnsOnTopOfEachOtherStayApart) {
  Picture picture;
  picture.stations.points = {{0, 0, 0}};
  const std::vector<Point> arc = ArcSamples({30 * kDeg, 0, 90 * kDeg, 3 * kDeg, 1500}, {});
  picture.turns = {{"ninety", arc}, {"hold", arc}, {"full", arc}};
  const PictureLayout layout = SvgLayout(picture);
  const RenderedImage image = RenderSvg(SvgPicture(picture));
  for (std::size_t n = 0; n < 3; ++n) {
    int seen = 0;
    for (std::size_t i = 4; i + 4 < arc.size(); ++i) {
      const Pixel p = layout.Plan(arc[i]);
      seen += image.HasNear(p.x, p.y, 1, ParseHexColour(TurnColour(n)), 10) ? 1 : 0;
    }
    EXPECT_GE(seen, 8) << "turn " << n << " is hidden under the others";
  }
  EXPECT_NE(TurnDash(1), TurnDash(0));
  EXPECT_NE(TurnDash(2), TurnDash(1));
}

TEST(RenderedMarks, TheTargetPointIsRingedAndItsDirectionAnArrow) {
  Picture picture = Survey();
  picture.target = Marker{"Target", {500, 150, 900}};
  picture.target_direction = TargetDirection{"Target Inc 60\xC2\xB0, Azi 45\xC2\xB0", {330, 260, 700}, 45, 60};
  const PictureLayout layout = SvgLayout(picture);
  const std::string svg = SvgPicture(picture);
  const RenderedImage image = RenderSvg(svg);
  const Rgb target = ParseHexColour(kTargetColour);
  for (const bool plan : {true, false}) {
    SCOPED_TRACE(plan ? "plan view" : "vertical section");
    const Pixel at = plan ? layout.Plan(picture.target->at) : layout.Section(picture.target->at);
    EXPECT_TRUE(image.HasNear(at.x, at.y, 1, target, 10)) << "no cross at the target";
    EXPECT_TRUE(image.HasNear(at.x + 7, at.y - 3, 1, target, 30)) << "no ring around it";
    EXPECT_FALSE(image.HasNear(at.x + 3.5, at.y + 3.5, 0, target, 30)) << "a ring, not a disc";
  }
  // The arrows: from the bit along azimuth 45 in the plan (up and right), and
  // down the section at 60 degrees from vertical, in the section's plane.
  const auto [from, to] = layout.PlanArrow(*picture.target_direction);
  EXPECT_NEAR(to.x - from.x, kTargetArrowLength * std::sin(45 * kDeg), 1e-9);
  EXPECT_NEAR(to.y - from.y, -kTargetArrowLength * std::cos(45 * kDeg), 1e-9);
  EXPECT_GE(ColouredAlong(image, from, to, target, 10), 9);
  const auto section = layout.SectionArrow(*picture.target_direction);
  ASSERT_TRUE(section);
  EXPECT_NEAR(section->second.x - section->first.x, kTargetArrowLength * std::sin(60 * kDeg), 1e-9);
  EXPECT_NEAR(section->second.y - section->first.y, kTargetArrowLength * std::cos(60 * kDeg), 1e-9);
  EXPECT_GE(ColouredAlong(image, section->first, section->second, target, 10), 9);
  // Both in the legend, in the target's colour.
  EXPECT_NE(svg.find(">Target</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Target Inc 60\xC2\xB0, Azi 45\xC2\xB0</text>"), std::string::npos);
  bool in_legend = false;
  for (double y = layout.legend_top; y < layout.legend_top + 22 && !in_legend; y += 1)
    for (double x = layout.plan.left; x < layout.width && !in_legend; x += 1)
      in_legend = testing::ColourDistance(image.At(x, y), target) <= 10;
  EXPECT_TRUE(in_legend);
  // Without an inclination the direction has no arrow in the section.
  picture.target_direction->inclination.reset();
  EXPECT_FALSE(layout.SectionArrow(*picture.target_direction));
}

}  // namespace
}  // namespace azturn::plot
