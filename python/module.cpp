// The module `azturn`: the commands of azturn-cli for Python, with the same
// texts to the last digit, and a batch over NumPy arrays.

#include <pybind11/pybind11.h>
#include <pybind11/eval.h>
#include <pybind11/stl.h>

#include "python/single_call.h"
#include "python/slide_call.h"
#include "python/survey_call.h"
#include "python/survey_result.h"
#include "python/target_call.h"
#include "python/turn_many.h"

namespace py = pybind11;
using azturn::python::CallResult;
using azturn::python::MotorYieldResult;
using azturn::python::SlideSheetResult;
using azturn::python::TargetResult;

namespace {

constexpr const char* kModuleDoc = R"(Exact azimuth-turn calculations for directional drilling.

The same commands as the azturn window and azturn-cli, with the same results to
the last digit: the three turn methods (turn, all_methods), the arc from one
direction to another (steer), where a slide at a toolface takes the hole
(predict), a batch over NumPy arrays (turn_many), the stations of a survey
by minimum curvature (survey), the slide sheet (slide_sheet), the motor's
yield (motor_yield) and the way to a target point (target).

Inputs are degrees (inclinations, azimuths, toolfaces) and the build rate K in
degrees per `per` length units (the keyword per=, 100 unless given: per=30 for
degrees per 30 m, per=100 for degrees per 100 ft); lengths come out in that
length unit. Toolfaces TF are clockwise from the high side looking down the
hole, in (-180, 180]: 0 builds, 90 turns right, 180 drops, -90 turns left; at
an inclination of 0 or 180, the azimuth toward which the hole builds. Each
input may be
  - a str, read exactly as the window reads a typed text, except that '.' is
    always the decimal point: optional blanks, a sign, digits, an exponent
    ("30", " 30.5 ", "-3", "1e2"); it is read at extended precision;
  - a number (int, float, NumPy scalar), taken as its double value.
So 30.1 and "30.1" can differ in the last digit of a result: compare with
azturn-cli using strings. A bool is refused (TypeError).

Failures, as the window shows them:
  ValueError          a text that is not a number ("'abc' is not a valid
                      floating point value.")
  OverflowError       a floating-point overflow ("Floating point overflow.")
  FloatingPointError  another floating-point fault ("Invalid floating point
                      operation.", "Floating point division by zero.")
A zero build rate and a turn the method cannot reach are not exceptions: the
result's status says "zero-build-rate" or "unreachable".
)";

constexpr const char* kResultDoc = R"(The result of one command.

Attributes:
  Y, W, TF, TF2, A2, L
                     the results as floats (the value of the text shown, as
                     float() reads it: "1.79769313486232E308", the largest
                     double in 15 digits, is inf), or None where the command
                     has no such result (TF and TF2 where the turn has no side
                     or no arc)
  MTF                steer's toolface from north, or None
  Q2, N, E, V        predict's other results, or None
  status             "ok", "zero-build-rate", "unreachable" (or "error" for a
                     method that faulted in all_methods)
  message            the messages as azturn-cli's rows have them, joined by
                     "; " (a math-library report such as "acos: DOMAIN error",
                     the zero-build-rate message); "" when none
  texts              a dict of the texts azturn-cli prints, in display order,
                     e.g. texts["Y"] == "10.314"
)";

constexpr const char* kTurnDoc = R"(turn(method, A1, Q1, K, Q2, *, per=100) -> Result

One turn method on one case, as the window calculates it.

  method  "ninety" (toolface at 90 degrees: Y, TF, TF2, A2, L), "hold"
          (holding the inclination: Y, W, TF, TF2, L) or "full" (full-power
          turn: Y, W, TF, TF2, A2, L)
  A1      inclination at the station, degrees
  Q1      azimuth at the station, degrees
  K       build rate, degrees per `per` length units (negative drops)
  Q2      target azimuth, degrees
  per     the length over which K is given (a positive number)

W carries no sign; TF is W with the side of the turn, taken from Q2 - Q1
reduced into (-180, 180]; TF2 is the toolface at the end of the arc.

Each input a str or a number (see help(azturn)). Returns a Result; a zero K
gives status "zero-build-rate", a full-power turn beyond a right angle status
"unreachable", each with no results. Raises ValueError for an unknown method
or a text that is not a number, OverflowError or FloatingPointError for a
fault, with the window's message.

>>> r = azturn.turn("ninety", "30", "40", "3", "60")
>>> r.Y, r.texts["L"]
(10.314, '343.803')
)";

