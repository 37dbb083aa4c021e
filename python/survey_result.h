#pragma once
// What azturn.survey returns: a read-only mapping of its columns (NumPy arrays)
// and of what goes with them, that compares with == (arrays element by element,
// NaN equal to NaN), pickles (to send it between processes, as Dask does) and
// turns into plain Python values with to_dict().

#include <pybind11/pybind11.h>

namespace azturn::python {

struct SurveyResult {
  pybind11::dict items;  // in the order they are shown
};

// Registers the class azturn.SurveyResult.
void AddSurveyResult(pybind11::module_& module);

// Whether two values of a result are the same: arrays of the same shape and
// elements (NaN equal to NaN), dicts with the same keys and equal values,
// anything else by ==.
bool SameValue(pybind11::handle a, pybind11::handle b);

}  // namespace azturn::python
