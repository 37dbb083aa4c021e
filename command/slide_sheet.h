#pragma once
// The slide sheet: how much of each stand to slide, and at which toolface, to
// turn the hole from one direction to another with a motor that yields K while
// sliding. Rotating holds the direction, or changes inclination and azimuth at
// steady rates (RotatingRates). Each stand's toolface is solved from the
// direction at its start, so the sheet can be followed stand by stand with
// predict's arc: the last stand, its rotating part included, ends in the target
// direction.
//
// Without --over the turn is slid as soon as possible: whole stands slid until
// the stand in which the rest of the turn fits. With a course to spread it over,
// every stand slides the same share of its length, the last stand ending at the
// course's end.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "command/hole_direction.h"
#include "command/input_entry.h"

namespace azturn {

enum class SlidePlace { First, Last };  // within each stand

struct SlideSheetRequest {
  HoleDirection start, target;
  double K = 0;      // radians per `per` length units; positive
  double per = 100;  // the basis of K and of the rotating rates
  double stand = 0;  // the stand's length; positive
  double first = 0;  // length to the next connection; positive
  double md0 = 0;    // the bit's depth, where the sheet starts
  std::optional<double> over;  // the course to spread the turn over; positive
  RotatingRates rotate;
  SlidePlace place = SlidePlace::First;
  // Given each stand's toolface (radians) and slide length as solved, sets
  // them to what the sheet shows; the next stand starts where the shown values
  // take the hole. Empty: the values as solved.
  std::function<void(double& tf, double& slide)> as_shown;
};

struct SheetStand {
  int number = 0;
  double md_from = 0, md_to = 0;
  double slide_from = 0, slide_to = 0, slide = 0;
  // The arc's toolface at the slide's start (as predict takes it) and at its
  // middle (what to hold); none for a stand without a slide.
  std::optional<double> tf, tf_hold;
  bool vertical_start = false;  // tf is an azimuth: the slide starts vertical
  double rotate = 0;
  HoleDirection end;
};

enum class SheetStatus { Ok, Unreachable };

struct SlideSheet {
  std::vector<SheetStand> stands;
  double slide_total = 0, slide_percent = 0, md_reached = 0;
  SheetStatus status = SheetStatus::Ok;
  std::string message;
  std::optional<double> k_least;  // radians per `per`: the least yield that makes the course
};

// The most stands a sheet holds; a turn that needs more is unreachable.
inline constexpr int kMostStands = 10000;

// Throws Exception for a request that cannot have a sheet: opposite directions,
// an inclination leaving 0..180 while rotating, rotating rates toward a vertical
// target (rotating turns no azimuth there).
SlideSheet SolveSlideSheet(const SlideSheetRequest& request);

// The command's inputs: A1, Q1, A2, Q2 and K as typed (degrees; K per `per`),
// the options as numbers (lengths; rates in degrees per `per`). Degrees become
// radians with the true pi, as the survey's angles do (command/hole_direction.h).
struct SlideSheetEntries {
  InputEntry A1, Q1, A2, Q2, K;
};

struct SlideSheetOptions {
  double per = 100;
  double stand = 0;
  std::optional<double> first, over;
  double md0 = 0;
  double rotate_build = 0, rotate_turn = 0;  // degrees per `per`
  SlidePlace place = SlidePlace::First;
  bool as_shown = false;  // each stand followed from its shown TF and slide (the text's sheet)
};

// Reads the entries (ParseNumber), checks them, solves the sheet. Exception with
// a message for an input out of range (an inclination outside 0..180, a K, stand,
// first or course that is not positive, opposite directions); EConvertError for
// a text that is no number.
SlideSheet SlideSheetFromEntries(const SlideSheetEntries& entries, const SlideSheetOptions& options);

// The angles of a sheet in degrees, as front ends show them: a toolface in
// (-180, 180], an azimuth in [0, 360), an inclination.
long double ToolfaceDegrees(double radians);
long double AzimuthDegrees(double radians);
long double InclinationDegrees(double radians);

}  // namespace azturn
