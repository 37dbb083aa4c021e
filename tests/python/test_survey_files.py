"""Survey files as the field sends them, read by azturn-cli: exports with title
rows, empty rows, header cells over two lines, tabs, semicolons with decimal
commas, runs of spaces, and .xlsx and .xls spreadsheets written here; each gives
the stations of its plain CSV. The length unit of a file's header sets the basis
of the rates and is said; a --units that contradicts it is refused."""

import csv
import io
import json
import pathlib
import subprocess

import pytest

DATA = pathlib.Path(__file__).resolve().parents[1] / "survey" / "data" / "iscwsa"
PATHS = ["reference.csv"] + [f"well-0{n}.csv" for n in range(1, 9)]

CLEAN = "MD,Inc,Azi\n0,0,0\n100,0,0\n200,5.5,40\n300,10.25,45\n400,15,50\n"


def run(cli, arguments, given=""):
    done = subprocess.run([cli, *arguments], input=given.encode(), capture_output=True, check=False)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def rows_of(text):
    return list(csv.DictReader(io.StringIO(text)))


def table(text):
    return [line.split(",") for line in text.strip().split("\n")]


# The plain survey written as exports write it.
EXPORTS = {
    "title and key-value rows, empty rows": "Directional survey report,,,\nWell,A-1,,\nDate,2024-05-01,,\n,,,\n"
    + CLEAN.replace("\n", ",\n")
    + ",,,\n,,,\n",
    "header cells over two lines": '"Measured\nDepth","Incl\n(deg)","Azimuth\n(deg)"\n' + CLEAN.split("\n", 1)[1],
    "tabs": CLEAN.replace(",", "\t"),
    "semicolons and decimal commas": CLEAN.replace(",", ";").replace(".", ","),
    "runs of spaces": "\n".join("   ".join(f"{c:>8}" for c in line.split(",")) for line in CLEAN.strip().split("\n"))
    + "\n",
}


@pytest.mark.parametrize("name", EXPORTS)
def test_exports_give_the_stations_of_their_clean_csv(cli, tmp_path, name):
    plain = run(cli, ["survey"], CLEAN)
    assert plain[0] == 0, plain[2]
    path = tmp_path / "export.csv"
    path.write_bytes(EXPORTS[name].encode())
    got = run(cli, ["survey", str(path)])
    assert got[0] == 0, got[2]
    assert got[1] == plain[1]


def test_notes_are_kept_in_json(cli):
    status, out, err = run(cli, ["--json", "survey"], EXPORTS["title and key-value rows, empty rows"])
    assert status == 0, err
    first = json.loads(out.split("\n")[0])
    assert first["notes"] == ["Directional survey report", "Well, A-1", "Date, 2024-05-01"]
    assert "notes" not in json.loads(out.split("\n")[1])


def write_xlsx(path, rows, sheet="Survey", before=()):
    openpyxl = pytest.importorskip("openpyxl")
    book = openpyxl.Workbook()
    book.active.title = "Cover"
    book.active.append(["not the survey"])
    page = book.create_sheet(sheet)
    for row in before:
        page.append(row)
    for row in rows:
        page.append(row)
    book.save(path)


def write_xls(path, rows, sheet="Survey", before=()):
    xlwt = pytest.importorskip("xlwt")
    book = xlwt.Workbook()
    book.add_sheet("Cover").write(0, 0, "not the survey")
    page = book.add_sheet(sheet)
    for r, row in enumerate(list(before) + list(rows)):
        for c, cell in enumerate(row):
            page.write(r, c, cell)
    book.save(str(path))


def numeric(rows):
    """The header as texts, every other cell as the number it spells."""
    return [rows[0]] + [[float(c) for c in row] for row in rows[1:]]


