#include "python/target_call.h"

#include <optional>

#include "command/target_answer.h"
#include "python/inputs.h"
#include "python/single_call.h"

namespace py = pybind11;

namespace azturn::python {
namespace {

std::string Shown(const py::object& value) { return value.is_none() ? "None" : py::repr(value).cast<std::string>(); }

}  // namespace

std::string TargetResult::Repr() const {
  return "Target(status='" + status + "', legs=" + std::to_string(py::len(legs)) + ", K=" + Shown(py::float_(K)) +
         ", K_least=" + Shown(K_least) + ")";
}

TargetResult TargetCall(py::handle A1, py::handle Q1, py::handle DN, py::handle DE, py::handle DV, py::handle K,
                        bool arc_only, py::handle arrive, py::handle per) {
  const HeldInput a1(A1, "A1"), q1(Q1, "Q1"), n(DN, "DN"), e(DE, "DE"), v(DV, "DV"), k(K, "K");
  TargetOptions options;
  options.per = RateBasis(per);
  options.arc_only = arc_only;
  std::optional<HeldInput> a2, q2;
  if (!arrive.is_none()) {
    if (!py::isinstance<py::sequence>(arrive) || py::isinstance<py::str>(arrive) || py::len(arrive) != 2)
      throw py::value_error("arrive: expected (A2, Q2), the direction to arrive in");
    const py::sequence pair = py::reinterpret_borrow<py::sequence>(arrive);
    a2.emplace(pair[0], "A2");
    q2.emplace(pair[1], "Q2");
    options.arrive_A2 = a2->Entry();
    options.arrive_Q2 = q2->Entry();
  }
  TargetNumbers got;
  try {
    got = NumbersOf(SolveTarget({a1.Entry(), q1.Entry(), n.Entry(), e.Entry(), v.Entry(), k.Entry()}, options));
  } catch (...) {
    RaiseAsPython();
  }
  TargetResult result;
  for (const TargetLegNumbers& leg : got.legs) {
    py::dict d;
    d["kind"] = leg.arc ? "arc" : "hold";
    d["L"] = leg.L;
    d["TF"] = py::cast(leg.TF);
    d["TF2"] = py::cast(leg.TF2);
    d["Y"] = leg.Y;
    d["A"] = leg.A;
    d["Q"] = leg.Q;
    d["N"] = leg.N;
    d["E"] = leg.E;
    d["V"] = leg.V;
    result.legs.append(d);
  }
  result.N = py::cast(got.N);
  result.E = py::cast(got.E);
  result.V = py::cast(got.V);
  result.K = got.K;
  result.K_least = py::cast(got.K_least);
  result.slide = py::cast(got.slide);
  result.status = got.status;
  result.message = got.message;
  return result;
}

}  // namespace azturn::python
