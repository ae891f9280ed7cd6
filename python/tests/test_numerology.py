"""The package against the programs: each number, text, row and refusal is
the one numerology, numerology-table or numerology-profile gives for the
same name, date or list. NUMEROLOGY_PROGRAMS names the folder of the
programs; the library is the one the package loads."""

import concurrent.futures
import csv
import datetime
import io
import json
import os
import pickle
import re
import subprocess
import sys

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


def test_the_interfaces_numbers_are_numerology_hs():
    """Each result, flag and size the package gives the library is the one
    numerology.h defines, and each result code the package names is one."""
    from numerology import _numerology
    with open(os.environ["NUMEROLOGY_HEADER"], encoding="utf-8") as file:
        defined = {name: int(value, 0) for name, value in re.findall(
            r"^#define NUMEROLOGY_([A-Z0-9_]+) (0x[0-9A-Fa-f]+|\d+)u?\b",
            file.read(), re.M)}
    given = {name: value for name, value in vars(_numerology).items()
             if name.isupper() and isinstance(value, int)}
    assert len(given) > 50
    assert {name: defined.get(name) for name in given} == given
    assert all(getattr(numerology, name) == defined[name]
               for name in numerology.__all__ if name.isupper())


def test_package_and_library_versions():
    # Both are made from the project's one version; the tests run the
    # package over the library of the same build.
    assert re.fullmatch(r"\d+\.\d+\.\d+", numerology.library_version())
    assert numerology.__version__ == numerology.library_version()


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
    two_ways = text == "09/10/1940"
    assert refusal.value.code == (numerology.TWO_WAY_DATE if two_ways
                                  else numerology.BAD_DATE)
    # The library's words, and after them each front end's own hint: the
    # package names its keyword argument, the program its option.
    hint = ': give date_order="dmy" or "mdy"' if two_ways else ""
    assert refusal.value.message.endswith(hint)
    words = refusal.value.message.removesuffix(hint)
    said = f"numerology-profile: '{text}': {words}"
    assert reason == said + (": say --date-order dmy or mdy" if two_ways
                             else "")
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
    assert refusal.value.code == numerology.BEFORE_BIRTH
    assert refusal.value.message == \
        "the calendar date is before the birth date"


CYRILLIC = "\u0414\u043c\u0438\u0442\u0440\u0438\u0439"  # Dmitry


@pytest.mark.parametrize("name,code", [
    (CYRILLIC + " 1", numerology.COUNTED_IN_PART),
    ("Jose " + CYRILLIC, numerology.COUNTED_IN_PART),
    (CYRILLIC + " 0", numerology.OTHER_SCRIPT)])
def test_a_name_with_letters_of_another_script_is_refused(name, code):
    refused = program("numerology-profile", name)
    for call in (lambda: numerology.numbers(name),
                 lambda: numerology.profile(name),
                 lambda: numerology.report(name)):
        with pytest.raises(numerology.Error) as refusal:
            call()
        assert refusal.value.code == code
        assert refusal.value.message == (
            "only the letters a to z (accented or not) and the digits "
            f"count: '{name}' holds Cyrillic letters")
        assert refused.stderr.decode() == \
            f"numerology-profile: {refusal.value.message}\n"
    listed = numerology.table([name, "---"])
    assert "".join(listed).endswith("\n'---,0,0,0,0,\n")
    (row,) = listed.faults
    assert (row.line, row.code) == (1, code)


def test_a_name_of_damaged_utf8_is_refused_as_the_programs_refuse_it():
    name = b"Jos\xc3\xa9 Garc\xc3\xada\xa0"
    refused = program("numerology-profile", name)
    for call in (lambda: numerology.numbers(name),
                 lambda: numerology.profile(name)):
        with pytest.raises(numerology.Error) as refusal:
            call()
        assert refusal.value.code == numerology.DAMAGED_TEXT
        assert refused.stderr.decode() == \
            f"numerology-profile: {refusal.value.message}\n"


