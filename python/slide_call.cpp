/*
 * Exposes the slide sheet and motor yield commands to Python. Keyword arguments are read into an
 * options struct in a fixed order, so the first bad one is the one reported. The command then runs
 * on the held entries, and failures from reading or running go through RaiseAsPython. The output
 * is turned into result objects with angles in degrees and None for absent values. For the sheet,
 * the stands appear both as a list of dicts and as numpy columns.
 */
#include "python/slide_call.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "base/exceptions.h"
#include "command/motor_yield.h"
#include "command/slide_sheet.h"
#include "python/inputs.h"
#include "python/single_call.h"

namespace py = pybind11;

namespace azturn::python {
namespace {

// A length or a rate given as a keyword: a str or a number, read as every input is.
double Read(py::handle value, const char* name) {
  const HeldInput held(value, name);
  try {
    // The HeldInput is built outside the try, so only errors from reading the entry are converted
    // here.
    return static_cast<double>(held.Entry().Read());
  } catch (...) {
    RaiseAsPython();
  }
}

std::optional<double> ReadIfGiven(py::handle value, const char* name) {
  // None means not given, which is kept apart from a value of zero.
  if (value.is_none()) return std::nullopt;
  return Read(value, name);
}

// rotate=(B, T): the build and turn rates while rotating.
std::array<double, 2> Rates(py::handle rotate) {
  // Leaving rotate out gives zero build and turn rates.
  if (rotate.is_none()) return {0, 0};
  // A str is excluded because it is itself a Python sequence, so "ab" would otherwise pass as a
  // pair.
  if (!py::isinstance<py::sequence>(rotate) || py::isinstance<py::str>(rotate) || py::len(rotate) != 2)
    throw py::value_error("rotate: expected (B, T), the build and turn rates while rotating");
  const py::sequence pair = py::reinterpret_borrow<py::sequence>(rotate);
  return {Read(pair[0], "rotate"), Read(pair[1], "rotate")};
}

SlidePlace Place(const std::string& slide) {
  if (slide == "first") return SlidePlace::First;
  if (slide == "last") return SlidePlace::Last;
  throw py::value_error("slide: expected \"first\" or \"last\", not '" + slide + "'");
}

py::object Toolface(const std::optional<double>& radians) {
  return radians ? py::object(py::float_(static_cast<double>(ToolfaceDegrees(*radians)))) : py::none();
}

std::string Shown(const py::object& value) { return value.is_none() ? "None" : py::repr(value).cast<std::string>(); }

}  // namespace

std::string SlideSheetResult::Repr() const {
  return "SlideSheet(status='" + status + "', stands=" + std::to_string(py::len(stands)) +
         ", slide_total=" + Shown(slide_total) + ", MD_reached=" + Shown(MD_reached) + ")";
}

std::string MotorYieldResult::Repr() const {
  // std::to_string prints six decimals, so a yield of 2.5 shows as yield=2.500000.
  return "MotorYield(yield=" + std::to_string(yield) + ", TFeff=" + Shown(TFeff) + ")";
}

SlideSheetResult SlideSheetCall(py::handle A1, py::handle Q1, py::handle A2, py::handle Q2, py::handle K,
                                py::handle stand, py::handle first, py::handle md, py::handle over,
                                py::handle rotate, const std::string& slide, py::handle per) {
  const HeldInput a1(A1, "A1"), q1(Q1, "Q1"), a2(A2, "A2"), q2(Q2, "Q2"), k(K, "K");
  SlideSheetOptions options;
  options.per = RateBasis(per);
  options.stand = Read(stand, "stand");
  options.first = ReadIfGiven(first, "first");
  // Unlike first and over, a missing md becomes 0.0 rather than staying unset.
  options.md0 = md.is_none() ? 0.0 : Read(md, "md");
  options.over = ReadIfGiven(over, "over");
  const auto rates = Rates(rotate);
  options.rotate_build = rates[0];
  options.rotate_turn = rates[1];
  options.place = Place(slide);
  SlideSheet sheet;
  try {
    sheet = SlideSheetFromEntries({a1.Entry(), q1.Entry(), a2.Entry(), q2.Entry(), k.Entry()}, options);
  } catch (...) {
    RaiseAsPython();
  }
  SlideSheetResult result;
  // A sheet that is not Ok gets status "unreachable", None totals, no stands and empty columns,
  // but its message and K_least are still passed on.
  const bool ok = sheet.status == SheetStatus::Ok;
  result.status = ok ? "ok" : "unreachable";
  result.message = sheet.message;
  result.K_least = sheet.k_least ? py::cast(static_cast<double>(InclinationDegrees(*sheet.k_least))) : py::none();
  result.slide_total = ok ? py::cast(sheet.slide_total) : py::none();
  result.slide_percent = ok ? py::cast(sheet.slide_percent) : py::none();
  result.MD_reached = ok ? py::cast(sheet.md_reached) : py::none();
  std::array<std::vector<double>, rows::kStandKeys.size()> columns;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const SheetStand& s : ok ? sheet.stands : std::vector<SheetStand>{}) {
    const auto values = rows::StandValues(s);
    // A missing value becomes NaN, so every column keeps one entry per stand and the columns stay
    // aligned.
    for (std::size_t i = 0; i < rows::kStandKeys.size(); ++i) columns[i].push_back(values[i].value_or(nan));
    result.stands.append(StandDict(s));
  }
  for (std::size_t i = 0; i < rows::kStandKeys.size(); ++i) {
    if (i == 0) {
      std::vector<std::int64_t> numbers(columns[0].begin(), columns[0].end());
      // With no base handle, pybind11 copies the buffer, so the local vectors may go out of scope
      // after this.
      result.table[rows::kStandKeys[i]] = py::array_t<std::int64_t>(static_cast<py::ssize_t>(numbers.size()), numbers.data());
    } else {
      result.table[rows::kStandKeys[i]] = py::array_t<double>(static_cast<py::ssize_t>(columns[i].size()), columns[i].data());
    }
  }
  return result;
}

