#pragma once
// A survey station as a row: azturn-cli survey's rows and the columns the
// Python module's survey returns. Every number is shown as the window shows a
// result (FormatResult: rounded to three decimals, trailing zeros dropped);
// azimuths in [0, 360), toolfaces in (-180, 180]. A number is absent where the
// station has no such value: the tie-on has no leg values, Turn is absent where
// either end of the leg is vertical, TF and TF2 where the leg has no dogleg.
// Station is tie-on, survey, bit or interpolated (a point along a leg's arc);
// Projection says how the bit was projected (arc, straight, rates, slide) and is
// absent for the others. side and side2 say TF and TF2 in the driller's short
// form ("98.682R", "98.682L", "HS", "LS"; command/toolface_side.h), absent with
// the toolface and where the leg's end it is read at is vertical (inclination 0
// or 180: the toolface is an azimuth).

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "numtext/format_result.h"
#include "rows/columns.h"
#include "survey/minimum_curvature.h"

namespace azturn::rows {

// The survey station's columns: the numbers first (kStationNumbers of them).
inline constexpr std::array<Column, 17> kStationColumns{{
    {"MD", CellKind::Number},
    {"Inc", CellKind::Number},
    {"Azi", CellKind::Number},
    {"TVD", CellKind::Number},
    {"N", CellKind::Number},
    {"E", CellKind::Number},
    {"VS", CellKind::Number},
    {"Dogleg", CellKind::Number},
    {"DLS", CellKind::Number},
    {"Build", CellKind::Number},
    {"Turn", CellKind::Number},
    {"TF", CellKind::Number},
    {"TF2", CellKind::Number},
    {"Station", CellKind::Word},
    {"Projection", CellKind::Word},
    {"side", CellKind::Word},
    {"side2", CellKind::Word},
}};
inline constexpr std::size_t kStationNumbers = ColumnIndex(kStationColumns, "Station");

using StationNumbers = std::array<std::optional<double>, kStationNumbers>;
using StationCells = std::array<Cell, kStationColumns.size()>;

// What a station is in the output: its Station column.
enum class StationKind { TieOn, Survey, Bit, Interpolated };

// "tie-on", "survey", "bit", "interpolated".
std::string_view StationWord(StationKind kind) noexcept;

// The inclination and azimuth of a station as its row shows them: the texts a
// turn from it starts from, as if typed (the CLI's survey and the planner).
std::array<std::string, 2> ShownDirection(const survey::StationPoint& station);

// The values of a station's number columns, before they are shown; the
// vertical section on `vs_azimuth` (degrees) from the tie-on `origin`.
StationNumbers NumbersOf(const survey::StationPoint& station, const survey::TieOn& origin, double vs_azimuth);

// One station's row at a time, its texts held in place (no allocation).
class StationRow {
public:
  // Makes the row of a station. `projection` is the bit's projection word
  // (survey::BitMethodName), or null; only a bit shows it. The stations come in
  // order, each after the one its leg starts from (TF's side is read at that
  // station's inclination).
  void Fill(const survey::StationPoint& station, StationKind kind, const survey::TieOn& origin, double vs_azimuth,
            const char* projection);

  // By kStationColumns; valid until the next Fill.
  const StationCells& Cells() const noexcept { return cells_; }

private:
  std::array<std::array<char, kFormattedResultRoom>, kStationNumbers> texts_{};
  std::string side_, side2_;  // short enough to stay in place
  double previous_inc_ = 0;
  StationCells cells_{};
};

}  // namespace azturn::rows
