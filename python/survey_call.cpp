/*
 * Builds the result of `survey` from Python input: a survey file (a str or a path), a table with
 * keys (a dict or a DataFrame), or three sequences md, inc and azi, optionally split into wells.
 * The stations are checked, the length unit and rate basis are settled, and each well is walked by
 * minimum curvature, with optional resampling and a projected bit row. Each well's rows are added
 * to shared columns with the GIL released. The columns then become NumPy arrays in the result's
 * dict, along with the plan's deviations, the way back to the plan (rejoin) and the turn toward a
 * target azimuth.
 */
#include "python/survey_call.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/exceptions.h"
#include "command/angle_display.h"
#include "numtext/format_result.h"
#include "python/batch_columns.h"
#include "python/inputs.h"
#include "python/single_call.h"
#include "python/slide_call.h"
#include "calc/turn.h"
#include "command/slide_sheet.h"
#include "python/survey_file.h"
#include "rows/rate_basis.h"
#include "rows/rejoin_sheet.h"
#include "rows/station_row.h"
#include "survey/angles.h"
#include "survey/bit_projection.h"
#include "survey/column_names.h"
#include "survey/length_unit.h"
#include "survey/minimum_curvature.h"
#include "survey/plan_deviation.h"
#include "survey/plan_rejoin.h"
#include "survey/resampling.h"
#include "survey/survey_reader.h"
#include "survey/vertical_section.h"
#include "table/delimiter.h"
#include "table/spreadsheet.h"

namespace py = pybind11;

