#pragma once
// Which survey quantity a column header names. A header matches as a whole name,
// case-insensitive, with or without a unit in brackets ("MD (ft)", "Inc [deg]")
// or after an underscore ("MD_ft"); never by a part of it ("Depth" inside "True
// Vertical Depth" is no measured depth). The names:
//   measured depth  MD, Depth, Measured Depth, DEPT (also Measured_Depth)
//   inclination     Inc, Incl, Incl., Inclination
//   azimuth         Azi, Az, Azim, Azm, Azimuth, also with a reference after it
//                   ("Azi True", "Azimuth Grid", "Azi Magnetic", "Azi_mag"),
//                   so that a file with several azimuths can be refused by name

#include <optional>
#include <string_view>

namespace azturn::survey {

enum class SurveyColumn { Depth, Inclination, Azimuth };

// The quantity a header names, or empty for any other column.
std::optional<SurveyColumn> ColumnNamed(std::string_view header);

// A column of the tie-on's local position: TVD (TVD, True Vertical Depth), north
// (N, NS, N/S, N-S, +N/-S, North) or east (E, EW, E/W, E-W, +E/-W, East), with
// or without a unit. Never TVDSS, Northing, Easting, X or Y: those are measured
// from elsewhere than the tie-on.
enum class PositionColumn { Tvd, North, East };
std::optional<PositionColumn> PositionColumnNamed(std::string_view header);

// A column of what the motor did in the course that ends at the station: the
// length slid in it (Slide, Slid, Slide Length, Slid Length) or the toolface set
// for that slide (TFset, TF Set, Toolface Set, Set TF), with or without a unit.
enum class SlideColumn { Slide, ToolfaceSet };
std::optional<SlideColumn> SlideColumnNamed(std::string_view header);

// The north an azimuth header names ("Azi True", "Azimuth (Grid)", "Azi_mag"):
// "true", "grid" or "magnetic"; empty when it names none.
std::optional<std::string_view> AzimuthNorth(std::string_view header);

// The names a header may give a quantity, for a message: "MD, Depth, Measured
// Depth or DEPT".
const char* AcceptedNames(SurveyColumn column) noexcept;

// How a header's name is matched, for a message: "whole, any case, ...".
const char* NameMatching() noexcept;

// "MD", "Inc" or "Azi": the name the messages give a field.
const char* ColumnLabel(SurveyColumn column) noexcept;

}  // namespace azturn::survey
