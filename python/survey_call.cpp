#include "python/survey_call.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/exceptions.h"
#include "command/angle_display.h"
#include "numtext/format_result.h"
#include "python/batch_columns.h"
#include "python/inputs.h"
#include "python/single_call.h"
#include "calc/turn.h"
#include "command/slide_sheet.h"
#include "rows/rejoin_sheet.h"
#include "rows/station_row.h"
#include "survey/angles.h"
#include "survey/bit_projection.h"
#include "survey/column_names.h"
#include "survey/minimum_curvature.h"
#include "survey/plan_deviation.h"
#include "survey/plan_rejoin.h"
#include "survey/resampling.h"
#include "survey/survey_reader.h"
#include "survey/vertical_section.h"

namespace py = pybind11;

namespace azturn::python {
namespace {

using Kind = rows::StationKind;

// The number columns of azturn-cli survey's rows.
constexpr std::size_t kColumns = rows::kStationNumbers;

std::vector<double> Column(py::handle argument, const char* name) {
  const py::array array = AsArray(argument);
  const char kind = array.dtype().kind();
  const bool numbers = kind == 'f' || kind == 'i' || kind == 'u' ||
                       (kind == 'O' && std::all_of(array.begin(), array.end(), [](py::handle v) {
                          return !IsBool(v) && (PyFloat_Check(v.ptr()) || PyLong_Check(v.ptr()));
                        }));
  if (!numbers) throw py::type_error(std::string(name) + ": expected a sequence of numbers");
  if (array.ndim() != 1) throw py::value_error(std::string(name) + ": expected one station after another (1-D)");
  const auto values = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(array);
  if (!values) throw py::error_already_set();
  return {values.data(), values.data() + values.size()};
}

// A number as the survey reader reads it back exactly: the shortest text of it.
void AppendNumber(std::string& out, double value) {
  std::array<char, 32> text;
  out.append(text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr);
}

double Number(py::handle value, const char* name) {
  if (IsBool(value)) throw py::type_error(std::string(name) + ": expected a number");
  if (PyUnicode_Check(value.ptr())) {
    // A text as the command line reads it.
    try {
      return survey::SurveyNumber(value.cast<std::string>());
    } catch (const Exception& e) {
      throw py::value_error(std::string(name) + ": " + e.Message() + ".");
    }
  }
  const double number = py::float_(py::reinterpret_borrow<py::object>(value));
  if (!std::isfinite(number)) throw py::value_error(std::string(name) + ": expected a finite number");
  return number;
}

// One number or a sequence of them.
std::vector<double> Numbers(py::handle value, const char* name) {
  if (value.is_none()) return {};
  if (PyUnicode_Check(value.ptr()) || !py::hasattr(value, "__iter__")) return {Number(value, name)};
  std::vector<double> out;
  for (const py::handle item : value) out.push_back(Number(item, name));
  return out;
}

// The stations of a survey, as columns, and the well of each (none: one well).
struct Stations {
  std::vector<double> md, inc, azi;
  std::vector<std::string> well;
  std::string well_column;
};

// md, inc, azi found in a table by their header names, as azturn-cli finds them.
Stations FromTable(py::handle table, py::handle well) {
  const py::object keys = table.attr("keys")();
  std::array<std::vector<py::object>, 3> found;
  for (const py::handle key : keys) {
    if (!PyUnicode_Check(key.ptr())) continue;
    if (const auto column = survey::ColumnNamed(key.cast<std::string>()))
      found[static_cast<std::size_t>(*column)].push_back(py::reinterpret_borrow<py::object>(key));
  }
  constexpr std::array<const char*, 3> kWords{"measured depth (MD, Depth, Measured Depth, DEPT)",
                                              "inclination (Inc, Incl, Incl., Inclination)",
                                              "azimuth (Azi, Az, Azim, Azm, Azimuth)"};
  for (std::size_t q = 0; q < 3; ++q) {
    if (found[q].empty()) throw py::value_error(std::string("the table has no ") + kWords[q] + " column");
    if (found[q].size() > 1) {
      std::string names;
      for (const auto& key : found[q]) names += (names.empty() ? "" : " and ") + std::string(py::repr(key));
      throw py::value_error(std::string("the table has more than one ") + kWords[q] + " column, " + names +
                            ": pass md, inc and azi as columns");
    }
  }
  const auto column_of = [&table](const py::object& key) -> py::object { return table.attr("__getitem__")(key); };
  Stations out;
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
    for (const py::handle name : py::iter(column)) out.well.push_back(py::str(name));
  }
  return out;
}

// The points of one well's rows.
struct WellRows {
  std::vector<std::pair<survey::StationPoint, Kind>> rows;
  survey::StationPoint last;  // the last row of the survey itself, or the bit
  double vs_azimuth = 0;
  std::string refused;
};

struct Computation {
  double per = 100;
  survey::TieOn tie;
  std::optional<double> vs_azimuth, target_azimuth;
  std::optional<survey::BitRequest> bit;
  survey::Resampling resample;
};

// The stations go through the survey reader as the lines of a file without a
// header would: the same checks, the same messages, a station named by its
// place from 1 in its well ("line 3").
void Compute(const Stations& s, const std::vector<std::size_t>& rows, const Computation& c, WellRows& out) {
  std::string lines;
  for (const std::size_t i : rows) {
    for (const double value : {s.md[i], s.inc[i], s.azi[i]}) {
      AppendNumber(lines, value);
      lines += ',';
    }
    lines.back() = '\n';
  }
  try {
    std::vector<survey::StationPoint> points;
    points.reserve(rows.size());
    survey::SurveyReadOptions read;
    read.delimiter = table::Delimiter::Comma;  // the lines written above
    survey::WalkStations(survey::ReadSurveyText(lines, read), c.tie, c.per,
                         [&points](const survey::StationPoint& p) { points.push_back(p); });
    out.last = points.back();
    if (c.resample.Any()) {
      for (const survey::ResampledPoint& p : survey::Resample(points, c.resample, c.per)) {
        const Kind kind = p.interpolated ? Kind::Interpolated : p.point.md == points.front().md ? Kind::TieOn : Kind::Survey;
        out.rows.emplace_back(p.point, kind);
      }
    } else {
      out.rows.reserve(points.size() + 1);
      for (std::size_t i = 0; i < points.size(); ++i) out.rows.emplace_back(points[i], i == 0 ? Kind::TieOn : Kind::Survey);
    }
    if (c.bit) {
      out.last = survey::ProjectBit(points.back(), *c.bit, c.per);
      out.rows.emplace_back(out.last, Kind::Bit);
    }
    out.vs_azimuth = c.vs_azimuth       ? survey::AzimuthInCircle(*c.vs_azimuth)
                     : c.target_azimuth ? survey::AzimuthInCircle(*c.target_azimuth)
                                        : survey::ClosureAzimuth(points.back(), c.tie);
  } catch (const survey::SurveyError& e) {
    out.refused = e.what();
  } catch (const Exception& e) {
    out.refused = "the bit cannot be projected: " + e.Message();
  }
}

std::optional<survey::BitRequest> BitOf(const SurveyKeywords& k) {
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
    if (v.size() != 3) throw py::value_error("slide: expected (L, TF, DLS)");
    request.method = survey::BitMethod::Slide;
    request.slide = {v[0], v[1], v[2]};
  }
  return request;
}

