#pragma once
// What the motor gave in a course of a survey whose file has a Slide or a TFset
// column: the numbers of the yield command (command/motor_yield.h) for the
// course between two stations, with what the file says at the course's end. No
// rotating rates: rotating holds the direction, so the slide's arc is the
// course's, whatever part of it was slid.
//
// The columns a station row then adds (kYieldColumns), absent where the value
// is: Yield, the motor's dogleg per basis (a slide above 0); TFeff, the slide's
// arc's toolface at its middle (a slide above 0 or a TFset, and a course that
// turns); TFerror, TFeff - TFset in (-180, 180], + clockwise of the setting.

#include <array>
#include <cstddef>
#include <optional>

#include "numtext/format_result.h"
#include "rows/columns.h"
#include "rows/station_row.h"
#include "survey/minimum_curvature.h"

namespace azturn::rows {

inline constexpr std::array<Column, 3> kYieldColumns{{
    {"Yield", CellKind::Number},
    {"TFeff", CellKind::Number},
    {"TFerror", CellKind::Number},
}};

// The station's columns, then the yield's: the rows of a file with a Slide or
// TFset column.
inline constexpr auto kStationYieldColumns = [] {
  std::array<Column, kStationColumns.size() + kYieldColumns.size()> all{};
  std::size_t at = 0;
  for (const Column& c : kStationColumns) all[at++] = c;
  for (const Column& c : kYieldColumns) all[at++] = c;
  return all;
}();

struct CourseYield {
  std::optional<double> yield;     // degrees per `per`
  std::optional<double> tfeff;     // degrees, (-180, 180]; at a vertical start an azimuth
  std::optional<double> tf_error;  // degrees, (-180, 180]
};

// The course from `from` to `to` (stations as walked), `slide` of it slid with
// the toolface set at `tf_set` (degrees). Nothing for the tie-on's row.
CourseYield YieldOfCourse(const survey::StationPoint& from, const survey::StationPoint& to,
                          std::optional<double> slide, std::optional<double> tf_set, double per);

// The three cells of a course's yield, their texts held in place.
class YieldCells {
public:
  void Fill(const CourseYield& yield);
  void Clear() { cells_ = {}; }
  const std::array<Cell, kYieldColumns.size()>& Cells() const noexcept { return cells_; }

private:
  std::array<std::array<char, kFormattedResultRoom>, kYieldColumns.size()> texts_{};
  std::array<Cell, kYieldColumns.size()> cells_{};
};

}  // namespace azturn::rows
