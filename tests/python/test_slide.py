"""slide_sheet and motor_yield hold to azturn-cli slide and yield, number for
number, and hand the stand table to scripts as rows and as columns."""

import math

import azturn
import numpy as np
import pytest
from conftest import run_json

SHEETS = [
    (("30", "40", "35", "60", "3"), {"stand": "30"}, ["--stand", "30"]),
    (("12", "355", "20", "15", "5"), {"stand": 28, "first": 9.5, "md": 2310, "per": 30},
     ["--stand", "28", "--first", "9.5", "--md", "2310", "--per", "30"]),
    (("25", "200", "40", "230", "5"), {"stand": 28, "per": 30, "rotate": (0.3, -0.2), "slide": "last"},
     ["--stand", "28", "--per", "30", "--rotate", "0.3,-0.2", "--slide-last"]),
    (("45", "100", "50", "120", "4"), {"stand": 30, "over": 600}, ["--stand", "30", "--over", "600"]),
    (("30", "40", "35", "60", "3"), {"stand": 30, "over": 300}, ["--stand", "30", "--over", "300"]),
]


@pytest.mark.parametrize("values, keywords, options", SHEETS)
def test_a_sheet_matches_azturn_cli(cli, values, keywords, options):
    sheet = azturn.slide_sheet(*values, **keywords)
    expected = run_json(cli, "slide", *values, *options)
    assert sheet.status == expected["status"]
    assert sheet.message == expected["message"]
    assert sheet.stands == expected["stands"]
    for key in ("slide_total", "slide_percent", "MD_reached"):
        assert getattr(sheet, key) == expected[key]
    assert sheet.K_least == expected.get("K_least")
    # The table holds the same stands as columns, NaN for a stand's None.
    if expected["stands"]:
        assert list(sheet.table) == list(expected["stands"][0])
    for key, column in sheet.table.items():
        assert isinstance(column, np.ndarray)
        assert len(column) == len(sheet.stands)
        for value, stand in zip(column, sheet.stands):
            assert (math.isnan(value) and stand[key] is None) or value == stand[key]


def test_the_last_stand_ends_in_the_target_direction():
    sheet = azturn.slide_sheet(12, 355, 20, 15, 5, stand=28, per=30)
    last = sheet.stands[-1]
    assert last["A"] == pytest.approx(20, abs=1e-9)
    assert last["Q"] == pytest.approx(15, abs=1e-9)


def test_a_sheets_slides_fed_back_give_back_the_yield_and_the_toolfaces():
    sheet = azturn.slide_sheet(30, 40, 35, 60, 3, stand=30, over=600)
    a, q = 30, 40
    for stand in sheet.stands:
        course = stand["MD_to"] - stand["MD_from"]
        got = azturn.motor_yield(a, q, stand["A"], stand["Q"], course, stand["slide"], tf=stand["TF_hold"])
        assert getattr(got, "yield") == pytest.approx(3, rel=1e-9)
        assert got.yield_ == getattr(got, "yield")
        assert got.TF == pytest.approx(stand["TF"], abs=1e-7)
        assert got.TF_error == pytest.approx(0, abs=1e-7)
        a, q = stand["A"], stand["Q"]


@pytest.mark.parametrize("values, keywords, options", [
    (("5", "0", "5", "53.576", "30", "30"), {"per": 30, "tf": 90}, ["--per", "30", "--tf", "90"]),
    (("20", "100", "26", "110", "30", "12"), {"rotate": (0.5, 0), "slide": "last"},
     ["--rotate", "0.5,0", "--slide-last"]),
])
def test_a_yield_matches_azturn_cli(cli, values, keywords, options):
    got = azturn.motor_yield(*values, **keywords)
    expected = run_json(cli, "yield", *values, *options)
    for key in ("Y", "TF", "TF2", "TFeff", "DLS", "TF_error"):
        assert getattr(got, key) == expected.get(key), key
    assert getattr(got, "yield") == expected["yield"]


@pytest.mark.parametrize("call, message", [
    (lambda: azturn.slide_sheet(200, 0, 30, 0, 3, stand=30), "A1 = 200 is outside 0 to 180 degrees."),
    (lambda: azturn.slide_sheet(30, 0, 40, 0, "x", stand=30), "'x' is not a valid floating point value."),
    (lambda: azturn.slide_sheet(30, 0, 40, 0, 3, stand=0), "positive length"),
    (lambda: azturn.slide_sheet(30, 0, 40, 0, 3, stand=30, slide="middle"), "\"first\" or \"last\""),
    (lambda: azturn.slide_sheet(30, 0, 40, 0, 3, stand=30, rotate=(1,)), "rotate"),
    (lambda: azturn.motor_yield(30, 0, 40, 0, 30, 0), "SLID = 0"),
])
def test_refused_inputs_raise_value_error(call, message):
    with pytest.raises(ValueError, match=None) as raised:
        call()
    assert message in str(raised.value)
