"""azturn.survey at par with azturn-cli survey: units= as --units (the unit and
the basis in the result, a header's unit that contradicts it refused with the
program's message), and survey files read by their name as the program reads
its FILE: exports as the field writes them, spreadsheets, the sheet, delimiter
and column choices, the notes and the north, files of many wells and the
messages of bad files."""

import json
import math
import pathlib
import subprocess

import azturn
import pytest
from test_survey_files import CLEAN, DATA, EXPORTS, PATHS, numeric, table, write_xls, write_xlsx

COLUMNS = ("MD", "Inc", "Azi", "TVD", "N", "E", "VS", "Dogleg", "DLS", "Build", "Turn", "TF", "TF2")
PREFIX = "azturn-cli: survey: "


def cli_json(cli, *arguments):
    """azturn-cli --json survey ARGUMENTS: (rows as dicts, None) or (None, its first message)."""
    done = subprocess.run([cli, "--json", "survey", *arguments], capture_output=True, check=False)
    if done.returncode == 2:
        first = done.stderr.decode().split("\n")[0]
        assert first.startswith(PREFIX), first
        return None, first[len(PREFIX):]
    assert done.returncode == 0, done.stderr
    return [json.loads(line) for line in done.stdout.decode().splitlines()], None


def assert_rows_match(result, rows):
    """The result's rows are the program's JSON rows: the same shown numbers, the same empties."""
    assert len(result["MD"]) == len(rows)
    for i, row in enumerate(rows):
        for column in COLUMNS:
            text = result["texts"][column][i]
            if row[column] is None:
                assert text == "" and math.isnan(result[column][i]), (i, column)
            else:
                assert float(text) == row[column], (i, column, text, row[column])


def write(tmp_path, text, name="survey.csv"):
    path = tmp_path / name
    path.write_bytes(text.encode())
    return path


STATIONS = ([0, 100, 200, 300, 400], [0, 0, 5.5, 10.25, 15], [0, 0, 40, 45, 50])


@pytest.mark.parametrize("units, per, basis", [("m", None, 30), ("ft", None, 100), ("m", 10, 10), ("FT", 30, 30)])
def test_units_set_the_basis_and_are_in_the_result(units, per, basis):
    given = {} if per is None else {"per": per}
    labelled = azturn.survey(*STATIONS, units=units, texts=True, **given)
    plain = azturn.survey(*STATIONS, per=basis, texts=True)
    assert (labelled["unit"], labelled["per"]) == (units.lower(), basis)
    for column in COLUMNS:
        assert list(labelled["texts"][column]) == list(plain["texts"][column]), column
    # Without a unit the result keeps the keys it always had.
    assert "unit" not in plain and "per" not in plain


def test_a_table_s_depth_header_carries_its_unit_as_a_file_s_does(cli, tmp_path):
    body = {"Inc": STATIONS[1], "Azi": STATIONS[2]}
    for header, unit, basis in (("MD (ft)", "ft", 100), ("Depth [m]", "m", 30), ("MD_usft", "ft", 100)):
        out = azturn.survey({header: STATIONS[0], **body}, texts=True)
        assert (out["unit"], out["per"]) == (unit, basis)
        rows, _ = cli_json(cli, str(write(tmp_path, CLEAN.replace("MD", header, 1))))
        assert_rows_match(out, rows)
        assert (rows[0]["unit"], rows[0]["per"]) == (unit, basis)


def test_units_that_contradict_the_header_are_refused_with_the_program_s_message(cli, tmp_path):
    path = write(tmp_path, CLEAN.replace("MD", "MD (ft)", 1))
    _, message = cli_json(cli, "--units", "m", str(path))
    assert message == "the header gives the depths in ft, but --units says m: give --units ft or none"
    for source in (path, {"MD (ft)": STATIONS[0], "Inc": STATIONS[1], "Azi": STATIONS[2]}):
        with pytest.raises(ValueError) as raised:
            azturn.survey(source, units="m")
        assert str(raised.value) == message
    with pytest.raises(ValueError, match="^units: expected m or ft, not 'yd'$"):
        azturn.survey(*STATIONS, units="yd")
    with pytest.raises(TypeError, match="units"):
        azturn.survey(*STATIONS, units=30)


