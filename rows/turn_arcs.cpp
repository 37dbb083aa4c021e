/*
 * Draws the turns from the texts. For each method, the command runs with an observer that records
 * the shown result texts. The shown TF and L are then parsed back, together with the typed A1, Q1
 * and K, into a TProjectionInput and sampled by plot::ArcSamples, so the curve follows exactly the
 * numbers on screen. Steer takes the same path through its own observer. Every turn that yields no
 * arc becomes a "Not drawn" note with its reason. TargetDirectionFrom builds the arrow from the
 * typed Q2 and, when it parses, A2.
 */
#include "rows/turn_arcs.h"

#include <map>

#include "base/exceptions.h"
#include "numtext/parse_number.h"
#include "plot/arc_samples.h"
#include "rows/methods.h"
#include "rows/toolface_texts.h"

namespace azturn::rows {
namespace {

// The result texts of one method, as the command shows them.
class ShownResults final : public CalculationObserver {
public:
  // A later result with the same name replaces the earlier one.
  void OnResult(ResultName name, std::string_view text) override { texts[name] = std::string(text); }
  void OnMathReport(std::string_view /*text*/) override {}
  std::map<ResultName, std::string> texts;
};

// The arc `predict` follows from (A1, Q1) with toolface TF at build rate K over
// L, all as shown texts, sampled from `start`.
std::vector<plot::Point> ArcFromTexts(std::string_view a1, std::string_view q1, std::string_view tf,
                                      std::string_view k, std::string_view l, const plot::Point& start,
                                      double per) {
  // Angles go to radians, while L stays in length units and K is taken per `per`. ParseNumber
  // throws on a non-number, and ArcFromTexts leaves that to its callers' catch blocks.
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

// The arc named "WORD: TF x° R, L y" (the toolface with its side at inclination
// `a1`), with "TF -" when there is no toolface; its caption is the word's.
plot::Series NamedArc(std::string_view word, const std::string* tf, std::string_view a1,
                      const std::string& length, std::vector<plot::Point> points) {
  const std::string toolface = tf ? ToolfaceForLegend(*tf, a1) : std::string("-");
  return {std::string(word) + ": TF " + toolface + ", L " + length,
          std::move(points),
          {std::string(word), {toolface, length}}};
}

// The texts of steer's results, by name.
class ShownSteer final : public SteerObserver {
public:
  // SteerArc reads "TF" and "L" out of this map by name.
  void OnResult(std::string_view name, std::string_view text) override { texts[std::string(name)] = text; }
  void OnNoResult(std::string_view /*name*/) override {}
  std::map<std::string, std::string> texts;
};

plot::Note NotDrawn(std::string_view what, const std::string& why) {
  // The note's text and its caption carry the same word and reason.
  return {"Not drawn: " + std::string(what) + " (" + why + ")", {std::string(kNotDrawnCaption), {std::string(what), why}}};
}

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
      case CalculateOutcome::ZeroBuildRate: return {std::nullopt, std::string(kWhyZeroBuildRate)};
      case CalculateOutcome::Unreachable: return {std::nullopt, std::string(kWhyUnreachable)};
    }
    // The signed toolface and the length as shown: what a driller types into
    // predict. A turn without a toolface has no arc (a dogleg of 0).
    const auto tf = shown.texts.find(ResultName::TF);
    const bool has_toolface = tf != shown.texts.end();
    // Without TF the arc is sampled with toolface "0", while its name shows "-".
    const std::string tf_text = has_toolface ? tf->second : "0";
    const auto length = shown.texts.find(ResultName::L);
    // Without a shown length there is nothing to sample, so the method gets only a reason.
    if (length == shown.texts.end()) return {std::nullopt, std::string(kWhyNoLength)};

    return {NamedArc(MethodWord(mode), has_toolface ? &tf_text : nullptr, texts.A1, length->second,
                     ArcFromTexts(texts.A1, texts.Q1, tf_text, texts.K, length->second, start, per)),
            {}};
  } catch (const Exception& e) {
    // Both command failures and parse failures inside ArcFromTexts end here, and their message
    // becomes the reason.
    return {std::nullopt, e.Message()};
  }
}

}  // namespace

std::string Trimmed(std::string_view text) {
  // Only spaces and tabs count as blanks; an all-blank text gives an empty string. For example, "
  // 12.5\t" gives "12.5".
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

std::optional<double> TypedNumber(std::string_view text) {
  try {
    // The parsed long double is narrowed to double.
    return static_cast<double>(ParseNumber(text));
  } catch (const Exception&) {
    return std::nullopt;
  }
}

std::optional<plot::TargetDirection> TargetDirectionFrom(const plot::Point& from, std::string_view q2,
                                                         std::optional<std::string_view> a2) {
  const std::optional<double> azimuth = TypedNumber(q2);
  // With no azimuth there is no arrow at all, even when A2 is a number.
  if (!azimuth) return std::nullopt;
  plot::TargetDirection target{"Target azimuth " + Trimmed(q2) + "\xC2\xB0",
                               from,
                               *azimuth,
                               std::nullopt,
                               {std::string(kAzimuthCaption), {Trimmed(q2)}}};
  // An A2 that does not parse leaves the azimuth-only name and caption and no inclination.
  if (a2) {
    target.inclination = TypedNumber(*a2);
    if (target.inclination) {
      target.name = "Target Inc " + Trimmed(*a2) + "\xC2\xB0, Azi " + Trimmed(q2) + "\xC2\xB0";
      target.caption = {std::string(kDirectionCaption), {Trimmed(*a2), Trimmed(q2)}};
    }
  }
  return target;
}

std::vector<plot::Series> MethodArcs(std::span<const TTurnMode> modes, const TurnTexts& texts,
                                     const plot::Point& start, double per, std::vector<plot::Note>* left_out) {
  std::vector<plot::Series> arcs;
  for (const TTurnMode mode : modes) {
    MethodDrawing drawing = MethodArc(mode, texts, start, per);
    // Arcs keep the order of `modes`; a method without an arc is dropped, and it is noted only
    // when `left_out` is given.
    if (drawing.arc) {
      arcs.push_back(std::move(*drawing.arc));
    } else if (left_out) {
      left_out->push_back(NotDrawn(MethodWord(mode), drawing.why_not));
    }
  }
  return arcs;
}

std::optional<plot::Series> SteerArc(const SteerTexts& texts, const plot::Point& start, double per,
                                     std::vector<plot::Note>* left_out) {
  std::string why_not;
  try {
    ShownSteer shown;
    switch (SteerFromTexts(texts, shown, per)) {
      case SteerOutcome::Results: {
        // The shown TF and L texts are fed back exactly as handed over, as for the methods.
        const std::string& tf = shown.texts.at("TF");
        const std::string& length = shown.texts.at("L");
        return NamedArc(kSteerCaption, &tf, texts.A1, length,
                        ArcFromTexts(texts.A1, texts.Q1, tf, texts.K, length, start, per));
      }
      case SteerOutcome::SameDirection: why_not = kWhySameDirection; break;
      case SteerOutcome::Reversal: why_not = kWhyReversal; break;
      case SteerOutcome::ZeroBuildRate: why_not = kWhyZeroBuildRate; break;
    }
  } catch (const Exception& e) {
    why_not = e.Message();
  }
  // Every path that draws nothing reaches here with its reason.
  if (left_out) left_out->push_back(NotDrawn(kSteerCaption, why_not));
  return std::nullopt;
}

}  // namespace azturn::rows
