#pragma once
// The calls of one case: a command run the window's way (a test after every
// operation), its results kept as texts, its failure raised as Python's own
// exception.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/turn.h"
#include "rows/row_texts.h"

namespace azturn::python {

// What one command gave: the texts in display order, the status and messages as
// a row of azturn-cli has them.
struct CallResult {
  std::string command;  // "ninety", "hold", "full", "predict", ...
  std::vector<std::pair<std::string, std::string>> texts;  // name, text
  std::string status = "ok";
  std::string message;

  // The value of a result's text, or None where the command has no such result.
  pybind11::object Value(const std::string& name) const;
  pybind11::dict Texts() const;
  std::string Repr() const;
};

// The result of a turn row (rows/turn_row.h) of the method.
CallResult FromRow(TTurnMode mode, const rows::RowTexts& row);

// Raises the Python exception of the exception being handled (inside a catch):
// ValueError for a text that is not a number, OverflowError for an overflow,
// FloatingPointError for another floating-point fault, each with the message
// the window's exception box shows.
[[noreturn]] void RaiseAsPython();

// The length over which K is given: a positive, finite number, or a str that
// azturn-cli's --per reads. ValueError otherwise, TypeError for a bool.
double RateBasis(pybind11::handle per);

// The methods on four inputs (str or numbers): see the docstrings in module.cpp.
CallResult Turn(pybind11::handle method, pybind11::handle A1, pybind11::handle Q1, pybind11::handle K,
                pybind11::handle Q2, pybind11::handle per);
pybind11::dict AllMethods(pybind11::handle A1, pybind11::handle Q1, pybind11::handle K, pybind11::handle Q2,
                          pybind11::handle per);

// The predict command on five inputs.
CallResult Predict(pybind11::handle A1, pybind11::handle Q1, pybind11::handle TF, pybind11::handle K,
                   pybind11::handle L, pybind11::handle per);

// The steer command on five inputs.
CallResult Steer(pybind11::handle A1, pybind11::handle Q1, pybind11::handle A2, pybind11::handle Q2,
                 pybind11::handle K, pybind11::handle per);

}  // namespace azturn::python
