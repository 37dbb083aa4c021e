#include "command/slide_sheet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/exceptions.h"
#include "calc/fpfault.h"
#include "calc/steer.h"
#include "command/angle_display.h"
#include "command/steer.h"
#include "numtext/format_result.h"

namespace azturn {
namespace {

// Halves an interval [low, high] with wrong(low) and right(high) until it is
// within a few units of the last place of its ends; returns high, where the
// condition holds.
template <typename Holds>
double Bisect(double low, double high, Holds holds) {
  for (int i = 0; i < 200; ++i) {
    const double middle = low + (high - low) / 2;
    if (middle <= low || middle >= high || high - low <= 4e-16 * std::abs(high)) break;
    (holds(middle) ? high : low) = middle;
  }
  return high;
}

class SheetSolver {
public:
  explicit SheetSolver(const SlideSheetRequest& request) : r_(request) {}

  SlideSheet Solve() {
    const bool vertical_target = r_.target.A == 0.0 || r_.target.A == CommandHalfTurn();
    if (!r_.rotate.None() && vertical_target)
      throw Exception("with rotating rates the target inclination must be above 0 and below 180 degrees: at "
                      "vertical, rotating has no azimuth to turn");
    if (r_.over) {
      SolveOver(*r_.over);
    } else {
      SolveSoonest();
    }
    Finish();
    return std::move(sheet_);
  }

private:
  // Where the slide of a stand of `length` with `slide` slid starts, from the
  // stand's start `at`.
  HoleDirection SlideStart(HoleDirection at, double length, double slide) const {
    return r_.place == SlidePlace::First ? at : AfterRotating(at, r_.rotate, length - slide, r_.per);
  }

  // Where that slide must end for the stand to end in the target direction.
  HoleDirection SlideAim(double length, double slide) const {
    return r_.place == SlidePlace::First ? BeforeRotating(r_.target, r_.rotate, length - slide, r_.per) : r_.target;
  }

  static TArc Checked(const TArc& arc) {
    if (arc.reversal) throw Exception(ReversalMessage);
    return arc;
  }

  // How far a slide of `slide` at yield `k` falls short of the turn the last
  // stand needs (negative) or goes past it, in radians.
  double Surplus(HoleDirection at, double length, double slide, double k) const {
    const HoleDirection start = SlideStart(at, length, slide), aim = SlideAim(length, slide);
    // Rotating would have to pass the vertical: no landing with this slide.
    if (!InclinationInRange(start) || !InclinationInRange(aim)) return -std::numeric_limits<double>::infinity();
    const TArc need = Checked(ArcFrom(start, aim));
    return static_cast<double>(static_cast<long double>(k) * slide / r_.per - need.Y);
  }

  // The slide that ends this stand, from `at`, in the target direction; none
  // when the stand is too short for it.
  std::optional<double> FinalSlide(HoleDirection at, double length, double slack = 0) const {
    if (r_.rotate.None()) {
      const TArc arc = Checked(ArcFrom(at, r_.target));
      const double need = arc.same_direction ? 0.0 : ArcLength(arc.Y, r_.K, r_.per);
      if (need > length * (1 + slack)) return std::nullopt;
      return need;
    }
    if (Surplus(at, length, 0, r_.K) >= 0) return 0.0;
    if (Surplus(at, length, length, r_.K) < 0) return std::nullopt;
    return Bisect(0, length, [&](double slide) { return Surplus(at, length, slide, r_.K) >= 0; });
  }

  struct Drilled {
    std::optional<double> tf, tf_hold;
    double slide = 0;
    bool vertical_start = false;
    HoleDirection end;
  };

  // A stand of `length` from `at` sliding `slide` toward `aim` at yield `k`,
  // its toolface and slide as the sheet shows them; `hold`: also the toolface
  // to hold (not needed while the share is sought).
  Drilled Drill(HoleDirection at, double length, double slide, HoleDirection aim, double k,
                bool hold = true) const {
    Drilled d;
    d.slide = slide;
    HoleDirection start = SlideStart(at, length, slide);
    if (slide > 0) {
      const TArc arc = Checked(ArcFrom(start, aim));
      if (!arc.same_direction) d.tf = arc.TF;
    }
    if (d.tf && r_.as_shown) {
      double tf = *d.tf;
      r_.as_shown(tf, d.slide);
      d.tf = tf;
      start = SlideStart(at, length, d.slide);
    }
    if (!d.tf) {  // nothing to turn: no slide
      d.slide = 0;
      start = SlideStart(at, length, 0);
    }
    HoleDirection after = start;
    if (d.tf && d.slide > 0) {
      after = AfterSlide(start, *d.tf, k, d.slide, r_.per);
      if (hold) d.tf_hold = MidArcToolface(start, after);
      d.vertical_start = start.A == 0.0 || start.A == CommandHalfTurn();
    } else {
      d.tf.reset();
      d.slide = 0;
    }
    d.end = r_.place == SlidePlace::First ? AfterRotating(after, r_.rotate, length - d.slide, r_.per) : after;
    if (!InclinationInRange(start) || !InclinationInRange(d.end))
      throw Exception("rotating at the given rates takes the inclination outside 0 to 180 degrees");
    return d;
  }