def test_each_fault_of_a_table_has_its_code_and_the_packages_hint():
    listed = numerology.table("Name,Birth date\nAnn,1990-05-14\n")
    list(listed)
    (titles,) = listed.faults
    assert titles.code == numerology.SHEET_TITLES
    assert titles.message == ("'Name,Birth date' reads as a sheet's titles, "
                              "and has no row: give csv=True to read the "
                              "input as a sheet")
    dated = numerology.table("Ann\t1990-02-30\nBo\t09/10/1940\n"
                             "\u00e9\t1990-01-01\n", profile=True,
                             fold_accents=False)
    list(dated)
    assert [(f.line, f.code) for f in dated.faults] == [
        (1, numerology.BAD_DATE), (2, numerology.TWO_WAY_DATE),
        (3, numerology.NOTHING_TO_COUNT)]
    assert dated.faults[1].message == (
        "'09/10/1940': the day and the month could be either way round: "
        'give date_order="dmy" or "mdy"')
    assert dated.faults[2].message == (
        "only the letters a to z without accents and the digits count: "
        "'\u00e9' has none")
    sheet = numerology.table("Name,DOB\n\"Ann,1\n", csv=True)
    list(sheet)
    assert [f.code for f in sheet.faults] == [numerology.BAD_RECORD]
    for fault in (*listed.faults, *dated.faults):
        assert "--" not in fault.message


def test_a_table_of_a_workbook_is_refused_with_what_it_is():
    workbook = b"PK\x03\x04" + bytes(60) + b"xl/workbook.xml" + bytes(40)
    with pytest.raises(numerology.Error) as refusal:
        list(numerology.table(workbook))
    assert refusal.value.code == numerology.NOT_TEXT
    refused = program("numerology-table", input=workbook)
    assert refused.returncode == 1
    assert refusal.value.message in refused.stderr.decode()


# Sheets as spreadsheets save them: each file's name and bytes, and runs of
# numerology-table on that file, each with the table's keywords alike.
SHEETS = [
    ("customers.csv", b"ID,Name,DOB\n7,Ann Lee,1980-01-02\n8,Bob,31/12/1925\n"
     b"9,Cy,09/10/1940\n10,Di,1990-02-30\n",
     [([], {}), (["--json"], {"json": True}),
      (["--profile", "--date-order", "dmy"],
       {"profile": True, "date_order": "dmy"})]),
    ("clients.csv", "Pr\u00e9nom;Nom;Date de naissance;Notes (appels, "
     "visites)\r\nJean;Dupont;14/05/1990;vu, rappel\r\n\"Ren\u00e9e\";"
     "\"Le; Gall\";1931-03-04;\r\n".encode(),
     [(["--profile"], {"profile": True}), ([], {})]),
    ("people.tsv", b"Name\tBirth date\nJohn Lennon\t1940-10-09\n"
     b"Yoko Ono\tunknown\n", [(["--profile"], {"profile": True}),
                              (["--json"], {"json": True})]),
    ("ids.csv", b"ID,Code,DOB\n1001,Ann Lee,1980-01-02\n1002,Bo,13/13/1990\n",
     [(["--name-column", "Code"], {"name_column": "Code"}),
      (["--name-column", "2", "--profile", "--date-column", "3"],
       {"name_column": 2, "profile": True, "date_column": 3})]),
    ("parts.csv", b"Code,First,Last,Date\nA1,Ann,Lee,1980-01-02\n",
     [(["--name-column", "First,Last", "--profile", "--date-column", "date"],
       {"name_column": ["First", "Last"], "profile": True,
        "date_column": "date"})]),
    # No date column: said once, at the titles, and every row still comes.
    ("cities.csv", b"Name,City\nAnn,Paris\nBob,Rome\n",
     [(["--profile"], {"profile": True})]),
]


def said_by_program(file, fault):
    """What numerology-table says of a sheet's fault on its standard error,
    or of its titles' columns (row 1), the start and the end of that line,
    between which it adds how to choose them."""
    prefix = f"numerology-table: {file}"
    if fault.row == 1:
        lead, _, columns = fault.message.partition("; the columns are:")
        return f"{prefix}: {lead}", f"; the columns are:{columns}"
    person = f" ('{fault.person}')" if fault.person else ""
    return f"{prefix}: row {fault.row}{person}: {fault.message}", ""