constexpr const char* kAllDoc = R"(all_methods(A1, Q1, K, Q2, *, per=100) -> dict

The three methods on the same inputs, keyed "ninety", "hold", "full" (page
order), each a Result as azturn-cli's `all` rows have them: a fault of one
method (say the hold method on a vertical hole) is that method's status
"error" with the window's message, and the others keep their results. An input
that is not a number fails the whole call as in turn().
)";

constexpr const char* kPredictDoc = R"(predict(A1, Q1, TF, K, L, *, per=100) -> Result

Where a slide of length L at toolface TF takes the hole from the direction
(A1, Q1) at build rate K (degrees per `per` length units): Y (dogleg), A2, Q2
(in [0, 360)), and N, E, V, the displacement north, east and down in the unit
of L. A K or an L of zero is a straight hole. Failures as in turn().
)";

constexpr const char* kSteerDoc = R"(steer(A1, Q1, A2, Q2, K, *, per=100) -> Result

The one circular arc that turns the hole from the direction (A1, Q1) to the
direction (A2, Q2) at build rate K (degrees per `per` length units): Y (the
dogleg), TF (the toolface to set), TF2 (the toolface at the end of the arc),
MTF (Q1 + TF in [0, 360), the toolface from north; TF itself at A1 = 0 or
180) and L = Y / (K / per). The same direction has no toolface (TF, TF2, MTF
None) and L = 0; opposite directions have none either, with a message saying
so. A zero K is status "zero-build-rate". An inclination outside 0 to 180
degrees raises ValueError; other failures as in turn().

>>> azturn.steer("30", "40", "35", "60", "3").texts
{'Y': '11.791', 'TF': '73.745', 'TF2': '56.812', 'MTF': '113.745', 'L': '393.036'}
)";

constexpr const char* kTurnManyDoc = R"(turn_many(methods, A1, Q1, K, Q2, *, per=100, toolfaces=True, texts=False) -> dict

The turn methods on many rows at once. Each argument is a sequence (of str, of
numbers, or mixed), a NumPy array, or a single value; they broadcast together
as NumPy broadcasts, and each row gives exactly what azturn-cli's CSV batch
gives for it, on its pool of workers (one per core), with the GIL released.
Most rows are proven in double arithmetic with error bounds on the vector
units, the bounds showing that every text is the one the window's extended
calculation shows; the others are calculated as the window calculates them.

Returns a dict of NumPy arrays of the broadcast shape:
  "Y", "W", "A2", "L", "TF", "TF2"
                       float64, the value of each text shown (as float()
                       reads it: "1.79769313486232E308" is inf); NaN where the
                       row's method has no such result or the row stopped;
                       TF and TF2 only with toolfaces=True (the default):
                       toolfaces=False leaves them out, as azturn-cli --csv
                       does, and takes about two thirds of the time
  "status"             str: "ok", "zero-build-rate", "unreachable", "error"
  "message"            str: the row's messages ("" when none), as in the CSV
  "texts"              with texts=True only: a dict "Y", "W", "A2", "L", "TF",
                       "TF2" of str arrays of the texts azturn-cli --toolface
                       --csv writes ("" for none)
A row's fault (a text that is not a number, an unknown method word, a
floating-point fault) is that row's status "error" with its message; the
other rows are not affected. A bool, or an element that is neither a str nor
a number, raises TypeError for the call; shapes that do not broadcast raise
ValueError.

>>> out = azturn.turn_many(["ninety", "hold"], 30.0, 40.0, 3.0, [60.0, 120.0])
>>> out["Y"], out["status"]
(array([10.314, 37.494]), array(['ok', 'ok'], dtype='<U2'))
)";

constexpr const char* kSurveyDoc = R"(survey(md, inc=None, azi=None, *, per=None, units=None, tie=None, vs_azimuth=None, texts=False, well=None, bit=None, project=None, slide=None, target_azimuth=None, build_rate=None, target_inclination=None, at_md=None, every=None, at_tvd=None, sheet=None, delimiter=None, columns=None, plan=None, plan_tie=None, rejoin=None, stand=None, first=None) -> SurveyResult

