"""Plan versus actual and the way back to the plan from Python: the numbers of
azturn-cli survey --plan --rejoin --json, and the closest point against one
found by brute force every millimetre along the plan's arcs."""

import json
import math
import subprocess

import numpy as np
import pytest

import azturn

PLAN = ([0, 500, 800, 1100, 1500, 2500], [0, 0, 30, 60, 90, 90], [0, 0, 60, 80, 90, 90])
DRILLED = ([0, 500, 800, 1000, 1150], [0, 0, 28, 45, 55], [0, 0, 58, 70, 72])
PLAN_KEYS = ("PlanMD", "ToPlan", "HighLow", "LeftRight", "AheadBehind", "dN", "dE", "dV")


def csv_text(columns):
    return "MD,Inc,Azi\n" + "".join(f"{md},{inc},{azi}\n" for md, inc, azi in zip(*columns))


def cli_json(cli, tmp_path, *options):
    plan = tmp_path / "plan.csv"
    plan.write_text(csv_text(PLAN))
    done = subprocess.run([cli, "--json", "--per", "30", "survey", "--plan", str(plan), *options],
                          input=csv_text(DRILLED).encode(), capture_output=True, check=False)
    assert done.returncode in (0, 1), done.stderr
    return [json.loads(line) for line in done.stdout.decode().splitlines()]


@pytest.mark.parametrize("options, keywords", [
    (["--bit", "40"], {"bit": 40}),
    (["--rejoin", "300", "--build-rate", "3", "--stand", "28", "--first", "11"],
     {"rejoin": 300, "build_rate": 3, "stand": 28, "first": 11}),
    (["--rejoin", "20", "--build-rate", "2"], {"rejoin": 20, "build_rate": 2}),
    (["--bit", "30", "--slide", "10,45,4", "--rejoin", "500", "--build-rate", "4"],
     {"bit": 30, "slide": (10, 45, 4), "rejoin": 500, "build_rate": 4}),
])
def test_the_numbers_are_the_cli_json(cli, tmp_path, options, keywords):
    lines = cli_json(cli, tmp_path, *options)
    rejoin = lines.pop()["rejoin"] if "rejoin" in lines[-1] else None
    result = azturn.survey(*DRILLED, per=30, plan=PLAN, **keywords)
    for key in PLAN_KEYS:
        assert list(result[key]) == [row[key] for row in lines], key
    if rejoin is None:
        assert "rejoin" not in result
    else:
        assert result["rejoin"] == rejoin


def test_a_table_and_columns_give_the_same_plan():
    table = {"MD": PLAN[0], "Incl": PLAN[1], "Azimuth": PLAN[2]}
    by_table = azturn.survey(*DRILLED, plan=table, plan_tie=(10, 1, 2))
    by_columns = azturn.survey(*DRILLED, plan=PLAN, plan_tie=(10, 1, 2))
    assert by_table == by_columns
    assert by_table["dN"][0] == -1 and azturn.survey(*DRILLED, plan=PLAN)["dN"][0] == 0


def test_bad_keywords_raise_their_messages():
    with pytest.raises(ValueError, match="rejoin needs plan and build_rate"):
        azturn.survey(*DRILLED, rejoin=100)
    with pytest.raises(ValueError, match="plan: line 2.*190"):
        azturn.survey(*DRILLED, plan=([0, 100], [0, 190], [0, 0]))
    with pytest.raises(ValueError, match="stand and first need rejoin"):
        azturn.survey(*DRILLED, plan=PLAN, stand=30)


# A plan that curls back toward itself: points near two of its legs at once.
CURL = ([0, 30, 60, 90, 120, 150], [0, 0, 40, 80, 80, 60], [0, 0, 90, 180, 270, 330])


def test_the_closest_point_is_the_brute_force_one_every_millimetre():
    dense = azturn.survey(*CURL, per=30, every=0.001)
    md, n, e, tvd = (dense[key] for key in ("MD", "N", "E", "TVD"))
    # Points off the plan: the stations of a survey tied on beside it.
    points = azturn.survey([0, 20, 45, 80, 120], [0, 10, 50, 85, 70], [0, 45, 100, 200, 300], per=30,
                           tie=(3, -2, 4), plan=CURL)
    for i in range(len(points["MD"])):
        at = np.array([points["N"][i], points["E"][i], points["TVD"][i]])
        distance = np.sqrt((n - at[0]) ** 2 + (e - at[1]) ** 2 + (tvd - at[2]) ** 2)
        best = int(np.argmin(distance))
        assert points["ToPlan"][i] == pytest.approx(distance[best], abs=1e-6)
        assert points["PlanMD"][i] == pytest.approx(md[best], abs=0.001)
        # A micrometre apart around the sample: the parts in its normal plane.
        near = azturn.survey(*CURL, per=30, at_md=np.arange(max(0.0, md[best] - 0.001), md[best] + 0.001, 1e-6))
        fine = np.sqrt((near["N"] - at[0]) ** 2 + (near["E"] - at[1]) ** 2 + (near["TVD"] - at[2]) ** 2)
        k = int(np.argmin(fine))
        inc, azi = math.radians(near["Inc"][k]), math.radians(near["Azi"][k])
        off = at - np.array([near["N"][k], near["E"][k], near["TVD"][k]])
        if inc == 0:
            high, right = off[0], off[1]
        else:
            high = off @ [math.cos(inc) * math.cos(azi), math.cos(inc) * math.sin(azi), -math.sin(inc)]
            right = off @ [-math.sin(azi), math.cos(azi), 0]
        assert points["HighLow"][i] == pytest.approx(high, abs=1e-6)
        assert points["LeftRight"][i] == pytest.approx(right, abs=1e-6)
