// Any positions and names into the picture (plot/svg_picture.h). The first byte
// gives the counts (stations: its low four bits; turns: the next two; a bit: the
// top bit), the second how many bytes of the end are names; the bytes between
// are the coordinates, eight to a double (NaNs, infinities, huge and tiny values
// all come up), read N, E, TVD point after point and then the section azimuth;
// the name bytes are shared out among the title, the unit and the series.
//
// Holds for every input: SvgPicture ends (no loop on any range) and either
// refuses with std::invalid_argument, only when the finite positions spread
// beyond the double range, or writes one SVG document: the XML declaration to
// "</svg>\n", only UTF-8 that XML can hold, no "nan" or "inf" in any tag,
// and every finite position drawn inside its frame in both panels.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "plot/svg_picture.h"

namespace {

using azturn::fuzz::Check;
using azturn::plot::Picture;
using azturn::plot::Point;

// Whether every byte sequence is UTF-8 of a character XML allows (tab, newline
// and from the blank on; no surrogates, no U+FFFE or U+FFFF).
bool IsXmlText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned lead = byte(i);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) return false;
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return false;
      code = (code << 6) | (byte(i + k) & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    if ((code < 0x20 && code != '\t' && code != '\n') || code == 0xFFFE || code == 0xFFFF) return false;
    i += length;
  }
  return true;
}

bool Finite(const Point& p) { return std::isfinite(p.N) && std::isfinite(p.E) && std::isfinite(p.TVD); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = azturn::fuzz::Bytes(data, size);
  if (size < 2) return 0;
  const std::size_t name_bytes = std::min<std::size_t>(data[1], size - 2);
  const std::string_view names = input.substr(size - name_bytes);
  std::string_view numbers = input.substr(2, size - 2 - name_bytes);
  const auto next = [&numbers]() {
    double value = 0;
    if (numbers.size() >= sizeof value) {
      std::memcpy(&value, numbers.data(), sizeof value);
      numbers.remove_prefix(sizeof value);
    }
    return value;
  };
  const auto point = [&next]() {
    Point p;
    p.N = next();
    p.E = next();
    p.TVD = next();
    return p;
  };
  const auto name = [&names](std::size_t part) { return std::string(names.substr(names.size() * part / 6, names.size() / 6 + 1)); };

  Picture picture;
  picture.title = name(0);
  picture.length_unit = name(1);
  picture.stations.name = name(2);
  for (unsigned i = 0; i < (data[0] & 0x0Fu); ++i) picture.stations.points.push_back(point());
  if (data[0] & 0x80u) picture.bit = azturn::plot::Marker{name(3), point()};
  for (unsigned t = 0; t < ((data[0] >> 4) & 0x3u); ++t) {
    picture.turns.push_back({name(4 + t % 2), {}});
    for (int i = 0; i < 3; ++i) picture.turns.back().points.push_back(point());
  }
  picture.section_azimuth = next();
  picture.notes.push_back({name(5)});

  std::vector<Point> finite;
  const auto take = [&finite](const Point& p) {
    if (Finite(p)) finite.push_back(p);
  };
  for (const Point& p : picture.stations.points) take(p);
  if (picture.bit) take(picture.bit->at);
  for (const auto& turn : picture.turns)
    for (const Point& p : turn.points) take(p);

  std::string svg;
  try {
    svg = azturn::plot::SvgPicture(picture);
  } catch (const std::invalid_argument&) {
    double largest = 0;
    for (const Point& p : finite) largest = std::max({largest, std::fabs(p.N), std::fabs(p.E), std::fabs(p.TVD)});
    Check(largest > 1e306, "refused a picture whose positions stay within 1e306", input);
    return 0;
  }
  Check(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "), "no SVG document start", input);
  Check(svg.ends_with("</svg>\n"), "no SVG document end", input);
  Check(IsXmlText(svg), "text XML cannot hold", input);
  // Numbers stand only inside tags (names are text between them, with < and >
  // escaped): no tag may hold a "nan" or an "inf".
  for (auto open = svg.find('<'); open != std::string::npos; open = svg.find('<', open + 1)) {
    const std::string_view tag = std::string_view(svg).substr(open, svg.find('>', open) - open);
    Check(tag.find("nan") == std::string_view::npos && tag.find("inf") == std::string_view::npos,
          "a number that is not finite", input);
  }

  const azturn::plot::PictureLayout layout = azturn::plot::SvgLayout(picture);
  for (const Point& p : finite) {
    for (const auto& [pixel, panel] : {std::pair{layout.Plan(p), layout.plan}, {layout.Section(p), layout.section}}) {
      const bool inside = pixel.x >= panel.left - 1 && pixel.x <= panel.left + panel.width + 1 &&
                          pixel.y >= panel.top - 1 && pixel.y <= panel.top + panel.height + 1;
      Check(inside, "a position drawn outside its frame", input);
    }
  }
  return 0;
}
