"""survey() against azturn-cli survey --json on the same stations: published
well paths and a random one, other bases, tie-ons and section azimuths, and the
refusals with azturn-cli's messages."""

import csv
import json
import math
import re
import subprocess

import azturn
import numpy as np
import pytest
from conftest import SOURCE

COLUMNS = ("MD", "Inc", "Azi", "TVD", "N", "E", "VS", "Dogleg", "DLS", "Build", "Turn", "TF", "TF2")
WELLS = SOURCE / "tests/survey/data/iscwsa"


def cli_survey(cli_path, stations, *options):
    """azturn-cli survey on stations given as CSV text: (rows, error message)."""
    text = "".join(f"{md!r},{inc!r},{azi!r}\n" for md, inc, azi in stations)
    done = subprocess.run([cli_path, "--json", "survey", *options], input=text.encode(), capture_output=True,
                          check=False)
    if done.returncode == 2:
        return None, done.stderr.decode().strip().removeprefix("azturn-cli: survey: ")
    assert done.returncode == 0, done.stderr
    return [json.loads(line) for line in done.stdout.decode().splitlines()], None


def well(name):
    with open(WELLS / name, newline="") as f:
        rows = list(csv.DictReader(f))
    return [(float(r["MD"]), float(r["Inc"]), float(r["Azi"])) for r in rows]


def random_stations(seed, count=400):
    rng = np.random.default_rng(seed)
    md = np.cumsum(rng.uniform(1, 60, count))
    inc = np.clip(np.cumsum(rng.normal(0, 2, count)) + 30, 0, 180)
    inc[:3] = 0.0  # vertical at the top: legs with no azimuth change
    azi = np.cumsum(rng.normal(0, 3, count)) + rng.uniform(-360, 720)
    return list(zip(md.tolist(), inc.tolist(), azi.tolist()))


CASES = [
    ("well-01.csv", {}),
    ("well-02.csv", {"per": 30}),
    ("well-05.csv", {"tie": (1000.0, -20.5, 3.25), "vs_azimuth": 400.0}),
    ("random", {}),
    ("random", {"per": 10, "vs_azimuth": -90}),
]


def options_of(keywords):
    options = []
    if "per" in keywords:
        options += ["--per", str(keywords["per"])]
    if "tie" in keywords:
        options += ["--tie", ",".join(map(repr, keywords["tie"]))]
    if "vs_azimuth" in keywords:
        options += ["--vs-azimuth", repr(keywords["vs_azimuth"])]
    return options


@pytest.mark.parametrize("name,keywords", CASES)
def test_stations_match_azturn_cli(cli, name, keywords):
    stations = random_stations(3) if name == "random" else well(name)
    printed, error = cli_survey(cli, stations, *options_of(keywords))
    assert error is None
    md, inc, azi = (list(column) for column in zip(*stations))
    out = azturn.survey(np.array(md), inc, azi, texts=True, **keywords)
    assert len(printed) == len(stations) == len(out["MD"])
    for i, row in enumerate(printed):
        for column in COLUMNS:
            text, value = out["texts"][column][i], out[column][i]
            if row[column] is None:
                assert text == "" and math.isnan(value), (i, column)
            else:
                # The JSON number is the shown text; the float is the value it is rounded from.
                assert float(text) == row[column], (i, column)
                assert abs(value - row[column]) <= 0.0005 * (1 + abs(value) * 1e-9) or column in ("Azi", "TF", "TF2")


def test_the_columns_are_azturn_cli_s_numbers_in_its_order(cli):
    printed, _ = cli_survey(cli, [(0, 0, 0), (100, 3, 45)])
    numbers = [key for key in printed[0] if key not in ("Station", "Projection", "side", "side2")]
    out = azturn.survey([0, 100], [0, 3], [0, 45], texts=True)
    assert [key for key in out if key not in ("vs_azimuth", "texts")] == numbers
    assert list(out["texts"]) == numbers
    listed = azturn.survey.__doc__.split("columns:")[1].split("(NaN")[0]
    assert re.findall(r'"(\w+)"', listed) == numbers


@pytest.mark.parametrize("stations", [
    [(0, 0, 0), (100, 3, 45), (90, 6, 50)],
    [(0, 0, 0), (100, 200, 0)],
    [(0, 10, 0), (100, 10, 0), (200, 10, 180), (300, 170, 0)],
    [(0, 30, 40), (100, 150, 220)],
])
def test_a_refused_survey_raises_azturn_cli_s_message(cli, stations):
    _, error = cli_survey(cli, stations)
    assert error
    with pytest.raises(ValueError) as raised:
        azturn.survey(*zip(*stations))
    assert str(raised.value) == error


def test_bad_arguments():
    with pytest.raises(ValueError, match="the survey has no stations"):
        azturn.survey([], [], [])
    with pytest.raises(ValueError, match="one value per station"):
        azturn.survey([0, 100], [0, 1], [0])
    with pytest.raises(ValueError, match="line 2: nan is not a number"):
        azturn.survey([0, 100], [0, math.nan], [0, 0])
    with pytest.raises(TypeError, match="inc: expected a sequence of numbers"):
        azturn.survey([0, 100], [0, True], [0, 0])
    with pytest.raises(TypeError, match="azi: expected a sequence of numbers"):
        azturn.survey([0, 100], [0, 1], ["0", "1"])
