#pragma once
// The settings of a job, each kept as the user typed it (nothing typed is lost),
// and read when the job is computed. A text that is no number gets the message
// every number gets (numtext's ParseDouble), prefixed with the setting's name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "survey/bit_projection.h"
#include "survey/minimum_curvature.h"

namespace azturn::job {

enum class LengthUnit { Metres, Feet };

// "m" or "ft".
const char* UnitWord(LengthUnit unit) noexcept;

// How the bit is projected from the last station; None leaves the bit out.
enum class BitChoice { None, Arc, Straight, Rates, Slide };

// The north the survey's azimuths are read from. Steer's MTF is a toolface from
// magnetic north: from true or grid azimuths it takes the declination (for grid,
// declination minus convergence, as typed); from magnetic ones none.
enum class NorthReference { True, Grid, Magnetic };

// "true", "grid" or "magnetic".
const char* NorthWord(NorthReference north) noexcept;
// The north of such a word (a survey header's, survey::SurveyFacts), none for another.
std::optional<NorthReference> NorthNamed(std::string_view word) noexcept;

// The way to a target point: curve-hold, the single arc through it, or
// curve-hold-curve arriving in the target direction (A2, Q2).
enum class TargetApproach { CurveHold, ArcOnly, Arrive };

// Where the slide sheet's motor yield comes from: typed, or the last course's
// slide (the length slid between the last two stations, typed; not typed, the
// last slid course of the survey's Slide column).
enum class YieldSource { Typed, LastSlide };

// Where each stand of the slide sheet slides: at its start or at its end
// (azturn-cli slide --slide-first, --slide-last).
enum class StandSlide { First, Last };

struct JobSettings {
  LengthUnit unit = LengthUnit::Metres;
  std::string basis;  // the build-rate basis; empty: 30 for metres, 100 for feet
  std::string tie_tvd = "0", tie_n = "0", tie_e = "0";
  std::string vs_azimuth;  // empty: the target azimuth, else the closure azimuth
  BitChoice bit = BitChoice::None;
  std::string bit_distance;
  std::string slide_length, slide_toolface, slide_dls;  // for BitChoice::Slide
  // The turn from the bit (or the last station): Q2 and K for the three
  // methods, A2 too for steer.
  std::string target_inclination, target_azimuth, build_rate;
  NorthReference north = NorthReference::True;
  std::string declination;  // degrees, east positive; empty: 0
  std::string mtf_below;    // MTF is shown below this inclination; empty: 5
  // The driller's stands: their length, the length left to the next connection
  // (empty: a whole stand), and how inclination and azimuth change while
  // rotating (degrees per the basis; empty: 0).
  std::string stand_length, first_stand;
  std::string rotate_build, rotate_turn;
  // A target point, in the survey's coordinates (the tie-on's), and the way to it.
  std::string target_tvd, target_n, target_e;
  TargetApproach target_way = TargetApproach::CurveHold;
  // The motor yield (degrees per the basis) or the length slid in the last course.
  YieldSource yield_source = YieldSource::Typed;
  std::string motor_yield, last_slid;
  // The toolface set for that slide (the survey's TFset; empty: none), for the
  // toolface error, as yield --tf SET.
  std::string last_tf_set;
  StandSlide stand_slide = StandSlide::First;
  // The plan: its file (as chosen; empty: none), its tie-on "TVD,N,E" (empty:
  // its file's TVD, N, E columns, else 0,0,0) and the distance along it to
  // rejoin it (empty: no way back), as survey --plan, --plan-tie and --rejoin.
  std::string plan_file, plan_tie, rejoin;

  bool operator==(const JobSettings&) const = default;
};

// What the computation takes from the settings, read; each problem found is in
// `problems` (the values it spoils are then defaults).
struct ReadSettings {
  double per = 30;
  survey::TieOn tie;
  std::optional<double> vs_azimuth;
  std::optional<double> target_azimuth;  // the number of the typed Q2, for the section
  std::optional<survey::BitRequest> bit;
  // Steer's MTF: the declination applied (0 for magnetic azimuths) and the
  // inclination below which it is shown, as azturn-cli's --declination and
  // --mtf-below read them (ParseNumber, in range).
  long double declination = 0;
  double mtf_below = 5;
  // The stands, when a length is typed (the first: the stand's when empty), and
  // the rotating rates.
  std::optional<double> stand, first_stand;
  double rotate_build = 0, rotate_turn = 0;
  std::vector<std::string> problems;
};

// The basis the unit takes when none is typed: 30 m or 100 ft.
double DefaultBasis(LengthUnit unit) noexcept;

ReadSettings ReadJobSettings(const JobSettings& settings);

}  // namespace azturn::job