def sheet_runs():
    for file, data, runs in SHEETS:
        for options, keywords in runs:
            yield file, data, options, keywords


@pytest.mark.parametrize("file,data,options,keywords", sheet_runs())
def test_a_sheet_is_numerology_tables(file, data, options, keywords,
                                      tmp_path):
    (tmp_path / file).write_bytes(data)
    expected = subprocess.run(
        [os.path.join(PROGRAMS, "numerology-table"), *options, file],
        cwd=tmp_path, capture_output=True)
    assert expected.returncode in (0, 1)
    kind = "tsv" if file.endswith(".tsv") else True
    # Read as a sheet by the file's name, as the program reads it, or told.
    with open(tmp_path / file, "rb") as opened:
        by_name = numerology.table(opened, **keywords)
        assert b"".join(by_name.blocks()) == expected.stdout
    told = numerology.table(data, csv=kind, **keywords)
    assert "".join(told).encode("utf-8", "surrogateescape") == \
        expected.stdout
    # The program's note of the order a column's dates told is no fault.
    errors = [line for line in expected.stderr.decode().splitlines()
              if ": the birth dates are read " not in line]
    assert told.faults == by_name.faults
    assert len(told.faults) == len(errors)
    for fault, line in zip(told.faults, errors):
        start, end = said_by_program(file, fault)
        assert line.startswith(start) and line.endswith(end)
    titles = data.decode().splitlines()[0]
    separator = "\t" if kind == "tsv" else ";" if ";" in titles else ","
    assert [column.title for column in told.columns] == \
        next(csv.reader([titles], delimiter=separator))


def test_a_sheet_fault_has_its_row_and_person():
    table = numerology.table(SHEETS[0][1], csv=True, profile=True,
                             date_order="dmy")
    rows = list(table)
    assert len(rows) == 5
    (fault,) = table.faults
    assert (fault.row, fault.person, fault.line) == (5, "Di", 5)
    assert fault.message.startswith("'1990-02-30'")
    # A list's line has no row of a spreadsheet.
    listed = numerology.table("Ann\n" + "x" * 130 + "\n")
    list(listed)
    assert [(f.line, f.row, f.person) for f in listed.faults] == [(2, 0, "")]


# A field holding a line break, and quotes: in CSV within the field's
# quotes, in JSON escaped.
BROKEN = (b'Name,DOB,Note\r\nAnn,1990-01-01,"said ""hi"""\r\n"Lee\r\nAnn",'
          b'1990-01-02,"a\nb"\r\nBo,1990-01-03,\r\n')


@pytest.mark.parametrize("options,keywords", [([], {}),
                                              (["--json"], {"json": True})])
def test_a_row_whose_field_holds_a_line_break_is_one_row(options, keywords,
                                                         tmp_path):
    (tmp_path / "notes.csv").write_bytes(BROKEN)
    expected = subprocess.run(
        [os.path.join(PROGRAMS, "numerology-table"), *options, "notes.csv"],
        cwd=tmp_path, capture_output=True).stdout.decode()
    rows = list(numerology.table(BROKEN, csv=True, **keywords))
    assert "".join(rows) == expected
    if keywords:
        assert len(rows) == 3
        assert all(row.startswith("{") and row.endswith("}\n")
                   for row in rows)
    else:
        assert [row.split(",")[0] for row in rows] == [
            "Name", "Ann", '"Lee\r\nAnn"', "Bo"]


