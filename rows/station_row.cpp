/*
 * Turns a survey::StationPoint into one output row. NumbersOf works out the raw numbers: the
 * vertical section is taken from the tie-on, and the leg values appear only when the station has a
 * leg. Fill formats each number into its own fixed buffer and points the cell at it, then adds the
 * side words, the station word and the projection. Fill carries the inclination of the last
 * non-interpolated station from one call to the next, so stations must be filled in their order
 * along the well.
 */
#include "rows/station_row.h"

#include <string_view>

#include "command/angle_display.h"
#include "command/toolface_side.h"
#include "survey/angles.h"
#include "survey/vertical_section.h"

namespace azturn::rows {

// A value outside the four enumerators falls through the switch and gets an empty view.
std::string_view StationWord(StationKind kind) noexcept {
  switch (kind) {
    case StationKind::TieOn: return "tie-on";
    case StationKind::Survey: return "survey";
    case StationKind::Bit: return "bit";
    case StationKind::Interpolated: return "interpolated";
  }
  return {};
}

StationNumbers NumbersOf(const survey::StationPoint& p, const survey::TieOn& origin, double vs_azimuth) {
  // The empty value used for every leg column when the station has no leg; turn is already
  // optional on the leg and is passed through as it is.
  const std::optional<double> none;
  const auto& leg = p.leg;
  return {p.md,
          p.inc,
          ShownAzimuth(p.azi),
          p.tvd,
          p.n,
          p.e,
          survey::VerticalSection(p, origin, vs_azimuth),
          leg ? std::optional(leg->dogleg) : none,
          leg ? std::optional(leg->dls) : none,
          leg ? std::optional(leg->build) : none,
          leg ? leg->turn : none,
          leg && leg->tf ? std::optional(ShownToolface(*leg->tf)) : none,
          leg && leg->tf2 ? std::optional(ShownToolface(*leg->tf2)) : none};
}

void StationRow::Fill(const survey::StationPoint& station, StationKind kind, const survey::TieOn& origin,
                      double vs_azimuth, const char* projection) {
  const StationNumbers numbers = NumbersOf(station, origin, vs_azimuth);
  // Each number cell is cleared before it is set, so a value this station lacks does not keep the
  // previous station's text.
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    cells_[i].reset();
    // FormatResultTo writes into this column's own buffer and returns the length, so the cell
    // stays valid until the next Fill rewrites the buffer.
    if (numbers[i]) cells_[i] = std::string_view(texts_[i].data(), FormatResultTo(*numbers[i], texts_[i].data()));
  }
  // The toolfaces' sides, where the leg's ends are not vertical. A leg starts at
  // the station before it: a point interpolated along it starts no leg.
  const double start_inc = previous_inc_;
  // Before any Fill the value is 0, so a first station judged against it shows no TF side.
  if (kind != StationKind::Interpolated) previous_inc_ = station.inc;
  // The text is kept in a member string, not a local, because the cell refers to it after Fill
  // returns.
  const auto side = [](std::string& into, Cell& cell, const std::optional<double>& toolface, double inc) {
    cell.reset();
    if (!toolface || inc == 0 || inc == 180) return;
    into = ToolfaceWithSide(*toolface);
    cell = into;
  };
  const StationNumbers::value_type none;
  // The tie-on starts no leg, so both of its side cells stay empty.
  const bool leg = kind != StationKind::TieOn;
  side(side_, cells_[ColumnIndex(kStationColumns, "side")], leg ? numbers[ColumnIndex(kStationColumns, "TF")] : none,
       start_inc);
  side(side2_, cells_[ColumnIndex(kStationColumns, "side2")],
       leg ? numbers[ColumnIndex(kStationColumns, "TF2")] : none, station.inc);
  cells_[ColumnIndex(kStationColumns, "Station")] = StationWord(kind);
  Cell& shown_projection = cells_[ColumnIndex(kStationColumns, "Projection")];
  shown_projection.reset();
  if (kind == StationKind::Bit && projection != nullptr) shown_projection = projection;
}

// The texts are copied out of local buffers into strings, and the azimuth goes through
// ShownAzimuth as in NumbersOf, so they match the row's Inc and Azi cells.
std::array<std::string, 2> ShownDirection(const survey::StationPoint& station) {
  char inc[kFormattedResultRoom], azi[kFormattedResultRoom];
  return {std::string(inc, FormatResultTo(station.inc, inc)),
          std::string(azi, FormatResultTo(ShownAzimuth(station.azi), azi))};
}

}  // namespace azturn::rows
