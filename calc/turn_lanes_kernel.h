#pragma once
// The three methods and their toolfaces with error bounds (calc/enclosure.h) on
// vectors of turns: the one kernel of EncloseTurn (one lane, calc/
// turn_enclosure.cpp) and of the vector ways (turn_lanes_avx2.cpp,
// turn_lanes_avx512.cpp); only those include this. ApplyEach gives the test of
// the functions' accuracy the same functions the steps call. Each step follows its step
// of calc/turn.cpp. `Lanes` gives the vector type and its mathematics functions:
//   using V (a GCC vector of kLanes doubles); static constexpr int kLanes;
//   static V Sin(V), Cos(V), Tan(V), Atan(V), Asin(V), Acos(V), Sqrt(V).
// A lane whose step cannot be bounded is dropped from `ok`; its numbers go on
// as whatever the vector arithmetic makes of them and are never read.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>
#include <optional>
#include <span>

#include "calc/enclosure.h"
#include "calc/steer.h"
#include "calc/turn_enclosure.h"
#include "calc/turn_lanes.h"

namespace azturn::turn_lanes {

// The inputs EncloseTurn refuses before any step, in the same words.
inline bool Admitted(const TTurnInput& in, double change) {
  return in.A1 != 0 && in.K != 0 && std::isfinite(in.A1) && std::isfinite(in.K) && std::isfinite(in.per) &&
         std::fabs(change) < 1e6;
}

template <typename Lanes>
class Kernel {
public:
  using V = typename Lanes::V;
  static constexpr int kLanes = Lanes::kLanes;

  static void Run(TTurnMode mode, std::span<const TTurnInput> in, std::span<const long double> reduced_changes,
                  std::span<std::optional<TTurnEnclosure>> out) {
    for (std::size_t first = 0; first < in.size(); first += kLanes) {
      const std::size_t count = std::min<std::size_t>(kLanes, in.size() - first);
      RunGroup(mode, in.subspan(first, count),
               reduced_changes.empty() ? reduced_changes : reduced_changes.subspan(first, count),
               out.subspan(first, count));
    }
  }

private:
  using I = decltype(V{} < V{});  // a lane mask: all bits set or none
  struct E {
    V mid, radius;
  };