@pytest.mark.parametrize("name", EXPORTS)
def test_exports_read_by_name_give_the_program_s_rows(cli, tmp_path, name):
    path = write(tmp_path, EXPORTS[name])
    rows, error = cli_json(cli, str(path))
    assert error is None
    for given in (str(path), path):  # a str or a path
        out = azturn.survey(given, texts=True)
        assert_rows_match(out, rows)
        plain = azturn.survey(*STATIONS, texts=True)
        assert all(list(out["texts"][c]) == list(plain["texts"][c]) for c in COLUMNS)


def test_notes_north_tie_and_the_file_s_unit_come_with_the_stations(cli, tmp_path):
    text = ("Survey report,,,,,\nWell,A-1,,,,\n"
            "MD (m),Inc,Azi Grid,TVD,N/S,E/W\n2500,10,20,2480.5,12.3 S,4 E\n2530,12,22,,,\n2560,13,25,,,\n")
    path = write(tmp_path, text)
    rows, _ = cli_json(cli, str(path))
    out = azturn.survey(path, texts=True)
    assert_rows_match(out, rows)
    assert out["notes"] == rows[0]["notes"] == ["Survey report", "Well, A-1"]
    assert out["north"] == rows[0]["north"] == "grid"
    assert (out["unit"], out["per"]) == ("m", 30)
    assert (out["TVD"][0], out["N"][0], out["E"][0]) == (2480.5, -12.3, 4.0)
    # tie= still says otherwise; a file without notes or a north has no such keys.
    assert azturn.survey(path, tie=(0, 0, 0))["TVD"][0] == 0
    plain = azturn.survey(write(tmp_path, CLEAN, "plain.csv"))
    assert "notes" not in plain and "north" not in plain and "unit" not in plain


@pytest.mark.parametrize("write_book", [write_xlsx, write_xls], ids=["xlsx", "xls"])
def test_iscwsa_paths_from_a_spreadsheet_by_name_match_the_program(cli, tmp_path, write_book):
    for well in PATHS:
        book = tmp_path / (well + "." + write_book.__name__.split("_")[1])
        write_book(book, numeric(table((DATA / well).read_text())), before=[["ISCWSA well path " + well], []])
        rows, error = cli_json(cli, "--sheet", "Survey", str(book))
        assert error is None, error
        out = azturn.survey(book, sheet="Survey", texts=True)
        assert_rows_match(out, rows)
        assert out["notes"] == ["ISCWSA well path " + well]
        from_csv = azturn.survey(DATA / well, texts=True)
        for column in COLUMNS:
            assert list(out["texts"][column]) == list(from_csv["texts"][column]), (well, column)


def test_delimiter_and_columns_choose_as_the_program_s_options(cli, tmp_path):
    two = write(tmp_path, "MD;Inc;Azi True;Azi Grid\n0;0;10;12\n100;5,5;40;42\n250,5;12,25;47;49\n")
    for choice in ("MD,Inc,Azi Grid", ("md", "INC", "azi grid"), (1, 2, 4), "1,2,4"):
        rows, error = cli_json(cli, "--columns", choice if isinstance(choice, str) else ",".join(map(str, choice)),
                               str(two))
        assert error is None, error
        out = azturn.survey(two, columns=choice, texts=True)
        assert_rows_match(out, rows)
        assert list(out["texts"]["Azi"]) == ["12", "42", "49"]
    # Read as commas, a semicolon file has no header: the program's message.
    _, message = cli_json(cli, "--delimiter", "comma", str(two))
    with pytest.raises(ValueError) as raised:
        azturn.survey(two, delimiter="comma")
    assert str(raised.value) == message
    spaced = write(tmp_path, "MD Inc Azi\n0 0 0\n100 5 40\n", "spaced.txt")
    assert list(azturn.survey(spaced, delimiter="spaces", texts=True)["texts"]["Azi"]) == ["0", "40"]
    for bad, kind, words in ((dict(delimiter="pipe"), ValueError, "delimiter: expected comma, tab, semicolon or spaces"),
                             (dict(columns="MD,Inc"), ValueError, "columns takes MD,INC,AZI"),
                             (dict(columns=(1, 2, 3.5)), TypeError, "columns: header names"),
                             (dict(sheet="Survey"), ValueError, "is a text, not an .xls or .xlsx spreadsheet")):
        with pytest.raises(kind, match=words):
            azturn.survey(two, **bad)
    with pytest.raises(TypeError, match="for a survey file"):
        azturn.survey(*STATIONS, delimiter="comma")


