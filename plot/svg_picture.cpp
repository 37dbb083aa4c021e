#include "plot/svg_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "plot/axis_scale.h"

namespace azturn::plot {
namespace {

constexpr std::array<const char*, 8> kTurnColours{"#1f77b4", "#2ca02c", "#9467bd", "#ff7f0e",
                                                  "#17becf", "#8c564b", "#e377c2", "#bcbd22"};
constexpr const char* kFont = "DejaVu Sans, Verdana, sans-serif";
constexpr const char* kTextColour = "#222222";
constexpr const char* kFrameColour = "#555555";
constexpr const char* kGridColour = "#e6e6e6";
constexpr const char* kZeroLineColour = "#c4c4c4";
constexpr double kLegendFontSize = 13;
constexpr double kStationRadius = 4.5;  // pixels, where stations stand apart
constexpr double kSwatch = 26;          // the legend's line sample, pixels
constexpr double kLegendEntryGap = 26;  // between one entry's text and the next swatch
constexpr double kLabelFontSize = 10;   // the stations' labels
// The turns' line styles, by turn: solid, then dashed and dotted ones, drawn in
// order, so a turn lying on an earlier one leaves it showing through its gaps.
constexpr std::array<const char*, 4> kTurnDashes{"", "9 5", "2 4", "12 4 2 4"};
constexpr const char* kBitLegDash = "5 3";

bool Finite(const Point& p) { return std::isfinite(p.N) && std::isfinite(p.E) && std::isfinite(p.TVD); }

std::string Number(double value) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.2f", value);
  return text.data();
}

// The length of the well-formed UTF-8 sequence of an XML character at the start
// of `text`, or 0 (a stray byte, an overlong form, a surrogate, U+FFFE, U+FFFF).
std::size_t XmlCharacterLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // the second byte's range
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  }
  if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  if (length == 3 && lead == 0xEF && byte(1) == 0xBF && byte(2) >= 0xBE) return 0;  // U+FFFE, U+FFFF
  return length;
}

