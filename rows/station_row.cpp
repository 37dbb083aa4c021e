#include "rows/station_row.h"

#include <string_view>

#include "command/angle_display.h"
#include "survey/angles.h"
#include "survey/vertical_section.h"

namespace azturn::rows {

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
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    cells_[i].reset();
    if (numbers[i]) cells_[i] = std::string_view(texts_[i].data(), FormatResultTo(*numbers[i], texts_[i].data()));
  }
  cells_[ColumnIndex(kStationColumns, "Station")] = StationWord(kind);
  Cell& shown_projection = cells_[ColumnIndex(kStationColumns, "Projection")];
  shown_projection.reset();
  if (kind == StationKind::Bit && projection != nullptr) shown_projection = projection;
}

}  // namespace azturn::rows