namespace azturn::python {
namespace {

using Kind = rows::StationKind;

// The number columns of azturn-cli survey's rows.
constexpr std::size_t kColumns = rows::kStationNumbers;

// Accepts a float, signed or unsigned integer dtype, or an object array whose every element is a
// Python float or int but not a bool. Strings and NumPy bool arrays fail the type check, so a list
// of str is a TypeError while a 2-D float array is a ValueError.
std::vector<double> Column(py::handle argument, const char* name) {
  const py::array array = AsArray(argument);
  const char kind = array.dtype().kind();
  const bool numbers = kind == 'f' || kind == 'i' || kind == 'u' ||
                       (kind == 'O' && std::all_of(array.begin(), array.end(), [](py::handle v) {
                          return !IsBool(v) && (PyFloat_Check(v.ptr()) || PyLong_Check(v.ptr()));
                        }));
  if (!numbers) throw py::type_error(std::string(name) + ": expected a sequence of numbers");
  if (array.ndim() != 1) throw py::value_error(std::string(name) + ": expected one station after another (1-D)");
  // forcecast turns integer arrays into doubles; ensure gives a null array on failure with the
  // Python error already set, hence the rethrow.
  const auto values = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(array);
  if (!values) throw py::error_already_set();
  // The values are copied out, so the vector does not depend on the lifetime of a temporary array
  // made by the conversion.
  return {values.data(), values.data() + values.size()};
}

double Number(py::handle value, const char* name) {
  // The bool check comes first because a Python bool is an int and would otherwise pass as 0 or 1.
  if (IsBool(value)) throw py::type_error(std::string(name) + ": expected a number");
  if (PyUnicode_Check(value.ptr())) {
    // A text as the command line reads it.
    try {
      // A str is parsed by the survey reader's own number rule, so "1500" reads as the file's text
      // would; its error gets the keyword's name in front and a closing period.
      return survey::SurveyNumber(value.cast<std::string>());
    } catch (const Exception& e) {
      throw py::value_error(std::string(name) + ": " + e.Message() + ".");
    }
  }
  // Any other object goes through float(), which raises TypeError for objects that are not
  // numbers; only this path gets the finiteness check below.
  const double number = py::float_(py::reinterpret_borrow<py::object>(value));
  if (!std::isfinite(number)) throw py::value_error(std::string(name) + ": expected a finite number");
  return number;
}

// One number or a sequence of them.
std::vector<double> Numbers(py::handle value, const char* name) {
  // None means no values; e.g. at_md=1500 gives {1500}, and at_md=[1000, "1500"] gives two values.
  if (value.is_none()) return {};
  // A str is one number, not iterated character by character; an object without __iter__ is also
  // taken as one number.
  if (PyUnicode_Check(value.ptr()) || !py::hasattr(value, "__iter__")) return {Number(value, name)};
  std::vector<double> out;
  for (const py::handle item : value) out.push_back(Number(item, name));
  return out;
}

// The stations of a survey, as columns, and the well of each (none: one well).
struct Stations {
  // Parallel columns, one entry per station; they stay empty for a file, whose stations live in
  // file.
  std::vector<double> md, inc, azi;
  // One name per station, filled only when the wells come from a column or a sequence of well
  // names.
  std::vector<std::string> well;
  // Non-empty marks a survey of many wells (Survey's many); it also names the output column of the
  // wells.
  std::string well_column;
  std::optional<survey::LengthUnit> unit;  // of the depths, by the depth column's name ("MD (ft)")
  // From a file: its wells read and checked already, and what the file says.
  std::optional<FileSurvey> file;
};

// md, inc, azi found in a table by their header names, as azturn-cli finds them.
Stations FromTable(py::handle table, py::handle well) {
  // keys() is used so that a dict and a DataFrame are read the same way.
  const py::object keys = table.attr("keys")();
  std::array<std::vector<py::object>, 3> found;
  for (const py::handle key : keys) {
    // Keys that are not str cannot be header names and are skipped.
    if (!PyUnicode_Check(key.ptr())) continue;
    if (const auto column = survey::ColumnNamed(key.cast<std::string>()))
      found[static_cast<std::size_t>(*column)].push_back(py::reinterpret_borrow<py::object>(key));
  }
  constexpr std::array<const char*, 3> kWords{"measured depth (MD, Depth, Measured Depth, DEPT)",
                                              "inclination (Inc, Incl, Incl., Inclination)",
                                              "azimuth (Azi, Az, Azim, Azm, Azimuth)"};
  // Each of md, inc and azi must match exactly one key; e.g. headers "MD" and "Depth" both match
  // md and give an error naming both.
  for (std::size_t q = 0; q < 3; ++q) {
    if (found[q].empty()) throw py::value_error(std::string("the table has no ") + kWords[q] + " column");
    if (found[q].size() > 1) {
      std::string names;
      for (const auto& key : found[q]) names += (names.empty() ? "" : " and ") + std::string(py::repr(key));
      throw py::value_error(std::string("the table has more than one ") + kWords[q] + " column, " + names +
                            ": pass md, inc and azi as columns");
    }
  }
  // Goes through __getitem__ so that a mapping's lookup and a DataFrame's column selection both
  // work.
  const auto column_of = [&table](const py::object& key) -> py::object { return table.attr("__getitem__")(key); };
  Stations out;
  // The unit comes only from the md header, e.g. "MD (ft)"; no unit in the header leaves it empty.
  out.unit = survey::LengthUnitOfHeader(found[0][0].cast<std::string>());
  out.md = Column(column_of(found[0][0]), "md");
  out.inc = Column(column_of(found[1][0]), "inc");
  out.azi = Column(column_of(found[2][0]), "azi");
  if (!well.is_none()) {
    if (!PyUnicode_Check(well.ptr())) throw py::type_error("well: the name of the table's well column, a str");
    out.well_column = well.cast<std::string>();
    py::object column;
    try {
      column = column_of(py::reinterpret_borrow<py::object>(well));
    } catch (const py::error_already_set&) {
      throw py::value_error("well: the table has no column " + std::string(py::repr(well)));
    }
    // Each value is turned into its str, so the int 1 and the text "1" name the same well.
    for (const py::handle name : py::iter(column)) out.well.push_back(py::str(name));
  }
  return out;
}

// A choice given as a str ("MD,INC,AZI") or a sequence of three names or
// numbers from 1, as azturn-cli's --columns.
std::array<std::string, 3> ColumnChoices(py::handle columns) {
  std::vector<std::string> parts;
  if (PyUnicode_Check(columns.ptr())) {
    std::string_view text = py::cast<std::string_view>(columns);
    // Splits on every comma and keeps empty pieces: "MD,,AZI" gives three parts with an empty
    // middle one, while "MD,INC" gives two and is refused below.
    for (auto comma = text.find(','); ; comma = text.find(',')) {
      parts.emplace_back(text.substr(0, comma));
      if (comma == std::string_view::npos) break;
      text.remove_prefix(comma + 1);
    }
  } else if (py::isinstance<py::sequence>(columns)) {
    for (const py::handle choice : columns) {
      // An int becomes its decimal text, e.g. 2 becomes "2", so it reads like the number in a
      // --columns text; a bool is refused as neither a name nor a number.
      if (PyLong_Check(choice.ptr()) && !IsBool(choice))
        parts.push_back(std::to_string(choice.cast<long long>()));
      else if (PyUnicode_Check(choice.ptr()))
        parts.push_back(choice.cast<std::string>());
      else
        throw py::type_error("columns: header names (str) or column numbers from 1 (int)");
    }
  }
  // Any other type leaves parts empty and ends here with the same message as a wrong count.
  if (parts.size() != 3) throw py::value_error("columns takes MD,INC,AZI: three header names or column numbers");
  return {parts[0], parts[1], parts[2]};
}

// The survey of a file (a str or a path): its options as azturn-cli survey's.
Stations FromFile(py::handle path, const SurveyKeywords& k) {
  survey::SurveyReadOptions read;
  if (!k.delimiter.is_none()) {
    // The object is turned into a str before the lookup, but the next check still refuses anything
    // that is not a str, even if its text names a delimiter.
    const std::string name = py::str(k.delimiter);
    read.delimiter = table::DelimiterNamed(name);
    if (!PyUnicode_Check(k.delimiter.ptr()) || !read.delimiter)
      throw py::value_error("delimiter: expected comma, tab, semicolon or spaces, not " + std::string(py::repr(k.delimiter)));
  }
  if (!k.columns.is_none()) read.columns = ColumnChoices(k.columns);
  std::optional<std::string> sheet;
  if (!k.sheet.is_none()) {
    if (!PyUnicode_Check(k.sheet.ptr())) throw py::type_error("sheet: the sheet's name, a str");
    sheet = k.sheet.cast<std::string>();
  }
  Stations out;
  if (!k.well.is_none()) {
    if (!PyUnicode_Check(k.well.ptr())) throw py::type_error("well: the name of the file's well column, a str");
    out.well_column = k.well.cast<std::string>();
    // Given a well column, the reader groups the file's rows into wells by that column.
    read.group_column = out.well_column;
  }
  // os.fspath accepts a str, bytes or a PathLike; bytes are refused on the next line.
  const py::object name = py::module_::import("os").attr("fspath")(path);
  if (!PyUnicode_Check(name.ptr())) throw py::type_error("survey: a file's name as a str or a path");
  try {
    // Reader and spreadsheet errors become a ValueError carrying the reader's message.
    out.file = ReadSurveyFile(name.cast<std::string>(), read, sheet);
  } catch (const survey::SurveyError& e) {
    throw py::value_error(e.what());
  } catch (const table::SpreadsheetError& e) {
    throw py::value_error(e.what());
  }
  // The file's facts settle the unit, which Settle checks against units=.
  out.unit = out.file->facts.unit;
  return out;
}

// The points of one well's rows.
struct WellRows {
  // Each row's point with its kind, in the order the rows are shown.
  std::vector<std::pair<survey::StationPoint, Kind>> rows;
  survey::StationPoint last;  // the last row of the survey itself, or the bit
  double vs_azimuth = 0;
  // Non-empty means the well was not computed; its rows must not be used.
  std::string refused;
};

struct Computation {
  // The default basis; Settle always overwrites it.
  double per = 100;
  std::optional<survey::LengthUnit> unit;
  survey::TieOn tie;
  // vs_azimuth wins over target_azimuth; with neither, Compute takes the closure azimuth.
  std::optional<double> vs_azimuth, target_azimuth;
  std::optional<survey::BitRequest> bit;
  survey::Resampling resample;
};

// The stations of columns, checked as the survey reader checks the lines of a
// file without a header: the same checks, the same messages, a station named
// by its place from 1 in its well ("line 3"). The numbers are taken as they
// are, not written out and read back. Throws SurveyError.
std::deque<survey::SurveyStation> ColumnStations(const Stations& s, const std::vector<std::size_t>& rows) {
  // A deque's push_back leaves references to earlier elements valid, and each station is checked
  // against the previous one by pointer.
  std::deque<survey::SurveyStation> stations;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::size_t i = rows[k];
    stations.push_back(survey::CheckedStation(s.md[i], s.inc[i], s.azi[i], static_cast<int>(k + 1),
                                              stations.empty() ? nullptr : &stations.back()));
  }
  return stations;
}

// One well's rows from its checked stations; a well that cannot be computed
// (a reversal, a depth outside the survey, a bit that cannot be projected)
// says why in out.refused.
void Compute(const std::deque<survey::SurveyStation>& stations, const Computation& c, WellRows& out) {
  try {
    survey::StationPoint last;
    // Resampling needs every walked point before it can interpolate, so the points are collected
    // first and only the resampled ones become rows.
    if (c.resample.Any()) {
      std::vector<survey::StationPoint> points;
      points.reserve(stations.size());
      last = survey::WalkStations(stations, c.tie, c.per, [&points](const survey::StationPoint& p) { points.push_back(p); });
      for (const survey::ResampledPoint& p : survey::Resample(points, c.resample, c.per)) {
        // A resampled point not interpolated is a kept station: it is the tie-on if its depth
        // equals the first walked point's, otherwise a survey station.
        const Kind kind = p.interpolated ? Kind::Interpolated : p.point.md == points.front().md ? Kind::TieOn : Kind::Survey;
        out.rows.emplace_back(p.point, kind);
      }
    } else {
      // The stations are the rows: walked straight into them, no copy held.
      out.rows.reserve(stations.size() + (c.bit ? 1 : 0));
      last = survey::WalkStations(stations, c.tie, c.per, [&out](const survey::StationPoint& p) {
        // The first walked point is the tie-on; every later one is a survey station.
        out.rows.emplace_back(p, out.rows.empty() ? Kind::TieOn : Kind::Survey);
      });
    }
    // last is the final survey station as returned by the walk; the bit, if any, replaces it
    // below.
    out.last = last;
    if (c.bit) {
      // The bit is projected from the last survey station, and the projected point becomes the
      // well's last point.
      out.last = survey::ProjectBit(last, *c.bit, c.per);
      out.rows.emplace_back(out.last, Kind::Bit);
    }
    out.vs_azimuth = c.vs_azimuth       ? survey::AzimuthInCircle(*c.vs_azimuth)
                     : c.target_azimuth ? survey::AzimuthInCircle(*c.target_azimuth)
                                        : survey::ClosureAzimuth(last, c.tie);
  } catch (const survey::SurveyError& e) {
    out.refused = e.what();
  } catch (const Exception& e) {
    // Any other library Exception here is reported as a failure to project the bit.
    out.refused = "the bit cannot be projected: " + e.Message();
  }
}

std::optional<survey::BitRequest> BitOf(const SurveyKeywords& k) {
  // project and slide are two ways to reach the bit, so they are exclusive, and both need bit=.
  if (!k.project.is_none() && !k.slide.is_none()) throw py::value_error("project and slide: choose one");
  if (k.bit.is_none()) {
    if (!k.project.is_none() || !k.slide.is_none()) throw py::value_error("project and slide need bit=D");
    return std::nullopt;
  }
  survey::BitRequest request;
  request.distance = Number(k.bit, "bit");
  if (!k.project.is_none()) {
    if (!PyUnicode_Check(k.project.ptr())) throw py::type_error("project: a str, arc, straight or rates");
    std::string word = k.project.cast<std::string>();
    // Lowercases ASCII letters only, so "Arc" and "ARC" are accepted; without project=, the
    // request keeps its default method.
    for (char& ch : word) ch = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    if (word == "arc")
      request.method = survey::BitMethod::Arc;
    else if (word == "straight")
      request.method = survey::BitMethod::Straight;
    else if (word == "rates")
      request.method = survey::BitMethod::Rates;
    else
      throw py::value_error("project: '" + k.project.cast<std::string>() + "' is none of arc, straight, rates");
  }
  if (!k.slide.is_none()) {
    const std::vector<double> v = Numbers(k.slide, "slide");
    // slide= must hold exactly three numbers, taken in the order (L, TF, DLS).
    if (v.size() != 3) throw py::value_error("slide: expected (L, TF, DLS)");
    request.method = survey::BitMethod::Slide;
    request.slide = {v[0], v[1], v[2]};
  }
  return request;
}

std::optional<survey::LengthUnit> UnitOf(py::handle units) {
  if (units.is_none()) return std::nullopt;
  if (!PyUnicode_Check(units.ptr())) throw py::type_error("units: \"m\" or \"ft\", a str");
  const std::string text = units.cast<std::string>();
  // Anything ParseLengthUnit does not recognize is refused with the text given.
  if (const auto unit = rows::ParseLengthUnit(text)) return unit;
  throw py::value_error("units: expected m or ft, not '" + text + "'");
}

// The unit and the basis of the rates, as azturn-cli settles them: the unit
// given or the header's (a contradiction refused), the basis per= or the unit's.
void Settle(Computation& c, py::handle per, py::handle units, std::optional<survey::LengthUnit> header) {
  c.unit = UnitOf(units);
  // e.g. units="m" with a header of "MD (ft)" is a contradiction and is refused.
  if (c.unit && header && *c.unit != *header) throw py::value_error(rows::UnitContradiction(*header, *c.unit));
  if (!c.unit) c.unit = header;
  // The basis is per= when given, else the unit's default basis, else 100 when no unit is known.
  c.per = !per.is_none() ? RateBasis(per) : c.unit ? rows::DefaultRateBasis(*c.unit) : 100;
}

py::array StrArray(const std::vector<std::string>& texts) {
  py::list list;
  for (const auto& text : texts) list.append(py::str(text));
  // dtype "U" gives a fixed-width unicode array as wide as its longest text.
  return py::module_::import("numpy").attr("array")(list, py::arg("dtype") = "U");
}

// plan=: a table of columns, or (md, inc, azi); its stations read as a survey's.
survey::Plan PlanOf(py::handle plan, py::handle plan_tie, double per) {
  Stations s;
  // Any object with keys is read as a table; a plan has no well column.
  if (py::hasattr(plan, "keys")) {
    s = FromTable(plan, py::none());
  } else {
    // A str is refused first because it is a sequence too and could have length 3.
    if (PyUnicode_Check(plan.ptr()) || !py::isinstance<py::sequence>(plan) || py::len(plan) != 3)
      throw py::type_error("plan: a table of columns, or (md, inc, azi)");
    const py::sequence three = py::reinterpret_borrow<py::sequence>(plan);
    s.md = Column(three[0], "plan md");
    s.inc = Column(three[1], "plan inc");
    s.azi = Column(three[2], "plan azi");
    if (s.inc.size() != s.md.size() || s.azi.size() != s.md.size())
      throw py::value_error("plan: one value per station, in each of md, inc and azi");
  }
  survey::TieOn tie;
  if (!plan_tie.is_none()) {
    const py::sequence position = py::reinterpret_borrow<py::sequence>(plan_tie);
    if (py::len(position) != 3) throw py::value_error("plan_tie: expected (TVD, N, E)");
    tie = {Number(position[0], "plan_tie"), Number(position[1], "plan_tie"), Number(position[2], "plan_tie")};
  }
  // Every value must be finite; the line number counts from 1 in the plan's order.
  for (std::size_t i = 0; i < s.md.size(); ++i) {
    for (const double value : {s.md[i], s.inc[i], s.azi[i]}) {
      if (!std::isfinite(value))
        throw py::value_error("plan: line " + std::to_string(i + 1) + ": " + survey::MessageNumber(value) +
                              " is not a number of a survey");
    }
  }
  // Every plan station, in order, as a single well.
  std::vector<std::size_t> rows(s.md.size());
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = i;
  try {
    std::vector<survey::StationPoint> points;
    // The plan is walked at the survey's rate basis, so its points compare with the survey's rows.
    survey::WalkStations(ColumnStations(s, rows), tie, per,
                         [&points](const survey::StationPoint& p) { points.push_back(p); });
    return survey::Plan(std::move(points));
  } catch (const survey::SurveyError& e) {
    throw py::value_error(std::string("plan: ") + e.what());
  }
}

// The way back to the plan as azturn-cli survey --rejoin --json gives it.
py::dict RejoinDict(const survey::Plan& plan, const survey::StationPoint& from, double distance, double k,
                    double per, py::handle stand, py::handle first) {
  std::optional<double> stand_length, first_length;
  if (!stand.is_none()) {
    stand_length = Number(stand, "stand");
    // Written as !(x > 0), so NaN also fails, along with zero and negative lengths.
    if (!(*stand_length > 0)) throw py::value_error("stand: a length above 0");
  }
  if (!first.is_none()) {
    // first is the length of the first stand and defaults to stand below.
    if (!stand_length) throw py::value_error("first needs stand");
    first_length = Number(first, "first");
    if (!(*first_length > 0)) throw py::value_error("first: a length above 0");
  }
  survey::Rejoin r;
  std::optional<SlideSheet> sheet;
  try {
    r = survey::RejoinPlan(plan, from, distance, k, per);
    // The slide sheet is built only when the plan is reached and a stand length is given.
    if (stand_length && r.way.outcome == TargetOutcome::kReached)
      sheet = rows::RejoinSheet(r, from, {from.md, k, per, *stand_length, first_length.value_or(*stand_length)});
  } catch (const survey::SurveyError& e) {
    throw py::value_error(e.what());
  } catch (const Exception& e) {
    throw py::value_error("rejoin: " + e.Message());
  }
  const bool reached = r.way.outcome == TargetOutcome::kReached;
  py::dict o;
  o["D"] = r.distance;
  o["MD_from"] = r.from.md;
  o["MD"] = r.aim.md;
  o["A"] = r.aim.inc;
  o["Q"] = r.aim.azi;
  py::list legs;
  // The legs are listed only when the plan is reached; otherwise "legs" is an empty list.
  if (reached) {
    for (const rows::RejoinLeg& leg : rows::RejoinLegs(r, from)) {
      py::dict l;
      l["kind"] = leg.arc ? "arc" : "hold";
      l["L"] = leg.L;
      l["TF"] = py::cast(leg.TF);
      l["TF2"] = py::cast(leg.TF2);
      l["Y"] = leg.Y;
      l["A"] = leg.A;
      l["Q"] = leg.Q;
      l["MD"] = leg.md;
      l["N"] = leg.n;
      l["E"] = leg.e;
      l["V"] = leg.tvd;
      legs.append(l);
    }
  }
  o["legs"] = legs;
  o["N"] = r.aim.n;
  o["E"] = r.aim.e;
  o["V"] = r.aim.tvd;
  o["K"] = k;
  // K_least is held in radians and given in degrees.
  if (r.way.K_least) o["K_least"] = static_cast<double>(RadToDeg(*r.way.K_least));
  if (r.distance_least) o["D_least"] = *r.distance_least;
  o["status"] = reached ? "ok" : "unreachable";
  std::string message;
  // e.g. "the plan's point 300 further along (MD 8300) cannot be reached at K = 3", followed by
  // the least distance that can be reached, when there is one.
  if (!reached) {
    message = "the plan's point " + FormatResult(r.distance) + " further along (MD " + FormatResult(r.aim.md) +
              ") cannot be reached at K = " + FormatResult(k);
    message += r.distance_least ? "; the least distance along the plan that can is " +
                                      FormatResult(*r.distance_least) + " (MD " +
                                      FormatResult(r.from.md + *r.distance_least) + ")"
                                : ", nor any point further along that was tried";
  }
  o["message"] = message;
  // The keys of the sheet appear only when stand= was given and the plan was reached.
  if (sheet) {
    py::list stands;
    for (const SheetStand& s : sheet->stands) stands.append(StandDict(s));
    o["stands"] = stands;
    o["slide_total"] = sheet->slide_total;
    o["slide_percent"] = sheet->slide_percent;
    o["MD_reached"] = sheet->md_reached;
  }
  return o;
}

// A column of few distinct words (the wells' names, the Station words), one
// per row by its code: each word used made a Python str once, the column a
// NumPy take of them (as wide as its longest word, as an array of the rows'
// words would be).
py::array WordsOf(const std::vector<std::string>& words, const std::vector<std::int64_t>& codes) {
  // used maps a word's code to its place in table; -1 means the word is not used yet.
  std::vector<std::int64_t> used(words.size(), -1);
  std::vector<std::string> table;
  std::vector<std::int64_t> rows(codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // Each code is an index into words, so every code must be below words.size().
    std::int64_t& at = used[static_cast<std::size_t>(codes[i])];
    if (at < 0) {
      // e.g. codes [1, 1, 2] give table [words[1], words[2]] and rows [0, 0, 1]: each word becomes
      // a str once.
      at = static_cast<std::int64_t>(table.size());
      table.push_back(words[static_cast<std::size_t>(codes[i])]);
    }
    rows[i] = at;
  }
  // This array_t constructor has no base object, so it copies rows.
  const py::array_t<std::int64_t> take(static_cast<py::ssize_t>(rows.size()), rows.data());
  return StrArray(table).attr("take")(take);
}

// A NumPy array that owns the vector's values, not a copy of them.
py::array_t<double> ArrayOf(std::vector<double>&& values) {
  // An empty vector gets a fresh zero-length array instead of one over a data pointer that may be
  // null.
  if (values.empty()) return py::array_t<double>(0);
  // The vector is moved to the heap; the capsule deletes it when NumPy frees the array, so the
  // array's data stays valid until then.
  auto* held = new std::vector<double>(std::move(values));
  const py::capsule owner(held, [](void* v) { delete static_cast<std::vector<double>*>(v); });
  return py::array_t<double>(static_cast<py::ssize_t>(held->size()), held->data(), owner);
}

// The result's columns as the rows are added, well after well.
struct Columns {
  std::array<std::vector<double>, kColumns> values;  // NaN where a station has none
  std::vector<std::int64_t> well, kind;              // each row's well (index) and Kind
  std::vector<std::string> shown;                    // with texts: row after row, kColumns each

