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
#include <vector>

#include "command/angle_display.h"
#include "numtext/format_result.h"
#include "python/batch_columns.h"
#include "python/inputs.h"
#include "python/single_call.h"
#include "rows/station_row.h"
#include "survey/angles.h"
#include "survey/minimum_curvature.h"
#include "survey/survey_reader.h"
#include "survey/vertical_section.h"

namespace py = pybind11;

namespace azturn::python {
namespace {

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
  if (IsBool(value) || PyUnicode_Check(value.ptr())) throw py::type_error(std::string(name) + ": expected a number");
  const double number = py::float_(py::reinterpret_borrow<py::object>(value));
  if (!std::isfinite(number)) throw py::value_error(std::string(name) + ": expected a finite number");
  return number;
}

}  // namespace

py::dict Survey(py::handle md, py::handle inc, py::handle azi, py::handle per, py::handle tie, py::handle vs_azimuth,
                bool texts) {
  const std::vector<double> mds = Column(md, "md"), incs = Column(inc, "inc"), azis = Column(azi, "azi");
  if (incs.size() != mds.size() || azis.size() != mds.size()) {
    throw py::value_error("md, inc and azi: one value per station, in each of the three");
  }
  const double basis = RateBasis(per);
  survey::TieOn origin;
  if (!tie.is_none()) {
    const py::sequence position = py::reinterpret_borrow<py::sequence>(tie);
    if (py::len(position) != 3) throw py::value_error("tie: expected (TVD, N, E)");
    origin = {Number(position[0], "tie"), Number(position[1], "tie"), Number(position[2], "tie")};
  }
  const bool section_given = !vs_azimuth.is_none();
  const double section = section_given ? Number(vs_azimuth, "vs_azimuth") : 0.0;

  // The stations go through the survey reader as the lines of a file without a
  // header would: the same checks, the same messages, a station named by its
  // place from 1 ("line 3").
  std::string lines;
  for (std::size_t i = 0; i < mds.size(); ++i) {
    for (const double value : {mds[i], incs[i], azis[i]}) {
      if (!std::isfinite(value)) {
        throw py::value_error("line " + std::to_string(i + 1) + ": " + survey::MessageNumber(value) +
                              " is not a number of a survey");
      }
      AppendNumber(lines, value);
      lines += ',';
    }
    lines.back() = '\n';
  }

  std::vector<survey::StationPoint> points;
  double azimuth = 0;
  std::optional<std::string> refused;
  {
    const py::gil_scoped_release unlocked;
    try {
      points.reserve(mds.size());
      survey::SurveyReadOptions read;
      read.delimiter = table::Delimiter::Comma;  // the lines written above
      survey::WalkStations(survey::ReadSurveyText(lines, read), origin, basis,
                           [&points](const survey::StationPoint& p) { points.push_back(p); });
      azimuth = section_given ? survey::AzimuthInCircle(section) : survey::ClosureAzimuth(points.back(), origin);
    } catch (const survey::SurveyError& e) {
      refused = e.what();
    }
  }
  if (refused) throw py::value_error(*refused);

  const std::size_t count = points.size();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::array<py::array_t<double>, kColumns> values;
  for (auto& column : values) column = py::array_t<double>(static_cast<py::ssize_t>(count));
  std::vector<std::string> shown(texts ? count * kColumns : 0);
  for (std::size_t i = 0; i < count; ++i) {
    const rows::StationNumbers row = rows::NumbersOf(points[i], origin, azimuth);
    for (std::size_t c = 0; c < kColumns; ++c) {
      values[c].mutable_data()[i] = row[c].value_or(nan);
      if (texts && row[c]) {
        std::array<char, kFormattedResultRoom> text;
        shown[i * kColumns + c].assign(text.data(), FormatResultTo(*row[c], text.data()));
      }
    }
  }
  const auto name = [](std::size_t c) { return py::str(std::string(rows::kStationColumns[c].name)); };
  py::dict out;
  for (std::size_t c = 0; c < kColumns; ++c) out[name(c)] = values[c];
  out["vs_azimuth"] = azimuth;
  if (texts) {
    py::dict text_columns;
    for (std::size_t c = 0; c < kColumns; ++c) {
      py::list column;
      for (std::size_t i = 0; i < count; ++i) column.append(py::str(shown[i * kColumns + c]));
      text_columns[name(c)] = py::module_::import("numpy").attr("array")(column, py::arg("dtype") = "U");
    }
    out["texts"] = text_columns;
  }
  return out;
}

}  // namespace azturn::python
