#pragma once
// The ways of EncloseTurns as the parameter of a test: shown by name in the
// test list (and so in CTest's), each instance named after its way.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "calc/turn_lanes.h"

namespace azturn {

inline void PrintTo(LaneWidth width, std::ostream* out) { *out << LaneWidthName(width); }

namespace testing {

inline const auto kEveryLaneWidth = ::testing::Values(LaneWidth::Eight, LaneWidth::Four, LaneWidth::One);

inline std::string LaneWidthTestName(const ::testing::TestParamInfo<LaneWidth>& param_info) {
  switch (param_info.param) {
    case LaneWidth::Eight: return "EightLanes";
    case LaneWidth::Four: return "FourLanes";
    case LaneWidth::One: break;
  }
  return "OneAtATime";
}

}  // namespace testing
}  // namespace azturn
