"""target holds to azturn-cli target --json, number for number, in each of its
three ways and when the target is not reached; its legs are dicts keyed as the
JSON's."""

import azturn
import pytest
from conftest import run_json

WAYS = [
    (("30", "40", "1000", "500", "2000", "3"), {}, []),
    ((0, 0, 300, -400, 1500, 3), {}, []),
    (("90", "0", "900", "-400", "50", "3"), {"per": 30}, ["--per", "30"]),
    (("30", "40", "1000", "500", "2000", "3"), {"arc_only": True}, ["--arc-only"]),
    (("30", "40", "1000", "500", "2000", "0.5"), {"arc_only": True}, ["--arc-only"]),
    (("10", "0", "1500", "1000", "2500", "4"), {"arrive": (90, 60)}, ["--arrive", "90", "60"]),
    (("45", "350", "2000", "-300", "1200", "5"), {"arrive": ("88.5", "-20")}, ["--arrive", "88.5", "-20"]),
    (("90", "0", "300", "300", "0", "3"), {"arrive": (90, 90)}, ["--arrive", "90", "90"]),
    (("30", "40", "10", "5", "20", "3"), {}, []),
    (("0", "0", "0", "0", "-100", "3"), {}, []),
]


@pytest.mark.parametrize("values, keywords, options", WAYS)
def test_a_way_matches_azturn_cli(cli, values, keywords, options):
    way = azturn.target(*values, **keywords)
    expected = run_json(cli, "target", *map(str, values), *options)
    assert way.legs == expected["legs"]
    for key in ("N", "E", "V", "K", "status", "message"):
        assert getattr(way, key) == expected[key], key
    assert way.K_least == expected.get("K_least")
    assert way.slide == expected.get("slide")
    for leg in way.legs:
        assert all(isinstance(leg[key], float) for key in ("L", "Y", "A", "Q", "N", "E", "V"))


@pytest.mark.parametrize("call, message", [
    (lambda: azturn.target(200, 0, 1, 1, 1, 3), "A1 = 200 is outside 0 to 180 degrees."),
    (lambda: azturn.target(30, 0, "x", 1, 1, 3), "'x' is not a valid floating point value."),
    (lambda: azturn.target(30, 0, 1, 1, 1, 0), "the build rate must be positive"),
    (lambda: azturn.target(30, 0, 1, 1, 1, 3, arc_only=True, arrive=(90, 0)), "two ways"),
    (lambda: azturn.target(30, 0, 1, 1, 1, 3, arrive=(90,)), "arrive: expected (A2, Q2)"),
])
def test_refused_inputs_raise_value_error(call, message):
    with pytest.raises(ValueError) as raised:
        call()
    assert message in str(raised.value)


def test_a_fault_flag_other_code_left_is_none_of_the_call(tmp_path):
    # Saving a workbook leaves the floating-point flags raised in the process.
    openpyxl = pytest.importorskip("openpyxl")
    book = openpyxl.Workbook()
    book.active.append([1.5, "x"])
    book.save(tmp_path / "book.xlsx")
    assert azturn.target(30, 40, 1000, 500, 2000, 3).status == "ok"
