"""turn, steer and predict against azturn-cli --json on the same texts, also on
other build-rate bases: the same texts, statuses and messages, and where
azturn-cli reports an error row, the call raises with that message."""

import azturn
import pytest
from conftest import run_json

CASES = [
    # command, inputs, per
    ("hold", ("30", "40", "3", "60"), "100"),
    ("hold", ("30", "40", "3", "60"), "30"),
    ("ninety", ("30", "350", "-3", "10"), "10"),
    ("full", ("45", "10", "4", "70"), "30"),
    ("ninety", ("0", "10", "3", "250"), "100"),   # no side: no toolface
    ("hold", ("30", "75", "3", "75"), "100"),     # no turn: no toolface
    ("full", ("30", "0", "3", "120"), "100"),     # unreachable
    ("hold", ("30", "40", "0", "60"), "30"),      # zero build rate
    ("hold", ("0", "40", "3", "60"), "100"),      # fault
    ("ninety", ("30", "40", "1e-306", "60"), "100"),
    ("steer", ("30", "40", "35", "60", "3"), "100"),
    ("steer", ("30", "40", "35", "60", "3"), "30"),
    ("steer", ("0", "40", "35", "60", "3"), "100"),      # vertical start: TF is an azimuth
    ("steer", ("30", "40", "30", "400", "-3"), "10"),     # same direction
    ("steer", ("30", "40", "150", "220", "3"), "100"),   # reversal
    ("steer", ("30", "40", "30", "40", "0"), "100"),     # zero build rate
    ("steer", ("30", "40", "200", "60", "3"), "100"),    # inclination out of range
    ("steer", ("30", "x", "20", "60", "3"), "100"),
    ("predict", ("30", "0", "90", "3", "1000"), "100"),
    ("predict", ("30", "0", "-45", "3", "300"), "30"),
    ("predict", ("0", "10", "45", "3", "300"), "100"),
    ("predict", ("30", "0", "90", "3", "1e400"), "100"),
]

NAMES = ("Y", "W", "TF", "TF2", "MTF", "A2", "Q2", "L", "N", "E", "V")


def call(command, inputs, per):
    if command == "steer":
        return azturn.steer(*inputs, per=per)
    if command == "predict":
        return azturn.predict(*inputs, per=per)
    return azturn.turn(command, *inputs, per=per)


@pytest.mark.parametrize("command,inputs,per", CASES)
def test_a_call_matches_azturn_cli(cli, command, inputs, per):
    printed = run_json(cli, "--per", per, command, *inputs)
    if printed["status"] == "error":
        with pytest.raises((ValueError, ArithmeticError)) as raised:
            call(command, inputs, per)
        assert str(raised.value) == printed["message"]
        return
    # per given as a number: the same basis as the text azturn-cli reads.
    result = call(command, inputs, float(per))
    # The keys: the command word, its inputs, its results, the status, the message.
    keys = list(printed)
    results = keys[1 + len(inputs):keys.index("status")]
    shown = {name: printed[name] for name in results if printed[name] is not None}
    assert result.texts == shown
    assert list(result.texts) == list(shown), "display order"
    assert (result.status, result.message) == (printed["status"], printed["message"])
    for name in NAMES:
        assert getattr(result, name) == (float(shown[name]) if name in shown else None), name


def test_steer_names_a_number_out_of_range_as_python_writes_it():
    with pytest.raises(ValueError, match=r"^A1 = 180.5 is outside 0 to 180 degrees\.$"):
        azturn.steer(180.5, 0, 10, 0, 3)
    with pytest.raises(ValueError, match=r"^A2 = -1e-300 is outside 0 to 180 degrees\.$"):
        azturn.steer(10, 0, -1e-300, 0, 3)


@pytest.mark.parametrize("per", [0, -30, float("inf"), float("nan"), "0", "-30"])
def test_a_basis_that_is_no_positive_length_is_refused(per):
    with pytest.raises(ValueError, match="per: expected a positive length"):
        azturn.turn("hold", 30, 40, 3, 60, per=per)
    with pytest.raises(ValueError, match="per: expected a positive length"):
        azturn.turn_many("hold", 30, 40, 3, 60, per=per)


@pytest.mark.parametrize("per", ["abc", ""])
def test_a_basis_that_is_no_number_gets_the_message_of_a_bad_number(per):
    expected = f"^per: '{per}' is not a valid floating point value\\.$"
    with pytest.raises(ValueError, match=expected):
        azturn.turn("hold", 30, 40, 3, 60, per=per)
    with pytest.raises(ValueError, match=expected):
        azturn.turn_many("hold", 30, 40, 3, 60, per=per)