@pytest.mark.parametrize("write", [write_xlsx, write_xls], ids=["xlsx", "xls"])
@pytest.mark.parametrize("well", PATHS)
def test_iscwsa_paths_from_a_spreadsheet_match_their_csv(cli, tmp_path, write, well):
    text = (DATA / well).read_text()
    rows = numeric(table(text))
    book = tmp_path / ("survey." + write.__name__.split("_")[1])
    write(book, rows, before=[["ISCWSA standard well path " + well], []])
    from_csv = run(cli, ["survey", str(DATA / well)])
    from_book = run(cli, ["survey", "--sheet", "Survey", str(book)])
    assert from_csv[0] == 0, from_csv[2]
    assert from_book[0] == 0, from_book[2]
    assert from_book[1] == from_csv[1]
    # The published positions, the tie-on from the file's own TVD, N, E columns.
    published = rows_of(text)
    got = rows_of(from_book[1])
    assert len(got) == len(published)
    for station, expected in zip(got, published):
        for key in ("TVD", "N", "E"):
            assert abs(float(station[key]) - float(expected[key])) <= 0.005 + 1e-3, (well, station["MD"], key)


def test_spreadsheet_problems_are_named(cli, tmp_path):
    book = tmp_path / "survey.xlsx"
    write_xlsx(book, numeric(table(CLEAN)))
    status, out, err = run(cli, ["survey", "--sheet", "Plan", str(book)])
    assert (status, out) == (2, "")
    assert err.startswith("azturn-cli: survey: no sheet named 'Plan' (the sheets: 'Cover', 'Survey')"), err
    status, out, err = run(cli, ["survey", "-"], book.read_bytes().decode("latin-1"))
    assert (status, out) == (2, "")
    assert "standard input holds an .xlsx spreadsheet" in err
    status, out, err = run(cli, ["survey", str(book)])  # the first sheet is the cover
    assert (status, out) == (2, "")
    assert err.startswith("azturn-cli: survey: row 1: neither a header"), err


def dls_of(out):
    return [r["DLS"] for r in rows_of(out)]


def test_the_header_unit_sets_the_basis_and_is_said(cli):
    body = CLEAN.split("\n", 1)[1]
    per100 = run(cli, ["survey", "--per", "100"], CLEAN)
    per30 = run(cli, ["survey", "--per", "30"], CLEAN)
    feet = run(cli, ["survey"], "MD (ft),Inc,Azi\n" + body)
    metres = run(cli, ["survey"], "Depth [m],Inc,Azi\n" + body)
    assert dls_of(feet[1]) == dls_of(per100[1])
    assert dls_of(metres[1]) == dls_of(per30[1])
    assert dls_of(metres[1]) != dls_of(feet[1])
    assert "unit ft; DLS, Build and Turn in degrees per 100 ft" in feet[2]
    assert "unit m; DLS, Build and Turn in degrees per 30 m" in metres[2]
    # --per still chooses the basis; --units alone a plain file's.
    assert dls_of(run(cli, ["survey", "--per", "10"], "MD_m,Inc,Azi\n" + body)[1]) == dls_of(
        run(cli, ["survey", "--per", "10"], CLEAN)[1])
    assert dls_of(run(cli, ["--units", "m", "survey"], CLEAN)[1]) == dls_of(per30[1])
    status, out, err = run(cli, ["--json", "survey"], "MD (usft),Inc,Azi Grid\n" + body)
    assert status == 0, err
    first = json.loads(out.split("\n")[0])
    assert (first["unit"], first["per"], first["north"]) == ("ft", 100, "grid")
    # A contradiction is refused, nothing written.
    status, out, err = run(cli, ["--units", "m", "survey"], "MD (ft),Inc,Azi\n" + body)
    assert (status, out) == (2, "")
    assert err == "azturn-cli: survey: the header gives the depths in ft, but --units says m: give --units ft or none\n"


