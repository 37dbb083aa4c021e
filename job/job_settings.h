#pragma once
// The settings of a job, each kept as the user typed it (nothing typed is lost),
// and read when the job is computed. A text that is no number gets the message
// every number gets (numtext's ParseDouble), prefixed with the setting's name.

#include <optional>
#include <string>
#include <vector>

#include "survey/bit_projection.h"
#include "survey/minimum_curvature.h"

namespace azturn::job {

enum class LengthUnit { Metres, Feet };

// "m" or "ft".
const char* UnitWord(LengthUnit unit) noexcept;

// How the bit is projected from the last station; None leaves the bit out.
enum class BitChoice { None, Arc, Straight, Rates, Slide };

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
  std::vector<std::string> problems;
};

// The basis the unit takes when none is typed: 30 m or 100 ft.
double DefaultBasis(LengthUnit unit) noexcept;

ReadSettings ReadJobSettings(const JobSettings& settings);

}  // namespace azturn::job
