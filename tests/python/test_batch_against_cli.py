"""turn_many against azturn-cli --csv, row by row, on random rows: the texts,
the statuses and the messages of every row, and the floats of the texts."""

import math
import random
import re

import azturn
import numpy as np
import pytest
from conftest import RESULT_NAMES, TOOLFACE_NAMES, run_csv_batch

ROWS = 100_000
LOCATED = re.compile(r"^line \d+: ")


def random_number_text(rng):
    """A text a user might type, or mistype: mostly numbers in every form the
    boxes read, some that fault or overflow, some that are not numbers."""
    pick = rng.random()
    if pick < 0.35:
        return str(rng.randint(-400, 400))
    if pick < 0.70:
        return f"{rng.uniform(-400, 400):.{rng.randint(1, 7)}f}"
    if pick < 0.80:
        return rng.choice(["0", "-0", "0.0", "+0", "1e-400", "0e5"])
    if pick < 0.90:
        return rng.choice([" 30", "45 ", "+5", ".5", "5.", "3e1", "-2.5E-1", "1E2", "  -7.25  ", "90", "180", "270"])
    if pick < 0.95:
        return rng.choice(["1e400", "2e310", "1e-306", "1e18", "1e4999", "-1e310", "90.0000015345"])
    return rng.choice(["", "abc", "1,5", "3 0", "--3", "1e", ".", "nan", "inf", "0x10", 'a"b', "\u4e09\u5341"])


def random_rows(seed):
    rng = random.Random(seed)
    methods = ["ninety", "hold", "full"]
    rows = []
    for _ in range(ROWS):
        method = rng.choice(methods) if rng.random() < 0.98 else rng.choice(["bogus", "NINETY", "full "])
        rows.append([method] + [random_number_text(rng) for _ in range(4)])
    return rows


def comparable_message(message):
    # azturn-cli names the input line of a row it cannot read; the module has no lines.
    return LOCATED.sub("", message)


@pytest.mark.parametrize("toolfaces", [False, True])
def test_random_text_rows_match_azturn_cli_row_by_row(cli, toolfaces):
    rows = random_rows(seed=20261215)
    # Without the toolfaces as azturn-cli's batch by default, with them as --toolface.
    printed = run_csv_batch(cli, rows, *(["--toolface"] if toolfaces else []))
    assert len(printed) == ROWS
    columns = list(zip(*rows))
    # The methods and A1 as NumPy str arrays, the others as lists of str.
    out = azturn.turn_many(np.array(columns[0]), np.array(columns[1]), *map(list, columns[2:]), toolfaces=toolfaces,
                           texts=True)
    names = RESULT_NAMES + TOOLFACE_NAMES if toolfaces else RESULT_NAMES
    assert all((name in out) == (name in names) for name in TOOLFACE_NAMES)
    statuses = {}
    for i, line in enumerate(printed):
        assert out["status"][i] == line["status"], rows[i]
        assert out["message"][i] == comparable_message(line["message"]), rows[i]
        for name in names:
            text = out["texts"][name][i]
            assert text == line[name], (rows[i], name)
            value = out[name][i]
            assert (math.isnan(value) and text == "") or value == float(text), (rows[i], name)
        statuses[line["status"]] = statuses.get(line["status"], 0) + 1
    # The random rows reach every status, each many times.
    assert set(statuses) == {"ok", "zero-build-rate", "unreachable", "error"}
    assert min(statuses.values()) > 500, statuses


def exact_digits(value):
    """Every digit of a double's decimal value: the text azturn-cli reads as
    exactly that double."""
    return format(value, ".800e")


def test_numbers_are_taken_as_their_double_values_on_any_basis(cli):
    rng = np.random.default_rng(7)
    count = 20_000
    methods = rng.choice(["ninety", "hold", "full"], count)
    a1 = rng.uniform(0.5, 89.5, count)
    q1 = rng.uniform(0, 360, count)
    k = rng.uniform(-8, 8, count)
    q2 = rng.uniform(-360, 360, count)
    out = azturn.turn_many(methods, a1, q1, k, q2, per=30, texts=True)
    printed = run_csv_batch(cli, [[m, *(exact_digits(float(v)) for v in values)]
                                  for m, *values in zip(methods, a1, q1, k, q2)], "--toolface", "--per", "30")
    for i, line in enumerate(printed):
        assert out["status"][i] == line["status"]
        for name in RESULT_NAMES + TOOLFACE_NAMES:
            assert out["texts"][name][i] == line[name]
    # A number and the short text of the same number are different inputs: the
    # text is read at extended precision, the number is a double.
    assert azturn.turn("ninety", 30.1, 40, 3, 60).texts == azturn.turn("ninety", exact_digits(30.1), 40, 3, 60).texts


def boundary_rows(rng, count):
    """Rows at the two adjacent doubles of Q2 across which Y's text changes:
    Y lies as near the boundary between two texts as doubles can put it."""
    rows = []
    while len(rows) < 2 * count:
        method = str(rng.choice(["ninety", "hold", "full"]))
        a1, q1, k = float(rng.uniform(5, 85)), 10.0, float(rng.uniform(1, 8))
        low = q1 + float(rng.uniform(5, 80))
        high = low + 0.01

        def y_text(q2):
            return azturn.turn(method, a1, q1, k, q2).texts.get("Y")

        low_text = y_text(low)
        if low_text is None or low_text == y_text(high):
            continue
        while np.nextafter(low, high) != high:
            middle = low + (high - low) / 2
            if y_text(middle) == low_text:
                low = middle
            else:
                high = middle
        rows += [(method, a1, q1, k, low), (method, a1, q1, k, high)]
    return rows


def test_the_batch_s_proven_rows_are_the_window_s_calculation():
    """The batch proves most rows in double arithmetic on the vector units; a
    single call runs the window's extended calculation, testing every
    operation. Random doubles, and rows whose Y sits next to a rounding
    boundary of its text, give the same texts and floats both ways."""
    rng = np.random.default_rng(19)
    count = 6_000
    rows = list(zip(rng.choice(["ninety", "hold", "full"], count).tolist(), rng.uniform(0.5, 179.5, count).tolist(),
                    rng.uniform(0, 360, count).tolist(), rng.uniform(-12, 12, count).tolist(),
                    rng.uniform(-100, 460, count).tolist()))
    rows += boundary_rows(rng, 100)
    out = azturn.turn_many(*map(list, zip(*rows)), texts=True)
    for i, row in enumerate(rows):
        single = azturn.turn(*row)
        assert out["status"][i] == single.status, row
        for name in RESULT_NAMES + TOOLFACE_NAMES:
            text = single.texts.get(name, "")
            assert out["texts"][name][i] == text, (row, name)
            if text:
                assert out[name][i] == float(text), (row, name)