@pytest.mark.parametrize("data,options,keywords,columns", [
    # No column's title says it holds the name.
    (b"ID,Code,DOB\n1001,Ann Lee,1980-01-02\n", [], {},
     [("ID", False, False), ("Code", False, False), ("DOB", False, False)]),
    # Two columns say it equally well.
    (b"Name,Full name,DOB\nAnn,Ann Lee,1980-01-02\n", [], {},
     [("Name", False, True), ("Full name", False, True),
      ("DOB", False, False)]),
    # A column chosen that the sheet does not have.
    (b"ID,Code,DOB\n1001,Ann Lee,1980-01-02\n", ["--name-column", "Nope"],
     {"name_column": "Nope"}, None),
])
def test_a_sheet_whose_columns_are_not_told_is_refused(
        data, options, keywords, columns, tmp_path):
    (tmp_path / "sheet.csv").write_bytes(data)
    refused = subprocess.run(
        [os.path.join(PROGRAMS, "numerology-table"), *options, "sheet.csv"],
        cwd=tmp_path, capture_output=True)
    assert refused.returncode == 2 and refused.stdout == b""
    table = numerology.table(data, csv=True, **keywords)
    with pytest.raises(numerology.Error) as refusal:
        list(table)
    assert refusal.value.code == numerology.COLUMNS
    said = refused.stderr.decode().splitlines()[0]
    lead, _, listed = refusal.value.message.partition("; the columns are:")
    assert said.startswith(f"numerology-table: sheet.csv: {lead}")
    assert said.endswith(listed)
    assert refusal.value.columns == table.columns
    again = pickle.loads(pickle.dumps(refusal.value))
    assert (again.code, again.message, again.columns) == (
        refusal.value.code, refusal.value.message, refusal.value.columns)
    titles = [column.title for column in refusal.value.columns]
    assert titles == data.decode().splitlines()[0].split(",")
    if columns is not None:
        assert [(column.title, column.name, column.name_rival)
                for column in refusal.value.columns] == columns
    assert [column.number for column in table.columns] == [1, 2, 3]


def test_a_long_title_is_read_whole():
    title = "Notes " + "\u00e9" * 3000
    table = numerology.table(f"Name,{title}\nAnn,x\n".encode(), csv=True)
    list(table)
    assert [column.title for column in table.columns] == ["Name", title]


def test_chosen_columns_have_their_roles():
    table = numerology.table(b"Code,First,Last,Date\nA1,Ann,Lee,1980-01-02\n",
                             csv=True, profile=True,
                             name_column=["First", 3])
    list(table)
    assert [(column.title, column.name, column.birth_date)
            for column in table.columns] == [
        ("Code", False, False), ("First", True, False), ("Last", True, False),
        ("Date", False, True)]


@pytest.mark.parametrize("encoding,data", [
    ("windows-1252", b"Jos\xe9\n\x80uro\n"), ("cp850", b"Jos\x82\n"),
    ("cp437", b"M\x81ller\n"),
    ("utf-16le", "Ann\nJos\u00e9\n".encode("utf-16-le")),
    ("utf-16be", "Jos\u00e9\n".encode("utf-16-be")),
    ("utf-8", "Jos\u00e9\n".encode())])
def test_an_encoding_named_is_read_as_numerology_table_reads_it(encoding,
                                                                data):
    expected = program("numerology-table", "--encoding", encoding, input=data)
    assert b"".join(numerology.table(data, encoding=encoding).blocks()) == \
        expected.stdout
    with pytest.raises(ValueError):
        numerology.table(data, encoding="latin1")


def test_a_list_has_no_columns_to_choose():
    with pytest.raises(numerology.Error) as refusal:
        list(numerology.table("Ann\n", name_column="Name"))
    assert refusal.value.code == numerology.MISUSE
    with pytest.raises(ValueError):
        numerology.table("Ann\n", csv="xlsx")


@pytest.mark.parametrize("csv", [False, True])
def test_json_lines_have_no_byte_order_mark(csv):
    with pytest.raises(numerology.Error) as refusal:
        list(numerology.table("Name\nAnn\n", json=True, bom=True, csv=csv))
    assert refusal.value.code == numerology.MISUSE
    assert "BYTE_ORDER_MARK" in refusal.value.message


def guide_example(first_line):
    """The code block of the library's guide that begins with first_line."""
    guide = os.environ.get("NUMEROLOGY_GUIDE", "")
    if not os.path.exists(guide):
        pytest.fail("NUMEROLOGY_GUIDE must name docs/library.md")
    with open(guide, encoding="utf-8") as file:
        blocks = re.findall(r"```python\n(.*?)```", file.read(), re.S)
    (found,) = [block for block in blocks if block.startswith(first_line)]
    return found


