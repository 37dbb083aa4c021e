#!/usr/bin/python3
"""The planner's answers read as a screen reader reads them: from another
process, over D-Bus, through the AT-SPI registry (pyatspi), never through Qt's
own in-process interface. The planner is started on a job file; every answer
box is found by its accessible name and its text compared with what azturn-cli
prints for the same inputs: the turn, the driller's answers, the deviation
from the plan at the bit and the way back to it. A bad cell's message is read
the same way.

Run inside a D-Bus session with the accessibility bus and an X server
(tests/planner/on_atspi.sh). Usage: atspi_answers.py AZTURN_PLANNER AZTURN_CLI WORKDIR
"""

import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

SURVEY = [["1200", "3.5", "310"], ["1230", "6.25", "318"], ["1260", "9.8", "327.5"],
          ["1290", "13.1", "331"], ["1320", "15.75", "333.4"]]
SETTINGS = {"unit": "m", "tie_tvd": "1195.2", "bit": "arc", "bit_distance": "18",
            "target_inclination": "40", "target_azimuth": "20", "build_rate": "3",
            "north": "grid", "declination": "-3.25", "mtf_below": "20",
            "target_tvd": "1700", "target_n": "300", "target_e": "-40",
            "stand_length": "28.5", "first_stand": "10", "motor_yield": "5"}
METHOD_ROWS = ["90° toolface turn", "Hold-inclination turn", "Full-power turn"]
failures = []


def check(what, read, expected):
    if read != expected:
        failures.append(f"{what}: read {read!r}, azturn-cli {expected!r}")


def write_job(path, rows, settings):
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"format": "azturn-planner job", "version": 3, "settings": settings,
                   "survey": {"columns": ["MD", "Inc", "Azi"], "rows": rows}}, f)


def wait_for_accessibility_bus(timeout=60):
    """Qt's bridge looks for the accessibility bus when the program starts: start
    the planner only once the bus launcher answers and the registry lists the
    desktop, or a loaded machine starts it too early and it never registers."""
    deadline = time.monotonic() + timeout
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    while time.monotonic() < deadline:
        try:
            reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                      GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 2000, None)
            if reply.unpack()[0]:
                pyatspi.Registry.getDesktop(0).childCount
                return
        except GLib.Error:
            pass
        time.sleep(0.2)
    raise SystemExit("FAIL: the accessibility bus did not answer")


def find_application(name, timeout=60):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    raise SystemExit(f"FAIL: no application {name!r} on the accessibility bus")


def read_aloud(app):
    """Every named text box and label of the application: its name and its text."""
    read = {}

    def walk(node, depth=0):
        if node is None or depth > 40:
            return
        role = node.getRole()
        if node.name and role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
            text = node.queryText()
            read[node.name] = text.getText(0, text.characterCount)
        elif node.name and role == pyatspi.ROLE_LABEL:
            read[node.name] = node.description  # what a reader says after a label's name
        for child in node:
            walk(child, depth + 1)

    walk(app)
    return read


def wait_for(app, name, expected_nonempty=True, timeout=20):
    deadline = time.monotonic() + timeout
    while True:
        read = read_aloud(app)
        if name in read and (read[name] != "" or not expected_nonempty):
            return read
        if time.monotonic() > deadline:
            raise SystemExit(f"FAIL: no box named {name!r}; read: {sorted(read)[:40]}")
        time.sleep(0.3)


def cli(cli_path, *args):
    run = subprocess.run([cli_path, *args], capture_output=True, text=True, check=False)
    return run


