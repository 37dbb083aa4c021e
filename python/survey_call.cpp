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
#include "python/survey_file.h"
#include "rows/rate_basis.h"
#include "rows/station_row.h"
#include "survey/angles.h"
#include "survey/bit_projection.h"
#include "survey/column_names.h"
#include "survey/length_unit.h"
#include "survey/minimum_curvature.h"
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
  std::optional<survey::LengthUnit> unit;  // of the depths, by the depth column's name ("MD (ft)")
  // From a file: its wells read and checked already, and what the file says.
  std::optional<FileSurvey> file;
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
    for (auto comma = text.find(','); ; comma = text.find(',')) {
      parts.emplace_back(text.substr(0, comma));
      if (comma == std::string_view::npos) break;
      text.remove_prefix(comma + 1);
    }
  } else if (py::isinstance<py::sequence>(columns)) {
    for (const py::handle choice : columns) {
      if (PyLong_Check(choice.ptr()) && !IsBool(choice))
        parts.push_back(std::to_string(choice.cast<long long>()));
      else if (PyUnicode_Check(choice.ptr()))
        parts.push_back(choice.cast<std::string>());
      else
        throw py::type_error("columns: header names (str) or column numbers from 1 (int)");
    }
  }
  if (parts.size() != 3) throw py::value_error("columns takes MD,INC,AZI: three header names or column numbers");
  return {parts[0], parts[1], parts[2]};
}

// The survey of a file (a str or a path): its options as azturn-cli survey's.
Stations FromFile(py::handle path, const SurveyKeywords& k) {
  survey::SurveyReadOptions read;
  if (!k.delimiter.is_none()) {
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
    read.group_column = out.well_column;
  }
  const py::object name = py::module_::import("os").attr("fspath")(path);
  if (!PyUnicode_Check(name.ptr())) throw py::type_error("survey: a file's name as a str or a path");
  try {
    out.file = ReadSurveyFile(name.cast<std::string>(), read, sheet);
  } catch (const survey::SurveyError& e) {
    throw py::value_error(e.what());
  } catch (const table::SpreadsheetError& e) {
    throw py::value_error(e.what());
  }
  out.unit = out.file->facts.unit;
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
  std::optional<survey::LengthUnit> unit;
  survey::TieOn tie;
  std::optional<double> vs_azimuth, target_azimuth;
  std::optional<survey::BitRequest> bit;
  survey::Resampling resample;
};

// The stations of columns go through the survey reader as the lines of a file
// without a header would: the same checks, the same messages, a station named
// by its place from 1 in its well ("line 3"). Throws SurveyError.
std::deque<survey::SurveyStation> ColumnStations(const Stations& s, const std::vector<std::size_t>& rows) {
  std::string lines;
  for (const std::size_t i : rows) {
    for (const double value : {s.md[i], s.inc[i], s.azi[i]}) {
      AppendNumber(lines, value);
      lines += ',';
    }
    lines.back() = '\n';
  }
  survey::SurveyReadOptions read;
  read.delimiter = table::Delimiter::Comma;  // the lines written above
  return survey::ReadSurveyText(lines, read);
}

// One well's rows from its checked stations; a well that cannot be computed
// (a reversal, a depth outside the survey, a bit that cannot be projected)
// says why in out.refused.
void Compute(const std::deque<survey::SurveyStation>& stations, const Computation& c, WellRows& out) {
  try {
    std::vector<survey::StationPoint> points;
    points.reserve(stations.size());
    survey::WalkStations(stations, c.tie, c.per, [&points](const survey::StationPoint& p) { points.push_back(p); });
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

std::optional<survey::LengthUnit> UnitOf(py::handle units) {
  if (units.is_none()) return std::nullopt;
  if (!PyUnicode_Check(units.ptr())) throw py::type_error("units: \"m\" or \"ft\", a str");
  const std::string text = units.cast<std::string>();
  if (const auto unit = rows::ParseLengthUnit(text)) return unit;
  throw py::value_error("units: expected m or ft, not '" + text + "'");
}

// The unit and the basis of the rates, as azturn-cli settles them: the unit
// given or the header's (a contradiction refused), the basis per= or the unit's.
void Settle(Computation& c, py::handle per, py::handle units, std::optional<survey::LengthUnit> header) {
  c.unit = UnitOf(units);
  if (c.unit && header && *c.unit != *header) throw py::value_error(rows::UnitContradiction(*header, *c.unit));
  if (!c.unit) c.unit = header;
  c.per = !per.is_none() ? RateBasis(per) : c.unit ? rows::DefaultRateBasis(*c.unit) : 100;
}

py::array StrArray(const std::vector<std::string>& texts) {
  py::list list;
  for (const auto& text : texts) list.append(py::str(text));
  return py::module_::import("numpy").attr("array")(list, py::arg("dtype") = "U");
}

}  // namespace

SurveyResult Survey(py::handle md, py::handle inc, py::handle azi, const SurveyKeywords& k) {
  Stations stations;
  const bool path = inc.is_none() && azi.is_none() &&
                    (PyUnicode_Check(md.ptr()) || py::isinstance(md, py::module_::import("os").attr("PathLike")));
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
  Settle(c, k.per, k.units, stations.unit);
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
  if (!k.every.is_none()) {
    c.resample.every = Number(k.every, "every");
    if (!(*c.resample.every > 0)) throw py::value_error("every: a length above 0");
  }
  if (k.target_azimuth.is_none() != k.build_rate.is_none())
    throw py::value_error("the turn needs both target_azimuth and build_rate");
  if (!k.target_inclination.is_none() && k.target_azimuth.is_none())
    throw py::value_error("target_inclination needs target_azimuth and build_rate");
  if (!k.target_azimuth.is_none()) c.target_azimuth = Number(k.target_azimuth, "target_azimuth");
  const bool many = !stations.well_column.empty();
  if (many && !k.build_rate.is_none())
    throw py::value_error("the turn (target_azimuth, build_rate) is for one survey: call survey on each well");

  // The wells in the order they first appear, each with its rows.
  std::vector<std::string> names;
  std::vector<std::vector<std::size_t>> rows_of;
  if (stations.file) {
    for (const FileWell& well : stations.file->wells) names.push_back(well.name);
  } else if (many) {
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
      if (stations.file) {
        const FileWell& well = stations.file->wells[w];
        if (well.refused.empty())
          Compute(well.stations, c, wells[w]);
        else
          wells[w].refused = well.refused;
        continue;
      }
      if (rows_of[w].empty()) {
        wells[w].refused = "the survey has no stations";
        continue;
      }
      try {
        Compute(ColumnStations(stations, rows_of[w]), c, wells[w]);
      } catch (const survey::SurveyError& e) {
        wells[w].refused = e.what();
      }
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
      for (std::size_t r = 0; r < count; ++r) column[r] = std::move(shown[r * kColumns + col]);
      text_columns[name(col)] = StrArray(column);
    }
    out["texts"] = text_columns;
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
