#pragma once
// The survey for Python: stations by the minimum-curvature method from arrays of
// measured depths, inclinations and azimuths, or from a table of columns (a
// pandas DataFrame, a dict) of one well or many (survey/), as azturn-cli survey
// computes them.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "python/survey_result.h"

namespace azturn::python {

// The keywords of azturn.survey, as given (None where not).
struct SurveyKeywords {
  pybind11::handle per, tie, vs_azimuth, well, bit, project, slide, target_azimuth, target_inclination, build_rate,
      at_md, every, at_tvd, units, sheet, delimiter, columns;
  bool texts = false;
};

// See the docstring in module.cpp.
SurveyResult Survey(pybind11::handle md, pybind11::handle inc, pybind11::handle azi, const SurveyKeywords& keywords);

}  // namespace azturn::python
