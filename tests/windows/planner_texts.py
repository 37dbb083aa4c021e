#!/usr/bin/env python3
"""The planner's results for a survey, read as a user reads them, held to
azturn-cli's and to another build of the planner.

Starts the planner with a survey file on a private Xvfb display, selects the
whole survey table (a click in it, Ctrl+A) and copies it (Ctrl+C) as a user
copies it into a spreadsheet: for every station its typed cells and the
planner's results (TVD, N, E, VS, dogleg, DLS, build, turn, TF, its side, TF2).
Every result must be the text azturn-cli's survey of the same file gives
(its JSON lines).

Usage: planner_texts.py AZTURN_CLI COMMAND...
           the results, checked against AZTURN_CLI's
       planner_texts.py AZTURN_CLI --compare LINUX_PLANNER -- COMMAND...
           the same, for both planners, and the two copies compared
COMMAND may start another program, e.g. `wine build-windows/planner/azturn-planner.exe`.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_texts import Xvfb, clipboard, run, xdotool  # noqa: E402

SURVEY = (
    "MD,Inc,Azi\n"
    "0,0,0\n"
    "1200,3.5,310\n"
    "1230,6.25,318\n"
    "1260,9.8,327.5\n"
    "1290,13.1,331\n"
    "1320,15.75,333.4\n"
    "1350,15.75,333.4\n"
    "1380,14.2,2.5\n"
)
# The table's columns after the three typed ones, by their names in
# azturn-cli's JSON lines; the table leaves a cell empty where the CLI has null.
RESULT_COLUMNS = {3: "TVD", 4: "N", 5: "E", 6: "VS", 7: "Dogleg", 8: "DLS", 9: "Build", 10: "Turn",
                  11: "TF", 12: "side", 13: "TF2"}
# Where a click lands in the first row of the table, from the window's top left
# (below the menu bar and the column headings).
FIRST_ROW = (60, 62)


def cli_stations(cli, survey):
    # Rates per 30 (the planner's basis).
    out = subprocess.run([cli, "--per", "30", "--json", "survey", survey], check=True, capture_output=True, text=True).stdout
    # Numbers kept as the CLI wrote them.
    stations = [json.loads(line, parse_float=str, parse_int=str) for line in out.splitlines()]
    return [s for s in stations if "MD" in s and "Station" in s]


def cell_text(value):
    if value is None:
        return ""
    return str(value)


def copied_table(command, survey, work):
    server = Xvfb(work)
    os.environ["DISPLAY"] = server.display
    for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
        os.environ.pop(name, None)
    os.environ["XDG_CONFIG_HOME"] = os.path.join(work, "config")  # the Linux planner's settings: none
    log = open(os.path.join(work, "planner.log"), "w+")
    process = subprocess.Popen(command + [survey], stdout=log, stderr=subprocess.STDOUT)
    try:
        found = run("timeout", "180", "xdotool", "search", "--sync", "--onlyvisible", "--name",
                    "azturn planner", check=False).stdout.split()
        if not found:
            log.seek(0)
            sys.exit("FAIL: no planner window: %s" % log.read())
        window = found[0]
        time.sleep(2)
        info = run("xwininfo", "-id", window).stdout
        value = lambda key: int(info.split(key)[1].split()[0])
        left, top = value("Absolute upper-left X:"), value("Absolute upper-left Y:")
        xdotool("windowfocus", "--sync", window)
        xdotool("mousemove", "--sync", str(left + FIRST_ROW[0]), str(top + FIRST_ROW[1]), "click", "1")
        xdotool("key", "ctrl+a", "ctrl+c")
        text = clipboard().replace("\r\n", "\n")
        return [line.split("\t") for line in text.splitlines()]
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        server.stop()


def check(cli, command, work):
    survey = os.path.join(work, "survey.csv")
    with open(survey, "w", encoding="utf-8") as f:
        f.write(SURVEY)
    table = copied_table(command, survey, work)
    stations = cli_stations(cli, survey)
    problems = []
    if len(table) != len(stations):
        problems.append("%d rows copied, %d stations from azturn-cli" % (len(table), len(stations)))
    compared = 0
    for number, (row, station) in enumerate(zip(table, stations), start=1):
        for column, key in RESULT_COLUMNS.items():
            shown = row[column] if column < len(row) else "(no cell)"
            expected = cell_text(station.get(key))
            if key == "side" and not expected:
                continue  # the planner words a vertical hole's toolface ("azimuth -50"); the CLI has no side
            if shown != expected:
                problems.append("row %d, %s: the planner shows %r, azturn-cli %r" % (number, key, shown, expected))
            compared += 1
    return table, compared, problems


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        sys.exit(__doc__)
    cli, rest = args[0], args[1:]
    commands = [rest]
    if rest[0] == "--compare":
        if len(rest) < 4 or rest[2] != "--":
            sys.exit(__doc__)
        commands = [[rest[1]], rest[3:]]
    tables = []
    failed = False
    for command in commands:
        with tempfile.TemporaryDirectory() as work:
            table, compared, problems = check(cli, command, work)
        tables.append(table)
        name = " ".join(command)
        for problem in problems:
            print("%s: %s" % (name, problem))
        failed |= bool(problems) or compared == 0
        if not problems:
            print("%s: %d results of %d stations, each azturn-cli's text" % (name, compared, len(table)))
    if len(tables) == 2 and tables[0] != tables[1]:
        print("the two planners' tables differ:\n%s\n%s" % (tables[0], tables[1]))
        failed = True
    if failed:
        sys.exit("FAIL: the planner's results differ")


if __name__ == "__main__":
    main()