// Text as XML character data: the markup characters escaped, and what XML cannot
// hold (control characters, bytes that are not UTF-8) shown as U+FFFD.
std::string Escaped(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const char c = text.front();
    const std::size_t length = XmlCharacterLength(text);
    if (length == 0 || (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n')) {
      out += "\xEF\xBF\xBD";
      text.remove_prefix(length == 0 ? 1 : length);
      continue;
    }
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

std::string UnitText(const Picture& picture) {
  return picture.length_unit.empty() ? "length units" : picture.length_unit;
}

// The azimuth in [0, 360), at most three decimals, trailing zeros dropped.
std::string AzimuthText(double degrees) {
  double az = std::fmod(degrees, 360.0);
  if (az < 0) az += 360;
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.3f", az);
  std::string s = text.data();
  if (s == "360.000") s = "0.000";
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s + "\xC2\xB0";  // the degree sign
}

class Svg {
public:
  void Line(Pixel a, Pixel b, const char* colour, double width, std::string_view dash = {}) {
    text_ += "<line x1=\"" + Number(a.x) + "\" y1=\"" + Number(a.y) + "\" x2=\"" + Number(b.x) + "\" y2=\"" +
             Number(b.y) + "\" stroke=\"" + colour + "\" stroke-width=\"" + Number(width) + "\"";
    if (!dash.empty()) text_ += " stroke-dasharray=\"" + std::string(dash) + "\"";
    text_ += "/>\n";
  }
  // A line from `from` to `to` with a filled head at `to`.
  void Arrow(Pixel from, Pixel to, const char* colour, double width, double head) {
    const double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
    if (length < 1) return;
    const double ux = dx / length, uy = dy / length;
    const Pixel neck{to.x - head * ux, to.y - head * uy};
    Line(from, neck, colour, width);
    text_ += "<polygon points=\"" + Number(to.x) + "," + Number(to.y) + " " + Number(neck.x - head * 0.45 * uy) + "," +
             Number(neck.y + head * 0.45 * ux) + " " + Number(neck.x + head * 0.45 * uy) + "," +
             Number(neck.y - head * 0.45 * ux) + "\" fill=\"" + colour + "\"/>\n";
  }
  // A ring with a cross through its centre: a target.
  void Target(Pixel at, double radius, const char* colour) {
    text_ += "<circle cx=\"" + Number(at.x) + "\" cy=\"" + Number(at.y) + "\" r=\"" + Number(radius) +
             "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2\"/>\n";
    Line({at.x - radius - 3, at.y}, {at.x + radius + 3, at.y}, colour, 1.5);
    Line({at.x, at.y - radius - 3}, {at.x, at.y + radius + 3}, colour, 1.5);
  }
  // A line through the points; a point within half a pixel of the last one kept
  // adds nothing a reader sees and is left out (the last point always stays), so
  // a dense survey gives a file the size of its picture, not of its data.
  void Polyline(const std::vector<Pixel>& points, const char* colour, double width, std::string_view dash = {}) {
    if (points.size() < 2) return;
    text_ += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"" + Number(width) +
             "\" stroke-linejoin=\"round\" stroke-linecap=\"" + (dash.empty() ? "round" : "butt") + "\"";
    if (!dash.empty()) text_ += " stroke-dasharray=\"" + std::string(dash) + "\"";
    text_ += " points=\"";
    Pixel kept = points.front();
    text_ += Number(kept.x) + "," + Number(kept.y);
    for (std::size_t i = 1; i < points.size(); ++i) {
      const bool last = i + 1 == points.size();
      if (!last && std::hypot(points[i].x - kept.x, points[i].y - kept.y) < 0.5) continue;
      kept = points[i];
      text_ += " " + Number(kept.x) + "," + Number(kept.y);
    }
    text_ += "\"/>\n";
  }
  // A filled circle with a thin white rim, so neighbours stay apart.
  void Dot(Pixel at, double radius, const char* colour) {
    text_ += "<circle cx=\"" + Number(at.x) + "\" cy=\"" + Number(at.y) + "\" r=\"" + Number(radius) +
             "\" fill=\"" + colour + "\" stroke=\"#ffffff\" stroke-width=\"" + Number(radius < 3 ? 0.5 : 1) +
             "\"/>\n";
  }
  void Diamond(Pixel at, double half, const char* colour) {
    text_ += "<polygon points=\"" + Number(at.x) + "," + Number(at.y - half) + " " + Number(at.x + half) + "," +
             Number(at.y) + " " + Number(at.x) + "," + Number(at.y + half) + " " + Number(at.x - half) + "," +
             Number(at.y) + "\" fill=\"" + colour + "\" stroke=\"#ffffff\" stroke-width=\"1\"/>\n";
  }
  // anchor: "start", "middle" or "end"; rotated: reads upward.
  void Text(Pixel at, std::string_view content, double size, const char* anchor, bool rotated = false,
            bool bold = false) {
    text_ += "<text x=\"" + Number(at.x) + "\" y=\"" + Number(at.y) + "\" font-size=\"" + Number(size) +
             "\" text-anchor=\"" + anchor + "\"";
    if (bold) text_ += " font-weight=\"bold\"";
    if (rotated) text_ += " transform=\"rotate(-90 " + Number(at.x) + " " + Number(at.y) + ")\"";
    text_ += ">" + Escaped(content) + "</text>\n";
  }
  void Raw(std::string_view raw) { text_ += raw; }
  std::string Take() { return std::move(text_); }

private:
  std::string text_;
};

struct LegendEntry {
  enum class Kind { Stations, Bit, Turn, Target, TargetDirection } kind;
  std::string name;
  const char* colour;
  std::string_view dash = {};
};

std::vector<LegendEntry> LegendEntries(const Picture& picture) {
  std::vector<LegendEntry> entries;
  const auto any_finite = [](const std::vector<Point>& points) {
    for (const Point& p : points)
      if (Finite(p)) return true;
    return false;
  };
  if (any_finite(picture.stations.points))
    entries.push_back({LegendEntry::Kind::Stations, picture.stations.name, kStationColour});
  if (picture.bit && Finite(picture.bit->at))
    entries.push_back({LegendEntry::Kind::Bit, picture.bit->name, kBitColour});
  if (picture.target && Finite(picture.target->at))
    entries.push_back({LegendEntry::Kind::Target, picture.target->name, kTargetColour});
  if (picture.target_direction && Finite(picture.target_direction->from))
    entries.push_back({LegendEntry::Kind::TargetDirection, picture.target_direction->name, kTargetColour});
  for (std::size_t n = 0; n < picture.turns.size(); ++n) {
    if (any_finite(picture.turns[n].points))
      entries.push_back({LegendEntry::Kind::Turn, picture.turns[n].name, TurnColour(n), TurnDash(n)});
  }
  return entries;
}

double EntryWidth(const LegendEntry& entry) {
  return kSwatch + 8 + EstimatedTextWidth(entry.name, kLegendFontSize) + kLegendEntryGap;
}

// Where a legend entry starts: its left edge and its row.
struct LegendPlace {
  double x = 0;
  int row = 0;
};

// The entries side by side in one row when they fit between `left` and `right`;
// otherwise in as many columns of the widest entry's width as fit, row by row,
// so a long legend reads as a table.
std::vector<LegendPlace> LegendPlaces(const std::vector<LegendEntry>& entries, double left, double right) {
  std::vector<LegendPlace> places;
  double x = left, widest = 0;
  for (const LegendEntry& entry : entries) {
    places.push_back({x, 0});
    x += EntryWidth(entry);
    widest = std::max(widest, EntryWidth(entry));
  }
  if (x - kLegendEntryGap <= right) return places;
  const auto columns = static_cast<std::size_t>(std::max(1.0, std::floor((right - left + kLegendEntryGap) / widest)));
  for (std::size_t i = 0; i < entries.size(); ++i)
    places[i] = {left + static_cast<double>(i % columns) * widest, static_cast<int>(i / columns)};
  return places;
}

void DrawFrame(Svg& svg, const Panel& panel, const std::string& u_title, const std::string& v_title,
               const std::string& panel_title) {
  const double right = panel.left + panel.width, bottom = panel.top + panel.height;
  for (const double u : panel.u_ticks) {
    const double x = panel.At(u, 0).x;
    svg.Line({x, panel.top}, {x, bottom}, u == 0 ? kZeroLineColour : kGridColour, 1);
  }
  for (const double v : panel.v_ticks) {
    const double y = panel.At(0, v).y;
    svg.Line({panel.left, y}, {right, y}, v == 0 ? kZeroLineColour : kGridColour, 1);
  }
  svg.Raw("<rect x=\"" + Number(panel.left) + "\" y=\"" + Number(panel.top) + "\" width=\"" +
          Number(panel.width) + "\" height=\"" + Number(panel.height) + "\" fill=\"none\" stroke=\"" +
          kFrameColour + "\" stroke-width=\"1\"/>\n");
  for (const double u : panel.u_ticks) {
    const double x = panel.At(u, 0).x;
    svg.Line({x, bottom}, {x, bottom + 5}, kFrameColour, 1);
    svg.Text({x, bottom + 19}, TickLabel(u, panel.fit.step), kTickFontSize, "middle");
  }
  for (const double v : panel.v_ticks) {
    const double y = panel.At(0, v).y;
    svg.Line({panel.left - 5, y}, {panel.left, y}, kFrameColour, 1);
    svg.Text({panel.left - 8, y + 4}, TickLabel(v, panel.fit.step), kTickFontSize, "end");
  }
  svg.Text({panel.left + panel.width / 2, bottom + 42}, u_title, 13, "middle");
  svg.Text({panel.left - 66, panel.top + panel.height / 2}, v_title, 13, "middle", true);
  svg.Text({panel.left, panel.top - 12}, panel_title, 14, "start", false, true);
}

// The stations' marker size: full where they stand apart, smaller where a dense
// survey would merge them into a band (a third of the typical spacing on the
// page, the median of the gaps between neighbours that do not coincide).
double StationRadius(const std::vector<Pixel>& stations) {
  std::vector<double> gaps;
  for (std::size_t i = 1; i < stations.size(); ++i) {
    const double gap = std::hypot(stations[i].x - stations[i - 1].x, stations[i].y - stations[i - 1].y);
    if (gap > 0.5) gaps.push_back(gap);
  }
  if (gaps.empty()) return kStationRadius;
  std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2), gaps.end());
  return std::clamp(gaps[gaps.size() / 2] / 3, 1.8, kStationRadius);
}