def start(planner, job):
    env = dict(os.environ, LANGUAGE="en", LC_ALL="C.UTF-8")
    return subprocess.Popen([planner, job], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def main():
    planner, cli_path, work = sys.argv[1:4]
    survey_csv = os.path.join(work, "survey.csv")
    with open(survey_csv, "w") as f:
        f.write("MD,Inc,Azi\n" + "".join(",".join(r) + "\n" for r in SURVEY))
    plan_csv = os.path.join(work, "plan.csv")
    with open(plan_csv, "w") as f:
        f.write("MD,Inc,Azi\n1200,3.5,310\n1300,12,330\n1500,30,340\n1800,45,345\n")
    job = os.path.join(work, "answers.azjob")
    # The plan beside the job, named as the job file keeps it: from its folder.
    write_job(job, SURVEY, dict(SETTINGS, plan_file="plan.csv", plan_tie="1195.2,0,0", rejoin="200"))
    wait_for_accessibility_bus()
    process = start(planner, job)
    try:
        app = find_application("azturn-planner")
        read = wait_for(app, "Steer (one arc): Y")

        # The turn: the methods and steer, as azturn-cli survey gives them (JSON
        # numbers carry the shown digits), steer's MTF from grid north.
        run = cli(cli_path, "--per", "30", "--json", "--declination", "-3.25", "survey", survey_csv,
                  "--tie", "1195.2,0,0", "--bit", "18", "--target-azimuth", "20", "--build-rate", "3",
                  "--target-inclination", "40")
        turn = [json.loads(line) for line in run.stdout.splitlines() if '"method"' in line]
        assert len(turn) == 4, run.stdout + run.stderr

        def text(obj, key):
            value = obj.get(key)
            return "-" if value is None else (value if isinstance(value, str) else json.dumps(value))

        compared = 0
        for row, obj in zip(METHOD_ROWS + ["Steer (one arc)"], turn):
            keys = ["Y", "W", "TF", "TF2", "A2", "L"] if obj["method"] != "steer" else ["Y", "TF", "TF2", "MTF", "L"]
            for key in keys:
                check(f"{row}: {key}", read.get(f"{row}: {key}"), text(obj, key))
                compared += 1

        # The target point's legs: azturn-cli target with the command the window names.
        command = read.get("The same legs from azturn-cli", "").split()
        check("the target command", command[:1], ["azturn-cli"])
        run = cli(cli_path, *command[1:])
        lines = [l.split("\t") for l in run.stdout.splitlines()]
        legs = [l for l in lines[1:] if l[0].isdigit()]
        check("the target's status", run.returncode, 0)
        for n, leg in enumerate(legs, 1):
            for column, value in zip(["kind", "L", "TF", "TF2", "Y", "Inc", "Azi", "N", "E", "V"], leg[1:]):
                check(f"leg {n} {column}", read.get(f"Target point, leg {n}: {column}"), value)
                compared += 1
        ends = {l[0]: l[1] for l in lines if len(l) == 2}
        for name, key in [("End N", "N"), ("End E", "E"), ("End V", "V"), ("K", "K")]:
            check(f"target {name}", read.get(f"Target point: {name}"), ends.get(key))
            compared += 1

        # The slide sheet's totals: azturn-cli slide with the window's command.
        command = read.get("The same sheet from azturn-cli", "").split()
        run = cli(cli_path, *command[1:])
        totals = dict(l.split("\t") for l in run.stdout.splitlines() if l.count("\t") == 1)
        for name, key in [("Slide total", "slide_total"), ("Slide percent", "slide_percent"),
                          ("MD reached", "MD_reached")]:
            check(f"sheet {name}", read.get(f"Slide sheet: {name}"), totals.get(key))
            compared += 1
        # The plan: the bit's row's deviation and the way back, as azturn-cli
        # survey prints them with the options the window names.
        read = wait_for(app, "Deviation from the plan: PlanMD")
        prefix = "azturn-cli survey (the table as CSV) "
        shown = read.get("The same from azturn-cli survey", "")
        check("the plan's options", shown.startswith(prefix), True)
        options = shown[len(prefix):].split()
        check("the plan file named", options[:2], ["--plan", plan_csv])
        run = cli(cli_path, "--per", "30", "survey", survey_csv, "--tie", "1195.2,0,0", "--bit", "18",
                  "--project", "arc", *options)
        check("the plan's run", run.returncode, 0)
        lines = run.stdout.splitlines()
        bit_row = next(l for l in lines if ",bit,arc," in l).split(",")
        for name, value in zip(["PlanMD", "ToPlan", "HighLow (+ high, - low)", "LeftRight (+ right, - left)",
                                "AheadBehind (+ ahead, - behind)"], bit_row[-5:]):
            check(f"deviation {name}", read.get(f"Deviation from the plan: {name}"), value)
            compared += 1
        check("the way back's line", read.get("The way back to the plan"),
              next(l for l in lines if l.startswith("back to the plan from the bit")))
        rejoin = dict(l.split("\t") for l in lines if l.count("\t") == 1)
        for name, key in [("K", "K"), ("Status", "status")]:
            check(f"the way back's {name}", read.get(f"The way back: {name}"), rejoin.get(key))
            compared += 1
        for name, key in [("Slide total", "slide_total"), ("Slide percent", "slide_percent"),
                          ("MD reached", "MD_reached")]:
            check(f"the way back's sheet {name}", read.get(f"The way back's slide sheet: {name}"), rejoin.get(key))
            compared += 1
        if compared < 50:
            failures.append(f"only {compared} answers compared")
    finally:
        process.terminate()
        process.wait(timeout=10)

    # A bad cell: its message read off the notes, as azturn-cli survey refuses the same file.
    bad = [r[:] for r in SURVEY]
    bad[2][1] = "9.8x"
    job = os.path.join(work, "bad.azjob")
    write_job(job, bad, SETTINGS)
    with open(survey_csv, "w") as f:
        f.write("".join(",".join(r) + "\n" for r in bad))
    process = start(planner, job)
    try:
        app = find_application("azturn-planner")
        read = wait_for(app, "Notes on the answers")
        run = cli(cli_path, "survey", survey_csv)
        message = run.stderr.strip().removeprefix("azturn-cli: survey: ")
        notes = read.get("Notes on the answers", "")
        if message not in notes:
            failures.append(f"the bad cell's message {message!r} is not in the notes read: {notes!r}")
    finally:
        process.terminate()
        process.wait(timeout=10)

    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print(f"the planner read over AT-SPI equals azturn-cli")
    return 0


if __name__ == "__main__":
    sys.exit(main())
