"""Faults, zero build rates, unreachable turns and bad inputs: each gives its
documented exception (single calls) or status (every call's rows)."""

import fractions
import math

import azturn
import numpy as np
import pytest

ZERO_RATE_MESSAGE = "给的条件错了，请重新输入！"

# method, inputs, the exception a single call raises, its message: the
# window's exception box text.
RAISED = [
    ("ninety", ("", "0", "0", "0"), ValueError, "'' is not a valid floating point value."),
    ("hold", ("30", " 4 0 ", "x", "6O"), ValueError, "' 4 0 ' is not a valid floating point value."),
    ("ninety", ("30", "40", "3", "1,5"), ValueError, "'1,5' is not a valid floating point value."),
    ("full", ("1e4999", "40", "3", "60"), ValueError, "'1e4999' is not a valid floating point value."),
    # A NaN result fails at its display, as in the window.
    ("hold", ("30", "40", "3", "1e18"), ValueError, "'NAN' is not a valid floating point value."),
    ("ninety", (math.nan, 40, 3, 60), ValueError, "'nan' is not a valid floating point value."),
    ("ninety", (30, 40, -math.inf, 60), ValueError, "'-inf' is not a valid floating point value."),
    ("hold", ("0", "40", "3", "60"), FloatingPointError, "Invalid floating point operation."),
    ("full", (0.0, 40, 3, 60), FloatingPointError, "Invalid floating point operation."),
    ("ninety", ("30", "40", "1e400", "60"), OverflowError, "Floating point overflow."),
    ("ninety", ("30", "40", "1e-306", "60"), OverflowError, "Floating point overflow."),
    ("hold", (30, 40, 1e-306, 60), OverflowError, "Floating point overflow."),
]

# method, inputs, status: no exception, no results, the window's message.
REFUSED = [
    ("ninety", ("30", "40", "0", "60"), "zero-build-rate"),
    ("hold", ("30", "40", "-0", "60"), "zero-build-rate"),
    ("full", ("30", "40", "1e-400", "60"), "zero-build-rate"),
    ("hold", (30, 40, -0.0, 60), "zero-build-rate"),
    ("full", ("30", "0", "3", "120"), "unreachable"),
    ("full", (45, 10, 4, -200), "unreachable"),
]


@pytest.mark.parametrize("method,inputs,error,message", RAISED)
def test_a_single_call_raises_the_window_s_exception(method, inputs, error, message):
    with pytest.raises(error) as raised:
        azturn.turn(method, *inputs)
    assert str(raised.value) == message
    # FloatingPointError and OverflowError are both ArithmeticError; a conversion error is neither.
    assert isinstance(raised.value, ArithmeticError) == (error is not ValueError)


@pytest.mark.parametrize("method,inputs,status", REFUSED)
def test_zero_rates_and_unreachable_turns_are_statuses(method, inputs, status):
    result = azturn.turn(method, *inputs)
    assert (result.status, result.message, result.texts) == (status, ZERO_RATE_MESSAGE, {})
    assert result.Y is None and result.L is None


def test_in_a_batch_every_failure_is_its_row_s_status():
    cases = [(m, i, "error", msg.rstrip()) for m, i, _, msg in RAISED] + [(m, i, s, ZERO_RATE_MESSAGE) for m, i, s in REFUSED]
    good = ("ninety", ("30", "40", "3", "60"))
    methods = [good[0]] + [c[0] for c in cases] + ["sideways", good[0]]
    inputs = [[good[1][j]] + [c[1][j] for c in cases] + ["30", good[1][j]] for j in range(4)]
    out = azturn.turn_many(methods, *inputs, texts=True)
    statuses = list(out["status"])
    messages = list(out["message"])
    for row, (_, _, status, message) in enumerate(cases, start=1):
        assert statuses[row] == status
        # The math-library reports come first where a NaN reached the display.
        assert messages[row].endswith(message)
        assert all(math.isnan(out[name][row]) for name in ("Y", "W", "A2", "L")) or statuses[row] == "error"
    assert statuses[-2] == "error" and messages[-2] == "unknown method 'sideways'; expected ninety, hold or full"
    # The rows around the failures keep their results.
    for row in (0, len(methods) - 1):
        assert statuses[row] == "ok" and out["texts"]["Y"][row] == "10.314" and out["Y"][row] == 10.314