# The guide's sheet: a birth date that cannot be, a name too long; and one
# whose titles do not tell the name's column.
GUIDE_SHEETS = [
    ("customers.csv", b"ID,Name,DOB\n7,Ann Lee,1980-01-02\n8,Bo,1990-02-30\n"
     b"9," + b"x" * 130 + b",1970-01-01\n", []),
    ("codes.csv", b"ID,Code,DOB\n7,Ann Lee,1980-01-02\n", ["Code"]),
]


@pytest.mark.parametrize("file,data,chosen", GUIDE_SHEETS)
def test_the_guides_sheet_example_says_what_numerology_table_says(
        file, data, chosen, tmp_path):
    (tmp_path / "sheet.py").write_text(guide_example("# sheet.py"))
    (tmp_path / file).write_bytes(data)
    example = [sys.executable, "sheet.py", file]
    options = ["--profile"] + (["--name-column", *chosen] if chosen else [])
    expected = subprocess.run(
        [os.path.join(PROGRAMS, "numerology-table"), *options, file],
        cwd=tmp_path, capture_output=True)
    run = subprocess.run(example + chosen, cwd=tmp_path, capture_output=True)
    assert (run.stdout, run.returncode) == (expected.stdout,
                                            expected.returncode)
    assert run.stderr == expected.stderr.replace(b"numerology-table: ", b"")
    if chosen:  # without the choice, the titles do not tell it
        refused = subprocess.run(example, cwd=tmp_path, capture_output=True)
        assert refused.returncode == 1 and refused.stdout == b""
        assert refused.stderr == (f"{file}: choose the name's column: "
                                  "1 'ID', 2 'Code', 3 'DOB'\n").encode()


def table_json_rows(data, *options):
    """numerology-table --json's rows for the list's bytes, each without
    its line and name, and the lines it reports."""
    run = program("numerology-table", "--json", *options, input=data)
    rows = [json.loads(line) for line in run.stdout.decode().splitlines()]
    for row in rows:
        row.pop("line", None)
        del row["name"]
    faulted = {int(match[1]) for match in re.finditer(
        r"^numerology-table: -:(\d+): ", run.stderr.decode(), re.M)}
    return rows, faulted


def generated(items):
    yield from items


# Names of each kind: counted, of another script, too long, a first line
# that reads as a sheet's titles, empty, accented, decomposed.
COLUMN_NAMES = ["Name,Birth date", *NAMES, CYRILLIC + " 0", "x" * 130,
                "Jose " + CYRILLIC]


@pytest.mark.parametrize("fold", [True, False])
def test_numbers_of_are_the_tables_row_by_row_in_one_call(fold):
    options = [] if fold else ["--no-fold-accents"]
    # The table reads the list's first line alone as titles: here it is
    # the second, as in numbers_of each name has its row.
    rows, faulted = table_json_rows(
        ("\n" + "\n".join(COLUMN_NAMES) + "\n").encode(), *options)
    rows, faulted = rows[1:], {line - 1 for line in faulted}
    columns = numerology.numbers_of(generated(COLUMN_NAMES),
                                    fold_accents=fold)
    # A list's columns are made at its length, an iterator's as it goes.
    assert numerology.numbers_of(COLUMN_NAMES, fold_accents=fold) == columns
    fields = list(rows[0])
    assert list(columns) == fields + ["fault"]
    assert [dict(zip(columns, values)) for values in zip(*columns.values())
            ] == numerology.numbers_of(COLUMN_NAMES, fold_accents=fold,
                                       rows=True)
    for index, name in enumerate(COLUMN_NAMES):
        got = {field: columns[field][index] for field in fields}
        assert got == rows[index], name
        fault = columns["fault"][index]
        assert (fault is not None) == (index + 1 in faulted), name
        try:
            expected = numerology.numbers(name, fold_accents=fold)
        except numerology.Error as refusal:
            assert (fault.line, fault.code) == (index + 1, refusal.code)
            assert set(got.values()) == {None}
        else:
            assert fault is None
            assert numerology.Numbers(**{field: got[field] or 0 if field !=
                                         "planet" else got[field] or ""
                                         for field in fields}) == expected


