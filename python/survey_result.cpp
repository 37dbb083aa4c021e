#include "python/survey_result.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <string>

namespace py = pybind11;

namespace azturn::python {
namespace {

// The value with its arrays as lists of Python floats or str, its dicts and
// results as dicts.
py::object Plain(py::handle value) {
  if (py::isinstance<py::array>(value)) return value.attr("tolist")();
  if (py::isinstance<py::dict>(value)) {
    py::dict out;
    for (const auto [key, item] : py::reinterpret_borrow<py::dict>(value)) out[key] = Plain(item);
    return py::object(std::move(out));
  }
  if (py::hasattr(value, "to_dict")) return value.attr("to_dict")();
  return py::reinterpret_borrow<py::object>(value);
}

constexpr const char* kSurveyResultDoc = R"(The stations azturn.survey computed.

A read-only mapping: result["TVD"] is a float64 array, one value per row; the
keys are the columns in azturn-cli's order and what goes with them (see
help(azturn.survey)). Two results are == when they hold the same keys and the
same values (arrays element by element, NaN equal to NaN). A result pickles,
so it can be sent between processes (Dask, multiprocessing). to_dict() gives
plain Python values: each array a list of floats (or str), nested dicts and
results as dicts.
)";

}  // namespace

bool SameValue(py::handle a, py::handle b) {
  if (py::isinstance<py::array>(a) || py::isinstance<py::array>(b)) {
    if (!py::isinstance<py::array>(a) || !py::isinstance<py::array>(b)) return false;
    const auto x = py::reinterpret_borrow<py::array>(a), y = py::reinterpret_borrow<py::array>(b);
    const bool floats = x.dtype().kind() == 'f' && y.dtype().kind() == 'f';
    return py::module_::import("numpy").attr("array_equal")(x, y, py::arg("equal_nan") = floats).cast<bool>();
  }
  if (py::isinstance<py::dict>(a) && py::isinstance<py::dict>(b)) {
    const auto x = py::reinterpret_borrow<py::dict>(a), y = py::reinterpret_borrow<py::dict>(b);
    if (x.size() != y.size()) return false;
    for (const auto [key, value] : x) {
      if (!y.contains(key) || !SameValue(value, y[key])) return false;
    }
    return true;
  }
  return a.equal(b);
}

void AddSurveyResult(py::module_& module) {
  py::class_<SurveyResult>(module, "SurveyResult", kSurveyResultDoc)
      .def("__getitem__", [](const SurveyResult& r, py::handle key) -> py::object {
        if (!r.items.contains(key)) throw py::key_error(std::string(py::repr(key)));
        return r.items[key];
      })
      .def("__contains__", [](const SurveyResult& r, py::handle key) { return r.items.contains(key); })
      .def("__iter__", [](const SurveyResult& r) { return py::iter(r.items); })
      .def("__len__", [](const SurveyResult& r) { return r.items.size(); })
      .def("keys", [](const SurveyResult& r) { return r.items.attr("keys")(); })
      .def("values", [](const SurveyResult& r) { return r.items.attr("values")(); })
      .def("items", [](const SurveyResult& r) { return r.items.attr("items")(); })
      .def(
          "get", [](const SurveyResult& r, py::handle key, py::object fallback) {
            return r.items.contains(key) ? py::object(r.items[key]) : fallback;
          },
          py::arg("key"), py::arg("default") = py::none())
      .def("__eq__",
           [](const SurveyResult& r, py::handle other) -> py::object {
             if (!py::isinstance<SurveyResult>(other)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
             return py::bool_(SameValue(r.items, other.cast<const SurveyResult&>().items));
           })
      .def("to_dict", [](const SurveyResult& r) { return Plain(r.items); },
           "The result as plain Python values: arrays as lists of floats (or str).")
      .def("__repr__",
           [](const SurveyResult& r) {
             std::string keys;
             for (const auto [key, value] : r.items) keys += (keys.empty() ? "" : ", ") + std::string(py::str(key));
             const std::size_t rows = r.items.contains("MD") ? py::len(r.items["MD"]) : 0;
             return "azturn.SurveyResult(" + std::to_string(rows) + " rows: " + keys + ")";
           })
      .def(py::pickle([](const SurveyResult& r) { return py::make_tuple(r.items); },
                      [](const py::tuple& state) { return SurveyResult{state[0].cast<py::dict>()}; }));
}

}  // namespace azturn::python