Stations by the minimum-curvature method, as azturn-cli survey computes them:
each leg between two surveyed directions is the circular arc between them.

  md, inc, azi  sequences or 1-D arrays of numbers, one per station in order:
                measured depths (strictly increasing), inclinations (0 to 180
                degrees), azimuths (any value: 370 is 10); the first station
                is the tie-on
  md alone      a table: a pandas DataFrame or a dict of columns, whose MD,
                Inc and Azi columns are found by their names as azturn-cli
                finds them in a header; or a survey file, by its name (a str
                or a path), read as azturn-cli survey reads its FILE: a CSV,
                tab-, semicolon- (decimal commas) or space-delimited text, an
                .xls or .xlsx workbook, the header after title rows, a units
                row, empty rows, TVD, N and E columns giving the tie-on
  sheet, delimiter, columns
                for a file, as azturn-cli's --sheet, --delimiter (comma, tab,
                semicolon or spaces) and --columns ("MD,INC,AZI" or three
                header names or column numbers from 1)
  per           rates (DLS, Build, Turn) in degrees per `per` length units;
                when None, 30 in metres, 100 in feet or without a unit
  units         "m" or "ft": the length unit of the depths, as azturn-cli's
                --units; when None, the one the depth column's name carries
                (MD (ft), Depth [m], MD_ft) or a file's units row
                ("m,deg,deg"), if any. A unit given that contradicts the
                header's is refused (ValueError)
  tie           the tie-on's (TVD, N, E); (0, 0, 0) when None
  vs_azimuth    the vertical section's azimuth; when None, the target
                azimuth, else the closure azimuth of the last station
  well          many wells at once: the name of the table's or the file's
                well column (or, with md, inc and azi, the well of each
                station); each well is computed on its own, in the order the
                wells first appear
  bit, project, slide
                the bit's station, bit past the last one: project "arc" (the
                default), "straight" or "rates", or slide=(L, TF, DLS)
  target_azimuth, build_rate, target_inclination
                the turn from the bit (or the last station), as azturn-cli's
                --target-azimuth, --build-rate, --target-inclination
  at_md, every, at_tvd
                rows along the arcs instead of the stations: at these
                measured depths, every `every` from the tie-on (with the
                stations), where the arcs reach these vertical depths
  plan, plan_tie
                the planned path, a table or (md, inc, azi), and its tie-on's
                (TVD, N, E): every row's deviation from it, as azturn-cli's
                --plan
  rejoin, stand, first
                the way back to the plan's point `rejoin` further along than
                the bit's (or last station's) closest point, at build_rate,
                and its slide sheet in stands of `stand`, as --rejoin, --stand
                and --first

Returns a SurveyResult, a mapping of float64 arrays, one value per row, keyed
as azturn-cli's columns: "MD", "Inc", "Azi", "TVD", "N", "E", "VS", "Dogleg", "DLS", "Build",
"Turn", "TF", "TF2" (NaN where a station has none: the tie-on's leg, a turn
with a vertical end, a toolface of a straight leg), "vs_azimuth" (the azimuth
used), with a unit known "unit" ("m" or "ft") and "per" (the basis used),
from a file its "notes" (the rows above the header, a list of str) and
"north" ("true", "grid" or "magnetic", as the azimuth header names it) when it
has them, and, with texts=True, "texts": the str arrays azturn-cli writes (the
values rounded to three decimals as the window shows them; "" for none).
With a bit, rows along the arcs or wells, also the str arrays "Station"
(tie-on, survey, bit, interpolated) and "Projection". With wells, the well
column first, "vs_azimuth" a dict by well, and "errors" a dict by well of the
message of each well that could not be computed (its rows are left out; the
others are not affected). With a turn, "turn": all_methods' dict from the
direction the last row shows, and with a target inclination "steer".
With a plan, the float64 arrays "PlanMD", "ToPlan", "HighLow", "LeftRight",
"AheadBehind", "dN", "dE", "dV" at full precision, and with rejoin, "rejoin":
the dict of azturn-cli's {"rejoin": {...}} object (legs and stands as lists
of dicts).
A survey azturn-cli refuses raises ValueError with its message, which names a
station by its place from 1 as the line of a file without a header ("line 3"),
or the line (a spreadsheet's row) of a file; a file that cannot be opened
raises OSError (FileNotFoundError, ...).

>>> s = azturn.survey([0, 100, 200], [0, 3, 6], [0, 45, 50], texts=True)
>>> s["texts"]["TVD"], s["texts"]["DLS"]
(array(['0', '99.954', '199.635'], dtype='<U7'), array(['', '3', '3.023'], dtype='<U5'))
)";

