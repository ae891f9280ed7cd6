#!/usr/bin/env python3
"""The C interface's table gives what numerology-table gives on its standard
input: the same bytes, and a fault for each line the program reports, with
its number and message. A sheet gives what the program gives for a file of
that name: the same bytes, the same messages at the same lines and rows for
the same persons, the same refusals of its columns and the same status. Each list is fed in blocks of several sizes, and the
rows taken from a buffer of the least size, so that marks, UTF-16 units and
lines split across blocks, and full buffers, are all met.

Long lists, whose rows the program makes on two cores, a batch of lines at a
time, are given to it on its input and as a file (read ahead while rows are
made): the library's table, which makes them one by one, is the yardstick.

usage: table_interface_test.py LIBRARY NUMEROLOGY_TABLE
"""

import ctypes
import json
import subprocess
import sys
import tempfile

OK, NEEDS_INPUT, BUFFER_FULL, LINE_FAULT, END, NOT_TEXT = 0, 6, 7, 8, 9, 12
BUFFER_TOO_SMALL, COLUMNS = 3, 13
# The codes of a fault's reason (numerology_table_fault_code).
NAME_TOO_LONG, BAD_DATE, NOTHING_TO_COUNT = 1, 2, 10
TWO_WAY_DATE, OTHER_SCRIPT, COUNTED_IN_PART, SHEET_TITLES = 15, 17, 18, 19
# What numerology-table adds to the library's message of a reason: its
# option.
PROGRAM_HINTS = {TWO_WAY_DATE: ": say --date-order dmy or mdy",
                 SHEET_TITLES: ": give --csv to read the input as a sheet"}
KEEP_ACCENTS, DAY_FIRST, JSON_LINES, PROFILE, BYTE_ORDER_MARK = 1, 2, 8, 16, 32
MONTH_FIRST, SHEET, TAB_SHEET = 4, 256, 512
ENCODINGS = {"windows-1252": 0x4000, "utf-16le": 0x2000, "utf-8": 0x1000}
LONGEST_ROW, LONGEST_FAULT, BLOCK = 2048, 256, 65536
LONGEST_SHEET_ROW, LONGEST_SHEET_FAULT = 131072, 65536

# The program's options for each set of flags.
FORMS = [
    ([], 0),
    (["--json"], JSON_LINES),
    (["--bom"], BYTE_ORDER_MARK),
    (["--no-fold-accents"], KEEP_ACCENTS),
    (["--profile"], PROFILE),
    (["--profile", "--json"], PROFILE | JSON_LINES),
    (["--profile", "--date-order", "dmy"], PROFILE | DAY_FIRST),
]

NAMES = ("John Lennon\nJos\u00e9\nJose\u0301\nMaster Eleven\n=SUM(A1)\n"
         "+1 \"quoted\", comma\n\u00c6r\u00f8 \u00df\u0141\n\nx\0hidden\n")
LISTS = {
    "utf-8, line ends of every kind": NAMES.replace("\n", "\r\n", 3)
    .encode() + b"last\rline without end",
    "utf-8 with a mark": b"\xef\xbb\xbf" + NAMES.encode(),
    "utf-16le with a mark and crlf":
        b"\xff\xfe" + NAMES.replace("\n", "\r\n").encode("utf-16-le"),
    "utf-16be without a mark": NAMES.encode("utf-16-be"),
    "utf-16le, a lone surrogate": "Ann\ud800\nBo\n".encode(
        "utf-16-le", "surrogatepass"),
    "windows-1252 beside utf-8": b"Jos\xe9\nJos\xc3\xa9\nM\xfcller\xff\n",
    "names too long": b"a" * 127 + b"\n" + b"b" * 128 + b"\n" + b"c" * 300 +
                      b"\n" + b"\xe9" * 64 + b"\nend\n",
    "names and dates, with titles":
        b"Name\tBirth date\nJohn Lennon\t1940-10-09\nNo Date\t\n"
        b"Bad Date\t1990-02-30\nSlashes\t14/05/1990\nOdd\t5/14/1990\n"
        b"Timed\t1940-10-09 00:00:00\tmore\nShort\t09.10.40\n",
    "a bad date on the first line": b"Ann\tsoon\nBo\t2000-01-01\n",
    "empty": b"",
    "a mark alone": b"\xff\xfe",
    "a workbook": b"PK\x03\x04\x14\x00\x06\x00[Content_Types].xml\n\x00x\n",
    "a PDF, its first line long": b"%PDF-1.7 " + b"x" * 600 + b"\n",
    "NUL bytes on the first line": b"Ann\x00\x01\x02\nBo\n",
    "NUL bytes past the first line": b"Ann\nBo\x00b\n",
    "a name in another script": "\u674e\u5c0f\u9f99\t1990-05-14\nBo\n"
                                .encode(),
}