  // Called only when the row count is known in advance; texts reserves kColumns strings per row.
  void Reserve(std::size_t rows, bool texts) {
    for (auto& column : values) column.reserve(rows);
    well.reserve(rows);
    kind.reserve(rows);
    if (texts) shown.reserve(rows * kColumns);
  }

  // Every row adds one kind, so the length of kind is the row count.
  std::size_t Rows() const { return kind.size(); }

  void Append(const WellRows& computed, std::int64_t w, const survey::TieOn& tie, bool texts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [point, station_kind] : computed.rows) {
      // NumbersOf derives the kColumns values of a row from its point, the tie-on and the well's
      // vertical section azimuth; a value may be absent.
      const rows::StationNumbers row = rows::NumbersOf(point, tie, computed.vs_azimuth);
      for (std::size_t col = 0; col < kColumns; ++col) {
        values[col].push_back(row[col].value_or(nan));
        if (!texts) continue;
        std::array<char, kFormattedResultRoom> text;
        // FormatResultTo writes into the buffer and returns the length; an absent value gives an
        // empty text.
        shown.emplace_back(text.data(), row[col] ? FormatResultTo(*row[col], text.data()) : 0);
      }
      well.push_back(w);
      kind.push_back(static_cast<std::int64_t>(station_kind));
    }
  }
};

}  // namespace