def test_units_on_the_commands_that_take_a_build_rate(cli):
    for words in (["hold", "20", "10", "3", "50"], ["all", "20", "10", "3", "50"],
                  ["steer", "20", "10", "30", "50", "3"], ["predict", "20", "10", "30", "3", "40"]):
        plain = run(cli, ["--per", "30", *words])
        metres = run(cli, ["--units", "m", *words])
        assert metres[0] == plain[0]
        assert metres[1] == "unit\tm\nper\t30\n" + plain[1]
        feet_json = run(cli, ["--json", "--units", "ft", "--per", "10", *words])
        for line in feet_json[1].strip().split("\n"):
            assert json.loads(line)["unit"] == "ft" and json.loads(line)["per"] == 10
    batch = "method,A1,Q1,K,Q2\nhold,20,10,3,50\n"
    plain = run(cli, ["--per", "30", "--csv"], batch)
    metres = run(cli, ["--units", "m", "--csv"], batch)
    assert metres[1] == plain[1]
    assert metres[2] == "unit m, K in degrees per 30 m\n"
    status, out, err = run(cli, ["--units", "yd", "hold", "20", "10", "3", "50"])
    assert (status, out) == (2, "")
    assert err.startswith("azturn-cli: --units: expected m or ft, not 'yd'")


def test_a_file_without_a_header_is_told_the_names_expected(cli):
    status, out, err = run(cli, ["survey"], "Survey report\nLength,Angle,Direction\n0,0,0\n")
    assert (status, out) == (2, "")
    # One line: the names go with the message, where a reader of the first line sees them.
    assert err == ("azturn-cli: survey: line 1: neither a header naming MD, Inc and Azi columns nor a station of "
                   "three numbers within the first 50 lines (accepted names: MD, Depth, Measured Depth or DEPT; "
                   "Inc, Incl, Incl. or Inclination; Azi, Az, Azim, Azm or Azimuth; whole, any case, a unit in "
                   "brackets or after _ allowed)\n")


@pytest.mark.parametrize("units_row, unit, per", [("m,deg,deg", "m", 30), ("(ft),(deg),(deg)", "ft", 100),
                                                  ("[ meters ],,", "m", 30), ("usft,°,°", "ft", 100)])
def test_a_units_row_sets_the_unit_as_a_header_unit_does(cli, units_row, unit, per):
    body = CLEAN.split("\n", 1)[1]
    status, out, err = run(cli, ["--json", "survey"], "MD,Inc,Azi\n" + units_row + "\n" + body)
    assert status == 0, err
    first = json.loads(out.split("\n")[0])
    assert (first["unit"], first["per"]) == (unit, per)
    assert f"unit {unit}; DLS, Build and Turn in degrees per {per} {unit}" in err
    header = run(cli, ["--json", "survey"], f"MD ({unit}),Inc,Azi\n" + body)
    assert out == header[1]
    status, out, err = run(cli, ["--units", "ft" if unit == "m" else "m", "survey"], "MD,Inc,Azi\n" + units_row + "\n" + body)
    assert (status, out) == (2, "")
    assert f"the header gives the depths in {unit}" in err


def test_a_tie_on_below_zero_that_nothing_places_is_noted(cli):
    survey = "MD,Inc,Azi\n2500,10,20\n2530,12,22\n"
    status, out, err = run(cli, ["survey"], survey)
    assert status == 0, err
    assert "TVD measured from the first station (MD 2500)" in err
    placed = run(cli, ["survey", "--tie", "2480,0,0"], survey)
    assert "TVD measured" not in placed[2]
    assert rows_of(placed[1])[0]["TVD"] == "2480"


@pytest.mark.parametrize("header, unit", [("MD (ft)", "ft"), ("Depth [m]", "m")])
def test_the_header_unit_names_the_picture_axes(cli, tmp_path, header, unit):
    picture = tmp_path / "survey.svg"
    status, _, err = run(cli, ["survey", "--svg", str(picture), "-"], CLEAN.replace("MD", header, 1))
    assert status == 0, err
    text = picture.read_text()
    assert f">North ({unit})<" in text and f">TVD ({unit})<" in text
    assert "length units" not in text


def test_units_name_the_turn_picture_axes(cli, tmp_path):
    picture = tmp_path / "hold.svg"
    status, _, err = run(cli, ["--units", "ft", "hold", "30", "40", "3", "60", "--svg", str(picture)])
    assert status == 0, err
    assert ">East (ft)<" in picture.read_text()
