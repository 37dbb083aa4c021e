// The bounds of the double calculation (calc/enclosure.h) take each double
// mathematics function to be within 2^-45 of its value of the exact one (with
// a floor of 2^-1000): at least 128 units in the last place. The vector ways
// use glibc's vector functions (libmvec), the one-lane way the C library's
// double ones. This measures each, at every way this processor runs, against
// the extended functions on the arguments the kernel's steps see (angles up to
// the 1e6 radians it admits, with many next to multiples of pi/2, where a
// reduction of the argument loses most), and holds the worst error to a
// sixteenth of what the bound allows.

#include "calc/turn_lanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "calc/enclosure.h"
#include "tests/calc/lane_width_param.h"

namespace azturn {
namespace {

struct Measured {
  std::vector<double> arguments;
  std::vector<long double> exact;  // the extended function of each argument
};

long double Extended(LaneFunction function, double x) {
  const long double e = x;
  switch (function) {
    case LaneFunction::Sin: return std::sin(e);
    case LaneFunction::Cos: return std::cos(e);
    case LaneFunction::Tan: return std::tan(e);
    case LaneFunction::Atan: return std::atan(e);
    case LaneFunction::Asin: return std::asin(e);
    case LaneFunction::Acos: return std::acos(e);
  }
  return 0;
}

const char* NameOf(LaneFunction function) {
  switch (function) {
    case LaneFunction::Sin: return "sin";
    case LaneFunction::Cos: return "cos";
    case LaneFunction::Tan: return "tan";
    case LaneFunction::Atan: return "atan";
    case LaneFunction::Asin: return "asin";
    case LaneFunction::Acos: return "acos";
  }
  return "";
}

// The kernel's sines, cosines and tangents take inclinations, azimuth changes
// and doglegs (and halves of them) in radians: every angle it admits, up to
// 1e6 radians. Around each multiple of pi/2 the nearest doubles and their
// neighbours, where the function's value is least (or largest) against its
// argument.
void AddAngles(std::vector<double>& out, std::mt19937_64& rng) {
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); };
  constexpr long double kQuarterTurn = std::numbers::pi_v<long double> / 2;
  const auto around = [&](long double multiple) {
    const double nearest = static_cast<double>(multiple * kQuarterTurn);
    double below = nearest, above = nearest;
    out.push_back(nearest);
    out.push_back(-nearest);
    for (int step = 0; step < 8; ++step) {
      below = std::nextafter(below, -HUGE_VAL);
      above = std::nextafter(above, HUGE_VAL);
      out.insert(out.end(), {below, above, -below, -above});
    }
  };
  for (int k = 0; k <= 64; ++k) around(k);
  constexpr double kLargestMultiple = 1e6 / 1.5707963267948966;
  for (int i = 0; i < 2000; ++i) around(std::floor(uniform(0, kLargestMultiple)));
  for (int i = 0; i < 30'000; ++i) out.push_back(uniform(-2 * std::numbers::pi, 2 * std::numbers::pi));
  for (int i = 0; i < 20'000; ++i) out.push_back(uniform(-1e6, 1e6));
  for (int i = 0; i < 20'000; ++i) out.push_back((i % 2 ? -1 : 1) * std::pow(10.0, uniform(-300, 6)));
}

// Arc tangents of products of sines and tangents: any magnitude.
void AddAnyMagnitude(std::vector<double>& out, std::mt19937_64& rng) {
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); };
  for (int i = 0; i < 60'000; ++i) out.push_back((i % 2 ? -1 : 1) * std::pow(10.0, uniform(-300, 300)));
  for (int i = 0; i < 40'000; ++i) out.push_back(uniform(-10, 10));
}

// Arc sines and cosines of arguments strictly inside (-1, 1) (the kernel drops
// a lane whose interval reaches an end), crowded towards the ends and zero.
void AddInsideUnit(std::vector<double>& out, std::mt19937_64& rng) {
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); };
  for (int i = 0; i < 50'000; ++i) out.push_back(uniform(-1, 1));
  for (int i = 0; i < 20'000; ++i) out.push_back((i % 2 ? -1 : 1) * (1 - std::pow(2.0, uniform(-53, -1))));
  for (int i = 0; i < 20'000; ++i) out.push_back((i % 2 ? -1 : 1) * std::pow(10.0, uniform(-300, 0)));
  for (int i = 1; i <= 64; ++i) {
    out.push_back(std::nextafter(1.0, 0.0) - i * 0x1p-53);
    out.push_back(-(std::nextafter(1.0, 0.0) - i * 0x1p-53));
  }
}

// The arguments of a function and their extended values, drawn once for every way.
const Measured& ArgumentsOf(LaneFunction function) {
  static Measured measured[6];
  Measured& m = measured[static_cast<int>(function)];
  if (!m.arguments.empty()) return m;
  std::mt19937_64 rng(20260418 + static_cast<unsigned>(function));
  switch (function) {
    case LaneFunction::Sin:
    case LaneFunction::Cos:
    case LaneFunction::Tan: AddAngles(m.arguments, rng); break;
    case LaneFunction::Atan: AddAnyMagnitude(m.arguments, rng); break;
    case LaneFunction::Asin:
    case LaneFunction::Acos: AddInsideUnit(m.arguments, rng); break;
  }
  m.exact.reserve(m.arguments.size());
  for (const double x : m.arguments) m.exact.push_back(Extended(function, x));
  return m;
}

// A double's unit in the last place at a value, the subnormals' below them.
long double UnitAt(long double value) {
  const int exponent = value == 0 ? -1022 : std::max(std::ilogb(value), -1022);
  return std::ldexp(1.0L, exponent - 52);
}

class LaneFunctionAccuracy : public ::testing::TestWithParam<LaneWidth> {};

TEST_P(LaneFunctionAccuracy, IsWellInsideTheStepBound) {
  const LaneWidth width = GetParam();
  if (const char* why = LanesNotRun(width)) GTEST_SKIP() << LaneWidthName(width) << " not run: " << why;
  // Allowed per step: |value| 2^-45 + 2^-1000. Held: a sixteenth of that, which
  // for a normal value is 8 units in its last place or more.
  constexpr long double kHeldFraction = 1.0L / 16;
  for (const LaneFunction function : {LaneFunction::Sin, LaneFunction::Cos, LaneFunction::Tan, LaneFunction::Atan,
                                      LaneFunction::Asin, LaneFunction::Acos}) {
    const Measured& m = ArgumentsOf(function);
    std::vector<double> values(m.arguments.size());
    ASSERT_TRUE(ApplyLaneFunction(width, function, m.arguments, values));
    long double worst_ulps = 0, worst_share = 0;
    double worst_at = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const long double error = std::fabs(values[i] - m.exact[i]);
      const long double allowed =
          std::fabs(static_cast<long double>(values[i])) * enclosure_detail::kStepError + enclosure_detail::kTinyError;
      const long double share = error / allowed;
      if (share > worst_share) {
        worst_share = share;
        worst_at = m.arguments[i];
      }
      worst_ulps = std::max(worst_ulps, error / UnitAt(m.exact[i]));
    }
    // The figures, for the reader of the log and of the test's properties.
    char line[160];
    std::snprintf(line, sizeof line, "%s, %s: %zu arguments, worst %.3Lf ulp, %.5Lf of the bound (at %.17g)",
                  NameOf(function), LaneWidthName(width), values.size(), worst_ulps, worst_share, worst_at);
    std::printf("%s\n", line);
    RecordProperty(std::string(NameOf(function)) + "_worst_ulps", std::to_string(static_cast<double>(worst_ulps)));
    EXPECT_LE(worst_share, kHeldFraction) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, LaneFunctionAccuracy, testing::kEveryLaneWidth, testing::LaneWidthTestName);

}  // namespace
}  // namespace azturn
