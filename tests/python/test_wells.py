"""Points along the arcs and many wells at once, where users meet them:
azturn-cli survey --at-md/--every/--at-tvd/--well as a program, azturn.survey
on tables of wells, the same answers on a Dask cluster of two worker processes,
and the results compared, pickled and turned into plain values."""

import csv
import io
import json
import math
import pickle
import subprocess

import azturn
import numpy as np
import pytest
from conftest import SOURCE

COLUMNS = ("MD", "Inc", "Azi", "TVD", "N", "E", "VS", "Dogleg", "DLS", "Build", "Turn", "TF", "TF2")
WELLS = SOURCE / "tests/survey/data/iscwsa"


def run(cli_path, text, *options, status=0):
    """azturn-cli --json survey OPTIONS on the text: (rows as dicts, standard error)."""
    done = subprocess.run([cli_path, "--json", "survey", *options], input=text.encode(), capture_output=True,
                          check=False)
    assert done.returncode == status, done.stderr
    return [json.loads(line) for line in done.stdout.decode().splitlines()], done.stderr.decode()


def path_text(name):
    return (WELLS / name).read_text()


# A leg down through horizontal and back up: its deepest point is inside it.
DIPPING = "MD,Inc,Azi\n0,0,0\n1000,0,0\n1500,80,30\n1800,110,30\n"


def test_every_keeps_each_station_and_fills_the_arcs(cli):
    for name in ("well-03.csv", "well-07.csv"):
        plain, _ = run(cli, path_text(name))
        every, _ = run(cli, path_text(name), "--every", "10")
        stations = [row for row in every if row["Station"] != "interpolated"]
        assert stations == plain, name
        between = [row for row in every if row["Station"] == "interpolated"]
        assert between and all(row["MD"] % 10 == 0 for row in between)
        mds = [row["MD"] for row in every]
        assert mds == sorted(set(mds))
        assert set(range(0, int(plain[-1]["MD"]) + 1, 10)) <= set(mds)


def test_at_md_gives_a_station_at_its_depth_and_points_between(cli):
    plain, _ = run(cli, path_text("well-03.csv"))
    station = plain[20]
    rows, _ = run(cli, path_text("well-03.csv"), "--at-md", f"{station['MD']},{station['MD'] + 7}")
    assert rows[0] == station
    assert rows[1]["Station"] == "interpolated" and rows[1]["MD"] == station["MD"] + 7
    after = plain[21]
    assert station["TVD"] <= rows[1]["TVD"] <= after["TVD"]
    assert rows[1]["DLS"] == after["DLS"]  # the same arc


def test_at_tvd_reached_twice_gives_both(cli):
    plain, _ = run(cli, DIPPING)
    deepest = max(row["TVD"] for row in plain)
    every, _ = run(cli, DIPPING, "--every", "1")
    deepest = max(row["TVD"] for row in every)
    target = (deepest + plain[-1]["TVD"]) / 2
    rows, _ = run(cli, DIPPING, "--at-tvd", repr(target))
    assert [row["Station"] for row in rows] == ["interpolated", "interpolated"]
    assert all(abs(row["TVD"] - target) <= 0.0005 for row in rows)
    assert rows[0]["Inc"] < 90 < rows[1]["Inc"]


def test_a_depth_outside_the_survey_is_refused_and_nothing_written(cli):
    for option, value, message in (("--at-md", "5000", "MD 5000 is outside the survey (MD 0 to 1800)"),
                                   ("--at-tvd", "9000", "TVD 9000 is not reached by the survey")):
        rows, error = run(cli, DIPPING, option, value, status=2)
        assert rows == [] and message in error, error
    done = subprocess.run([cli, "survey", "--every", "0"], input=DIPPING.encode(), capture_output=True, check=False)
    assert done.returncode == 2 and "--every" in done.stderr.decode()


def wells_file(wells, bad=None):
    """A CSV of many wells, a Well column first; `bad` a well whose third row holds a word."""
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(["Well", "MD", "Inc", "Azi"])
    for name, stations in wells.items():
        for k, (md, inc, azi) in enumerate(stations):
            writer.writerow([name, repr(md), "abc" if name == bad and k == 2 else repr(inc), repr(azi)])
    return out.getvalue()


def single_file(stations):
    return "MD,Inc,Azi\n" + "".join(f"{md!r},{inc!r},{azi!r}\n" for md, inc, azi in stations)