def test_profiles_of_are_the_tables_profile_rows():
    names = [line.split("\t")[0] for line in LIST[:300]]
    births = [line.partition("\t")[2] or None for line in LIST[:300]]
    # Each kind of date the package takes, and none.
    births[1] = datetime.date(1940, 10, 9)
    births[2] = b"1990-05-14"
    births[3] = None
    births[4] = "09/10/1940"
    listed = "".join(
        f"{name}\t{born.decode() if isinstance(born, bytes) else born or ''}\n"
        for name, born in zip(names, births))
    rows, faulted = table_json_rows(("\n" + listed).encode(), "--profile",
                                    "--date-order", "mdy")
    got = numerology.profiles_of(names, generated(births), date_order="mdy",
                                 rows=True)
    assert [{k: v for k, v in row.items() if k != "fault"} for row in got] \
        == [{k: tuple(v) if isinstance(v, list) else v
             for k, v in row.items()} for row in rows[1:]]
    assert {index + 1 for index, row in enumerate(got) if row["fault"]} == \
        {line - 1 for line in faulted}
    assert got[1]["birth_date"] == "1940-10-09"
    assert got[4]["birth_date"] == "1940-09-10"
    two_ways = numerology.profiles_of(["Ann"], ["09/10/1940"])["fault"][0]
    assert two_ways.code == numerology.TWO_WAY_DATE
    assert two_ways.message.endswith(': give date_order="dmy" or "mdy"')


@pytest.mark.parametrize("call,error,said", [
    (lambda: numerology.numbers(42), TypeError, "name must be str or bytes"),
    (lambda: numerology.numbers(True), TypeError, "not bool"),
    (lambda: numerology.numbers(bytearray(b"Ann")), TypeError, "name"),
    (lambda: numerology.profile(42), TypeError, "name"),
    (lambda: numerology.profile("Ann", 0), TypeError, "born must be"),
    (lambda: numerology.report("Ann", on=20240315), TypeError, "on must be"),
    (lambda: numerology.chaldean("Ann", 1.5), TypeError, "born"),
    (lambda: numerology.read_date(19401009), TypeError, "text"),
    (lambda: numerology.report("Ann", name_in_use=1), TypeError,
     "name_in_use"),
    (lambda: numerology.numbers("Ann", fold_accents=0), TypeError,
     "fold_accents"),
    (lambda: list(numerology.table(["Ann", 42])), TypeError,
     "a line of the list must be str or bytes, not int"),
    (lambda: numerology.profile("Ann", date_order="ymd"), ValueError,
     "date_order"),
    (lambda: numerology.profile("Ann", masters="44"), ValueError, "masters"),
    (lambda: numerology.table("Ann", json=1), TypeError, "json"),
    (lambda: numerology.numbers_of("Ann"), TypeError, "one str"),
    (lambda: numerology.numbers_of(["Ann", 7]), TypeError, "names[1]"),
    (lambda: numerology.numbers_of(["Ann", float("nan")]), TypeError,
     "names[1] must be str, not float"),
    (lambda: numerology.numbers_of(["Ann\nBo"]), ValueError, "names[0]"),
    (lambda: numerology.numbers_of(["Ann"] * 300 + [b"Bo"]), TypeError,
     "names[300] must be str, not bytes"),
    (lambda: numerology.numbers_of(["Ann"] * 299 + ["Bo\r"]), ValueError,
     "names[299]"),
    (lambda: numerology.numbers_of(["Ann\tBo"]), ValueError, "names[0]"),
    (lambda: numerology.profiles_of(["Ann"], [0]), TypeError, "births[0]"),
    (lambda: numerology.profiles_of(["Ann", "Bo"], ["1990-01-01"]),
     ValueError, "births ends first"),
    (lambda: numerology.profiles_of(["Ann"], [None, None]), ValueError,
     "names ends first"),
])
def test_a_value_of_the_wrong_type_or_choice_is_refused_by_name(call, error,
                                                                said):
    with pytest.raises(error) as refusal:
        call()
    assert said in str(refusal.value)
    assert not isinstance(refusal.value, numerology.Error)