  void Record(double length, const Drilled& d) {
    SheetStand stand;
    stand.number = static_cast<int>(sheet_.stands.size()) + 1;
    stand.md_from = md_;
    stand.md_to = md_ + length;
    stand.slide = d.slide;
    stand.slide_from = r_.place == SlidePlace::First ? md_ : stand.md_to - d.slide;
    stand.slide_to = stand.slide_from + d.slide;
    stand.tf = d.tf;
    stand.tf_hold = d.tf_hold;
    stand.vertical_start = d.vertical_start;
    stand.rotate = length - d.slide;
    stand.end = d.end;
    sheet_.stands.push_back(stand);
    at_ = d.end;
    md_ = stand.md_to;
  }

  void FinalStand(double length, double slide) {
    Record(length, Drill(at_, length, slide, SlideAim(length, slide), r_.K));
  }

  // Whole stands slid toward the target until the rest fits in one.
  void SolveSoonest() {
    at_ = r_.start;
    md_ = r_.md0;
    for (int n = 1; n <= kMostStands; ++n) {
      const double length = n == 1 ? r_.first : r_.stand;
      if (const std::optional<double> slide = FinalSlide(at_, length)) {
        FinalStand(length, *slide);
        return;
      }
      const double before = Checked(ArcFrom(at_, r_.target)).Y;
      Record(length, Drill(at_, length, length, r_.target, r_.K));
      if (Checked(ArcFrom(at_, r_.target)).Y >= before) {
        Unreachable("rotating turns the hole away from the target direction faster than sliding whole stands "
                    "brings it back");
        return;
      }
    }
    Unreachable("the turn needs more than " + std::to_string(kMostStands) + " stands");
  }

  std::vector<double> StandsOver(double course) const {
    std::vector<double> lengths;
    double done = 0;
    while (done < course && lengths.size() <= static_cast<std::size_t>(kMostStands)) {
      const double next = std::min(done + (lengths.empty() ? r_.first : r_.stand), course);
      lengths.push_back(next - done);
      done = next;
    }
    return lengths;
  }

  // The direction after the stands but the last, each sliding `share` of its
  // length toward the target at yield k; then the surplus of the last stand
  // sliding its share.
  double SurplusOver(const std::vector<double>& lengths, double share, double k) const {
    HoleDirection at = r_.start;
    for (std::size_t i = 0; i + 1 < lengths.size(); ++i)
      at = Drill(at, lengths[i], share * lengths[i], r_.target, k, false).end;
    return Surplus(at, lengths.back(), share * lengths.back(), k);
  }

  void SolveOver(double course) {
    at_ = r_.start;
    md_ = r_.md0;
    const std::vector<double> lengths = StandsOver(course);
    if (lengths.size() > static_cast<std::size_t>(kMostStands)) {
      Unreachable("the course holds more than " + std::to_string(kMostStands) + " stands");
      return;
    }
    double share = 0;
    if (r_.rotate.None()) {
      const TArc arc = Checked(ArcFrom(r_.start, r_.target));
      const double need = arc.same_direction ? 0.0 : ArcLength(arc.Y, r_.K, r_.per);
      if (need > course) {
        sheet_.k_least = static_cast<double>(static_cast<long double>(arc.Y) * r_.per / course);
        Unreachable("");
        return;
      }
      share = need / course;
    } else {
      const std::optional<double> found = ShareOver(lengths, r_.K);
      if (!found) {
        LeastYieldOver(lengths);
        Unreachable("");
        return;
      }
      share = *found;
    }
    for (std::size_t i = 0; i + 1 < lengths.size(); ++i)
      Record(lengths[i], Drill(at_, lengths[i], share * lengths[i], r_.target, r_.K));
    const double last = lengths.back();
    // The last stand lands exactly: its slide solved from where the others left the hole.
    const std::optional<double> slide = FinalSlide(at_, last, 1e-9);
    FinalStand(last, slide ? *slide : last);
  }

  // The least share of each stand that lands the last one, at yield k. A share
  // too large overshoots (the stands aim at the target, then slide past it), so
  // the shares are tried upward in steps, and the first step that reaches is
  // halved down to the share.
  static constexpr int kShareSteps = 16;
  std::optional<double> ShareOver(const std::vector<double>& lengths, double k) const {
    double below = 0;
    for (int i = 1; i <= kShareSteps; ++i) {
      const double share = static_cast<double>(i) / kShareSteps;
      if (SurplusOver(lengths, share, k) >= 0)
        return Bisect(below, share, [&](double s) { return SurplusOver(lengths, s, k) >= 0; });
      below = share;
    }
    return std::nullopt;
  }