def random_wells(count, stations, seed=5):
    rng = np.random.default_rng(seed)
    wells = {}
    for w in range(count):
        md = np.concatenate([[0.0], np.cumsum(rng.uniform(5, 40, stations - 1))])
        inc = np.clip(np.cumsum(rng.normal(0.5, 1.5, stations)), 0, 120)
        azi = rng.uniform(0, 360) + np.cumsum(rng.normal(0, 2, stations))
        wells[f"W-{w:04d}"] = list(zip(md.tolist(), inc.tolist(), azi.tolist()))
    return wells


def test_two_wells_each_as_alone_and_a_bad_well_stops_nothing_else(cli):
    wells = {"A 1": random_wells(1, 30, seed=1)["W-0000"], "B,2": random_wells(1, 25, seed=2)["W-0000"],
             "C": random_wells(1, 10, seed=3)["W-0000"]}
    rows, error = run(cli, wells_file(wells, bad="C"), "--well", "Well", "--bit", "20", "--every", "50", status=2)
    assert "well 'C': line " in error and "'abc' is not a valid floating point value" in error
    assert [r["Well"] for r in rows] == ["A 1"] * len([r for r in rows if r["Well"] == "A 1"]) + \
        ["B,2"] * len([r for r in rows if r["Well"] == "B,2"])
    for name in ("A 1", "B,2"):
        alone, _ = run(cli, single_file(wells[name]), "--bit", "20", "--every", "50")
        assert [{k: v for k, v in r.items() if k != "Well"} for r in rows if r["Well"] == name] == alone
    # CSV: the well column first, quoted as CSV quotes.
    done = subprocess.run([cli, "survey", "--well", "well"], input=wells_file(wells).encode(), capture_output=True,
                          check=False)
    lines = done.stdout.decode().splitlines()
    assert lines[0].startswith("well,MD,Inc,Azi,TVD")
    assert any(line.startswith('"B,2",') for line in lines)


def python_rows(result, name=None):
    """The rows of a result (of one well when named) as azturn-cli's JSON has them."""
    keep = [i for i in range(len(result["MD"])) if name is None or result["Well"][i] == name]
    rows = []
    for i in keep:
        row = {}
        for c in COLUMNS:
            text = result["texts"][c][i]
            row[c] = float(text) if text else None
        rows.append(row)
    return rows


def cli_numbers(rows):
    return [{c: r[c] for c in COLUMNS} for r in rows]


def test_a_thousand_wells_through_the_cli_and_python(cli):
    wells = random_wells(1000, 12)
    text = wells_file(wells)
    rows, _ = run(cli, text, "--well", "Well")
    pd = pytest.importorskip("pandas", reason="python3-pandas is not installed")
    table = pd.read_csv(io.StringIO(text), dtype={"Well": str}, float_precision="round_trip")
    together = azturn.survey(table, well="Well", texts=True)
    assert together["errors"] == {}
    assert list(dict.fromkeys(together["Well"])) == list(wells)
    for name in list(wells)[::37]:
        alone = azturn.survey(*zip(*wells[name]), texts=True)
        mine = [r for r in rows if r["Well"] == name]
        assert cli_numbers(mine) == python_rows(alone) == python_rows(together, name)
        assert together["vs_azimuth"][name] == alone["vs_azimuth"]
    # A dict of columns is a table too.
    as_dict = {key: table[key].to_numpy() for key in table}
    assert azturn.survey(as_dict, well="Well", texts=True) == together


def test_a_bad_well_in_python_is_named_and_the_others_computed():
    wells = random_wells(3, 8)
    names = [n for n, stations in wells.items() for _ in stations]
    md, inc, azi = (list(c) for c in zip(*[s for stations in wells.values() for s in stations]))
    md[9] = md[8]  # the second well's second station: a depth not increasing
    out = azturn.survey(md, inc, azi, well=names)
    assert list(out["errors"]) == ["W-0001"]
    assert out["errors"]["W-0001"].startswith("well 'W-0001': line 2, field MD: depth not increasing")
    assert sorted(set(out["well"])) == ["W-0000", "W-0002"]