def test_the_chaldean_reading_is_numerology_profiles():
    for name, born, grid in [("John Lennon", "1940-10-09", False),
                             ("John Lennon", "1940-10-09", True),
                             ("Master Eleven", None, False)]:
        options = ["--json", "--on", ON] + ["--grid-with-numbers"] * grid
        shown = json.loads(program("numerology-profile", *options, name,
                                   *([born] if born else [])).stdout)
        expected = shown["chaldean"]
        reading = numerology.chaldean(name, born, grid_with_numbers=grid)
        assert (reading.name.total, reading.name.number,
                reading.name.planet, reading.name.keywords) == (
            expected["total"], expected["number"], expected["planet"],
            expected["keywords"])
        if born is None:
            assert reading.birth is reading.destiny is reading.grid is None
            continue
        assert reading.grid_with_numbers is grid
        assert list(reading.grid) == expected["grid"]["counts"]
        assert list(reading.missing) == expected["grid"]["missing"]
        assert [line.name for line in reading.empty_lines] == [
            line["name"] for line in expected["grid"]["empty_lines"]]
        assert ["-".join(map(str, line.digits))
                for line in reading.full_lines + reading.empty_lines] == [
            line["line"] for line in expected["grid"]["full_lines"] +
            expected["grid"]["empty_lines"]]
        assert (reading.birth.number, reading.birth_planet,
                reading.destiny.total, reading.destiny.planet) == (
            expected["birth_number"]["number"],
            expected["birth_number"]["planet"],
            expected["destiny_number"]["total"],
            expected["destiny_number"]["planet"])
        assert numerology.report(name, born, on=ON,
                                 grid_with_numbers=grid) == program(
            "numerology-profile", *options[1:], name, born).stdout.decode()


# Each school's keyword argument and choice, and numerology-profile's
# option of it.
SCHOOLS = [("y_vowel", "always"), ("y_vowel", "never"),
           ("w_vowel", "after-vowel"), ("life_path", "digits"),
           ("expression", "by-name"), ("masters", "11,22,33,44"),
           ("masters", "none"), ("personal_year", "birthday"),
           ("karmic_debt", "parts"), ("chaldean_masters", "11,22"),
           ("planets", "vedic")]


@pytest.mark.parametrize("keyword,choice", SCHOOLS)
def test_each_school_is_numerology_profiles_option(keyword, choice):
    option = ["--" + keyword.replace("_", "-"), choice]
    for name, born in [("Bryan Rowling", "1990-12-29"),
                       ("Master Eleven", "1970-08-15")]:
        said = program("numerology-profile", "--json", "--on", ON, *option,
                       name, born).stdout.decode()
        assert numerology.to_json(name, born, on=ON, **{keyword: choice}) \
            == said
        assert numerology.report(name, born, on=ON, **{keyword: choice}) \
            == program("numerology-profile", "--on", ON, *option, name,
                       born).stdout.decode()
    # The default is the library's own.
    default = next(iter(numerology._SCHOOLS[keyword]))
    assert numerology.report("Bryan", "1990-12-29", on=ON,
                             **{keyword: default}) == \
        numerology.report("Bryan", "1990-12-29", on=ON)


def test_cells_pasted_from_a_sheet_make_the_name_and_the_birth_date():
    pasted = numerology.table("John\tLennon\t1940-10-09\tnote\nAnn\n",
                              profile=True, cells=True)
    typed = numerology.table("John Lennon\t1940-10-09\nAnn\n", profile=True)
    assert "".join(pasted) == "".join(typed)
    assert "".join(numerology.table("John\tLennon\n", cells=True)) == \
        "".join(numerology.table("John Lennon\n"))


def test_a_table_of_profiles_follows_a_school():
    data = b"Bryan Rowling\t1990-12-29\n"
    expected = program("numerology-table", "--profile", "--y-vowel",
                       "always", "--life-path", "digits", input=data)
    assert "".join(numerology.table(data, profile=True, y_vowel="always",
                                    life_path="digits")) == \
        expected.stdout.decode()