// A label's box on the page: left, top, right, bottom.
struct Box {
  double left, top, right, bottom;
  bool Meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// The stations' labels beside their markers, right of them (left where the
// frame ends), each left out where it would meet one already placed: the last
// station's first, then the others in order.
void DrawStationLabels(Svg& svg, const Picture& picture, const Panel& panel,
                       const std::vector<std::optional<Pixel>>& stations) {
  const std::size_t count = std::min(stations.size(), picture.station_labels.size());
  std::vector<Box> placed;
  const auto place = [&](std::size_t i) {
    if (!stations[i] || picture.station_labels[i].empty()) return;
    const Pixel p = *stations[i];
    const std::string& label = picture.station_labels[i];
    const double width = EstimatedTextWidth(label, kLabelFontSize);
    const bool right = p.x + 7 + width <= panel.left + panel.width;
    const Box box{right ? p.x + 7 : p.x - 7 - width, p.y - 6, right ? p.x + 7 + width : p.x - 7, p.y + 6};
    for (const Box& other : placed)
      if (box.Meets(other)) return;
    placed.push_back(box);
    svg.Text({right ? box.left : box.right, p.y + 3.5}, label, kLabelFontSize, right ? "start" : "end");
  };
  if (count == 0) return;
  place(count - 1);
  for (std::size_t i = 0; i + 1 < count; ++i) place(i);
}

// Everything drawn at data positions, in one panel; `at` maps a point to its pixel.
template <typename Map>
void DrawData(Svg& svg, const Picture& picture, const Panel& panel, Map at) {
  const auto pixels = [&](const std::vector<Point>& points) {
    std::vector<Pixel> out;
    for (const Point& p : points)
      if (Finite(p)) out.push_back(at(p));
    return out;
  };
  const std::vector<Pixel> stations = pixels(picture.stations.points);
  svg.Polyline(stations, kStationColour, 1.5);
  const bool bit = picture.bit && Finite(picture.bit->at);
  if (bit && !stations.empty()) svg.Line(stations.back(), at(picture.bit->at), kStationColour, 1.5, kBitLegDash);
  for (std::size_t n = 0; n < picture.turns.size(); ++n)
    svg.Polyline(pixels(picture.turns[n].points), TurnColour(n), 2.5, TurnDash(n));
  for (std::size_t n = 0; n < picture.turns.size(); ++n) {
    const std::vector<Pixel> turn = pixels(picture.turns[n].points);
    if (!turn.empty()) svg.Dot(turn.back(), 4, TurnColour(n));
  }
  // A marker that would sit mostly on the one drawn before it shows nothing new:
  // left out, the line still passes through its station; the last always shows.
  const double radius = StationRadius(stations);
  std::optional<Pixel> drawn;
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const Pixel& p = stations[i];
    const bool last = i + 1 == stations.size();
    if (!last && drawn && std::hypot(p.x - drawn->x, p.y - drawn->y) < 1.5 * radius) continue;
    svg.Dot(p, radius, kStationColour);
    drawn = p;
  }
  if (!picture.station_labels.empty()) {
    std::vector<std::optional<Pixel>> labelled;
    for (const Point& p : picture.stations.points)
      labelled.push_back(Finite(p) ? std::optional<Pixel>(at(p)) : std::nullopt);
    svg.Raw("<g fill=\"#444444\">\n");
    DrawStationLabels(svg, picture, panel, labelled);
    svg.Raw("</g>\n");
  }
  if (picture.target && Finite(picture.target->at)) svg.Target(at(picture.target->at), 7, kTargetColour);
  if (bit) svg.Diamond(at(picture.bit->at), 7, kBitColour);
}