def long_list(lines):
    """A list of names and dates with a fault of every kind, and a line that
    is Windows-1252, spread through it, so that they fall in every part of
    the program's batches."""
    out = [b"Name\tBirth date"]
    for number in range(lines):
        name = "".join(chr(97 + (number // 26 ** k) % 26) for k in range(4))
        line = (f"{name.title()} Person{'y' * (number % 3)}\t"
                f"{1900 + number % 120}-{1 + number % 12:02}-"
                f"{1 + number % 28:02}").encode()
        kind = number % 97
        if kind == 5:
            line = b"x" * 130
        elif kind == 11:
            line = b"Bad Date\t1990-02-30"
        elif kind == 17:
            line = b"Jos\xe9 Garc\xeda\t1990-05-14"
        elif kind == 23:
            line += b"\r"
        elif kind == 29:
            line = "\u0141ukasz \u00e9\t14/05/1990".encode()
        out.append(line)
    return b"\n".join(out)  # the last line without its end


LONG_LISTS = {
    "50,000 names and dates": long_list(50000),
    "50,000 names and dates, utf-16le with a mark":
        b"\xff\xfe" + long_list(50000).decode("utf-8", "replace")
        .encode("utf-16-le"),
}


def drive(library, table, buffer, data, block, fault_of):
    """Feeds `data` to the started `table`, `block` bytes at a time, with
    `buffer` for its rows, to the end: the table's bytes, its faults (each
    as fault_of(result) reads it) and the rows it counted."""
    written, rows, taken = ctypes.c_size_t(), ctypes.c_int64(), \
        ctypes.c_size_t()
    output, faults, offset, row_count = bytearray(), [], 0, 0
    while True:
        result = library.numerology_table_rows(
            table, buffer, len(buffer), ctypes.byref(written),
            ctypes.byref(rows))
        output += buffer.raw[:written.value]
        row_count += rows.value
        if result == END:
            return bytes(output), faults, row_count
        if result == NEEDS_INPUT:
            chunk = data[offset:offset + block]
            last = offset + len(chunk) >= len(data)
            assert library.numerology_table_feed(
                table, chunk, len(chunk), last, ctypes.byref(taken)) == OK
            offset += taken.value
        elif result != BUFFER_FULL:
            faults.append(fault_of(result))


def table_of(library, flags, data, block):
    """The table's bytes and faults for `data`, fed `block` bytes a time."""
    table = ctypes.create_string_buffer(library.numerology_table_size())
    assert library.numerology_table_start(table, flags) == OK
    line = ctypes.c_int64()
    message = ctypes.create_string_buffer(LONGEST_FAULT)

    code = ctypes.c_int()

    def fault_of(result):
        assert result in (LINE_FAULT, NOT_TEXT), result
        assert library.numerology_table_fault(
            table, ctypes.byref(line), message) == OK
        assert library.numerology_table_fault_code(
            table, ctypes.byref(code)) == OK
        if result == NOT_TEXT:
            assert line.value == 0 and code.value == NOT_TEXT
            return code.value, ("numerology-table: standard input is "
                                + message.value.decode())
        return code.value, (f"{line.value}: {message.value.decode()}"
                            + PROGRAM_HINTS.get(code.value, ""))

    return drive(library, table, ctypes.create_string_buffer(LONGEST_ROW),
                 data, block, fault_of)


def program_table(program, options, data, as_file=False):
    """numerology-table's output and faults for `data` on its input, or in a
    file that it names."""
    with tempfile.NamedTemporaryFile() as file:
        file.write(data)
        file.flush()
        run = subprocess.run(
            [program, *options] + ([file.name] if as_file else []),
            input=None if as_file else data, capture_output=True, check=False)
        origin = file.name if as_file else "-"
    faults = [line.removeprefix(f"numerology-table: {origin}:")
              for line in run.stderr.decode().splitlines()]
    return run.stdout, faults


# The kinds of message that numerology-table says in full for the first
# ten lines only, then counts: the codes of each, and the closing line.
KINDS = [
    ({TWO_WAY_DATE}, "whose dates read two ways: give --date-order dmy or mdy"),
    ({BAD_DATE}, "whose dates cannot be read"),
    ({NAME_TOO_LONG}, "whose names are longer than 127 bytes"),
    ({NOTHING_TO_COUNT}, "whose names have nothing that counts"),
    ({OTHER_SCRIPT, COUNTED_IN_PART},
     "whose names hold letters of other scripts"),
]


def flood_limited(faults):
    """The library's faults as the program says them: ten lines of a kind in
    full, the rest counted in one line at the end."""
    said, counted = [], [0] * len(KINDS)
    for code, fault in faults:
        kind = next((at for at, (codes, _) in enumerate(KINDS)
                     if code in codes), None)
        if kind is not None:
            counted[kind] += 1
            if counted[kind] > 10:
                continue
        said.append(fault)
    return said + [f" and {count - 10} more lines {what}"
                   for count, (_, what) in zip(counted, KINDS) if count > 10]


def rows_in(output, flags):
    """The rows of a table: its lines, without the CSV header."""
    return output.count(b"\n") - (0 if flags & JSON_LINES else 1)


class Numbers(ctypes.Structure):
    _fields_ = [("chaldean_total", ctypes.c_int32),
                ("pythagoras_total", ctypes.c_int32),
                ("chaldean_number", ctypes.c_int32),
                ("pythagoras_number", ctypes.c_int32),
                ("planet", ctypes.c_char * 8)]


# Names that are not UTF-8: Windows-1252 bytes, which every call of the
# library reads as numerology-table reads such a line.
NAMES_NOT_UTF8 = [b"Jos\xe9", b"\xd1and\xfa Mu\xf1oz", b"\xc6r\xf8 \xdf",
                  b"Fran\xe7ois \x80"]


# Sheets as spreadsheets save them, each with the options it is read with:
# the file's name, its bytes, and the program's options of each run.
PROFILE_FORMS = [["--profile"], ["--profile", "--json"],
                 ["--profile", "--date-order", "dmy"]]
SHEETS = [
    ("customers.csv", b"ID,Name,DOB\n7,Ann Lee,1980-01-02\n8,Bob,31/12/1925\n"
     b"9,Cy,09/10/1940\n10,Di,14/05/1990\n", [[], ["--json"], *PROFILE_FORMS]),
    ("names.csv", b"First name,Middle name,Last name,Birth date\n"
     b"John,Winston,Lennon,1940-10-09\nYoko,,Ono,1933-02-18\n",
     [[], *PROFILE_FORMS]),
    ("clients.csv", "Pr\u00e9nom;Nom;Date de naissance;Notes (appels, visites)\n"
     "Jean;Dupont;14/05/1990;vu, rappel\n".encode(), PROFILE_FORMS),
    ("kunden.csv", "Vorname,Nachname,Geburtsdatum\nJ\u00fcrgen,M\u00fcller,"
     "09.10.1940\n".encode(), [["--profile"]]),
    ("ids.csv", b"ID,Code,DOB\n1001,Ann Lee,1980-01-02\n",
     [[], ["--name-column", "Code"], ["--name-column", "2", "--profile",
                                      "--date-column", "3"],
      ["--name-column", "Nope"], ["--profile", "--date-column", "9"]]),
    ("rivals.csv", b"Name,Full name,DOB,Birth date\nAnn,Ann Lee,1980-01-02,"
     b"1980-01-02\n",
     [[], ["--name-column", "Full name"],
      ["--name-column", "1", "--profile"],
      ["--name-column", "Name", "--profile", "--date-column", "Birth date"]]),
    ("parts.csv", b"Code,First,Last,Date\nA1,Ann,Lee,1980-01-02\n",
     [["--name-column", "First,Last", "--profile"], ["--profile"]]),
    ("cities.csv", b"Name,City\nAnn,Paris\nBob,Rome\n",
     [["--profile"], ["--profile", "--json"], []]),
    ("quotes.csv", b'ID,Name,DOB\n7,"unclosed,1993-01-01\n8,Bob,1990-01-01\n'
     b"9,Cy,1991-02-03\n", [[], ["--profile"], ["--json"]]),
    ("titles open.csv", b'"Name,DOB\nAnn,1990-01-01\n', [[]]),
    ("fields.csv", b"Name,DOB\nAnn,1990-01-01,extra,more\nBob\n\n",
     [[], ["--json"], ["--profile"]]),
    ("long.csv", b"Name,DOB\n" + b"a" * 200 + b",1990-05-14\nBo,1990-02-30\n",
     [[], ["--profile"], ["--profile", "--json"]]),
    ("scripts.csv", "Name,DOB\n\u0414\u043c\u0438\u0442\u0440\u0438\u0439 "
     "\u0418\u0432\u0430\u043d\u043e\u0432,1990-05-14\n\u674e\u5c0f\u9f99,"
     "1940-11-27\n0000,\n,\n".encode(), [[], ["--profile"]]),
    ("people.tsv", b"Name\tBirth date\nJohn Lennon\tunknown\n"
     b"Yoko Ono\t1933-02-18\n", [[], ["--profile"], ["--json"]]),
    ("ansi.csv", b"Name;Ville\r\nJos\xe9;Besan\xe7on\r\nAnn;Paris\r\n",
     [[], ["--encoding", "windows-1252"], ["--json"]]),
    ("unicode.csv", b"\xff\xfe" + "Name\tDOB\r\nJos\u00e9\t1990-05-14\r\n"
     .encode("utf-16-le"), [["--profile"], ["--encoding", "utf-16le"]]),
    ("marked.csv", b"\xef\xbb\xbfName,DOB\r\nAnn,1990-01-01\r\n\"Lee\r\n"
     b'Ann",13/13/1990\r\n', [[], ["--profile"], ["--bom", "--profile"],
                              ["--encoding", "utf-8"]]),
    ("book.csv", b"PK\x03\x04\x14\x00\x06\x00[Content_Types].xml\n\x00x\n",
     [[]]),
    ("flood.csv", b"Name,DOB\n" + b"".join(
        b"P%d,0%d/0%d/1990\n" % (n, 1 + n % 9, 1 + n % 8) for n in range(13)),
     [["--profile"], ["--profile", "--date-order", "mdy"]]),
    ("repeated.csv", b"Name,Name,,\nAnn,Bee,x,y\n", [["--json"], []]),
    ("empty.csv", b"", [[], ["--profile", "--bom"], ["--json"]]),
    ("titles only.csv", b"Name;DOB\r\n", [[], ["--profile"]]),
    ("wide.csv", b"Name,Notes\nAnn," + b"x" * 9000 + b"\nBob,y\n" +
     b",".join([b"c"] * 1100) + b"\n", [[]]),
]


def sheet_flags(name, options):
    """The table's flags and chosen columns for numerology-table's options
    on a file called `name`."""
    flags = TAB_SHEET if name.endswith(".tsv") else SHEET
    words = {"--json": JSON_LINES, "--profile": PROFILE,
             "--bom": BYTE_ORDER_MARK}
    name_spec = date_spec = b""
    at = 0
    while at < len(options):
        option = options[at]
        if option in words:
            flags |= words[option]
        else:
            value = options[at + 1]
            at += 1
            if option == "--date-order":
                flags |= DAY_FIRST if value == "dmy" else MONTH_FIRST
            elif option == "--encoding":
                flags |= ENCODINGS[value]
            elif option == "--name-column":
                name_spec = value.encode()
            else:
                date_spec = value.encode()
        at += 1
    return flags, name_spec, date_spec


def sheet_faults(library, table, result):
    """The pending fault: (result, line, row, person, message, code)."""
    code = ctypes.c_int()
    assert library.numerology_table_fault_code(table, ctypes.byref(code)) == OK
    line, row = ctypes.c_int64(), ctypes.c_int64()
    message = ctypes.create_string_buffer(LONGEST_FAULT)
    person = ctypes.create_string_buffer(128)
    short = library.numerology_table_fault(table, ctypes.byref(line), message)
    text = message.value
    if short == BUFFER_TOO_SMALL:
        whole = ctypes.create_string_buffer(LONGEST_SHEET_FAULT)
        size = ctypes.c_size_t()
        assert library.numerology_table_fault_text(
            table, whole, len(whole), ctypes.byref(size)) == OK
        assert size.value >= LONGEST_FAULT
        text = whole.raw[:size.value]
    else:
        assert short == OK, short
    if result == NOT_TEXT:
        return result, line.value, 0, b"", text, code.value
    assert library.numerology_table_fault_row(table, ctypes.byref(row),
                                              person) == OK
    return result, line.value, row.value, person.value, text, code.value


def sheet_table(library, flags, name_spec, date_spec, data, block):
    """The table's bytes, faults and rows for the sheet `data`."""
    table = ctypes.create_string_buffer(library.numerology_table_size())
    assert library.numerology_table_start(table, flags) == OK
    assert library.numerology_table_choose_columns(
        table, name_spec, len(name_spec), date_spec, len(date_spec)) == OK

    def fault_of(result):
        assert result in (LINE_FAULT, NOT_TEXT, COLUMNS), result
        return sheet_faults(library, table, result)

    output, faults, rows = drive(
        library, table, ctypes.create_string_buffer(LONGEST_SHEET_ROW), data,
        block, fault_of)
    order, row = ctypes.c_uint32(), ctypes.c_int64()
    assert library.numerology_table_date_order(
        table, ctypes.byref(order), ctypes.byref(row)) == OK
    return output, faults, rows, (order.value, row.value)


# The kinds of a sheet's row message that the program says for ten rows.
SHEET_KINDS = [(codes, what.encode()) for codes, what in KINDS]


def columns_hint(message):
    """numerology-table's own words on how to choose a column, for the
    library's message of what the titles do not tell."""
    if message.startswith(b"no column '"):
        return b""
    option = b"--date-column" if b"the birth date" in \
        message.split(b"; the columns are:")[0] else b"--name-column"
    if b"so no row has the date's numbers" in message:
        return b": choose it with --date-column"
    verb = b"one" if message.startswith(b"columns ") else b"it"
    return b": choose " + verb + b" with " + option + b", by title or number"


def as_program_says(name, faults, told=(0, 0)):
    """The library's faults as numerology-table's standard error and status:
    each at its row (the person's name quoted) or line, its refusal of the
    columns with its options, ten rows of a kind, the order the birth dates
    told (`told`: the library's order and row), then the rest counted."""
    lines, counted, status = [], [0] * len(SHEET_KINDS), 0
    prefix = b"numerology-table: " + name.encode()
    for result, line, row, person, message, code in faults:
        status = max(status, 2 if result == COLUMNS else 1)
        if result == NOT_TEXT:
            lines.append(prefix + b" is " + message)
            continue
        if row == 1 and b"; the columns are:" in message:  # the columns
            lead, _, columns = message.partition(b"; the columns are:")
            lines.append(prefix + b": " + lead + columns_hint(message) +
                         b"; the columns are:" + columns)
            if result == COLUMNS:
                lines.append(b"Try 'numerology-table --help'")
            continue
        kind = next((at for at, (codes, _) in enumerate(SHEET_KINDS)
                     if code in codes), None)
        if kind is not None:
            counted[kind] += 1
            if counted[kind] > 10:
                continue
        # A fault of the titles, row 1, is said by its line.
        place = b":%d" % line if row == 1 else b": row %d" % row + (
            b" ('" + person + b"')" if person else b"")
        lines.append(prefix + place + b": " + message +
                     PROGRAM_HINTS.get(code, "").encode())
    order, told_row = told
    if order:
        lines.append(prefix + b": the birth dates are read %s, as the one in "
                     b"row %d reads no other way" % (
                         b"day first" if order == DAY_FIRST else b"month first",
                         told_row))
    lines += [prefix + b": and %d more rows " % (count - 10) + what
              for count, (_, what) in zip(counted, SHEET_KINDS) if count > 10]
    return lines, status


def check_sheets(library, program):
    """Each sheet read by the library's table, fed in blocks of several
    sizes, against numerology-table reading the file."""
    library.numerology_table_choose_columns.argtypes = [
        ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t, ctypes.c_char_p,
        ctypes.c_size_t]
    failures = runs = 0
    with tempfile.TemporaryDirectory() as folder:
        for name, data, option_sets in SHEETS:
            with open(f"{folder}/{name}", "wb") as file:
                file.write(data)
            for options in option_sets:
                runs += 1
                run = subprocess.run([program, *options, name], cwd=folder,
                                     capture_output=True, check=False)
                expected = (run.stdout, run.stderr.splitlines(),
                            run.returncode)
                flags, name_spec, date_spec = sheet_flags(name, options)
                for block in (1, 5, BLOCK):
                    output, faults, rows, told = sheet_table(
                        library, flags, name_spec, date_spec, data, block)
                    got = (output, *as_program_says(name, faults, told))
                    json_rows = output.count(b"\n") if flags & JSON_LINES \
                        else rows
                    if got != expected or rows != json_rows:
                        failures += 1
                        print(f"FAIL {name}, {' '.join(options) or 'csv'}, "
                              f"blocks of {block}:\n  expected {expected!r}\n"
                              f"  got      {got!r}, {rows} rows")
                        break
    return failures, runs


def check_names_not_utf8(library, program):
    """numerology_numbers_of and numerology_json give each name the numbers
    of numerology-table's row for its line."""
    library.numerology_numbers_of.argtypes = [
        ctypes.c_char_p, ctypes.c_size_t, ctypes.c_uint32,
        ctypes.POINTER(Numbers)]
    library.numerology_json.argtypes = [
        ctypes.c_char_p, ctypes.c_size_t, ctypes.c_void_p, ctypes.c_void_p,
        ctypes.c_uint32, ctypes.c_char_p, ctypes.c_size_t,
        ctypes.POINTER(ctypes.c_size_t)]
    failures = 0
    for name in NAMES_NOT_UTF8:
        run = subprocess.run([program, "--json"], input=name + b"\n",
                             capture_output=True, check=True)
        row = json.loads(run.stdout)
        numbers = Numbers()
        result = library.numerology_numbers_of(name, len(name), 0,
                                               ctypes.byref(numbers))
        text = ctypes.create_string_buffer(16384)
        size = ctypes.c_size_t()
        json_result = library.numerology_json(name, len(name), None, None, 0,
                                              text, len(text),
                                              ctypes.byref(size))
        profile = json.loads(text.raw[:size.value]) if json_result == OK \
            else {}
        got = (result, numbers.chaldean_total, numbers.pythagoras_total,
               profile.get("name"))
        wanted = (OK, row["chaldean_total"], row["pythagoras_total"],
                  row["name"])
        if got != wanted:
            failures += 1
            print(f"FAIL {name!r}: the library gives {got}, "
                  f"numerology-table {wanted}")
    return failures


def main():
    library = ctypes.CDLL(sys.argv[1])
    failures = 0
    for title, data in LISTS.items():
        for options, flags in FORMS:
            expected = program_table(sys.argv[2], options, data)
            for block in (1, 2, 3, 7, BLOCK):
                output, faults, rows = table_of(library, flags, data, block)
                faults = flood_limited(faults)
                if (output, faults) != expected or rows != rows_in(
                        output, flags):
                    failures += 1
                    print(f"FAIL {title}, {' '.join(options) or 'csv'}, "
                          f"blocks of {block}:\n  expected {expected!r}\n"
                          f"  got      {(output, faults)!r}, {rows} rows")
                    break
    for title, data in LONG_LISTS.items():
        for options, flags in FORMS:
            output, faults, _ = table_of(library, flags, data, BLOCK)
            expected = output, flood_limited(faults)
            for as_file in (False, True):
                got = program_table(sys.argv[2], options, data, as_file)
                if got != expected:
                    failures += 1
                    print(f"FAIL {title}, {' '.join(options) or 'csv'}, "
                          f"{'as a file' if as_file else 'on its input'}: "
                          f"{len(got[0])} bytes and {len(got[1])} faults, "
                          f"not {len(expected[0])} and {len(expected[1])}")
    # Misuse: bytes handed over before the table asked for them, once its
    # first block (512 bytes) is in.
    table = ctypes.create_string_buffer(library.numerology_table_size())
    library.numerology_table_start(table, 0)
    taken = ctypes.c_size_t()
    library.numerology_table_feed(table, b"a\n" * 300, 600, 0,
                                  ctypes.byref(taken))
    result = library.numerology_table_feed(table, b"b\n", 2, 1,
                                           ctypes.byref(taken))
    if result != 4:
        failures += 1
        print(f"FAIL a second feed unasked gave {result}, not misuse")
    failures += check_names_not_utf8(library, sys.argv[2])
    sheet_failures, sheet_runs = check_sheets(library, sys.argv[2])
    failures += sheet_failures
    print(f"{(len(LISTS) + len(LONG_LISTS)) * len(FORMS)} lists and forms, "
          f"{sheet_runs} sheets and options, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