def test_keywords_as_azturn_cli_has_them(cli):
    stations = random_wells(1, 40, seed=9)["W-0000"]
    text = single_file(stations)
    options = {"bit": 25, "project": "Straight", "target_azimuth": "75", "build_rate": "3",
               "target_inclination": "40", "at_md": [stations[5][0] + 3.5], "every": 100}
    out = azturn.survey(*zip(*stations), texts=True, per=30, **options)
    done = subprocess.run([cli, "--json", "--per", "30", "survey", "--bit", "25", "--project", "straight",
                           "--target-azimuth", "75", "--build-rate", "3", "--target-inclination", "40",
                           "--at-md", repr(stations[5][0] + 3.5), "--every", "100"],
                          input=text.encode(), capture_output=True, check=False)
    assert done.returncode in (0, 1), done.stderr  # 1: a method of the turn is not ok
    printed = [json.loads(line) for line in done.stdout.decode().splitlines()]
    rows = [r for r in printed if "Station" in r]
    assert cli_numbers(rows) == python_rows(out)
    assert [r["Station"] for r in rows] == list(out["Station"])
    assert list(out["Projection"])[-1] == "straight"
    methods = [r for r in printed if "method" in r]
    assert len(methods) == 4 and methods[-1]["method"] == "steer"
    for m in methods[:3]:
        assert (m["Y"], m["status"]) == (out["turn"][m["method"]].texts.get("Y"), out["turn"][m["method"]].status)
    assert methods[-1]["TF"] == out["steer"].texts["TF"]
    with pytest.raises(ValueError, match="project and slide: choose one"):
        azturn.survey(*zip(*stations), bit=10, project="arc", slide=(5, 0, 3))
    with pytest.raises(ValueError, match="outside the survey"):
        azturn.survey(*zip(*stations), at_md=1e6)


def test_results_compare_pickle_and_become_plain_values():
    a = azturn.survey([0, 100, 200], [0, 3, 6], [0, 45, 50], texts=True, bit=30)
    b = azturn.survey([0, 100, 200], [0, 3, 6], [0, 45, 50], texts=True, bit=30)
    c = azturn.survey([0, 100, 200], [0, 3, 6.5], [0, 45, 50], texts=True, bit=30)
    assert a == b and a != c and math.isnan(a["DLS"][0])
    again = pickle.loads(pickle.dumps(a))
    assert again == a and type(again) is azturn.SurveyResult
    plain = a.to_dict()
    assert type(plain) is dict and plain["TVD"] == a["TVD"].tolist() and type(plain["TVD"][1]) is float
    assert json.dumps(plain, allow_nan=True)
    r = azturn.turn("ninety", "30", "40", "3", "60")
    assert r == pickle.loads(pickle.dumps(r)) and r != azturn.turn("hold", "30", "40", "3", "60")
    assert r.to_dict() == {"Y": 10.314, "TF": 90.0, "TF2": r.TF2, "A2": r.A2, "L": 343.803}
    assert all(type(v) is float for v in r.to_dict().values())


def test_version_method_words_and_arrays_to_turn(cli):
    done = subprocess.run([cli, "--version"], capture_output=True, check=True)
    assert azturn.__version__ and azturn.__version__ in done.stdout.decode()
    assert azturn.turn("Ninety", 30, 40, 3, 60) == azturn.turn("ninety", 30, 40, 3, 60)
    assert azturn.all_methods(30, 40, 3, 60)["hold"] == azturn.turn("HOLD", 30, 40, 3, 60)
    with pytest.raises(TypeError, match="azturn.turn_many"):
        azturn.turn("ninety", np.array([30.0, 31.0]), 40, 3, 60)


def test_many_wells_on_a_dask_cluster_of_two_processes():
    distributed = pytest.importorskip("distributed", reason="python3-distributed is not installed")
    pd = pytest.importorskip("pandas", reason="python3-pandas is not installed")
    wells = random_wells(40, 30, seed=11)
    table = pd.read_csv(io.StringIO(wells_file(wells)), dtype={"Well": str}, float_precision="round_trip")
    groups = [(name, group.drop(columns="Well")) for name, group in table.groupby("Well", sort=False)]
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None,
                                  silence_logs=50) as cluster, distributed.Client(cluster) as client:
        # What a user sends to each worker: one well's table in, its result back.
        futures = client.map(azturn.survey, [g for _, g in groups], texts=True, pure=False)
        results = client.gather(futures)
        workers = {w["id"] for w in client.scheduler_info()["workers"].values()}
    assert len(workers) == 2
    together = azturn.survey(table, well="Well", texts=True)
    for (name, group), result in zip(groups, results):
        assert result == azturn.survey(group, texts=True)
        assert python_rows(result) == python_rows(together, name)