  static V Splat(double x) { return V{} + x; }
  static V Abs(V x) { return std::bit_cast<V>(std::bit_cast<I>(x) & 0x7fff'ffff'ffff'ffffLL); }
  static V Select(I mask, V yes, V no) { return mask ? yes : no; }
  static E Select(I mask, E yes, E no) { return {Select(mask, yes.mid, no.mid), Select(mask, yes.radius, no.radius)}; }

  // enclosure.h, lane by lane.
  static V Up(V bound) { return bound * (1 + 0x1p-40); }
  static V StepError(V value) { return Abs(value) * enclosure_detail::kStepError + enclosure_detail::kTinyError; }
  static E Computed(V value, V carried) { return {value, Up(carried + StepError(value))}; }
  static E Exactly(V value) { return {value, V{}}; }
  static V Low(E x) {
    const V end = x.mid - x.radius;
    return end - (Abs(end) * 0x1p-52 + 0x1p-1022);
  }
  static V High(E x) {
    const V end = x.mid + x.radius;
    return end + (Abs(end) * 0x1p-52 + 0x1p-1022);
  }
  static I Finite(E x) { return (Abs(Low(x)) < HUGE_VAL) & (Abs(High(x)) < HUGE_VAL); }

  static E Sin(E x) { return Computed(Lanes::Sin(x.mid), x.radius); }
  static E Cos(E x) { return Computed(Lanes::Cos(x.mid), x.radius); }
  static E Atan(E x) { return Computed(Lanes::Atan(x.mid), x.radius); }
  static E TanOfExact(V x) { return Computed(Lanes::Tan(x), V{}); }
  // An uncertain argument within (-pi/2, pi/2): the derivative 1 / cos^2 is
  // largest where the cosine is least, and the cosine moves by less than its
  // argument; at the middle it is 1 / sqrt(1 + tan^2).
  static E Tan(E x, I& ok) {
    const V t = Lanes::Tan(x.mid);
    const V least_cosine = (1 - 0x1p-40) / Lanes::Sqrt(1 + t * t) - x.radius;
    ok &= (Abs(x.mid) + x.radius < 1.5707) & (least_cosine > 0);
    return Computed(t, Up(1 / (least_cosine * least_cosine)) * x.radius);
  }
  static V ArcSlope(E x, I& ok) {
    const V far = Abs(x.mid) + x.radius;
    ok &= far < 1;
    return Up(1 / Lanes::Sqrt((1 - far) * (1 + far)));
  }
  static E Acos(E x, I& ok) { return Computed(Lanes::Acos(x.mid), ArcSlope(x, ok) * x.radius); }
  static E Asin(E x, I& ok) { return Computed(Lanes::Asin(x.mid), ArcSlope(x, ok) * x.radius); }
  static E AbsOf(E x) { return {Abs(x.mid), x.radius}; }
  static E Negated(E x) { return {-x.mid, x.radius}; }
  static E Product(E a, E b) {
    return Computed(a.mid * b.mid, Abs(a.mid) * b.radius + Abs(b.mid) * a.radius + a.radius * b.radius);
  }
  static E Sum(E a, E b) {
    return {a.mid + b.mid, Up(a.radius + b.radius + StepError(Abs(a.mid) + Abs(b.mid)))};
  }
  static E Scaled(E x, V factor) { return Computed(x.mid * factor, x.radius * Abs(factor)); }
  static E Quotient(E a, E b, I& ok) {
    const V nearest = (Abs(b.mid) - b.radius) * (1 - 0x1p-40);
    ok &= nearest > 0;
    const V q = a.mid / b.mid;
    return Computed(q, Up((a.radius + Abs(q) * b.radius) / nearest));
  }
  static E PiMinus(E x) { return Computed(std::numbers::pi - x.mid, x.radius + StepError(Splat(std::numbers::pi))); }
  // y / (0.01 k) for rates per 100, y per / k for others (calc/steer.cpp).
  static E ArcLength(E y, V k, V per, I& ok) {
    const I per_hundred = per == 100.0;
    I ok_hundred = ok, ok_other = ok;
    const E hundred = Quotient(y, Product(Exactly(Splat(0.01)), Exactly(k)), ok_hundred);
    const E other = Quotient(Product(y, Exactly(per)), Exactly(k), ok_other);
    ok = per_hundred ? ok_hundred : ok_other;
    return Select(per_hundred, hundred, other);
  }

  // The cosine of the azimuth change against the threshold of the turns beyond
  // a right angle (-1e-6, at extended precision): decided when the interval
  // keeps clear of it.
  static void BeyondRightAngle(V change, I& beyond, I& ok) {
    const E cosine = Cos(Exactly(change));
    beyond = High(cosine) < -1.000001e-6;
    ok &= beyond | (Low(cosine) > -0.999999e-6);
  }

  struct Results {
    E Y, W, A2, L, TF, TF2;
    I end_shown;
  };

  static void RunGroup(TTurnMode mode, std::span<const TTurnInput> in, std::span<const long double> reduced_changes,
                       std::span<std::optional<TTurnEnclosure>> out) {
    // The lanes past the end repeat the first turn; they are never read.
    alignas(64) double a1[kLanes], change[kLanes], k[kLanes], per[kLanes], side[kLanes];
    bool admitted[kLanes];
    for (int lane = 0; lane < kLanes; ++lane) {
      const std::size_t row = static_cast<std::size_t>(lane) < in.size() ? static_cast<std::size_t>(lane) : 0;
      const TTurnInput& turn = in[row];
      a1[lane] = turn.A1;
      change[lane] = static_cast<double>(static_cast<long double>(turn.Q2) - static_cast<long double>(turn.Q1));
      k[lane] = turn.K;
      per[lane] = turn.per;
      side[lane] = 0;
      if (!reduced_changes.empty()) {
        const long double reduced = reduced_changes[row];
        side[lane] = reduced > 0 ? 1 : reduced < 0 ? -1 : 0;
      }
      admitted[lane] = Admitted(turn, change[lane]);
    }
    V A1, dQ, K, P, S;
    std::memcpy(&A1, a1, sizeof A1);
    std::memcpy(&dQ, change, sizeof dQ);
    std::memcpy(&K, k, sizeof K);
    std::memcpy(&P, per, sizeof P);
    std::memcpy(&S, side, sizeof S);
    const bool toolfaces = !reduced_changes.empty();

    I ok = Splat(0) == Splat(0);
    Results r{};
    const E sin_a1 = Sin(Exactly(A1));
    const E cos_a1 = Cos(Exactly(A1));
    switch (mode) {
      case TTurnMode::NinetyDegreeTurn: {
        I beyond;
        BeyondRightAngle(dQ, beyond, ok);
        const E t = TanOfExact(dQ);
        const E y = AbsOf(Atan(Product(sin_a1, t)));
        r.Y = Select(beyond, PiMinus(y), y);
        r.A2 = Acos(Product(cos_a1, Cos(r.Y)), ok);
        if (toolfaces) {
          r.TF = Exactly(S * (std::numbers::pi / 2));
          // |t| / sqrt(1 + t^2) moves by less than t does.
          const E sine = Computed(Abs(t.mid) / Lanes::Sqrt(1 + t.mid * t.mid), t.radius);
          r.TF2 = Scaled(Acos(Product(cos_a1, sine), ok), S);
        }
        break;
      }
      case TTurnMode::HoldInclinationTurn: {
        const E c = Product(cos_a1, cos_a1);
        const E s = Product(sin_a1, sin_a1);
        r.Y = Acos(Sum(Product(Cos(Exactly(dQ)), s), c), ok);
        r.W = Acos(Quotient(Negated(Tan(Scaled(r.Y, Splat(0.5)), ok)), TanOfExact(A1), ok), ok);
        r.TF = Scaled(r.W, S);
        r.TF2 = Scaled(PiMinus(r.W), S);
        break;
      }
      case TTurnMode::FullPowerTurn: {
        I beyond;
        BeyondRightAngle(dQ, beyond, ok);
        ok &= ~beyond;
        r.Y = AbsOf(Asin(Product(Sin(Exactly(dQ)), sin_a1), ok));
        r.W = Acos(Quotient(Negated(Tan(r.Y, ok)), TanOfExact(A1), ok), ok);
        r.A2 = Acos(Quotient(cos_a1, Cos(r.Y), ok), ok);
        r.TF = Scaled(r.W, S);
        r.TF2 = Exactly(S * (std::numbers::pi / 2));
        break;
      }
    }
    r.L = ArcLength(r.Y, K, P, ok);
    ok &= Finite(r.Y) & Finite(r.W) & Finite(r.A2) & Finite(r.L);
    if (toolfaces) {
      // No side or no dogleg: no toolface. pi - Y rounds alike for every Y, so
      // the interval's ends decide whether the end toolface is shown.
      ok &= (S != 0) & (Low(r.Y) > 0);
      const I shown_at_high = std::numbers::pi - High(r.Y) >= kReversal;
      const I shown_at_low = std::numbers::pi - Low(r.Y) >= kReversal;
      ok &= ~(shown_at_high ^ shown_at_low);
      r.end_shown = shown_at_high;
    }
    Store(mode, r, ok, admitted, toolfaces, out);
  }

  // Each vector laid out once, then read lane by lane, and each result written
  // in its place: a whole enclosure built aside and copied would be read back
  // before its parts have left the store buffer.
  struct Laid {
    alignas(64) double mid[kLanes];
    alignas(64) double radius[kLanes];
    explicit Laid(const E& e) {
      std::memcpy(mid, &e.mid, sizeof mid);
      std::memcpy(radius, &e.radius, sizeof radius);
    }
    Enclosure At(std::size_t lane) const { return {mid[lane], radius[lane]}; }
  };

  static void Store(TTurnMode mode, const Results& r, I ok, const bool* admitted, bool toolfaces,
                    std::span<std::optional<TTurnEnclosure>> out) {
    const Laid y(r.Y), w(r.W), a2(r.A2), l(r.L), tf(r.TF), tf2(r.TF2);
    for (std::size_t lane = 0; lane < out.size(); ++lane) {
      if (!admitted[lane] || ok[static_cast<int>(lane)] == 0) {
        out[lane].reset();
        continue;
      }
      TTurnEnclosure& e = out[lane].emplace();
      e.Y = y.At(lane);
      e.L = l.At(lane);
      if (mode != TTurnMode::NinetyDegreeTurn) e.W = w.At(lane);
      if (mode != TTurnMode::HoldInclinationTurn) e.A2 = a2.At(lane);
      if (toolfaces) {
        e.toolfaces_shown = true;
        e.end_shown = r.end_shown[static_cast<int>(lane)] != 0;
        e.TF = tf.At(lane);
        e.TF2 = tf2.At(lane);
      }
    }
  }
};

// ApplyLaneFunction for the way of `Lanes`: kLanes arguments to a call, the
// lanes past the end given zeros and never read.
template <typename Lanes>
void ApplyEach(LaneFunction function, std::span<const double> in, std::span<double> out) {
  using V = typename Lanes::V;
  for (std::size_t first = 0; first < in.size(); first += Lanes::kLanes) {
    const std::size_t count = std::min<std::size_t>(Lanes::kLanes, in.size() - first);
    alignas(64) double lanes[Lanes::kLanes] = {};
    std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(first), count, lanes);
    V x;
    std::memcpy(&x, lanes, sizeof x);
    V y{};
    switch (function) {
      case LaneFunction::Sin: y = Lanes::Sin(x); break;
      case LaneFunction::Cos: y = Lanes::Cos(x); break;
      case LaneFunction::Tan: y = Lanes::Tan(x); break;
      case LaneFunction::Atan: y = Lanes::Atan(x); break;
      case LaneFunction::Asin: y = Lanes::Asin(x); break;
      case LaneFunction::Acos: y = Lanes::Acos(x); break;
    }
    std::memcpy(lanes, &y, sizeof y);
    std::copy_n(lanes, count, out.begin() + static_cast<std::ptrdiff_t>(first));
  }
}

}  // namespace azturn::turn_lanes