SurveyResult Survey(py::handle md, py::handle inc, py::handle azi, const SurveyKeywords& k) {
  Stations stations;
  // A path means md alone is given and is a str or an os.PathLike.
  const bool path = inc.is_none() && azi.is_none() &&
                    (PyUnicode_Check(md.ptr()) || py::isinstance(md, py::module_::import("os").attr("PathLike")));
  // sheet, delimiter and columns only make sense for a file, so they are refused for columns and
  // tables.
  if (!path && !(k.sheet.is_none() && k.delimiter.is_none() && k.columns.is_none()))
    throw py::type_error("sheet, delimiter and columns are for a survey file: survey(\"survey.csv\", ...)");
  if (path) {
    stations = FromFile(md, k);
  } else if (inc.is_none() && azi.is_none() && py::hasattr(md, "keys")) {
    stations = FromTable(md, k.well);
  } else {
    if (inc.is_none() || azi.is_none()) throw py::type_error("survey: md, inc and azi, or a table of columns");
    stations.md = Column(md, "md");
    stations.inc = Column(inc, "inc");
    stations.azi = Column(azi, "azi");
    if (!k.well.is_none()) {
      // With three columns, well must be a sequence of names, one per station; a str would only
      // name a column.
      if (PyUnicode_Check(k.well.ptr())) throw py::type_error("well: with md, inc and azi, the well of each station");
      stations.well_column = "well";
      for (const py::handle name : py::iter(k.well)) stations.well.push_back(py::str(name));
      if (stations.well.size() != stations.md.size())
        throw py::value_error("well: one value per station, as md, inc and azi");
    }
  }
  // For a file, md, inc and azi stay empty, so these checks pass and the file's wells were checked
  // by the reader.
  if (stations.inc.size() != stations.md.size() || stations.azi.size() != stations.md.size()) {
    throw py::value_error("md, inc and azi: one value per station, in each of the three");
  }
  for (std::size_t i = 0; i < stations.md.size(); ++i) {
    for (const double value : {stations.md[i], stations.inc[i], stations.azi[i]}) {
      // The line counts from 1 over all the stations, not within a well.
      if (!std::isfinite(value)) {
        throw py::value_error("line " + std::to_string(i + 1) + ": " + survey::MessageNumber(value) +
                              " is not a number of a survey");
      }
    }
  }

  Computation c;
  Settle(c, k.per, k.units, stations.unit);
  // A tie given here wins over the one the file gives.
  if (!k.tie.is_none()) {
    const py::sequence position = py::reinterpret_borrow<py::sequence>(k.tie);
    if (py::len(position) != 3) throw py::value_error("tie: expected (TVD, N, E)");
    c.tie = {Number(position[0], "tie"), Number(position[1], "tie"), Number(position[2], "tie")};
  } else if (stations.file && stations.file->facts.tie) {
    // The first station's TVD, N and E columns, as azturn-cli takes them.
    const auto& [tvd, n, e] = *stations.file->facts.tie;
    c.tie = {tvd, n, e};
  }
  if (!k.vs_azimuth.is_none()) c.vs_azimuth = Number(k.vs_azimuth, "vs_azimuth");
  c.bit = BitOf(k);
  c.resample.at_md = Numbers(k.at_md, "at_md");
  c.resample.at_tvd = Numbers(k.at_tvd, "at_tvd");
  // every must be above 0; NaN also fails this test.
  if (!k.every.is_none()) {
    c.resample.every = Number(k.every, "every");
    if (!(*c.resample.every > 0)) throw py::value_error("every: a length above 0");
  }
  // target_azimuth needs build_rate; build_rate alone is allowed only as the rate of rejoin's
  // arcs.
  if (!k.target_azimuth.is_none() && k.build_rate.is_none())
    throw py::value_error("the turn needs both target_azimuth and build_rate");
  if (!k.build_rate.is_none() && k.target_azimuth.is_none() && k.rejoin.is_none())
    throw py::value_error("the turn needs both target_azimuth and build_rate (or rejoin)");
  if (!k.target_inclination.is_none() && k.target_azimuth.is_none())
    throw py::value_error("target_inclination needs target_azimuth and build_rate");
  if (!k.target_azimuth.is_none()) c.target_azimuth = Number(k.target_azimuth, "target_azimuth");
  const bool many = !stations.well_column.empty();
  // The turn, plan and rejoin need a single survey, so they are refused when wells are given.
  if (many && !k.build_rate.is_none())
    throw py::value_error("the turn (target_azimuth, build_rate) is for one survey: call survey on each well");
  if (many && !k.plan.is_none()) throw py::value_error("plan is for one survey: call survey on each well");
  if (!k.plan_tie.is_none() && k.plan.is_none()) throw py::value_error("plan_tie needs plan");
  if (!k.rejoin.is_none() && (k.plan.is_none() || k.build_rate.is_none()))
    throw py::value_error("rejoin needs plan and build_rate, the rate of its arcs");
  if ((!k.stand.is_none() || !k.first.is_none()) && k.rejoin.is_none())
    throw py::value_error("stand and first need rejoin");
  std::optional<survey::Plan> plan;
  // The plan is read at the same rate basis as the survey.
  if (!k.plan.is_none()) plan.emplace(PlanOf(k.plan, k.plan_tie, c.per));
  std::optional<double> rejoin_distance, rejoin_rate;
  if (!k.rejoin.is_none()) {
    rejoin_distance = Number(k.rejoin, "rejoin");
    // rejoin uses build_rate as K, the rate of its arcs.
    rejoin_rate = Number(k.build_rate, "build_rate");
  }

  // The wells in the order they first appear, each with its rows.
  std::vector<std::string> names;
  std::vector<std::vector<std::size_t>> rows_of;
  // A file's wells are already grouped by the reader, and rows_of stays empty for them.
  if (stations.file) {
    for (const FileWell& well : stations.file->wells) names.push_back(well.name);
  } else if (many) {
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < stations.well.size(); ++i) {
      // Wells keep the order of their first station: e.g. wells [A, B, A] give names [A, B] and
      // rows_of [[0, 2], [1]].
      const auto [at, added] = index.try_emplace(stations.well[i], names.size());
      if (added) {
        names.push_back(stations.well[i]);
        rows_of.emplace_back();
      }
      rows_of[at->second].push_back(i);
    }
  } else {
    // One unnamed well holding every station in order.
    names.emplace_back();
    rows_of.emplace_back(stations.md.size());
    for (std::size_t i = 0; i < stations.md.size(); ++i) rows_of[0][i] = i;
  }
  // Each well is computed, then its rows go into the columns at once: one
  // well's points are held at a time, in a buffer used again by the next.
  std::vector<WellRows> wells(names.size());  // what each well says besides its rows
  Columns columns;
  // The plan's columns at full precision, as azturn-cli's JSON gives them.
  constexpr std::size_t kPlanColumns = 8;
  constexpr std::array<const char*, kPlanColumns> kPlanKeys{"PlanMD", "ToPlan",   "HighLow", "LeftRight",
                                                            "AheadBehind", "dN", "dE", "dV"};
  // One value per row added, in the same order as the rows in columns.
  std::array<std::vector<double>, kPlanColumns> plan_values;
  {
    // The GIL is released for the computation; gil_scoped_release takes it back when the block
    // ends, also on a throw.
    const py::gil_scoped_release unlocked;
    // Without resampling, the row count is known: each well's stations plus one bit row each. With
    // resampling, the columns grow as needed.
    if (!c.resample.Any()) {
      std::size_t bound = 0;
      for (std::size_t w = 0; w < wells.size(); ++w)
        bound += (stations.file ? stations.file->wells[w].stations.size() : rows_of[w].size()) + (c.bit ? 1 : 0);
      columns.Reserve(bound, k.texts);
    }
    WellRows buffer;
    for (std::size_t w = 0; w < wells.size(); ++w) {
      // The buffer's vectors keep their capacity from the previous well; last and vs_azimuth are
      // overwritten by Compute.
      buffer.rows.clear();
      buffer.refused.clear();
      if (stations.file) {
        const FileWell& well = stations.file->wells[w];
        if (well.refused.empty())
          Compute(well.stations, c, buffer);
        else
          buffer.refused = well.refused;
      } else if (rows_of[w].empty()) {
        buffer.refused = "the survey has no stations";
      } else {
        // ColumnStations throws before Compute is entered, so its errors are caught here rather
        // than inside Compute.
        try {
          Compute(ColumnStations(stations, rows_of[w]), c, buffer);
        } catch (const survey::SurveyError& e) {
          buffer.refused = e.what();
        }
      }
      // Only computed wells add rows, so refused wells leave no rows and no plan values.
      if (buffer.refused.empty()) {
        columns.Append(buffer, static_cast<std::int64_t>(w), c.tie, k.texts);
        if (plan) {
          for (const auto& row : buffer.rows) {
            const survey::PlanDeviation d = plan->Deviation(row.first);
            const std::array<double, kPlanColumns> parts{d.plan_md, d.to_plan, d.high_low, d.left_right,
                                                         d.ahead_behind, d.dn, d.de, d.dv};
            // Adding 0.0 turns -0.0 into +0.0, so a zero deviation is never shown with a minus
            // sign.
            for (std::size_t col = 0; col < kPlanColumns; ++col) plan_values[col].push_back(parts[col] + 0.0);
          }
        }
      }
      wells[w].last = buffer.last;
      wells[w].vs_azimuth = buffer.vs_azimuth;
      wells[w].refused = std::move(buffer.refused);
    }
  }
  // A single survey that cannot be computed is an error; with many wells, the refusals are
  // gathered in "errors" instead.
  if (!many && !wells[0].refused.empty()) throw py::value_error(wells[0].refused);

  const std::size_t count = columns.Rows();
  // The Station and Projection columns are added when the rows can be other than tie-on and survey
  // stations, or when they come from more than one well.
  const bool kinds = many || c.bit || c.resample.Any();
  const char* const projection = c.bit ? survey::BitMethodName(c.bit->method) : "";
  std::vector<std::string> station_words, projection_words;
  // Kind's value is the row's code, and WordsOf indexes these lists by code, so this order must
  // match Kind's values.
  for (const Kind kind : {Kind::TieOn, Kind::Survey, Kind::Bit, Kind::Interpolated}) {
    station_words.emplace_back(rows::StationWord(kind));
    projection_words.emplace_back(kind == Kind::Bit ? projection : "");
  }

  const auto name = [](std::size_t col) { return py::str(std::string(rows::kStationColumns[col].name)); };
  SurveyResult result;
  py::dict& out = result.items;
  // The wells' column is named by the table's or the file's well column, or "well" for a sequence
  // of names.
  if (many) out[py::str(stations.well_column)] = WordsOf(names, columns.well);
  // Each column's vector is moved into its array, leaving columns.values empty.
  for (std::size_t col = 0; col < kColumns; ++col) out[name(col)] = ArrayOf(std::move(columns.values[col]));
  // The plain survey keeps the columns it always had; rows of other kinds say theirs.
  if (kinds) {
    out["Station"] = WordsOf(station_words, columns.kind);
    out["Projection"] = WordsOf(projection_words, columns.kind);
  }
  // Computed wells give their azimuth by name; refused wells give their message in "errors"
  // instead.
  if (many) {
    py::dict azimuths, errors;
    for (std::size_t w = 0; w < wells.size(); ++w) {
      if (wells[w].refused.empty())
        azimuths[py::str(names[w])] = wells[w].vs_azimuth;
      else
        errors[py::str(names[w])] = py::str("well '" + names[w] + "': " + wells[w].refused);
    }
    out["vs_azimuth"] = azimuths;
    out["errors"] = errors;
  } else {
    out["vs_azimuth"] = wells[0].vs_azimuth;
  }
  // The unit and basis are given only when a unit is known, from units= or the header.
  if (c.unit) {
    out["unit"] = survey::LengthUnitSymbol(*c.unit);
    out["per"] = c.per;
  }
  if (stations.file) {
    // What the file says besides its stations, as azturn-cli's JSON has it.
    const survey::SurveyFacts& facts = stations.file->facts;
    if (!facts.notes.empty()) out["notes"] = py::cast(facts.notes);
    if (facts.north) out["north"] = *facts.north;
  }
  if (k.texts) {
    py::dict text_columns;
    for (std::size_t col = 0; col < kColumns; ++col) {
      std::vector<std::string> column(count);
      // shown holds row after row, kColumns texts each; text r of column col sits at r * kColumns
      // + col, and each one is moved out once.
      for (std::size_t r = 0; r < count; ++r) column[r] = std::move(columns.shown[r * kColumns + col]);
      text_columns[name(col)] = StrArray(column);
    }
    out["texts"] = text_columns;
  }
  if (plan) {
    for (std::size_t col = 0; col < kPlanColumns; ++col) out[kPlanKeys[col]] = ArrayOf(std::move(plan_values[col]));
    // The rejoin starts from the well's last point, which is the bit when one was projected.
    if (rejoin_distance)
      out["rejoin"] = RejoinDict(*plan, wells[0].last, *rejoin_distance, *rejoin_rate, c.per, k.stand, k.first);
  }
  if (!many && c.target_azimuth) {
    // As azturn-cli: the turn from the bit (or the last station) as its row shows it.
    const survey::StationPoint& from = wells[0].last;
    std::array<char, kFormattedResultRoom> a1, q1;
    // The inclination and azimuth are passed as the texts the row shows, so the turn starts from
    // the rounded values a reader of the row would use.
    const py::str A1(std::string(a1.data(), FormatResultTo(from.inc, a1.data())));
    const py::str Q1(std::string(q1.data(), FormatResultTo(ShownAzimuth(from.azi), q1.data())));
    // The basis is passed as a Python float, like the other arguments AllMethods takes from
    // Python.
    const py::float_ basis(c.per);
    out["turn"] = AllMethods(A1, Q1, k.build_rate, k.target_azimuth, basis);
    if (!k.target_inclination.is_none())
      out["steer"] = py::cast(Steer(A1, Q1, k.target_inclination, k.target_azimuth, k.build_rate, basis));
  }
  return result;
}

}  // namespace azturn::python