  // Whether ShareOver finds a share at yield k, without halving down to it: a
  // share of the steps lands the last stand. The whole stands first, which near
  // the least yield are the share that lands.
  bool Reaches(const std::vector<double>& lengths, double k) const {
    for (int i = kShareSteps; i >= 1; --i) {
      if (SurplusOver(lengths, static_cast<double>(i) / kShareSteps, k) >= 0) return true;
    }
    return false;
  }

  void LeastYieldOver(const std::vector<double>& lengths) {
    const auto reaches = [&](double k) { return Reaches(lengths, k); };
    double high = r_.K;
    for (int i = 0; i < 64 && !reaches(high); ++i) high *= 2;
    if (!reaches(high)) return;
    // Twelve digits are more than a yield is known to.
    double low = r_.K;
    while (high - low > 1e-12 * high) {
      const double middle = low + (high - low) / 2;
      (reaches(middle) ? high : low) = middle;
    }
    sheet_.k_least = high;
  }

  void Unreachable(std::string why) {
    sheet_.status = SheetStatus::Unreachable;
    if (why.empty()) {
      why = "the course is too short for the turn at this motor yield";
      if (sheet_.k_least) why += ": it needs at least " + FormatResult(Degrees(*sheet_.k_least)) + " degrees per " +
                                 FormatResult(r_.per);
    }
    sheet_.message = why;
  }

  void Finish() {
    if (sheet_.status != SheetStatus::Ok) return;
    sheet_.md_reached = r_.md0;
    for (const SheetStand& stand : sheet_.stands) {
      sheet_.slide_total += stand.slide;
      if (stand.slide > 0) sheet_.md_reached = stand.slide_to;
    }
    if (!r_.rotate.None()) sheet_.md_reached = sheet_.stands.back().md_to;
    const double drilled = sheet_.stands.back().md_to - r_.md0;
    sheet_.slide_percent = static_cast<double>(100.0L * sheet_.slide_total / drilled);
  }

  const SlideSheetRequest& r_;
  SlideSheet sheet_;
  HoleDirection at_;
  double md_ = 0;
};

void RequireInclination(const char* name, const InputEntry& typed, long double degrees) {
  if (degrees >= 0 && degrees <= 180) return;
  throw Exception(std::string(name) + " = " + typed.Text() + " is outside 0 to 180 degrees");
}

void RequirePositive(const char* name, double value) {
  if (value > 0 && std::isfinite(value)) return;
  throw Exception(std::string(name) + " must be a positive length");
}

// A value rounded to what the sheet shows, read back.
double AsShown(long double value) {
  const std::optional<ShownThousandths> shown = RoundedToShown(value);
  return shown ? ShownValue(*shown) : static_cast<double>(value);
}

}  // namespace

SlideSheet SolveSlideSheet(const SlideSheetRequest& request) {
  ClearFaults();  // a fault left over from an earlier calculation is none of this sheet's
  return SheetSolver(request).Solve();
}

SlideSheet SlideSheetFromEntries(const SlideSheetEntries& entries, const SlideSheetOptions& options) {
  ClearFaults();
  const long double a1 = entries.A1.Read();
  const long double q1 = entries.Q1.Read();
  const long double a2 = entries.A2.Read();
  const long double q2 = entries.Q2.Read();
  const long double k = entries.K.Read();
  RequireInclination("A1", entries.A1, a1);
  RequireInclination("A2", entries.A2, a2);
  if (!(k > 0) || !std::isfinite(static_cast<double>(k)) || Radians(k) == 0.0)
    throw Exception("K = " + entries.K.Text() + ": the motor's yield must be a positive build rate");
  if (!(options.per > 0)) throw Exception("the basis of the build rate must be a positive length");
  RequirePositive("the stand", options.stand);
  if (options.first) RequirePositive("the length to the next connection (--first)", *options.first);
  if (options.over) RequirePositive("the course (--over)", *options.over);
  if (!std::isfinite(options.md0)) throw Exception("the starting depth must be a number");

  SlideSheetRequest request;
  // Azimuths within one turn, so that their radians keep their digits.
  request.start = {Radians(a1), Radians(WithinTurn(q1, 180.0L))};
  request.target = {Radians(a2), Radians(WithinTurn(q2, 180.0L))};
  request.K = Radians(k);
  request.per = options.per;
  request.stand = options.stand;
  request.first = options.first.value_or(options.stand);
  request.md0 = options.md0;
  request.over = options.over;
  request.rotate = {Radians(options.rotate_build), Radians(options.rotate_turn)};
  request.place = options.place;
  if (options.as_shown) {
    request.as_shown = [](double& tf, double& slide) {
      tf = Radians(AsShown(DisplayToolfaceDegrees(Degrees(tf))));
      slide = AsShown(slide);
    };
  }
  return SolveSlideSheet(request);
}

long double ToolfaceDegrees(double radians) { return DisplayToolfaceDegrees(Degrees(radians)); }
long double AzimuthDegrees(double radians) { return DisplayAzimuthDegrees(WithinTurn(Degrees(radians), 180.0L)); }
long double InclinationDegrees(double radians) { return Degrees(radians); }

}  // namespace azturn
