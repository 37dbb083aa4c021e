/*
 * Exposes the turn methods, predict and steer to Python. Each call reads its Python arguments into
 * held inputs and a rate basis, then runs the command with a Recorder that adds every result text
 * and math report to a CallResult. An Exception from the command becomes a Python exception
 * through RaiseAsPython, which must run inside a catch. The inputs and per are read before any
 * try, so their own errors are not converted there. AllMethods instead runs each method on a
 * TurnRow and converts its texts with FromRow, so one method's fault becomes that method's status.
 */
#include "python/single_call.h"

#include <array>
#include <cmath>
#include <optional>

#include "base/exceptions.h"
#include "calc/fpfault.h"
#include "command/calculate.h"
#include "command/exception_text.h"
#include "command/predict.h"
#include "command/steer.h"
#include "python/inputs.h"
#include "rows/methods.h"
#include "rows/rate_basis.h"
#include "rows/turn_row.h"
#include "python/text_value.h"

namespace py = pybind11;

namespace azturn::python {
namespace {

// The command's texts and reports, in the order they arise.
class Recorder final : public CalculationObserver, public PredictionObserver, public SteerObserver {
public:
  // Holds a reference, so the CallResult must outlive the recorder; every caller here declares the
  // result before the recorder.
  explicit Recorder(CallResult& result) : result_(result) {}

  void OnResult(ResultName name, std::string_view text) override {
    result_.texts.emplace_back(ResultNameText(name), text);
  }
  void OnResult(std::string_view name, std::string_view text) override { result_.texts.emplace_back(name, text); }
  void OnMathReport(std::string_view text) override { AddMessage(text); }
  // A result the case does not have stays out of the texts: its value is None.
  void OnNoResult(ResultName) override {}
  void OnNoResult(std::string_view) override {}

