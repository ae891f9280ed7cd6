"""The package against the programs: each number, text, row and refusal is
the one numerology, numerology-table or numerology-profile gives for the
same name, date or list. NUMEROLOGY_PROGRAMS names the folder of the
programs; the library is the one the package loads."""

import concurrent.futures
import csv
import datetime
import io
import os
import pickle
import re
import subprocess

import pytest

import numerology

PROGRAMS = os.environ.get("NUMEROLOGY_PROGRAMS", "")
ON = "2024-03-15"


def program(name, *arguments, input=b""):
    return subprocess.run([os.path.join(PROGRAMS, name), *arguments],
                          input=input, capture_output=True)


def console_numbers(name):
    """numerology's two numbers and planet for one argument."""
    out = program("numerology", name).stdout.decode("utf-8", "replace")
    chaldean = int(re.search(r"the chaldean number is (\d+)", out)[1])
    pythagoras = int(re.search(r"the pythagoras number is (\d+)", out)[1])
    planet = re.search(r"\d+ is the chaldean number of (\w+)", out)
    # The planet line spells Neptune with a capital, the library in lower
    # case.
    return chaldean, pythagoras, planet[1].lower() if planet else ""


def table_numbers(rows):
    """Numbers of each row of numerology-table's CSV, by its fields."""
    return [numerology.Numbers(int(r[1]), int(r[2]), int(r[3]), int(r[4]),
                               r[5])
            for r in list(csv.reader(io.StringIO(rows)))[1:]]


JOSE = ["Jos\u00e9", "Jose\u0301"]
NAMES = ["John Lennon", *JOSE, "z" * 127, "\u00e9" * 63 + "a",
         "Master Eleven", "\u00c6r\u00f8 \u00df\u0141", "0000", ""]


@pytest.fixture(scope="module", autouse=True)
def programs_present():
    if not os.path.exists(os.path.join(PROGRAMS, "numerology-table")):
        pytest.fail("NUMEROLOGY_PROGRAMS must name the programs' folder")


def test_package_and_library_versions():
    assert numerology.__version__ == "1.1.0"
    assert re.fullmatch(r"\d+\.\d+\.\d+", numerology.library_version())


@pytest.mark.parametrize("name", NAMES)
def test_numbers_are_the_tables_and_without_folding_the_consoles(name):
    rows = program("numerology-table", input=name.encode() + b"\n")
    assert [numerology.numbers(name)] == table_numbers(rows.stdout.decode())
    # numerology reads the argument's first word, counting A to Z and 1 to 9.
    for word in name.split()[:1]:
        plain = numerology.numbers(word, fold_accents=False)
        assert ((plain.chaldean_number, plain.pythagoras_number, plain.planet)
                == console_numbers(word))


@pytest.mark.parametrize("name,born", [
    ("John Lennon", "1940-10-09"), ("John Lennon", datetime.date(1940, 10, 9)),
    (JOSE[0], "2000-02-29"), (JOSE[1], None), ("z" * 127, "09.10.1940"),
    ("Master Eleven", "1990/05/14 08:30"), ("Ann", "  ")])
@pytest.mark.parametrize("fold", [True, False])
def test_report_and_json_are_numerology_profiles(name, born, fold):
    options = ["--on", ON] + ([] if fold else ["--no-fold-accents"])
    date = [str(born)] if born else []
    text = program("numerology-profile", *options, name, *date).stdout
    json = program("numerology-profile", "--json", *options, name,
                   *date).stdout
    assert numerology.report(name, born, on=ON, fold_accents=fold) == \
        text.decode()
    assert numerology.to_json(name, born, on=ON, fold_accents=fold) == \
        json.decode()


def test_john_lennons_profile():
    person = numerology.profile("John Lennon", "1940-10-09", on=ON)
    expected = program("numerology-profile", "--json", "--on", ON,
                       "John Lennon", "1940-10-09").stdout.decode()
    assert person.birth_date == datetime.date(1940, 10, 9)
    assert person.calendar_date == datetime.date(2024, 3, 15)
    assert f'"life_path":{person.life_path.number},' in expected
    assert f'"expression":{person.expression.number},' in expected
    assert f'"personal_year":{person.personal_year.number},' in expected
    assert f'"chaldean_number":{person.name.chaldean_number},' in expected
    assert f'"planet":"{person.name.planet}"' in expected
    assert len(person.pinnacles) == 4 and person.pinnacles[3].to_age is None
    with pytest.raises(AttributeError):
        person.life_path = None


