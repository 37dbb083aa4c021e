#pragma once
// The slide sheet and the motor's yield for Python: azturn-cli's slide and yield
// with their options as keywords, the results as objects of floats, the stands
// as a list of dicts and as a dict of arrays (a DataFrame's columns).

#include <pybind11/pybind11.h>

#include <array>
#include <optional>
#include <string>

#include "command/slide_sheet.h"
#include "rows/sheet_stand.h"

namespace azturn::python {

struct SlideSheetResult {
  pybind11::list stands;  // a dict per stand, keyed as azturn-cli slide --json
  pybind11::dict table;   // the same as a dict of NumPy arrays, one per key
  pybind11::object slide_total, slide_percent, MD_reached, K_least;  // float or None
  std::string status, message;
  std::string Repr() const;
};

struct MotorYieldResult {
  double Y = 0, DLS = 0, yield = 0;
  pybind11::object TF, TF2, TFeff, TF_error;  // float or None
  std::string status = "ok", message;
  std::string Repr() const;
};

SlideSheetResult SlideSheetCall(pybind11::handle A1, pybind11::handle Q1, pybind11::handle A2, pybind11::handle Q2,
                                pybind11::handle K, pybind11::handle stand, pybind11::handle first,
                                pybind11::handle md, pybind11::handle over, pybind11::handle rotate,
                                const std::string& slide, pybind11::handle per);

MotorYieldResult MotorYieldCall(pybind11::handle A1, pybind11::handle Q1, pybind11::handle A2, pybind11::handle Q2,
                                pybind11::handle course, pybind11::handle slid, pybind11::handle rotate,
                                const std::string& slide, pybind11::handle tf, pybind11::handle per);

// A sheet's stand as azturn-cli's JSON gives it (rows/sheet_stand.h), None
// where a stand has none; "stand" is the stand's number.
pybind11::dict StandDict(const SheetStand& s);

}  // namespace azturn::python