  // Joins messages with "; ", so a math report followed by a zero-build-rate message gives
  // "report; message", and the first message gets no separator.
  void AddMessage(std::string_view text) {
    if (!result_.message.empty()) result_.message += "; ";
    result_.message += text;
  }

private:
  CallResult& result_;
};

const char* StatusOf(CalculateOutcome outcome) {
  switch (outcome) {
    case CalculateOutcome::Results: return "ok";
    case CalculateOutcome::ZeroBuildRate: return "zero-build-rate";
    case CalculateOutcome::Unreachable: return "unreachable";
  }
  // Gives a status for an enum value outside the three cases, so the function always returns.
  return "ok";
}

// One method the window's way; a calculation's exception leaves as it is.
CallResult RunMethod(TTurnMode mode, const TurnEntries& entries, double per) {
  CallResult result;
  result.command = rows::MethodWord(mode);
  Recorder recorder(result);
  const CalculateOutcome outcome =
      CalculateFromEntries(mode, entries, recorder, FaultTesting::AfterEveryOperation, {per, true});
  result.status = StatusOf(outcome);
  // Any outcome other than Results, Unreachable included, adds ZeroBuildRateMessage after any math
  // reports.
  if (outcome != CalculateOutcome::Results) recorder.AddMessage(ZeroBuildRateMessage);
  return result;
}

}  // namespace

// Keeps only the results the row has, in ResultsWithToolfaces order, so a missing result reads as
// None through Value.
CallResult FromRow(TTurnMode mode, const rows::RowTexts& row) {
  CallResult result;
  result.command = rows::MethodWord(mode);
  for (const ResultName name : ResultsWithToolfaces(mode)) {
    if (const auto text = row.Result(name)) result.texts.emplace_back(ResultNameText(name), *text);
  }
  result.status = row.StatusWord();
  result.message = row.Message();
  return result;
}

// Linear search in display order; the first text with the name wins and is turned into a float by
// TextValue.
py::object CallResult::Value(const std::string& name) const {
  for (const auto& [result_name, text] : texts) {
    if (result_name != name) continue;
    return py::float_(TextValue(text));
  }
  return py::none();
}

py::dict CallResult::Texts() const {
  py::dict out;
  for (const auto& [name, text] : texts) out[py::str(name)] = py::str(text);
  return out;
}

// Builds a repr such as azturn.Result(hold: A2=30.0, status='ok'); the message is quoted through
// Python's repr so its quotes and escapes stay readable.
std::string CallResult::Repr() const {
  std::string out = "azturn.Result(" + command + ": ";
  for (const auto& [name, text] : texts) out += name + "=" + text + ", ";
  out += "status='" + status + "'";
  if (!message.empty()) out += ", message=" + std::string(py::repr(py::str(message)));
  return out + ")";
}

void RaiseAsPython() {
  try {
    // Rethrows the exception being handled; the narrower handlers come first, so Exception only
    // takes what they do not match, and any other type passes through unchanged.
    throw;
  } catch (const EConvertError& e) {
    throw py::value_error(ExceptionBoxText(e.Message()));
  } catch (const EOverflow& e) {
    // Sets the Python error indicator and throws error_already_set, so pybind11 hands this exact
    // OverflowError back to Python.
    PyErr_SetString(PyExc_OverflowError, ExceptionBoxText(e.Message()).c_str());
    throw py::error_already_set();
  } catch (const EExternal& e) {
    PyErr_SetString(PyExc_FloatingPointError, ExceptionBoxText(e.Message()).c_str());
    throw py::error_already_set();
  } catch (const Exception& e) {
    // A value the command refuses, such as an inclination beyond 180 degrees.
    throw py::value_error(ExceptionBoxText(e.Message()));
  }
}

double RateBasis(py::handle per) {
  // Checked first, since a Python bool is also an int and would otherwise read as 1 or 0.
  if (IsBool(per)) throw py::type_error("per: a bool is not a length");
  if (PyUnicode_Check(per.ptr())) {
    // Read as every str number is: a bad text raises ValueError, a number beyond
    // the doubles OverflowError, each with the one message.
    const std::string text = per.cast<std::string>();
    std::optional<double> basis;
    try {
      basis = rows::ParseRateBasis(text);
    } catch (const EOverflow& e) {
      PyErr_SetString(PyExc_OverflowError, ("per: " + ExceptionBoxText(e.Message())).c_str());
      throw py::error_already_set();
    } catch (const EConvertError& e) {
      throw py::value_error("per: " + ExceptionBoxText(e.Message()));
    }
    // An empty optional means ParseRateBasis did not accept the text, which gives the ValueError
    // below.
    if (basis) return *basis;
    throw py::value_error("per: expected a positive length, not '" + text + "'");
  }
  const double basis = HeldInput(per, "per").NumberValue();
  // The negated comparison also rejects NaN, because every comparison with NaN is false; per=0
  // gives "per: expected a positive length, not 0".
  if (!(basis > 0) || std::isinf(basis)) {
    throw py::value_error("per: expected a positive length, not " + std::string(py::repr(per)));
  }
  return basis;
}

CallResult Turn(py::handle method, py::handle A1, py::handle Q1, py::handle K, py::handle Q2, py::handle per) {
  // The method is resolved before the inputs and per, so the first bad argument in that order is
  // the one reported.
  const TTurnMode mode = MethodOf(method);
  const HeldInput a1(A1, "A1"), q1(Q1, "Q1"), k(K, "K"), q2(Q2, "Q2");
  const double basis = RateBasis(per);
  try {
    return RunMethod(mode, {a1.Entry(), q1.Entry(), k.Entry(), q2.Entry()}, basis);
  } catch (const Exception&) {
    // RaiseAsPython never returns, so no return is needed after the catch.
    RaiseAsPython();
  }
}

py::dict AllMethods(py::handle A1, py::handle Q1, py::handle K, py::handle Q2, py::handle per) {
  const HeldInput a1(A1, "A1"), q1(Q1, "Q1"), k(K, "K"), q2(Q2, "Q2");
  const double basis = RateBasis(per);
  const TurnEntries entries{a1.Entry(), q1.Entry(), k.Entry(), q2.Entry()};
  // The inputs are read alike by every method: an input that is not a number,
  // or whose angle overflows, fails the call as it fails turn().
  try {
    ClearFaults();
    // The converted angles are discarded; this pass only makes a bad input fail the whole call
    // before any method runs.
    for (const InputEntry* entry : {&entries.A1, &entries.Q1, &entries.K, &entries.Q2}) DegToRad(entry->Read());
  } catch (const Exception&) {
    RaiseAsPython();
  }
  // A fault of one method is that method's status, as in azturn-cli's `all`.
  py::dict out;
  rows::TurnRow row;
  for (const rows::MethodEntry& method : rows::kMethods) {
    // One row is reused for every method, so it is reset to keep one method's texts and status out
    // of the next.
    row.Reset();
    row.CalculateEntries(method.mode, entries, {basis, true});
    out[py::str(std::string(method.word))] = py::cast(FromRow(method.mode, row.Texts({})));
  }
  return out;
}

CallResult Predict(py::handle A1, py::handle Q1, py::handle TF, py::handle K, py::handle L, py::handle per) {
  const HeldInput a1(A1, "A1"), q1(Q1, "Q1"), tf(TF, "TF"), k(K, "K"), l(L, "L");
  const double basis = RateBasis(per);
  CallResult result;
  result.command = "predict";
  Recorder recorder(result);
  try {
    // No outcome is checked here, so the status stays at its default "ok".
    PredictFromEntries({a1.Entry(), q1.Entry(), tf.Entry(), k.Entry(), l.Entry()}, recorder, basis);
  } catch (const Exception&) {
    RaiseAsPython();
  }
  return result;
}

CallResult Steer(py::handle A1, py::handle Q1, py::handle A2, py::handle Q2, py::handle K, py::handle per) {
  const HeldInput a1(A1, "A1"), q1(Q1, "Q1"), a2(A2, "A2"), q2(Q2, "Q2"), k(K, "K");
  const double basis = RateBasis(per);
  CallResult result;
  result.command = "steer";
  Recorder recorder(result);
  try {
    switch (SteerFromEntries({a1.Entry(), q1.Entry(), a2.Entry(), q2.Entry(), k.Entry()}, recorder, basis)) {
      case SteerOutcome::Results:
      case SteerOutcome::SameDirection: break;
      // A reversal only adds its message and keeps status "ok"; SameDirection adds nothing.
      case SteerOutcome::Reversal: recorder.AddMessage(ReversalMessage); break;
      case SteerOutcome::ZeroBuildRate:
        result.status = "zero-build-rate";
        recorder.AddMessage(ZeroBuildRateMessage);
        break;
    }
  } catch (const Exception&) {
    RaiseAsPython();
  }
  return result;
}

}  // namespace azturn::python