def test_a_profile_without_dates_has_no_date_numbers():
    person = numerology.profile("Jos\u00e9")
    assert person.birth_date is None and person.life_path is None
    assert person.pinnacles is None and person.personal_year is None
    assert person.name == numerology.numbers("Jos\u00e9")


def test_a_name_of_128_bytes_is_refused_as_the_programs_refuse_it():
    for name in ["z" * 128, "\u00e9" * 64]:
        assert program("numerology", name).returncode == 1
        assert program("numerology-profile", name).returncode == 1
        for call in (numerology.numbers, numerology.profile,
                     numerology.report):
            with pytest.raises(numerology.Error) as refusal:
                call(name)
            assert refusal.value.code == numerology.NAME_TOO_LONG
            assert "longer than 127 bytes" in refusal.value.message
            assert isinstance(refusal.value, ValueError)
            assert str(refusal.value) == refusal.value.message
            again = pickle.loads(pickle.dumps(refusal.value))
            assert (again.code, again.message) == (refusal.value.code,
                                                   refusal.value.message)


def test_a_name_with_nothing_to_count_has_no_report():
    refused = program("numerology-profile", "--", "-+-")
    assert refused.returncode == 1
    with pytest.raises(numerology.Error) as refusal:
        numerology.report("-+-")
    assert refusal.value.code == numerology.NOTHING_TO_COUNT
    assert refusal.value.message.encode() in refused.stderr


def test_a_windows_1252_name():
    name = b"Jos\xe9 M\xfcller"
    plain = numerology.numbers(name[:4], fold_accents=False)
    assert ((plain.chaldean_number, plain.pythagoras_number, plain.planet)
            == console_numbers(name[:4]))
    rows = program("numerology-table", input=name + b"\n").stdout
    assert "".join(numerology.table(name + b"\n")) == rows.decode()
    assert "".join(numerology.table([name])) == rows.decode()
    # The report echoes the name's bytes as given, as the program does.
    report = program("numerology-profile", "--on", ON, name).stdout
    assert numerology.report(name, on=ON).encode(
        "utf-8", "surrogateescape") == report
    # The table reads the line as Windows-1252: é and ü count as e and u.
    assert table_numbers(rows.decode()) == [numerology.numbers(
        name.decode("cp1252"))]


BAD_DATES = ["1990-02-30", "1990-02-3x", "09/10/1940", "1990-13-01",
             "0000-01-01", "2001-02-29", "31.04.2020"]


@pytest.mark.parametrize("text", BAD_DATES)
def test_bad_dates_are_refused_with_the_programs_reason(text):
    refused = program("numerology-profile", "Ann", text)
    assert refused.returncode == 2
    reason = refused.stderr.decode().splitlines()[0]
    with pytest.raises(numerology.Error) as refusal:
        numerology.read_date(text)
    assert refusal.value.code == numerology.BAD_DATE
    # The library's words, and after them the program's own hint, if any.
    said = f"numerology-profile: '{text}': {refusal.value.message}"
    assert reason == said or reason.startswith(said + ": ")
    with pytest.raises(numerology.Error):
        numerology.profile("Ann", text)


@pytest.mark.parametrize("text,order,expected", [
    ("14/05/1990", "dmy", datetime.date(1990, 5, 14)),
    ("5/14/1990", "mdy", datetime.date(1990, 5, 14)),
    ("19401009", None, datetime.date(1940, 10, 9)),
    ("  1940-10-09 23:59 ", None, datetime.date(1940, 10, 9))])
def test_dates_in_the_programs_forms(text, order, expected):
    assert numerology.read_date(text, order) == expected
    options = ["--date-order", order] if order else []
    assert numerology.report("Ann", text, on=ON, date_order=order) == \
        program("numerology-profile", "--on", ON, *options, "Ann",
                text).stdout.decode()