py::array StrArray(const std::vector<std::string>& texts) {
  py::list list;
  for (const auto& text : texts) list.append(py::str(text));
  return py::module_::import("numpy").attr("array")(list, py::arg("dtype") = "U");
}

// plan=: a table of columns, or (md, inc, azi); its stations read as a survey's.
survey::Plan PlanOf(py::handle plan, py::handle plan_tie, double per) {
  Stations s;
  if (py::hasattr(plan, "keys")) {
    s = FromTable(plan, py::none());
  } else {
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
  std::string lines;
  for (std::size_t i = 0; i < s.md.size(); ++i) {
    for (const double value : {s.md[i], s.inc[i], s.azi[i]}) {
      if (!std::isfinite(value))
        throw py::value_error("plan: line " + std::to_string(i + 1) + ": " + survey::MessageNumber(value) +
                              " is not a number of a survey");
      AppendNumber(lines, value);
      lines += ',';
    }
    lines.back() = '\n';
  }
  try {
    survey::SurveyReadOptions read;
    read.delimiter = table::Delimiter::Comma;
    std::vector<survey::StationPoint> points;
    survey::WalkStations(survey::ReadSurveyText(lines, read), tie, per,
                         [&points](const survey::StationPoint& p) { points.push_back(p); });
    return survey::Plan(std::move(points));
  } catch (const survey::SurveyError& e) {
    throw py::value_error(std::string("plan: ") + e.what());
  }
}

py::object Maybe(const std::optional<double>& value) { return value ? py::object(py::float_(*value)) : py::none(); }

// The way back to the plan as azturn-cli survey --rejoin --json gives it.
py::dict RejoinDict(const survey::Plan& plan, const survey::StationPoint& from, double distance, double k,
                    double per, py::handle stand, py::handle first) {
  std::optional<double> stand_length, first_length;
  if (!stand.is_none()) {
    stand_length = Number(stand, "stand");
    if (!(*stand_length > 0)) throw py::value_error("stand: a length above 0");
  }
  if (!first.is_none()) {
    if (!stand_length) throw py::value_error("first needs stand");
    first_length = Number(first, "first");
    if (!(*first_length > 0)) throw py::value_error("first: a length above 0");
  }
  survey::Rejoin r;
  std::optional<SlideSheet> sheet;
  try {
    r = survey::RejoinPlan(plan, from, distance, k, per);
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
  if (reached) {
    for (const rows::RejoinLeg& leg : rows::RejoinLegs(r, from)) {
      py::dict l;
      l["kind"] = leg.arc ? "arc" : "hold";
      l["L"] = leg.L;
      l["TF"] = Maybe(leg.TF);
      l["TF2"] = Maybe(leg.TF2);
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
  if (r.way.K_least) o["K_least"] = static_cast<double>(RadToDeg(*r.way.K_least));
  if (r.distance_least) o["D_least"] = *r.distance_least;
  o["status"] = reached ? "ok" : "unreachable";
  std::string message;
  if (!reached) {
    message = "the plan's point " + FormatResult(r.distance) + " further along (MD " + FormatResult(r.aim.md) +
              ") cannot be reached at K = " + FormatResult(k);
    message += r.distance_least ? "; the least distance along the plan that can is " +
                                      FormatResult(*r.distance_least) + " (MD " +
                                      FormatResult(r.from.md + *r.distance_least) + ")"
                                : ", nor any point further along that was tried";
  }
  o["message"] = message;
  if (sheet) {
    py::list stands;
    for (const SheetStand& s : sheet->stands) {
      py::dict d;
      d["stand"] = s.number;
      d["MD_from"] = s.md_from;
      d["MD_to"] = s.md_to;
      d["slide_from"] = s.tf ? py::object(py::float_(s.slide_from)) : py::none();
      d["slide_to"] = s.tf ? py::object(py::float_(s.slide_to)) : py::none();
      d["slide"] = s.slide;
      d["TF"] = s.tf ? py::object(py::float_(static_cast<double>(ToolfaceDegrees(*s.tf)))) : py::none();
      d["TF_hold"] = s.tf_hold ? py::object(py::float_(static_cast<double>(ToolfaceDegrees(*s.tf_hold)))) : py::none();
      d["rotate"] = s.rotate;
      d["A"] = static_cast<double>(InclinationDegrees(s.end.A));
      d["Q"] = static_cast<double>(AzimuthDegrees(s.end.Q));
      stands.append(d);
    }
    o["stands"] = stands;
    o["slide_total"] = sheet->slide_total;
    o["slide_percent"] = sheet->slide_percent;
    o["MD_reached"] = sheet->md_reached;
  }
  return o;
}

}  // namespace

SurveyResult Survey(py::handle md, py::handle inc, py::handle azi, const SurveyKeywords& k) {
  Stations stations;
  if (inc.is_none() && azi.is_none() && py::hasattr(md, "keys")) {
    stations = FromTable(md, k.well);
  } else {
    if (inc.is_none() || azi.is_none()) throw py::type_error("survey: md, inc and azi, or a table of columns");
    stations.md = Column(md, "md");
    stations.inc = Column(inc, "inc");
    stations.azi = Column(azi, "azi");
    if (!k.well.is_none()) {
      if (PyUnicode_Check(k.well.ptr())) throw py::type_error("well: with md, inc and azi, the well of each station");
      stations.well_column = "well";
      for (const py::handle name : py::iter(k.well)) stations.well.push_back(py::str(name));
      if (stations.well.size() != stations.md.size())
        throw py::value_error("well: one value per station, as md, inc and azi");
    }
  }
  if (stations.inc.size() != stations.md.size() || stations.azi.size() != stations.md.size()) {
    throw py::value_error("md, inc and azi: one value per station, in each of the three");
  }
  for (std::size_t i = 0; i < stations.md.size(); ++i) {
    for (const double value : {stations.md[i], stations.inc[i], stations.azi[i]}) {
      if (!std::isfinite(value)) {
        throw py::value_error("line " + std::to_string(i + 1) + ": " + survey::MessageNumber(value) +
                              " is not a number of a survey");
      }
    }
  }

  Computation c;
  c.per = RateBasis(k.per);
  if (!k.tie.is_none()) {
    const py::sequence position = py::reinterpret_borrow<py::sequence>(k.tie);
    if (py::len(position) != 3) throw py::value_error("tie: expected (TVD, N, E)");
    c.tie = {Number(position[0], "tie"), Number(position[1], "tie"), Number(position[2], "tie")};
  }
  if (!k.vs_azimuth.is_none()) c.vs_azimuth = Number(k.vs_azimuth, "vs_azimuth");
  c.bit = BitOf(k);
  c.resample.at_md = Numbers(k.at_md, "at_md");
  c.resample.at_tvd = Numbers(k.at_tvd, "at_tvd");
  if (!k.every.is_none()) {
    c.resample.every = Number(k.every, "every");
    if (!(*c.resample.every > 0)) throw py::value_error("every: a length above 0");
  }
  if (!k.target_azimuth.is_none() && k.build_rate.is_none())
    throw py::value_error("the turn needs both target_azimuth and build_rate");
  if (!k.build_rate.is_none() && k.target_azimuth.is_none() && k.rejoin.is_none())
    throw py::value_error("the turn needs both target_azimuth and build_rate (or rejoin)");
  if (!k.target_inclination.is_none() && k.target_azimuth.is_none())
    throw py::value_error("target_inclination needs target_azimuth and build_rate");
  if (!k.target_azimuth.is_none()) c.target_azimuth = Number(k.target_azimuth, "target_azimuth");
  const bool many = !stations.well_column.empty();
  if (many && !k.build_rate.is_none())
    throw py::value_error("the turn (target_azimuth, build_rate) is for one survey: call survey on each well");
  if (many && !k.plan.is_none()) throw py::value_error("plan is for one survey: call survey on each well");
  if (!k.plan_tie.is_none() && k.plan.is_none()) throw py::value_error("plan_tie needs plan");
  if (!k.rejoin.is_none() && (k.plan.is_none() || k.build_rate.is_none()))
    throw py::value_error("rejoin needs plan and build_rate, the rate of its arcs");
  if ((!k.stand.is_none() || !k.first.is_none()) && k.rejoin.is_none())
    throw py::value_error("stand and first need rejoin");
  std::optional<survey::Plan> plan;
  if (!k.plan.is_none()) plan.emplace(PlanOf(k.plan, k.plan_tie, c.per));
  std::optional<double> rejoin_distance, rejoin_rate;
  if (!k.rejoin.is_none()) {
    rejoin_distance = Number(k.rejoin, "rejoin");
    rejoin_rate = Number(k.build_rate, "build_rate");
  }

  // The wells in the order they first appear, each with its rows.
  std::vector<std::string> names;
  std::vector<std::vector<std::size_t>> rows_of;
  if (many) {
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < stations.well.size(); ++i) {
      const auto [at, added] = index.try_emplace(stations.well[i], names.size());
      if (added) {
        names.push_back(stations.well[i]);
        rows_of.emplace_back();
      }
      rows_of[at->second].push_back(i);
    }
  } else {
    names.emplace_back();
    rows_of.emplace_back(stations.md.size());
    for (std::size_t i = 0; i < stations.md.size(); ++i) rows_of[0][i] = i;
  }
  std::vector<WellRows> wells(names.size());
  {
    const py::gil_scoped_release unlocked;
    for (std::size_t w = 0; w < wells.size(); ++w) {
      if (rows_of[w].empty())
        wells[w].refused = "the survey has no stations";
      else
        Compute(stations, rows_of[w], c, wells[w]);
    }
  }
  if (!many && !wells[0].refused.empty()) throw py::value_error(wells[0].refused);

  std::size_t count = 0;
  for (const WellRows& w : wells) count += w.rows.size();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::array<py::array_t<double>, kColumns> values;
  for (auto& column : values) column = py::array_t<double>(static_cast<py::ssize_t>(count));
  std::vector<std::string> shown(k.texts ? count * kColumns : 0);
  std::vector<std::string> well_of, kind_of, projection_of;
  const bool kinds = many || c.bit || c.resample.Any();
  const char* const projection = c.bit ? survey::BitMethodName(c.bit->method) : "";
  std::size_t i = 0;
  for (std::size_t w = 0; w < wells.size(); ++w) {
    for (const auto& [point, kind] : wells[w].rows) {
      const rows::StationNumbers row = rows::NumbersOf(point, c.tie, wells[w].vs_azimuth);
      for (std::size_t col = 0; col < kColumns; ++col) {
        values[col].mutable_data()[i] = row[col].value_or(nan);
        if (k.texts && row[col]) {
          std::array<char, kFormattedResultRoom> text;
          shown[i * kColumns + col].assign(text.data(), FormatResultTo(*row[col], text.data()));
        }
      }
      if (kinds) {
        kind_of.emplace_back(rows::StationWord(kind));
        projection_of.emplace_back(kind == Kind::Bit ? projection : "");
      }
      if (many) well_of.push_back(names[w]);
      ++i;
    }
  }

  const auto name = [](std::size_t col) { return py::str(std::string(rows::kStationColumns[col].name)); };
  SurveyResult result;
  py::dict& out = result.items;
  if (many) out[py::str(stations.well_column)] = StrArray(well_of);
  for (std::size_t col = 0; col < kColumns; ++col) out[name(col)] = values[col];
  // The plain survey keeps the columns it always had; rows of other kinds say theirs.
  if (kinds) {
    out["Station"] = StrArray(kind_of);
    out["Projection"] = StrArray(projection_of);
  }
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
  if (k.texts) {
    py::dict text_columns;
    for (std::size_t col = 0; col < kColumns; ++col) {
      std::vector<std::string> column(count);
      for (std::size_t r = 0; r < count; ++r) column[r] = std::move(shown[r * kColumns + col]);
      text_columns[name(col)] = StrArray(column);
    }
    out["texts"] = text_columns;
  }
  if (plan) {
    // The plan's columns at full precision, as azturn-cli's JSON gives them.
    constexpr std::array<const char*, 8> kPlanKeys{"PlanMD", "ToPlan", "HighLow", "LeftRight", "AheadBehind",
                                                   "dN", "dE", "dV"};
    std::array<py::array_t<double>, 8> columns;
    for (auto& column : columns) column = py::array_t<double>(static_cast<py::ssize_t>(count));
    std::size_t row = 0;
    for (const auto& [point, kind] : wells[0].rows) {
      const survey::PlanDeviation d = plan->Deviation(point);
      const std::array<double, 8> parts{d.plan_md, d.to_plan, d.high_low, d.left_right, d.ahead_behind,
                                         d.dn,      d.de,      d.dv};
      for (std::size_t col = 0; col < parts.size(); ++col) columns[col].mutable_data()[row] = parts[col] + 0.0;
      ++row;
    }
    for (std::size_t col = 0; col < columns.size(); ++col) out[kPlanKeys[col]] = columns[col];
    if (rejoin_distance)
      out["rejoin"] = RejoinDict(*plan, wells[0].last, *rejoin_distance, *rejoin_rate, c.per, k.stand, k.first);
  }
  if (!many && c.target_azimuth) {
    // As azturn-cli: the turn from the bit (or the last station) as its row shows it.
    const survey::StationPoint& from = wells[0].last;
    std::array<char, kFormattedResultRoom> a1, q1;
    const py::str A1(std::string(a1.data(), FormatResultTo(from.inc, a1.data())));
    const py::str Q1(std::string(q1.data(), FormatResultTo(ShownAzimuth(from.azi), q1.data())));
    const py::float_ basis(c.per);
    out["turn"] = AllMethods(A1, Q1, k.build_rate, k.target_azimuth, basis);
    if (!k.target_inclination.is_none())
      out["steer"] = py::cast(Steer(A1, Q1, k.target_inclination, k.target_azimuth, k.build_rate, basis));
  }
  return result;
}

}  // namespace azturn::python
