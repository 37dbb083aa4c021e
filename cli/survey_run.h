#pragma once
// `azturn-cli survey`: a survey file in, its stations out, optionally the station
// at the bit and the turn from there.
//
// Output, by the survey station's columns (rows/station_row.h), one row per
// station, the tie-on first and the bit (when asked for) last: CSV under the
// header of the columns' names, an empty field where the station has no such
// value; or JSON, one object per station with the same keys in the same order,
// numbers as JSON numbers with the same digits, empty values null.
//
// With a plan, each row has its columns (cli/plan_output.h), and the way back
// to the plan comes last.
//
// A note on standard error names the vertical-section azimuth and where it came
// from. With a target azimuth and a build rate, the turn from the bit (the last
// station without a bit) follows: as text a blank line, the line
// "from the bit: azturn-cli all A1 Q1 K Q2" (with "--per N" before `all` when the
// basis is not 100) with the bit's inclination and azimuth as shown above, so it
// can be typed again, and the table of `all`; as JSON the three method objects
// of `all --json`. With a target inclination too, the same for `steer A1 Q1 A2
// Q2 K`: a blank line, its command line and its NAME<TAB>TEXT lines, or its JSON
// object.

#include <array>
#include <deque>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "cli/byte_stream.h"
#include "cli/output_form.h"
#include "survey/plan_file.h"
#include "cli/plan_output.h"
#include "rows/rate_basis.h"
#include "cli/steer_run.h"
#include "rows/station_row.h"
#include "survey/bit_projection.h"
#include "survey/minimum_curvature.h"
#include "survey/resampling.h"
#include "survey/survey_reader.h"

namespace azturn::cli {

// The turn toward a target from the bit, texts as typed (the methods read them
// exactly as `all` does).
struct SurveyTurn {
  std::string Q2, K;
  std::optional<std::string> A2;  // a target inclination: the general arc (steer) too
  // K is the yield of the last course slid (--build-rate last, from the file's
  // Slide column), as shown: found when the survey is read.
  bool last_yield = false;
};

// Sees every station as its row is written, in order, the bit last (for another
// output beside the rows, such as a picture). The vertical-section azimuth is
// the one the rows use.
using StationObserver = std::function<void(const survey::StationPoint&, rows::StationKind, double vs_azimuth)>;

struct SurveyRunOptions {
  survey::SurveyReadOptions read;
  survey::TieOn tie;
  double per = 100;                      // the basis of DLS, Build, Turn and K
  bool per_given = false;                // else the file's unit chooses it
  std::optional<rows::LengthUnit> unit;  // --units: the file's header must agree
  // Told the basis and unit once the file's header has settled them (the
  // picture's axes and rates follow the file's unit as the rows do).
  std::function<void(double per, std::optional<rows::LengthUnit> unit)> on_settled;
  bool tie_given = false;                // else TVD, N, E columns of the first station give it
  std::optional<double> vs_azimuth;      // degrees; else the target azimuth, else the closure
  std::optional<double> target_azimuth;  // the number of turn->Q2, for the vertical section
  std::optional<survey::BitRequest> bit;
  std::optional<SurveyTurn> turn;
  // Rows at other depths along the arcs (--at-md, --every, --at-tvd): the
  // stations are then held, and the rows are the points asked for.
  survey::Resampling resample;
  StationObserver on_station;  // may be empty; sees the survey's own stations and the bit
  // Plan versus actual (--plan): every row's deviation from the plan
  // (cli/plan_output.h); with `rejoin`, the way back to the plan from the bit
  // (the last station without one) after the rows and the turn.
  std::optional<survey::PlanInput> plan;
  std::optional<RejoinOptions> rejoin;
  // Told the plan, and the way back when asked for, before the rows are written.
  std::function<void(const survey::Plan&, const RejoinAnswer*)> on_plan;
  SteerShown steer;            // how the turn's steer shows MTF
  // Told the build rate's text once --build-rate last has found it.
  std::function<void(const std::string& k)> on_build_rate;
};

// The azimuth of the vertical section for a survey ending at `last`, and where
// it came from ("given", "the target azimuth", "the closure azimuth of the last
// station").
std::pair<double, const char*> SectionAzimuth(const SurveyRunOptions& options, const survey::StationPoint& last);

// The Station column of a resampled point: interpolated, or the station's own
// (the tie-on's at the survey's first depth).
rows::StationKind ResampledKind(const survey::ResampledPoint& p, const survey::StationPoint& tie_on);

// What the file's depth unit settles: the unit, when --units gave none, and the
// basis of that unit, unless --per gave one. Throws SurveyError when the file's
// unit contradicts --units.
void SettleUnit(SurveyRunOptions& options, const survey::SurveyFacts& facts);

// The line on `err` that names the unit and the basis of the rates, when there
// is a unit.
void WriteUnitLine(const SurveyRunOptions& options, std::FILE* err);

// Brings the source back to the start of the survey (throws ReadFailed when it
// cannot). Given for an input that can be read twice (a file): the survey is
// then read once to check it and once to write it, and its stations are never
// held; without it (a pipe) they are kept from the first reading.
using Rewind = std::function<void()>;

// A file with a Slide or TFset column (survey/column_names.h) adds to each
// station's row the course's Yield, TFeff and TFerror (rows/course_yield.h);
// rows resampled along the arcs (--at-md, --every, --at-tvd) do not.
//
// Exit status: 0, 1 when a method of the turn is not ok, 2 for a bad survey, a
// --build-rate last without a slid course, or a bit that cannot be projected (a message naming the line and field on `err`,
// nothing on `out`). A read failure leaves as ReadFailed, a write failure as
// WriteFailed.
int RunSurvey(ByteSource& in, const Rewind& rewind, const SurveyRunOptions& options, OutputForm form,
              ByteSink& out, std::FILE* err);

// The same for a survey read already (a spreadsheet's rows): `read` gives its
// stations and what the file says, or throws SurveyError.
int RunSurveyRead(const std::function<std::deque<survey::SurveyStation>(survey::SurveyFacts&)>& read,
                  const SurveyRunOptions& options, OutputForm form, ByteSink& out, std::FILE* err);

}  // namespace azturn::cli