def test_a_blank_date_is_no_date():
    with pytest.raises(numerology.Error) as refusal:
        numerology.read_date("  ")
    assert refusal.value.code == numerology.NO_DATE


def ten_thousand_lines():
    lines = []
    for number in range(10000):
        name = "".join(chr(97 + (number // 26 ** k) % 26) for k in range(4))
        line = (f"{name.title()} \u00c9l\u00e8ve{'y' * (number % 3)}\t"
                f"{1900 + number % 120}-{1 + number % 12:02}-"
                f"{1 + number % 29:02}")
        if number % 97 == 5:
            line = "x" * 130
        elif number % 89 == 7:
            line = "Bad Date\t1990-02-30"
        lines.append(line)
    return lines


LIST = ten_thousand_lines()


def assert_said_as_the_program(faults, stderr):
    """The table gives every line's fault; numerology-table says the first
    of each kind in full, in the same words and order, and counts the rest
    in a closing line of each kind."""
    said = [f"numerology-table: -:{fault.line}: {fault.message}"
            for fault in faults]
    counted = re.compile(r"numerology-table: -: and (\d+) more ")
    full = [line for line in stderr.splitlines() if not counted.match(line)]
    more = sum(int(match[1]) for line in stderr.splitlines()
               if (match := counted.match(line)))
    left = iter(said)
    assert all(line in left for line in full), "said in another order"
    assert len(said) == len(full) + more


@pytest.mark.parametrize("options", [[], ["--json"], ["--profile"],
                                     ["--profile", "--json"], ["--bom"],
                                     ["--no-fold-accents"]])
def test_a_table_of_10000_lines_is_numerology_tables(options, tmp_path):
    data = "\n".join(LIST).encode()
    expected = program("numerology-table", *options, input=data)
    path = tmp_path / "list.txt"
    path.write_bytes(data)
    keywords = {"json": "--json" in options, "profile": "--profile" in options,
                "bom": "--bom" in options,
                "fold_accents": "--no-fold-accents" not in options}
    for source in (data, data.decode(), LIST, path.open("rb"),
                   path.open(encoding="utf-8")):
        table = numerology.table(source, **keywords)
        assert "".join(table) == expected.stdout.decode()
        assert_said_as_the_program(table.faults, expected.stderr.decode())
    blocks = numerology.table(data, **keywords).blocks()
    assert b"".join(blocks) == expected.stdout


def test_a_list_line_may_not_hold_a_line_end():
    with pytest.raises(ValueError):
        list(numerology.table(["Ann\nBo"]))


def test_eight_threads_give_the_tables_numbers():
    names = [line.split("\t")[0] for line in LIST
             if len(line.split("\t")[0].encode()) <= 127]
    rows = program("numerology-table", input="\n".join(names).encode())
    expected = table_numbers(rows.stdout.decode())
    reports = {name: numerology.report(name, "1940-10-09", on=ON)
               for name in names[:50]}

    def work(start):
        got = [numerology.numbers(name) for name in names[start::8]]
        texts = [numerology.report(name, "1940-10-09", on=ON)
                 for name in names[:50]]
        return start, got, texts

    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        for start, got, texts in pool.map(work, range(8)):
            assert got == expected[start::8]
            assert texts == list(reports.values())


def test_a_calendar_date_before_the_birth_date_is_refused():
    with pytest.raises(numerology.Error) as refusal:
        numerology.profile("Ann", "1990-05-14", on="1990-05-13")
    assert refusal.value.code == numerology.BAD_CALENDAR_DATE
    assert refusal.value.message == \
        "the calendar date is before the birth date"


def test_a_table_of_a_workbook_is_refused_with_what_it_is():
    workbook = b"PK\x03\x04" + bytes(60) + b"xl/workbook.xml" + bytes(40)
    with pytest.raises(numerology.Error) as refusal:
        list(numerology.table(workbook))
    assert refusal.value.code == numerology.NOT_TEXT
    refused = program("numerology-table", input=workbook)
    assert refused.returncode == 1
    assert refusal.value.message in refused.stderr.decode()