BAD_FILES = {
    "a bad number": "MD,Inc,Azi\n0,0,0\n100,5x,40\n",
    "no header": "Survey report\nLength,Angle,Direction\n0,0,0\n",
    "no measured depth": "True Vertical Depth,Inc,Azi\n0,0,0\n",
    "two azimuths": "MD,Inc,Azi (true),Azi (grid)\n0,0,0,0\n100,5,40,41\n",
    "depth not increasing": "Title\nMD;Inc;Azi\n0;0;0\n100;5;40\n90;6;40\n",
    "a reversal": "MD,Inc,Azi\n0,0,0\n100,0,0\n200,180,0\n",
    "no stations": "MD,Inc,Azi\nft,deg,deg\n",
}


@pytest.mark.parametrize("name", BAD_FILES)
def test_a_bad_file_raises_the_program_s_message(cli, tmp_path, name):
    path = write(tmp_path, BAD_FILES[name])
    _, message = cli_json(cli, str(path))
    assert message
    with pytest.raises(ValueError) as raised:
        azturn.survey(path)
    assert str(raised.value) == message


def test_spreadsheet_and_file_problems(cli, tmp_path):
    book = tmp_path / "survey.xlsx"
    write_xlsx(book, numeric(table(CLEAN)))
    _, message = cli_json(cli, "--sheet", "Plan", str(book))
    with pytest.raises(ValueError) as raised:
        azturn.survey(book, sheet="Plan")
    assert str(raised.value) == message and message.startswith("no sheet named 'Plan'")
    _, message = cli_json(cli, str(book))  # the first sheet is the cover
    with pytest.raises(ValueError) as raised:
        azturn.survey(book)
    assert str(raised.value) == message and message.startswith("row 1: ")
    with pytest.raises(FileNotFoundError):
        azturn.survey(tmp_path / "missing.csv")
    with pytest.raises(IsADirectoryError):
        azturn.survey(tmp_path)


def test_a_file_of_many_wells_as_the_program_reads_it(cli, tmp_path):
    text = ("Well,MD,Inc,Azi\nA,0,0,0\nB,0,0,0\nA,100,5,40\nB,100,3,10\nC,0,0,0\nA,200,9,45\nB,200,x,12\n"
            "C,100,4,200\nB,300,8,14\n")
    path = write(tmp_path, text)
    done = subprocess.run([cli, "--json", "survey", "--well", "Well", str(path)], capture_output=True, check=False)
    assert done.returncode == 2
    rows = [json.loads(line) for line in done.stdout.decode().splitlines()]
    out = azturn.survey(path, well="Well", texts=True)
    assert list(out["Well"]) == [row["Well"] for row in rows] == ["A"] * 3 + ["C"] * 2
    assert_rows_match(out, rows)
    assert list(out["errors"]) == ["B"]
    assert PREFIX + out["errors"]["B"] in done.stderr.decode()
    assert out["errors"]["B"].startswith("well 'B': line 8, field Inc:")


@pytest.mark.parametrize("header, units_row", [("Well,MD (ft),Inc,Azi\n", ""), ("Well,MD,Inc,Azi\n", ",m,deg,deg\n")])
def test_many_wells_take_the_files_unit_as_one_survey_does(cli, tmp_path, header, units_row):
    wells = "A,0,0,0\nA,100,5,40\nB,0,0,0\nB,100,3,10\n"
    path = write(tmp_path, header + units_row + wells)
    unit, per = ("ft", 100.0) if "ft" in header else ("m", 30.0)
    rows, message = cli_json(cli, "--well", "Well", str(path))
    assert message is None
    assert all(row["unit"] == unit and row["per"] == per for row in rows)
    out = azturn.survey(path, well="Well", texts=True)
    assert out["unit"] == unit and out["per"] == per
    assert_rows_match(out, rows)
    # Each well as a file of its own gives the same rows.
    for name in ("A", "B"):
        alone = write(tmp_path, header + units_row + "".join(l + "\n" for l in wells.splitlines() if l[0] == name),
                      name=name + ".csv")
        own, _ = cli_json(cli, "--well", "Well", str(alone))
        assert own == [row for row in rows if row["Well"] == name]
    other = "m" if unit == "ft" else "ft"
    rows, message = cli_json(cli, "--units", other, "--well", "Well", str(path))
    assert rows is None and "--units" in message