// The target direction's arrows, under the data and clear of the marker at
// their start.
void DrawTargetArrows(Svg& svg, const Picture& picture, const PictureLayout& layout) {
  if (!picture.target_direction || !Finite(picture.target_direction->from)) return;
  const auto draw = [&](Pixel from, Pixel to) {
    const double length = std::hypot(to.x - from.x, to.y - from.y), clear = 9;
    if (length <= 2 * clear) return;
    const double t = clear / length;
    svg.Arrow({from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)}, to, kTargetColour, 1.5, 9);
  };
  const auto [from, to] = layout.PlanArrow(*picture.target_direction);
  draw(from, to);
  if (const auto section = layout.SectionArrow(*picture.target_direction)) draw(section->first, section->second);
}

// The plan's north arrow on a white badge.
void DrawNorthArrow(Svg& svg, const PictureLayout& layout) {
  const Pixel base = layout.north_base, tip = layout.north_tip;
  svg.Raw("<rect x=\"" + Number(tip.x - 10) + "\" y=\"" + Number(tip.y - 17) + "\" width=\"20\" height=\"" +
          Number(base.y - tip.y + 21) + "\" rx=\"3\" fill=\"#ffffff\" fill-opacity=\"0.9\" stroke=\"" +
          kGridColour + "\" stroke-width=\"1\"/>\n");
  svg.Arrow(base, tip, kNorthColour, 1.5, 8);
  svg.Text({tip.x, tip.y - 4}, "N", 11, "middle", false, true);
}