constexpr const char* kSlideSheetDoc = R"(slide_sheet(A1, Q1, A2, Q2, K, *, stand, first=None, md=0, over=None, rotate=None, slide="first", per=100) -> SlideSheet

The slide sheet, as azturn-cli slide --json gives it: how much of each stand
to slide, and at which toolface, to turn the hole from (A1, Q1) to (A2, Q2)
with a motor that yields K degrees per `per` while sliding.

  stand   the stand's length
  first   the length left to the next connection (stand when None)
  md      the bit's depth, where the sheet starts
  over    spread the turn over a course of this length, the same share of
          each stand slid; None: slide as soon as possible
  rotate  (B, T): inclination and azimuth change at B and T degrees per `per`
          while rotating; None: rotating holds the direction
  slide   "first" or "last": where the slide is in each stand

Returns a SlideSheet: `stands`, a list of dicts "stand", "MD_from", "MD_to",
"slide_from", "slide_to", "slide", "TF" (the arc's toolface at the slide's
start, as predict takes it), "TF_hold" (at its middle), "rotate", "A", "Q" (the
direction after the stand), None where a stand does not slide; `table`, the
same as a dict of NumPy arrays (NaN for None: pandas.DataFrame(sheet.table));
the floats `slide_total`, `slide_percent`, `MD_reached`; `status` "ok" or
"unreachable" with `message` and `K_least` (the least yield that makes the
course). Numbers at full precision, as the JSON has them. An input the command
refuses raises ValueError with its message.

>>> sheet = azturn.slide_sheet(30, 40, 35, 60, 3, stand=30)
>>> len(sheet.stands), round(sheet.slide_total, 3)
(14, 393.036)
)";

constexpr const char* kMotorYieldDoc = R"(motor_yield(A1, Q1, A2, Q2, COURSE, SLID, *, rotate=None, slide="first", tf=None, per=100) -> MotorYield

