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
  // Plan versus actual and the way back to the plan.
  pybind11::handle plan = pybind11::none(), plan_tie = pybind11::none(), rejoin = pybind11::none(),
                   stand = pybind11::none(), first = pybind11::none();
};

// See the docstring in module.cpp.
SurveyResult Survey(pybind11::handle md, pybind11::handle inc, pybind11::handle azi, const SurveyKeywords& keywords);

}  // namespace azturn::python
