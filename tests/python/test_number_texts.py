"""One grammar for every number the program reads: the same texts fed to each
place a user types or files one (an option of azturn-cli, a cell of its CSV
batch, a cell of a survey file, a str given to the Python module) are accepted
or refused alike, and refused with the same message. An accepted text gives
exactly what its plain spelling gives."""

import csv
import io
import subprocess

import azturn
import pytest

BAD = "'{}' is not a valid floating point value."
OVERFLOW = "Floating point overflow."

# text, and its plain spelling when it is a number (else the message it gets)
TEXTS = [
    ("+30", "30"),
    (" 30", "30"),
    ("3e1", "30"),
    ("30.", "30"),
    (".5", "0.5"),
    ("0x1", BAD),
    ("1,5", BAD),
    ("nan", BAD),
    ("inf", BAD),
    ("1e400", OVERFLOW),
]


def run(cli, arguments, given=""):
    done = subprocess.run([cli, *arguments], input=given.encode(), capture_output=True, check=False)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def message(text, plain):
    return plain.format(text) if plain in (BAD, OVERFLOW) else None


def csv_line(*fields):
    out = io.StringIO()
    csv.writer(out, lineterminator="\n").writerow(fields)
    return out.getvalue()


# Each place: the outcome of a text there, as (output, None) when it is read as
# a number and (None, message) when it is refused.

def option_per(cli, text):
    status, out, err = run(cli, ["--per", text, "hold", "30", "40", "3", "60"])
    if status == 0:
        return out, None
    assert status == 2 and "Usage: azturn-cli" in err, err
    first = err.splitlines()[0]
    assert first.startswith("azturn-cli: --per: "), err
    return None, first.removeprefix("azturn-cli: --per: ")


def option_bit(cli, text):
    survey = "MD,Inc,Azi\n0,0,0\n100,5,40\n"
    status, out, err = run(cli, ["survey", "--bit", text], survey)
    if status == 0:
        return out, None
    assert status == 2, err
    first = err.splitlines()[0]
    assert first.startswith("azturn-cli: survey: --bit: "), err
    return None, first.removeprefix("azturn-cli: survey: --bit: ")


def csv_cell(cli, text):
    status, out, err = run(cli, ["--csv"], csv_line("hold", "30", "40", text, "60"))
    assert status in (0, 1) and err == "", err
    row = next(csv.DictReader(io.StringIO(out)))
    if row["status"] == "ok":
        return [row[c] for c in ("Y", "W", "A2", "L")], None
    assert row["status"] == "error", row
    return None, row["message"]


def survey_cell(cli, text):
    status, out, err = run(cli, ["survey"], "MD,Inc,Azi\n0,0,0\n" + csv_line(text, "5", "40"))
    if status == 0:
        return out, None
    assert status == 2 and out == "", err
    first = err.splitlines()[0]
    assert first.startswith("azturn-cli: survey: line 3, field MD: "), err
    return None, first.removeprefix("azturn-cli: survey: line 3, field MD: ")


def python_value(cli, text):
    try:
        return azturn.turn("hold", "30", "40", text, "60").texts, None
    except (ValueError, OverflowError) as refused:
        # A number too large for a double is an overflow, a bad text a value error.
        assert isinstance(refused, OverflowError) == (str(refused) == OVERFLOW), refused
        return None, str(refused)


def python_per(cli, text):
    try:
        return azturn.turn("hold", 30, 40, 3, 60, per=text).texts, None
    except (ValueError, OverflowError) as refused:
        assert isinstance(refused, OverflowError) == str(refused).endswith(OVERFLOW), refused
        assert str(refused).startswith("per: "), refused
        return None, str(refused).removeprefix("per: ")


PLACES = [option_per, option_bit, csv_cell, survey_cell, python_value, python_per]


@pytest.mark.parametrize("place", PLACES, ids=lambda place: place.__name__)
@pytest.mark.parametrize("text,plain", TEXTS, ids=[text for text, _ in TEXTS])
def test_every_place_reads_a_text_alike(cli, place, text, plain):
    output, refused = place(cli, text)
    expected = message(text, plain)
    if expected is None:
        assert refused is None, refused
        assert output == place(cli, plain)[0]
    else:
        assert output is None
        assert refused == expected
