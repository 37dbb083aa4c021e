#include "cli/turn_picture.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string_view>

#include "base/exceptions.h"
#include "cli/toolface_texts.h"
#include "numtext/parse_number.h"
#include "plot/arc_samples.h"
#include "plot/svg_picture.h"
#include "rows/methods.h"

namespace azturn::cli {
namespace {

// The result texts of one method, as the command shows them.
class ShownResults final : public CalculationObserver {
public:
  void OnResult(ResultName name, std::string_view text) override { texts[name] = std::string(text); }
  void OnMathReport(std::string_view /*text*/) override {}
  std::map<ResultName, std::string> texts;
};

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// A per of 100 as "100", 30.48 as "30.48".
std::string PerText(double per) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g", per);
  return text;
}

// The arc `predict` follows from (A1, Q1) with toolface TF at build rate K over
// L, all as shown texts, sampled from `start`.
std::vector<plot::Point> ArcFromTexts(std::string_view a1, std::string_view q1, std::string_view tf,
                                      std::string_view k, std::string_view l, const plot::Point& start,
                                      double per) {
  TProjectionInput arc;
  arc.A1 = DegToRad(ParseNumber(a1));
  arc.Q1 = DegToRad(ParseNumber(q1));
  arc.W = DegToRad(ParseNumber(tf));
  arc.K = DegToRad(ParseNumber(k));
  arc.L = static_cast<double>(ParseNumber(l));
  arc.per = per;
  arc.half_turn = DegToRad(180.0L);
  return plot::ArcSamples(arc, start);
}

// "WORD: TF x° R, L y" (the toolface with its side at inclination `a1`), with
// "TF -" when there is no toolface.
std::string ArcName(std::string_view word, const std::string* tf, std::string_view a1, const std::string& length) {
  return std::string(word) + ": TF " + (tf ? ToolfaceForLegend(*tf, a1) : std::string("-")) + ", L " + length;
}

// The texts of steer's results, by name.
class ShownSteer final : public SteerObserver {
public:
  void OnResult(std::string_view name, std::string_view text) override { texts[std::string(name)] = text; }
  void OnNoResult(std::string_view /*name*/) override {}
  std::map<std::string, std::string> texts;
};

// The method's arc from `start`, or why there is none.
struct MethodDrawing {
  std::optional<plot::Series> arc;
  std::string why_not;
};

MethodDrawing MethodArc(TTurnMode mode, const TurnTexts& texts, const plot::Point& start, double per) {
  ShownResults shown;
  try {
    TurnOptions options;
    options.per = per;
    options.toolfaces = true;
    switch (CalculateFromTexts(mode, texts, shown, FaultTesting::AfterEveryOperation, options)) {
      case CalculateOutcome::Results: break;
      case CalculateOutcome::ZeroBuildRate: return {std::nullopt, "zero build rate"};
      case CalculateOutcome::Unreachable: return {std::nullopt, "unreachable"};
    }
    // The signed toolface and the length as shown: what a driller types into
    // predict. A turn without a toolface has no arc (a dogleg of 0).
    const auto tf = shown.texts.find(ResultName::TF);
    const bool has_toolface = tf != shown.texts.end();
    const std::string tf_text = has_toolface ? tf->second : "0";
    const auto length = shown.texts.find(ResultName::L);
    if (length == shown.texts.end()) return {std::nullopt, "no length"};

    return {plot::Series{ArcName(rows::MethodWord(mode), has_toolface ? &tf_text : nullptr, texts.A1, length->second),
                         ArcFromTexts(texts.A1, texts.Q1, tf_text, texts.K, length->second, start, per)},
            {}};
  } catch (const Exception& e) {
    return {std::nullopt, e.Message()};
  }
}

// The number of a typed text, none when it is not a number.
std::optional<double> TypedNumber(std::string_view text) {
  try {
    return static_cast<double>(ParseNumber(text));
  } catch (const Exception&) {
    return std::nullopt;
  }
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

std::optional<plot::TargetDirection> TargetDirectionFrom(const plot::Point& from, std::string_view q2,
                                                         std::optional<std::string_view> a2) {
  const std::optional<double> azimuth = TypedNumber(q2);
  if (!azimuth) return std::nullopt;
  plot::TargetDirection target{"Target azimuth " + Trimmed(q2) + "\xC2\xB0", from, *azimuth, std::nullopt};
  if (a2) {
    target.inclination = TypedNumber(*a2);
    if (target.inclination) target.name = "Target Inc " + Trimmed(*a2) + "\xC2\xB0, Azi " + Trimmed(q2) + "\xC2\xB0";
  }
  return target;
}

std::vector<plot::Series> MethodArcs(std::span<const TTurnMode> modes, const TurnTexts& texts,
                                     const plot::Point& start, double per, std::vector<std::string>* left_out) {
  std::vector<plot::Series> arcs;
  for (const TTurnMode mode : modes) {
    MethodDrawing drawing = MethodArc(mode, texts, start, per);
    if (drawing.arc) {
      arcs.push_back(std::move(*drawing.arc));
    } else if (left_out) {
      left_out->push_back("Not drawn: " + std::string(rows::MethodWord(mode)) + " (" + drawing.why_not + ")");
    }
  }
  return arcs;
}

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

std::optional<plot::Series> SteerArc(const SteerTexts& texts, const plot::Point& start, double per,
                                     std::vector<std::string>* left_out) {
  std::string why_not;
  try {
    ShownSteer shown;
    switch (SteerFromTexts(texts, shown, per)) {
      case SteerOutcome::Results: {
        const std::string& tf = shown.texts.at("TF");
        const std::string& length = shown.texts.at("L");
        return plot::Series{ArcName("steer", &tf, texts.A1, length),
                            ArcFromTexts(texts.A1, texts.Q1, tf, texts.K, length, start, per)};
      }
      case SteerOutcome::SameDirection: why_not = "the same direction"; break;
      case SteerOutcome::Reversal: why_not = "opposite directions: every plane works"; break;
      case SteerOutcome::ZeroBuildRate: why_not = "zero build rate"; break;
    }
  } catch (const Exception& e) {
    why_not = e.Message();
  }
  if (left_out) left_out->push_back("Not drawn: steer (" + why_not + ")");
  return std::nullopt;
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
