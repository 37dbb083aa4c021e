#pragma once
// Double arithmetic that keeps a bound on how far the exact calculation can be.
//
// An Enclosure is a double and a radius such that the value the extended
// calculation of the methods gives (extended mathematics functions and
// arithmetic, stored to a double where it stores) lies within mid +- radius.
// Each step here adds to the radius what the input's radius can move the
// function (a bound on its derivative over the whole interval) and kStepError of
// the value for the rounding of both calculations: a double function here and an
// extended one there are each within a few units in the last place of a double,
// and kStepError is some hundreds of those. A step that cannot bound its
// derivative (an arc cosine reaching 1, a tangent reaching its pole, a divisor
// reaching 0) says so, and the caller falls back on the extended calculation.

#include <cmath>
#include <numbers>
#include <optional>

namespace azturn {

struct Enclosure {
  double mid = 0;
  double radius = 0;  // never negative

  // The ends, each moved outward past the rounding of its own sum: by a unit
  // in its last place at least, and for a zero or a subnormal by the least
  // normal double (a subnormal step would cost the processor a slow assist).
  double Low() const noexcept {
    const double end = mid - radius;
    return end - (std::fabs(end) * 0x1p-52 + 0x1p-1022);
  }
  double High() const noexcept {
    const double end = mid + radius;
    return end + (std::fabs(end) * 0x1p-52 + 0x1p-1022);
  }
};

namespace enclosure_detail {

// 2^-45: 256 units in the last place of a double, relative to the value.
inline constexpr double kStepError = 0x1p-45;
// Results near the subnormals lose their relative accuracy: an absolute floor.
inline constexpr double kTinyError = 0x1p-1000;
// A bound worked out in double arithmetic, rounded: made a little larger.
inline double Up(double bound) noexcept { return bound * (1 + 0x1p-40); }
inline double StepError(double value) noexcept { return std::fabs(value) * kStepError + kTinyError; }

}  // namespace enclosure_detail

// A value worked out here in one step from inputs whose uncertainty can move the
// result by at most `carried`: the step's own rounding on both sides added.
inline Enclosure Computed(double value, double carried) noexcept {
  return {value, enclosure_detail::Up(carried + enclosure_detail::StepError(value))};
}

// A value both calculations hold exactly.
inline Enclosure Exactly(double value) noexcept { return {value, 0}; }

inline Enclosure SinOf(Enclosure x) noexcept { return Computed(std::sin(x.mid), x.radius); }
inline Enclosure CosOf(Enclosure x) noexcept { return Computed(std::cos(x.mid), x.radius); }
inline Enclosure AtanOf(Enclosure x) noexcept { return Computed(std::atan(x.mid), x.radius); }

// For an exactly held argument anywhere; for an uncertain one only within
// (-pi/2, pi/2). There the derivative 1 / cos^2 is largest where the cosine is
// least; the cosine moves by less than its argument, and at the middle it is
// 1 / sqrt(1 + tan^2).
inline std::optional<Enclosure> TanOf(Enclosure x) noexcept {
  const double t = std::tan(x.mid);
  if (x.radius == 0) return Computed(t, 0);
  const double least_cosine = (1 - 0x1p-40) / std::sqrt(1 + t * t) - x.radius;
  if (!(std::fabs(x.mid) + x.radius < 1.5707) || !(least_cosine > 0)) return std::nullopt;
  return Computed(t, enclosure_detail::Up(1 / (least_cosine * least_cosine)) * x.radius);
}

// The derivative of the arc sine and the arc cosine, 1 / sqrt(1 - x^2), bounded
// over the interval; none when it reaches +-1.
inline std::optional<double> ArcSlope(Enclosure x) noexcept {
  const double far = std::fabs(x.mid) + x.radius;
  if (!(far < 1)) return std::nullopt;
  return enclosure_detail::Up(1 / std::sqrt((1 - far) * (1 + far)));
}

inline std::optional<Enclosure> AcosOf(Enclosure x) noexcept {
  const std::optional<double> slope = ArcSlope(x);
  if (!slope) return std::nullopt;
  return Computed(std::acos(x.mid), *slope * x.radius);
}

inline std::optional<Enclosure> AsinOf(Enclosure x) noexcept {
  const std::optional<double> slope = ArcSlope(x);
  if (!slope) return std::nullopt;
  return Computed(std::asin(x.mid), *slope * x.radius);
}

inline Enclosure AbsOf(Enclosure x) noexcept { return {std::fabs(x.mid), x.radius}; }
inline Enclosure Negated(Enclosure x) noexcept { return {-x.mid, x.radius}; }

inline Enclosure Product(Enclosure a, Enclosure b) noexcept {
  return Computed(a.mid * b.mid,
                                std::fabs(a.mid) * b.radius + std::fabs(b.mid) * a.radius + a.radius * b.radius);
}

// The rounding of a sum is relative to its terms, not to what is left of them.
inline Enclosure Sum(Enclosure a, Enclosure b) noexcept {
  return {a.mid + b.mid, enclosure_detail::Up(a.radius + b.radius +
                                              enclosure_detail::StepError(std::fabs(a.mid) + std::fabs(b.mid)))};
}

inline Enclosure Scaled(Enclosure x, double factor) noexcept {
  return Computed(x.mid * factor, x.radius * std::fabs(factor));
}

// a / b, for a divisor whose interval leaves out zero.
inline std::optional<Enclosure> QuotientOf(Enclosure a, Enclosure b) noexcept {
  const double nearest = (std::fabs(b.mid) - b.radius) * (1 - 0x1p-40);
  if (!(nearest > 0)) return std::nullopt;
  const double q = a.mid / b.mid;
  return Computed(q, enclosure_detail::Up((a.radius + std::fabs(q) * b.radius) / nearest));
}

// pi - x, with the extended pi of the calculation.
inline Enclosure PiMinus(Enclosure x) noexcept {
  return Computed(std::numbers::pi - x.mid, x.radius + enclosure_detail::StepError(std::numbers::pi));
}

}  // namespace azturn