def test_math_library_reports_are_messages_of_the_row():
    out = azturn.turn_many("hold", "30", "40", "3", ["1e18", "60"])
    assert list(out["status"]) == ["error", "ok"]
    assert out["message"][0] == "acos: DOMAIN error; acos: DOMAIN error; 'NAN' is not a valid floating point value."


def test_all_methods_keeps_the_methods_that_do_not_fault():
    results = azturn.all_methods("0", "10", "3", "70")
    assert (results["ninety"].status, results["ninety"].texts) == ("ok", {"Y": "0", "A2": "0", "L": "0"})
    for method in ("hold", "full"):
        assert (results[method].status, results[method].message) == ("error", "Invalid floating point operation.")
    with pytest.raises(ValueError, match="'abc' is not a valid floating point value."):
        azturn.all_methods("30", "abc", "3", "60")
    unreachable = azturn.all_methods("30", "0", "3", "120")
    assert [r.status for r in unreachable.values()] == ["ok", "ok", "unreachable"]


@pytest.mark.parametrize("value", [True, False, np.bool_(True)])
def test_a_bool_is_refused_everywhere(value):
    with pytest.raises(TypeError, match="K: a bool is not a number"):
        azturn.turn("ninety", "30", "40", value, "60")
    with pytest.raises(TypeError, match="K: a bool is not a number"):
        azturn.turn_many("ninety", "30", "40", ["3", value], "60")
    with pytest.raises(TypeError, match="K: a bool array"):
        azturn.turn_many("ninety", "30", "40", np.array([value]), "60")


def test_other_inputs_that_are_no_number_are_type_errors():
    for value in (None, [1], b"30", 1j):
        with pytest.raises(TypeError, match="A1: expected a str or a number"):
            azturn.turn("ninety", value, 40, 3, 60)
    with pytest.raises(TypeError, match="method: expected a str"):
        azturn.turn(3, 30, 40, 3, 60)
    with pytest.raises(ValueError, match="unknown method 'Ninty'"):
        azturn.turn("Ninty", 30, 40, 3, 60)
    with pytest.raises(OverflowError):
        azturn.turn("ninety", 10**400, 40, 3, 60)


def test_numbers_of_other_kinds_are_taken_as_their_float_values():
    expected = azturn.turn("full", 30.0, 40.0, 3.0, 60.5).texts
    assert azturn.turn("full", np.float32(30), np.int64(40), fractions.Fraction(3), np.float64(60.5)).texts == expected
    out = azturn.turn_many("full", np.array([30], dtype=np.int16), np.array([40], dtype=np.uint8),
                           np.array([3], dtype=np.float32), [fractions.Fraction(121, 2)], texts=True)
    assert {name: out["texts"][name][0] for name in expected} == expected


def test_the_batch_broadcasts_as_numpy_does():
    a1 = np.array([[10.0], [20.0], [30.0]])
    q2 = np.array([50.0, 60.0, 70.0, 80.0])
    out = azturn.turn_many(["ninety", "hold", "full", "full"], a1, 40.0, "3", q2)
    assert out["Y"].shape == out["status"].shape == out["message"].shape == (3, 4)
    for i in range(3):
        for j, method in enumerate(["ninety", "hold", "full", "full"]):
            single = azturn.turn(method, a1[i, 0], 40.0, "3", q2[j])
            assert out["Y"][i, j] == single.Y and out["status"][i, j] == single.status
    with pytest.raises(ValueError):
        azturn.turn_many("ninety", [1.0, 2.0], 40.0, 3.0, [1.0, 2.0, 3.0])
    empty = azturn.turn_many("hold", np.zeros((0, 3)), 1, 1, 1)
    assert empty["Y"].shape == (0, 3) and empty["status"].shape == (0, 3)
    scalar = azturn.turn_many("hold", 30, 40, 3, 60)
    assert scalar["Y"].shape == () and float(scalar["Y"]) == 9.962