MotorYieldResult MotorYieldCall(py::handle A1, py::handle Q1, py::handle A2, py::handle Q2, py::handle course,
                                py::handle slid, py::handle rotate, const std::string& slide, py::handle tf,
                                py::handle per) {
  const HeldInput a1(A1, "A1"), q1(Q1, "Q1"), a2(A2, "A2"), q2(Q2, "Q2"), c(course, "COURSE"), s(slid, "SLID");
  MotorYieldOptions options;
  options.per = RateBasis(per);
  const auto rates = Rates(rotate);
  options.rotate_build = rates[0];
  options.rotate_turn = rates[1];
  options.place = Place(slide);
  // tf is read before the command runs, so a bad tf fails the call even when the command would
  // succeed.
  const std::optional<double> set = ReadIfGiven(tf, "tf");
  MotorYield got;
  try {
    got = MotorYieldFromEntries({a1.Entry(), q1.Entry(), a2.Entry(), q2.Entry(), c.Entry(), s.Entry()}, options);
  } catch (...) {
    RaiseAsPython();
  }
  MotorYieldResult result;
  result.Y = static_cast<double>(InclinationDegrees(got.Y));
  result.DLS = static_cast<double>(InclinationDegrees(got.DLS));
  result.yield = static_cast<double>(InclinationDegrees(got.yield));
  result.TF = Toolface(got.TF);
  result.TF2 = Toolface(got.TF2);
  result.TFeff = Toolface(got.TFeff);
  // TF_error is None unless tf was given and the command found an effective toolface.
  result.TF_error = set && got.TFeff ? py::cast(static_cast<double>(ToolfaceErrorDegrees(*got.TFeff, *set))) : py::none();
  return result;
}

py::dict StandDict(const SheetStand& s) {
  const auto values = rows::StandValues(s);
  py::dict stand;
  for (std::size_t i = 0; i < rows::kStandKeys.size(); ++i)
    stand[rows::kStandKeys[i]] = i == 0 ? py::object(py::int_(s.number)) : py::cast(values[i]);
  return stand;
}

}  // namespace azturn::python