void DrawLegend(Svg& svg, const std::vector<LegendEntry>& entries, const std::vector<LegendPlace>& places,
                const PictureLayout& layout) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const LegendEntry& entry = entries[i];
    const double x = places[i].x;
    const double y = layout.legend_top + 11 + 22 * places[i].row;
    switch (entry.kind) {
      case LegendEntry::Kind::Stations:
        svg.Line({x, y}, {x + kSwatch, y}, entry.colour, 1.5);
        svg.Dot({x + kSwatch / 2, y}, kStationRadius, entry.colour);
        break;
      case LegendEntry::Kind::Bit: svg.Diamond({x + kSwatch / 2, y}, 7, entry.colour); break;
      case LegendEntry::Kind::Turn:
        svg.Line({x, y}, {x + kSwatch, y}, entry.colour, 2.5, entry.dash);
        svg.Dot({x + kSwatch, y}, 4, entry.colour);
        break;
      case LegendEntry::Kind::Target: svg.Target({x + kSwatch / 2, y}, 6, entry.colour); break;
      case LegendEntry::Kind::TargetDirection: svg.Arrow({x, y}, {x + kSwatch, y}, entry.colour, 1.5, 8); break;
    }
    svg.Text({x + kSwatch + 8, y + 4.5}, entry.name, kLegendFontSize, "start");
  }
}

struct Planned {
  std::vector<LegendEntry> entries;
  std::vector<LegendPlace> places;
  PictureLayout layout;
};

Planned Plan(const Picture& picture) {
  Planned planned;
  planned.entries = LegendEntries(picture);
  const PictureLayout first = LayOut(picture);
  planned.places = LegendPlaces(planned.entries, first.plan.left, first.section.left + first.section.width);
  planned.layout = LayOut(picture, planned.places.empty() ? 1 : planned.places.back().row + 1);
  return planned;
}

}  // namespace

const char* TurnColour(std::size_t n) noexcept { return kTurnColours[n % kTurnColours.size()]; }

std::string_view TurnDash(std::size_t n) noexcept { return kTurnDashes[n % kTurnDashes.size()]; }

PictureLayout SvgLayout(const Picture& picture) { return Plan(picture).layout; }

std::string SvgPicture(const Picture& picture) {
  const Planned planned = Plan(picture);
  const PictureLayout& layout = planned.layout;
  Svg svg;
  svg.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  svg.Raw("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(layout.width) + "\" height=\"" +
          Number(layout.height) + "\" viewBox=\"0 0 " + Number(layout.width) + " " + Number(layout.height) +
          "\" font-family=\"" + kFont + "\" fill=\"" + kTextColour + "\">\n");
  svg.Raw("<rect width=\"100%\" height=\"100%\" fill=\"" + std::string(kBackgroundColour) + "\"/>\n");
  if (!picture.title.empty()) svg.Text({layout.plan.left - 66, 28}, picture.title, 16, "start", false, true);

  const std::string unit = " (" + UnitText(picture) + ")";
  const std::string azimuth = AzimuthText(layout.section_azimuth);
  DrawFrame(svg, layout.plan, "East" + unit, "North" + unit, "Plan view");
  DrawFrame(svg, layout.section, "Along " + azimuth + unit, "TVD" + unit, "Vertical section, azimuth " + azimuth);
  DrawTargetArrows(svg, picture, layout);
  DrawData(svg, picture, layout.plan, [&](const Point& p) { return layout.Plan(p); });
  DrawData(svg, picture, layout.section, [&](const Point& p) { return layout.Section(p); });
  DrawNorthArrow(svg, layout);
  DrawLegend(svg, planned.entries, planned.places, layout);
  for (std::size_t i = 0; i < picture.notes.size(); ++i) {
    svg.Raw("<g fill=\"#666666\">");
    svg.Text({layout.plan.left, layout.notes_top + 13 + 18 * static_cast<double>(i)}, picture.notes[i].text, 12,
             "start");
    svg.Raw("</g>\n");
  }
  svg.Raw("</svg>\n");
  return svg.Take();
}

}  // namespace azturn::plot
