#include "cli/turn_picture.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "plot/svg_picture.h"
#include "rows/methods.h"

namespace azturn::cli {
namespace {

using rows::Trimmed;
using rows::TypedNumber;

// A per of 100 as "100", 30.48 as "30.48".
std::string PerText(double per) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g", per);
  return text;
}

// The typed target azimuth, 0 when it is not a number.
double SectionAzimuth(std::string_view q2) { return TypedNumber(q2).value_or(0); }

// Draws and writes the picture; one that cannot be drawn is reported as
// "azturn-cli: cannot draw 'FILE': REASON" and leaves the file as it was.
template <typename Draw>
bool WriteDrawn(const std::string& file, Draw draw, std::FILE* err) {
  std::string svg;
  try {
    svg = draw();
  } catch (const std::invalid_argument& e) {
    std::fprintf(err, "azturn-cli: cannot draw '%s': %s\n", file.c_str(), e.what());
    return false;
  }
  return WriteSvgFile(file, svg, err);
}

}  // namespace

plot::Picture TurnPicture(std::span<const TTurnMode> modes, const TurnTexts& texts, double per,
                          std::string_view length_unit) {
  plot::Picture picture;
  picture.length_unit = length_unit;
  picture.target_direction = TargetDirectionFrom({}, texts.Q2);
  const std::string a1 = Trimmed(texts.A1), q1 = Trimmed(texts.Q1), k = Trimmed(texts.K), q2 = Trimmed(texts.Q2);
  picture.title = "From A1 " + a1 + "\xC2\xB0, Q1 " + q1 + "\xC2\xB0 to Q2 " + q2 + "\xC2\xB0 at K " + k +
                  "\xC2\xB0 per " + PerText(per);
  picture.section_azimuth = SectionAzimuth(texts.Q2);
  picture.stations = {"Station 1", {plot::Point{}}};
  picture.turns = MethodArcs(modes, texts, {}, per, &picture.notes);
  return picture;
}

bool WriteTurnPicture(std::optional<TTurnMode> mode, const TurnTexts& texts, const std::string& file,
                      std::FILE* err, double per, std::string_view length_unit) {
  std::vector<TTurnMode> modes;
  if (mode) {
    modes.push_back(*mode);
  } else {
    for (const rows::MethodEntry& method : rows::kMethods) modes.push_back(method.mode);
  }
  return WriteDrawn(file, [&] { return plot::SvgPicture(TurnPicture(modes, texts, per, length_unit)); }, err);
}

bool WriteSteerPicture(const SteerTexts& texts, const std::string& file, std::FILE* err, double per,
                       std::string_view length_unit) {
  plot::Picture picture;
  picture.length_unit = length_unit;
  picture.target_direction = TargetDirectionFrom({}, texts.Q2, texts.A2);
  picture.title = "From A1 " + Trimmed(texts.A1) + "\xC2\xB0, Q1 " + Trimmed(texts.Q1) + "\xC2\xB0 to A2 " +
                  Trimmed(texts.A2) + "\xC2\xB0, Q2 " + Trimmed(texts.Q2) + "\xC2\xB0 at K " + Trimmed(texts.K) +
                  "\xC2\xB0 per " + PerText(per);
  picture.section_azimuth = SectionAzimuth(texts.Q2);
  picture.stations = {"Station 1", {plot::Point{}}};
  if (auto arc = SteerArc(texts, {}, per, &picture.notes)) picture.turns.push_back(std::move(*arc));
  return WriteDrawn(file, [&] { return plot::SvgPicture(picture); }, err);
}

bool WriteSvgFile(const std::string& file, const std::string& svg, std::FILE* err) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  int error = out ? 0 : errno;
  if (out) {
    errno = 0;
    if (std::fwrite(svg.data(), 1, svg.size(), out) != svg.size()) error = errno ? errno : EIO;
    if (std::fclose(out) != 0 && error == 0) error = errno ? errno : EIO;
  }
  if (error == 0) return true;
  std::fprintf(err, "azturn-cli: cannot write '%s': %s\n", file.c_str(), std::strerror(error));
  return false;
}

}  // namespace azturn::cli
