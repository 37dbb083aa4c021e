#include "python/inputs.h"

#include <pybind11/numpy.h>

#include <optional>
#include <string>
#include <string_view>

#include "rows/methods.h"

namespace py = pybind11;

namespace azturn::python {
namespace {

// The method a word names, in any case ("Ninety", "HOLD").
std::optional<TTurnMode> MethodNamed(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return rows::ParseMethodName(lower);
}

}  // namespace

bool IsBool(py::handle value) {
  if (PyBool_Check(value.ptr())) return true;
  static const py::handle numpy_bool = py::object(py::module_::import("numpy").attr("bool_")).release();
  return py::isinstance(value, numpy_bool);
}

HeldInput::HeldInput(py::handle value, const char* argument) {
  static const py::handle numpy_array = py::object(py::module_::import("numpy").attr("ndarray")).release();
  if (PyList_Check(value.ptr()) || PyTuple_Check(value.ptr()) ||
      (py::isinstance(value, numpy_array) && py::reinterpret_borrow<py::array>(value).ndim() != 0)) {
    throw py::type_error(std::string(argument) + ": expected a str or a number, got " +
                         std::string(py::str(value.get_type().attr("__name__"))) +
                         ": one value per call; azturn.turn_many takes arrays and sequences");
  }
  if (PyUnicode_Check(value.ptr())) {
    text_ = value.cast<std::string>();
    return;
  }
  if (IsBool(value)) throw py::type_error(std::string(argument) + ": a bool is not a number; give a number or a str");
  if (PyFloat_Check(value.ptr()) || PyLong_Check(value.ptr()) || PyObject_HasAttrString(value.ptr(), "__float__")) {
    // Python's own float(): an int beyond the double range raises OverflowError.
    const py::object as_float = py::reinterpret_steal<py::object>(PyNumber_Float(value.ptr()));
    if (!as_float) throw py::error_already_set();
    value_ = PyFloat_AS_DOUBLE(as_float.ptr());
    number_ = true;
    return;
  }
  throw py::type_error(std::string(argument) + ": expected a str or a number, got " +
                       std::string(py::str(value.get_type().attr("__name__"))));
}

TTurnMode MethodOf(py::handle method) {
  if (!PyUnicode_Check(method.ptr())) {
    throw py::type_error("method: expected a str (ninety, hold or full), got " +
                         std::string(py::str(method.get_type().attr("__name__"))));
  }
  const std::string word = method.cast<std::string>();
  const auto mode = MethodNamed(word);
  if (!mode) throw py::value_error(rows::UnknownMethodText(word));
  return *mode;
}


}  // namespace azturn::python
