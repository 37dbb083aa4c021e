#include "calc/turn_enclosure.h"

#include <cmath>
#include <span>

#include "calc/turn_lanes_kernel.h"

namespace azturn {
namespace {

// The kernel of the vector ways with one lane: the same steps and bounds, the
// double mathematics functions of the C library.
struct OneLane {
  using V = double __attribute__((vector_size(sizeof(double))));
  static constexpr int kLanes = 1;
  static V Sin(V x) { return V{std::sin(x[0])}; }
  static V Cos(V x) { return V{std::cos(x[0])}; }
  static V Tan(V x) { return V{std::tan(x[0])}; }
  static V Atan(V x) { return V{std::atan(x[0])}; }
  static V Asin(V x) { return V{std::asin(x[0])}; }
  static V Acos(V x) { return V{std::acos(x[0])}; }
  static V Sqrt(V x) { return V{std::sqrt(x[0])}; }
};

}  // namespace

namespace turn_lanes {
// The one-lane way's functions for ApplyLaneFunction (calc/turn_lanes.cpp).
void ApplyOneAtATime(LaneFunction function, std::span<const double> in, std::span<double> out) {
  ApplyEach<OneLane>(function, in, out);
}
}  // namespace turn_lanes

std::optional<TTurnEnclosure> EncloseTurn(TTurnMode mode, const TTurnInput& in,
                                          std::optional<long double> reduced_change_degrees) {
  std::optional<TTurnEnclosure> out;
  const long double reduced = reduced_change_degrees.value_or(0);
  turn_lanes::Kernel<OneLane>::Run(mode, std::span(&in, 1),
                                   reduced_change_degrees ? std::span(&reduced, 1) : std::span<const long double>(),
                                   std::span(&out, 1));
  return out;
}

}  // namespace azturn