def test_the_name_in_use_is_numerology_profiles():
    said = program("numerology-profile", "--on", ON, "--name-in-use",
                   "John Lennon", "John Winston Lennon", "1940-10-09")
    assert numerology.report("John Winston Lennon", "1940-10-09", on=ON,
                             name_in_use="John Lennon") == said.stdout.decode()


def test_small_calls_in_8_threads_hold_the_gil_and_give_one_threads_results():
    names = [line.split("\t")[0][:100] for line in LIST[:4000]]
    alone = [numerology.numbers(name) for name in names]
    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        assert list(pool.map(numerology.numbers, names)) == alone
        columns = list(pool.map(numerology.numbers_of, [names] * 8))
    assert all(column == columns[0] for column in columns)


def test_numbers_are_values():
    found = numerology.numbers("John Lennon")
    assert found == numerology.numbers(name="John Lennon",
                                       fold_accents=True)
    assert found == numerology.Numbers(48, 3, 49, 4, "jupiter")
    assert found != numerology.Numbers(48, 3, 49, 4, "mars")
    assert hash(found) == hash(numerology.numbers("John Lennon"))
    assert pickle.loads(pickle.dumps(found)) == found
    assert repr(found) == ("Numbers(chaldean_total=48, chaldean_number=3, "
                           "pythagoras_total=49, pythagoras_number=4, "
                           "planet='jupiter')")
    with pytest.raises(AttributeError):
        found.planet = "mars"


def test_help_shows_the_package_and_no_stray_module():
    import pydoc
    text = pydoc.render_doc(numerology, renderer=pydoc.plaintext)
    assert "SUBMODULES" not in text
    for name in numerology.__all__:
        assert name in text


def test_a_pandas_column_is_one_call():
    pandas = pytest.importorskip("pandas")
    frame = pandas.DataFrame({"name": ["John Lennon", "Ann", CYRILLIC]})
    numbers = pandas.DataFrame(numerology.numbers_of(frame.name))
    assert list(numbers.chaldean_number[:2]) == [3, 2]
    assert numbers.fault[2].code == numerology.OTHER_SCRIPT


@pytest.mark.parametrize("json_form", [False, True])
def test_a_forecast_and_a_comparison_are_numerology_profiles(json_form):
    form = ["--json"] * json_form
    assert numerology.forecast("John Lennon", "1940-10-09", 2025,
                               json=json_form, planets="vedic") == program(
        "numerology-profile", *form, "--planets", "vedic", "--forecast",
        "2025", "John Lennon", "1940-10-09").stdout.decode()
    for other_born in ["1933-02-18", None]:
        assert numerology.comparison(
            "John Lennon", datetime.date(1940, 10, 9), "Yoko Ono",
            other_born, json=json_form) == program(
            "numerology-profile", *form, "--with", "Yoko Ono",
            other_born or "", "John Lennon", "1940-10-09").stdout.decode()
    with pytest.raises(numerology.Error) as refusal:
        numerology.forecast("John Lennon", "1940-10-09", 1939)
    assert refusal.value.code == numerology.BEFORE_BIRTH
    with pytest.raises(TypeError):
        numerology.forecast("John Lennon", "1940-10-09", "2025")


def test_a_sheets_name_in_use_and_its_date_order(tmp_path):
    data = (b"Name,DOB,Known as\nJohn Winston Lennon,09/10/1940,John Lennon"
            b"\nAnn,21/04/1955,\n")
    (tmp_path / "people.csv").write_bytes(data)
    expected = subprocess.run(
        [os.path.join(PROGRAMS, "numerology-table"), "--profile",
         "--name-in-use-column", "3", "people.csv"], cwd=tmp_path,
        capture_output=True)
    sheet = numerology.table(data, csv=True, profile=True,
                             name_in_use_column=3)
    assert b"".join(sheet.blocks()) == expected.stdout
    # The program says the order its column's dates told, and the row.
    assert (sheet.date_order, sheet.date_order_row) == ("dmy", 3)
    assert "day first, as the one in row 3" in expected.stderr.decode()
    listed = numerology.table("Ann\t1990-01-02\n", profile=True)
    list(listed)
    assert (listed.date_order, listed.date_order_row) == (None, 0)
