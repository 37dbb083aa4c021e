#pragma once
// The target point for Python: azturn-cli target with its options as keywords,
// the result as an object of floats and texts, its legs a list of dicts keyed as
// the command's JSON (command/target_answer.h, which both share).

#include <pybind11/pybind11.h>

#include <string>

namespace azturn::python {

struct TargetResult {
  pybind11::list legs;  // a dict per leg: kind, L, TF, TF2, Y, A, Q, N, E, V
  pybind11::object N, E, V, K_least, slide;  // float or None
  double K = 0;
  std::string status, message;
  std::string Repr() const;
};

// arrive=(A2, Q2): curve-hold-curve; arc_only: the single arc; neither:
// curve-hold. ValueError with the command's message for a bad input.
TargetResult TargetCall(pybind11::handle A1, pybind11::handle Q1, pybind11::handle DN, pybind11::handle DE,
                        pybind11::handle DV, pybind11::handle K, bool arc_only, pybind11::handle arrive,
                        pybind11::handle per);

}  // namespace azturn::python
