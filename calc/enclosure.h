#pragma once
// Double arithmetic that keeps a bound on how far the exact calculation can be.
//
// An Enclosure is a double and a radius such that the value the extended
// calculation of the methods gives (extended mathematics functions and
// arithmetic, stored to a double where it stores) lies within mid +- radius.
// Each step (calc/turn_lanes_kernel.h) adds to the radius what the input's
// radius can move the function (a bound on its derivative over the whole
// interval) and kStepError of the value for the rounding of both calculations:
// a double function there and an extended one in the methods are each within a
// few units in the last place of a double, and kStepError is some hundreds of
// those. A step that cannot bound its derivative (an arc cosine reaching 1, a
// tangent reaching its pole, a divisor reaching 0) drops the turn, and the
// caller falls back on the extended calculation.

#include <cmath>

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

}  // namespace enclosure_detail

}  // namespace azturn