What the motor did over a course between two surveys COURSE apart, SLID of it
slid, as azturn-cli yield --json gives it: `Y` (the course's dogleg), `TF` and
`TF2` (its arc's toolfaces, as steer), `TFeff` (the slide's arc's toolface at
its middle), `DLS` and `yield` (the slide's dogleg per `per`), floats; with
tf=SET also `TF_error`, TFeff - SET in (-180, 180], + clockwise of the setting.
rotate=(B, T) takes the rotating part out first, the slide at the course's
start (slide="first") or end (slide="last"). A toolface the course has not is
None. Refused inputs raise ValueError.
)";

constexpr const char* kTargetDoc = R"(target(A1, Q1, DN, DE, DV, K, *, arc_only=False, arrive=None, per=100) -> Target

The way from the direction (A1, Q1) to a target DN north, DE east and DV down
(in the unit of the build rate's basis) at build rate K, as azturn-cli target
--json gives it: curve-hold by default (an arc toward the target, then a
hold); arc_only=True the single arc through the target (`K` the rate it needs,
`slide` its fraction of the K given); arrive=(A2, Q2) curve-hold-curve arriving
in that direction, both arcs at K and each under 180 degrees.

Returns a Target: `legs`, a list of dicts "kind" ("arc" or "hold"), "L", "TF",
"TF2" (None for a hold), "Y", "A", "Q" (the direction at the leg's end) and
"N", "E", "V" (its end point); the floats `N`, `E`, `V` (the end, None when
not reached) and `K`; `status` "ok", "unreachable" (with `K_least`, the least
rate that reaches, where there is one) or "error", and `message`. Refused
inputs raise ValueError.

>>> way = azturn.target(30, 40, 1000, 500, 2000, 3)
>>> [leg["kind"] for leg in way.legs], round(way.legs[0]["L"], 3)
(['arc', 'hold'], 234.374)
)";

}  // namespace

PYBIND11_MODULE(azturn, m) {
  // Each docstring starts with the call's signature as a script writes it.
  py::options options;
  options.disable_function_signatures();
  m.doc() = kModuleDoc;
  m.attr("__version__") = AZTURN_VERSION;

  py::class_<CallResult> result(m, "Result", kResultDoc);
  for (const char* name : {"Y", "W", "TF", "TF2", "MTF", "A2", "L", "Q2", "N", "E", "V"}) {
    result.def_property_readonly(
        name, [name = std::string(name)](const CallResult& r) { return r.Value(name); },
        (std::string("The result ") + name + " as a float, or None where the command has none.").c_str());
  }
  result.def_readonly("status", &CallResult::status, "\"ok\", \"zero-build-rate\", \"unreachable\" or \"error\".")
      .def_readonly("message", &CallResult::message, "The messages joined by \"; \"; \"\" when none.")
      .def_property_readonly("texts", &CallResult::Texts, "The texts azturn-cli prints, by result name.")
      .def("__repr__", &CallResult::Repr)
      .def("__eq__",
           [](const CallResult& a, py::handle other) -> py::object {
             if (!py::isinstance<CallResult>(other)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
             const CallResult& b = other.cast<const CallResult&>();
             return py::bool_(a.command == b.command && a.texts == b.texts && a.status == b.status &&
                              a.message == b.message);
           })
      .def(
          "to_dict",
          [](const CallResult& r) {
            py::dict out;
            for (const auto& [name, text] : r.texts) out[py::str(name)] = r.Value(name);
            return out;
          },
          "The results the command has, by name, as floats.")
      .def(py::pickle(
          [](const CallResult& r) { return py::make_tuple(r.command, r.texts, r.status, r.message); },
          [](const py::tuple& state) {
            CallResult r;
            r.command = state[0].cast<std::string>();
            r.texts = state[1].cast<std::vector<std::pair<std::string, std::string>>>();
            r.status = state[2].cast<std::string>();
            r.message = state[3].cast<std::string>();
            return r;
          }));

  const auto per = py::arg("per") = 100;
  m.def("turn", &azturn::python::Turn, kTurnDoc, py::arg("method"), py::arg("A1"), py::arg("Q1"), py::arg("K"),
        py::arg("Q2"), py::kw_only(), per);
  m.def("all_methods", &azturn::python::AllMethods, kAllDoc, py::arg("A1"), py::arg("Q1"), py::arg("K"),
        py::arg("Q2"), py::kw_only(), per);
  m.def("steer", &azturn::python::Steer, kSteerDoc, py::arg("A1"), py::arg("Q1"), py::arg("A2"), py::arg("Q2"),
        py::arg("K"), py::kw_only(), per);
  m.def("predict", &azturn::python::Predict, kPredictDoc, py::arg("A1"), py::arg("Q1"), py::arg("TF"),
        py::arg("K"), py::arg("L"), py::kw_only(), per);
  azturn::python::AddSurveyResult(m);
  m.def(
      "survey",
      [](py::handle md, py::handle inc, py::handle azi, py::handle per_length, py::handle tie, py::handle vs_azimuth,
         bool texts, py::handle well, py::handle bit, py::handle project, py::handle slide, py::handle target_azimuth,
         py::handle build_rate, py::handle target_inclination, py::handle at_md, py::handle every,
         py::handle at_tvd, py::handle units, py::handle sheet, py::handle delimiter, py::handle columns,
         py::handle plan, py::handle plan_tie, py::handle rejoin, py::handle stand, py::handle first) {
        return azturn::python::Survey(md, inc, azi,
                                      {per_length, tie, vs_azimuth, well, bit, project, slide, target_azimuth,
                                       target_inclination, build_rate, at_md, every, at_tvd, units, sheet,
                                       delimiter, columns, texts, plan, plan_tie, rejoin, stand, first});
      },
      kSurveyDoc, py::arg("md"), py::arg("inc") = py::none(), py::arg("azi") = py::none(), py::kw_only(),
      py::arg("per") = py::none(),
      py::arg("tie") = py::none(), py::arg("vs_azimuth") = py::none(), py::arg("texts") = false,
      py::arg("well") = py::none(), py::arg("bit") = py::none(), py::arg("project") = py::none(),
      py::arg("slide") = py::none(), py::arg("target_azimuth") = py::none(), py::arg("build_rate") = py::none(),
      py::arg("target_inclination") = py::none(), py::arg("at_md") = py::none(), py::arg("every") = py::none(),
      py::arg("at_tvd") = py::none(), py::arg("units") = py::none(), py::arg("sheet") = py::none(),
      py::arg("delimiter") = py::none(), py::arg("columns") = py::none(), py::arg("plan") = py::none(),
      py::arg("plan_tie") = py::none(), py::arg("rejoin") = py::none(), py::arg("stand") = py::none(),
      py::arg("first") = py::none());
  // The survey as a Python function around the built-in one, so that it pickles
  // by its name: Dask and multiprocessing send a function to their workers
  // pickled, and a built-in function of an extension module does not pickle.
  py::exec(R"(
def _by_name(call):
    def survey(*args, **kwargs):
        return call(*args, **kwargs)
    survey.__doc__, survey.__module__, survey.__qualname__ = call.__doc__, "azturn", "survey"
    return survey
survey = _by_name(survey)
del _by_name
)",
           m.attr("__dict__"));
  py::class_<SlideSheetResult>(m, "SlideSheet", "A slide sheet: see help(azturn.slide_sheet).")
      .def_readonly("stands", &SlideSheetResult::stands)
      .def_readonly("table", &SlideSheetResult::table)
      .def_readonly("slide_total", &SlideSheetResult::slide_total)
      .def_readonly("slide_percent", &SlideSheetResult::slide_percent)
      .def_readonly("MD_reached", &SlideSheetResult::MD_reached)
      .def_readonly("K_least", &SlideSheetResult::K_least)
      .def_readonly("status", &SlideSheetResult::status)
      .def_readonly("message", &SlideSheetResult::message)
      .def("__repr__", &SlideSheetResult::Repr);
  py::class_<MotorYieldResult>(m, "MotorYield", "A motor's yield: see help(azturn.motor_yield).")
      .def_readonly("Y", &MotorYieldResult::Y)
      .def_readonly("TF", &MotorYieldResult::TF)
      .def_readonly("TF2", &MotorYieldResult::TF2)
      .def_readonly("TFeff", &MotorYieldResult::TFeff)
      .def_readonly("DLS", &MotorYieldResult::DLS)
      .def_readonly("yield_", &MotorYieldResult::yield)
      .def_property_readonly("yield", [](const MotorYieldResult& r) { return r.yield; })
      .def_readonly("TF_error", &MotorYieldResult::TF_error)
      .def_readonly("status", &MotorYieldResult::status)
      .def_readonly("message", &MotorYieldResult::message)
      .def("__repr__", &MotorYieldResult::Repr);
  py::class_<TargetResult>(m, "Target", "The way to a target point: see help(azturn.target).")
      .def_readonly("legs", &TargetResult::legs)
      .def_readonly("N", &TargetResult::N)
      .def_readonly("E", &TargetResult::E)
      .def_readonly("V", &TargetResult::V)
      .def_readonly("K", &TargetResult::K)
      .def_readonly("K_least", &TargetResult::K_least)
      .def_readonly("slide", &TargetResult::slide)
      .def_readonly("status", &TargetResult::status)
      .def_readonly("message", &TargetResult::message)
      .def("__repr__", &TargetResult::Repr);
  m.def("target", &azturn::python::TargetCall, kTargetDoc, py::arg("A1"), py::arg("Q1"), py::arg("DN"),
        py::arg("DE"), py::arg("DV"), py::arg("K"), py::kw_only(), py::arg("arc_only") = false,
        py::arg("arrive") = py::none(), per);
  m.def("slide_sheet", &azturn::python::SlideSheetCall, kSlideSheetDoc, py::arg("A1"), py::arg("Q1"), py::arg("A2"),
        py::arg("Q2"), py::arg("K"), py::kw_only(), py::arg("stand"), py::arg("first") = py::none(),
        py::arg("md") = 0, py::arg("over") = py::none(), py::arg("rotate") = py::none(),
        py::arg("slide") = "first", per);
  m.def("motor_yield", &azturn::python::MotorYieldCall, kMotorYieldDoc, py::arg("A1"), py::arg("Q1"), py::arg("A2"),
        py::arg("Q2"), py::arg("COURSE"), py::arg("SLID"), py::kw_only(), py::arg("rotate") = py::none(),
        py::arg("slide") = "first", py::arg("tf") = py::none(), per);
  m.def("turn_many", &azturn::python::TurnMany, kTurnManyDoc, py::arg("methods"), py::arg("A1"), py::arg("Q1"),
        py::arg("K"), py::arg("Q2"), py::kw_only(), per, py::arg("toolfaces") = true, py::arg("texts") = false);
}
