#!/usr/bin/env python3
"""Runs the numerology executable over a table of cases, byte for byte.

usage: end_to_end.py [--emulator COMMAND] [--windows] [--only ROW] [--table]
                     [--launcher-without-arguments LAUNCHER]
                     [--project-version VERSION] EXECUTABLE

With --table, the executable is numerology-table and the rows are those of
TABLE_CASES; with --profile, numerology-profile and PROFILE_CASES_OF_PROGRAM.
Each row gives the arguments, standard input, the exact standard output and
standard error, and the exit status. With --windows, each "\\n" of the expected
standard output and error is "\\r\\n", as a Windows text stream writes it. The
rows that start the program with no argument vector at all (argc 0) need the
launcher that does so, and are left out without it.
"""

import argparse
import csv
import datetime
import fcntl
import io
import json
import os
import select
import shlex
import socket
import struct
import subprocess
import sys
import tempfile
import termios
import time
import tty
from dataclasses import dataclass

# Ways to set up a standard stream besides a pipe.
CLOSED = "closed"
DIRECTORY = "a directory"
FULL = "/dev/full"
ENDLESS = "an endless line of 'a'"
LONG_FILE = "a file holding one line of 8 MiB"
NO_ARGV = "no argument vector, not even the program's name"
RESET = "a connection that sends some bytes, then fails"


@dataclass
class Slowly:
    """Standard input written a line at a time: each line is sent only once
    the row of the one before has come out."""
    lines: list  # of bytes, each with its line end
    # A list's header comes before any line is read; a sheet's with its
    # first row, once the record after its titles is in.
    header_first: bool = True


@dataclass
class HungUp:
    """A file that is a terminal: it gives `sent`, then is hung up once the
    program has written the rows of those bytes and waits for more, so that
    its next read fails (EIO), as a terminal's does once its window closes."""
    sent: bytes

PLANET = {
    1: "\n1 is the chaldean number of sun\n\n",
    2: "\n2 is the chaldean number of moon\n\n",
    3: "\n3 is the chaldean number of Jupiter\n\n",
    4: "\n4 is the chaldean number of Uranus\n\n",
    5: "\n5 is the chaldean number of mercury\n\n",
    6: "\n6 is the chaldean number of venus\n\n",
    7: "\n7 is the chaldean number of Neptune\n\n",
    8: "\n8 is the chaldean number of Saturn\n\n",
    9: "\n9 is the chaldean number of mars\n\n",
}


def evaluated(echo, chaldean, pythagoras, prompted=False):
    """The standard output of a run that evaluated a string."""
    return (
        ("enter a string\n" if prompted else "")
        + f"\nthe string entered is {echo}\n\n"
        + "you can pass only one argument\n"
        + f"\nthe chaldean number is {chaldean} \n"
        + f"\nthe pythagoras number is {pythagoras} \n"
        + PLANET.get(chaldean, "")
    )


TIME_LIMIT = 60  # seconds a run may take, wine's first start included
SLOW_LIMIT = 10  # seconds a slowly fed run may take for all its rows

TOO_LONG = "numerology: the string is longer than 127 bytes\n"


@dataclass
class Case:
    name: str
    args: list  # after the program's name; None: no argument; NO_ARGV: argc 0
    stdin: object  # bytes, or CLOSED, DIRECTORY, ENDLESS or LONG_FILE
    out: str  # or bytes; None: only `check` reads it
    err: str = ""
    status: int = 0
    stdout: object = None  # None for a pipe, or CLOSED or FULL
    windows_err: str = None  # where the Windows runtime words it otherwise
    most_read: int = None  # the most bytes of LONG_FILE it may read
    sent: bytes = b""  # what RESET sends before it fails
    posix_only: bool = False  # left out under wine
    windows_only: bool = False  # run under wine alone
    files: dict = None  # file name: bytes, made in the child's working folder
    check: object = None  # reads stdout back: returns a problem, or None


CASES = [
    Case("the run for Fog, spelled out", ["Fog"], b"",
         "\nthe string entered is Fog\n\n"
         "you can pass only one argument\n"
         "\nthe chaldean number is 9 \n"
         "\nthe pythagoras number is 1 \n"
         "\n9 is the chaldean number of mars\n\n"),
    Case("capitals are echoed, counted as lower case", ["JOHN"], b"",
         evaluated("JOHN", 9, 2)),
    Case("typed line keeps its space", None, b"John Smith\n",
         evaluated("John Smith", 8, 8, prompted=True)),
    Case("typed line with a Windows line end", None, b"John Smith\r\n",
         evaluated("John Smith", 8, 8, prompted=True)),
    Case("typed line without a line end", None, b"John Smith",
         evaluated("John Smith", 8, 8, prompted=True)),
    Case("only the first typed line is read", None, b"abc\nzzzz\n",
         evaluated("abc", 6, 6, prompted=True)),
    Case("leading and doubled spaces are echoed", None, b"  fog  fog\n",
         evaluated("  fog  fog", 9, 2, prompted=True)),
    Case("a NUL byte ends the string, the line is still read", None,
         b"nul\0byte\n", evaluated("nul", 5, 2, prompted=True)),
    Case("an empty argument vector reads a line", NO_ARGV, b"Fog\n",
         evaluated("Fog", 9, 1, prompted=True)),
    Case("a carriage return inside a line is a byte", None, b"a\rb\n",
         evaluated("a\rb", 3, 3, prompted=True)),
    Case("quoted argument: only its first word", ["john smith"], b"",
         evaluated("john", 9, 2)),
    Case("leading white space of the argument is skipped",
         [" \t\n\v\f\rabc"], b"", evaluated("abc", 6, 6)),
    Case("later arguments are ignored", ["abc", "def"], b"",
         evaluated("abc", 6, 6)),
    Case("an argument is taken even with input waiting", ["abc"], b"zzzz\n",
         evaluated("abc", 6, 6)),
    Case("empty argument: no prompt, no planet", [""], b"",
         evaluated("", 0, 0)),
    Case("blank argument", ["   "], b"", evaluated("", 0, 0)),
    Case("end of input at once", None, b"", evaluated("", 0, 0, True)),
    Case("a lone line end", None, b"\n", evaluated("", 0, 0, True)),
    Case("a lone Windows line end", None, b"\r\n", evaluated("", 0, 0, True)),
    Case("punctuation only", ["-'.,!?"], b"", evaluated("-'.,!?", 0, 0)),
    Case("zeros only", ["0000"], b"", evaluated("0000", 0, 0)),
    Case("digits count in both systems", ["a1b2c3"], b"",
         evaluated("a1b2c3", 3, 3)),
    Case("bytes above 0x7f count for nothing", ["\u00e9t\u00e9"], b"",
         evaluated("\u00e9t\u00e9", 4, 2)),
    # Windows takes arguments in UTF-16: names beyond its ANSI code page
    # arrive whole, as UTF-8, and no look-alike letter counts.
    Case("a Polish name", ["\u0141\u00f3d\u017a"], b"",
         evaluated("\u0141\u00f3d\u017a", 4, 4)),
    Case("a Polish name and a diaeresis, quoted",
         ["Zo\u00eb \u0141\u00f3d\u017a"], b"", evaluated("Zo\u00eb", 5, 5)),
    Case("a Cyrillic name", ["\u0418\u0432\u0430\u043d"], b"",
         evaluated("\u0418\u0432\u0430\u043d", 0, 0)),
    Case("a Chinese name", ["\u738b\u5c0f\u660e"], b"",
         evaluated("\u738b\u5c0f\u660e", 0, 0)),
    Case("an emoji beside letters", ["ab\U0001f600c"], b"",
         evaluated("ab\U0001f600c", 6, 6)),
    Case("a name beyond ASCII as an argument", ["Jos\u00e9"], b"",
         evaluated("Jos\u00e9", 2, 8)),
    Case("a typed name beyond ASCII", None, "Jos\u00e9\n".encode(),
         evaluated("Jos\u00e9", 2, 8, prompted=True)),
    Case("a name of 127 bytes of UTF-8 fits", ["\u00e9" * 63 + "a"], b"",
         evaluated("\u00e9" * 63 + "a", 1, 1)),
    Case("a name of 128 bytes of UTF-8 is refused", ["\u00e9" * 64], b"",
         "", TOO_LONG, 1),
    Case("a star is kept as typed", ["*"], b"", evaluated("*", 0, 0)),
    Case("wildcard patterns are kept as typed", ["*.*"], b"",
         evaluated("*.*", 0, 0)),
    Case("a question mark is kept as typed", ["?"], b"", evaluated("?", 0, 0)),
    Case("planet 1", ["zzzz"], b"", evaluated("zzzz", 1, 5)),
    Case("planet 2", ["r"], b"", evaluated("r", 2, 9)),
    Case("planet 3", ["c"], b"", evaluated("c", 3, 3)),
    Case("planet 4", ["d"], b"", evaluated("d", 4, 4)),
    Case("planet 5", ["e"], b"", evaluated("e", 5, 5)),
    Case("planet 6", ["abc"], b"", evaluated("abc", 6, 6)),
    Case("planet 7", ["o"], b"", evaluated("o", 7, 6)),
    Case("planet 8", ["f"], b"", evaluated("f", 8, 6)),
    Case("planet 9", ["999"], b"", evaluated("999", 9, 9)),
    Case("argument of 127 bytes", ["z" * 127], b"",
         evaluated("z" * 127, 7, 8)),
    Case("argument of 128 bytes is refused", ["z" * 128], b"", "", TOO_LONG,
         1),
    Case("argument of 32000 bytes is refused", ["z" * 32000], b"", "",
         TOO_LONG, 1),
    Case("typed line of 127 bytes", None, b"z" * 127 + b"\r\n",
         evaluated("z" * 127, 7, 8, prompted=True)),
    Case("typed line of 128 bytes is refused", None, b"z" * 128 + b"\n",
         "enter a string\n", TOO_LONG, 1),
    Case("an endless line is refused at once", None, ENDLESS,
         "enter a string\n", TOO_LONG, 1),
    # Reading goes through one stdio buffer at the most, not the whole line.
    Case("a long line is refused without reading it", None, LONG_FILE,
         "enter a string\n", TOO_LONG, 1, most_read=65536),
    # Notepad's "Unicode" and PowerShell's > write UTF-16 with a mark.
    Case("a typed line in UTF-16LE after its mark", None,
         "\ufeffFog\r\nJohn\r\n".encode("utf-16-le"),
         evaluated("Fog", 9, 1, prompted=True)),
    Case("a typed line in UTF-16BE after its mark", None,
         "\ufeffJos\u00e9\r\n".encode("utf-16-be"),
         evaluated("Jos\u00e9", 2, 8, prompted=True)),
    Case("a UTF-8 mark before the typed line is dropped", None,
         b"\xef\xbb\xbfFog\n", evaluated("Fog", 9, 1, prompted=True)),
    Case("UTF-16 without a mark is read as bytes, as always", None,
         "Fog\n".encode("utf-16-le"), None,
         check=lambda out: None if out.startswith(
             b"enter a string\n\nthe string entered is F\n")
         or out.startswith(b"enter a string\r\n\r\nthe string entered is F")
         else f"output {out!r}"),
    Case("a mark's first bytes alone are bytes of the line", None,
         b"\xef\xbbFog\n",
         evaluated("\udcef\udcbbFog", 9, 1, prompted=True).encode(
             "utf-8", "surrogateescape")),
    Case("standard input is a directory", None, DIRECTORY,
         "enter a string\n",
         "numerology: cannot read standard input: Is a directory\n", 1,
         windows_err="numerology: cannot read standard input: "
         "Invalid argument\n"),
    Case("standard input is closed", None, CLOSED, "enter a string\n",
         "numerology: cannot read standard input: Bad file descriptor\n", 1,
         windows_err="numerology: cannot read standard input: "
         "Invalid argument\n"),
    Case("a read that fails after the first bytes of the line", None, RESET,
         "enter a string\n",
         "numerology: cannot read standard input: Connection reset by peer\n",
         1, sent=b"Jo", posix_only=True),
    Case("standard output is full", ["john"], b"", "",
         "numerology: write error: No space left on device\n", 1,
         stdout=FULL),
    Case("standard output is closed", ["john"], b"", "",
         "numerology: write error: Bad file descriptor\n", 1,
         stdout=CLOSED),
]


# numerology-table

HEADER = (b"name,chaldean_total,chaldean_number,pythagoras_total,"
          b"pythagoras_number,planet\n")
# The planet column spells every planet in lower case.
PLANET_NAME = {n: line.split()[-1].lower() for n, line in PLANET.items()}


def csv_row(name, chaldean_total, pythagoras_total):
    """The CSV row of a name with no quoting needed."""
    reduce = lambda total: total and (total - 1) % 9 + 1
    chaldean, pythagoras = reduce(chaldean_total), reduce(pythagoras_total)
    return b"%s,%d,%d,%d,%d,%s\n" % (
        name, chaldean_total, chaldean, pythagoras_total, pythagoras,
        PLANET_NAME.get(chaldean, "").encode())


def reads_back_as_csv(names):
    """A check: Python's csv module reads the output as the header and one
    row for each of `names`, with the name's bytes unchanged."""
    def check(out):
        text = out.decode("utf-8", "surrogateescape")
        rows = list(csv.reader(io.StringIO(text, newline="")))
        got = [row[0].encode("utf-8", "surrogateescape") for row in rows[1:]]
        if rows[:1] != [HEADER.decode().strip().split(",")] or got != names:
            return f"csv reads back {rows!r}"
        if any(len(row) != 6 for row in rows):
            return f"csv rows without 6 fields: {rows!r}"
        return None
    return check


def reads_back_as_json_lines(objects):
    """A check: every line is a JSON object, and they equal `objects`."""
    def check(out):
        try:
            got = [json.loads(line) for line in out.decode().splitlines()]
        except ValueError as error:
            return f"not JSON Lines: {error}"
        return None if got == objects else f"json reads back {got!r}"
    return check


def too_long(where):
    return f"numerology-table: {where}: the name is longer than 127 bytes\n"


ACCEPTANCE = (HEADER + csv_row(b"Fog", 18, 19) + csv_row(b"john smith", 35, 44)
              + csv_row(b"0000", 0, 0))
QUOTED_NAMES = [b"a,b", b'say "hi"', b'"', b"plain"]
QUOTED = (HEADER + b'"a,b",3,3,3,3,jupiter\n'
          + b'"say ""hi""",11,2,26,8,moon\n'
          + b'"""",0,0,0,0,\n'
          + csv_row(b"plain", 18, 25))
LINES = b"a\n" + b"z" * 127 + b"\n" + b"z" * 128 + b"\nb\n"
# A line too long to be a name keeps its place: its row is empty.
TOO_LONG_ROW = b",,,,,\n"
LINES_OUT = (HEADER + csv_row(b"a", 1, 1) + csv_row(b"z" * 127, 889, 1016)
             + TOO_LONG_ROW + csv_row(b"b", 2, 2))
BAD_UTF8 = b"\xffJos\xc3\xa9\x01\xed\xa0\x80\"\\\n"
BAD_UTF8_OUT = (b'{"name":"\xef\xbf\xbdJos\xc3\xa9\\u0001'
                b'\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\\"\\\\",'
                b'"chaldean_total":16,"chaldean_number":7,'
                b'"pythagoras_total":13,"pythagoras_number":4,'
                b'"planet":"neptune"}\n'
                b'{"name":"0","chaldean_total":0,"chaldean_number":0,'
                b'"pythagoras_total":0,"pythagoras_number":0,'
                b'"planet":null}\n')
USAGE = ("usage: numerology-table [--json] [--bom] [--profile] "
         "[--no-fold-accents] [--csv]\n"
         "                        [--name-column COLUMNS] [--date-column "
         "COLUMN]\n"
         "                        [--date-order dmy|mdy] [--encoding ENCODING]\n"
         "                        [--separator SEPARATOR] [FILE...]\n")
TRY_HELP = "Try 'numerology-table --help'\n"

def utf16(text, byte_order):
    """`text` as UTF-16 with its byte-order mark: "le" or "be"."""
    mark = b"\xff\xfe" if byte_order == "le" else b"\xfe\xff"
    return mark + text.encode("utf-16-" + byte_order)


# One list in every form that Windows tools and spreadsheets save.
NAMES = ["Jos\u00e9 Smith", "\u0141\u00f3d\u017a", "Fog", "a,b"]
NAMES_OUT = (HEADER + "Jos\u00e9 Smith,33,6,37,1,venus\n".encode()
             + "\u0141\u00f3d\u017a,21,3,21,3,jupiter\n".encode()
             + csv_row(b"Fog", 18, 19) + b'"a,b",3,3,3,3,jupiter\n')
SAVED_AS = {
    "UTF-8": lambda text: text.encode(),
    "UTF-8 with a byte-order mark": lambda text: b"\xef\xbb\xbf"
    + text.encode(),
    "UTF-16LE": lambda text: utf16(text, "le"),
    "UTF-16BE": lambda text: utf16(text, "be"),
    "UTF-16LE without a mark": lambda text: text.encode("utf-16-le"),
    "UTF-16BE without a mark": lambda text: text.encode("utf-16-be"),
}
SAVED_LISTS = [
    Case(f"a list saved as {form}, {ends} line ends", ["names.txt"], b"",
         NAMES_OUT, files={"names.txt": save(end.join(NAMES) + end)})
    for form, save in SAVED_AS.items()
    for ends, end in (("Unix", "\n"), ("Windows", "\r\n"))
]
E_ACUTE_63 = "\u00e9" * 63  # 126 bytes of UTF-8
# Names that a spreadsheet would run as formulas.
FORMULA_NAMES = [b"=1+1", b"+1", b"-Ann", b"@x",
                 b"=HYPERLINK(\"x\",\"y\")"]
FORMULA_NAMES_IN = b"\n".join(FORMULA_NAMES) + b"\n"
FORMULA_CSV = (HEADER + b"'=1+1,2,2,2,2,moon\n+1,1,1,1,1,sun\n"
               b"'-Ann,11,2,11,2,moon\n'@x,5,5,6,6,mercury\n"
               b"\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\",38,2,68,5,moon\n")
# A sheet's field as given and as written back: numbers as they are.
AMOUNTS = [(b"-12.50", b"-12.50"), (b"+3", b"+3"), (b"1e5", b"1e5"),
           (b"-1E-5", b"-1E-5"), (b'"-1,5"', b'"-1,5"'), (b"-.5", b"-.5"),
           (b"+7.", b"+7."), (b"-1+1", b"'-1+1"), (b"--1", b"'--1"),
           (b"-", b"'-"), (b"+", b"'+"), (b"-1.2.3", b"'-1.2.3"),
           (b"-1e", b"'-1e"), (b"-1e+", b"'-1e+"), (b"+3 ", b"'+3 "),
           (b'"-1,5.0"', b'"\'-1,5.0"'), (b"=1", b"'=1"), (b"@1", b"'@1"),
           (b'"\t1"', b"'\t1"), (b"-e5", b"'-e5")]
FOLD_IN = "Jos\u00e9 Garc\u00eda\n\u0141ukasz\nStra\u00dfe\n".encode()

PROFILE_HEADER = HEADER.rstrip(b"\n") + (
    b",expression,heart,personality,hidden_passion,karmic_lessons,"
    b"karmic_debt,birth_date,life_path,birthday,maturity,birth_number,"
    b"destiny_number\n")
PROFILE_IN = b"John Lennon\t1940-10-09\nNikhil Kumar\t1964-01-24\nFog\n"
PROFILE_OUT = (PROFILE_HEADER
               + b"John Lennon,48,3,49,4,jupiter,4,8,5,5,2 4 7 9,13,"
               b"1940-10-09,6,9,1,9,6\n"
               b"Nikhil Kumar,32,5,55,1,mercury,1,22,33,9,6 7,,"
               b"1964-01-24,9,6,1,6,9\n"
               b"Fog,18,9,19,1,mars,1,6,4,6,1 2 3 4 5 8 9,13 19,,,,,,\n")
BAD_DATE = "numerology-table: {}: '{}': {}\n"
# What a name with letters of another script, or beyond ASCII with nothing
# that counts, is refused with: the letters that count, then the name.
OTHER_SCRIPT = "only the letters a to z (accented or not) and the digits count: "
KEPT_ACCENTS = "only the letters a to z without accents and the digits count: "
# The library's reason for a date that needs an order, and the programs' hint.
EITHER_WAY = ("the day and the month could be either way round: "
              "say --date-order dmy or mdy")
PROFILE_CASES = [
    Case("--profile: the numbers with their birth dates", ["--profile"],
         PROFILE_IN, PROFILE_OUT),
    Case("--profile: column titles first are left out; a bad date keeps its "
         "row, without the date's numbers", ["--profile", "list.txt"], b"",
         PROFILE_HEADER
         + b"abc,6,6,6,6,venus,6,1,5,1 2 3,4 5 6 7 8 9,,,,,,,\n"
         b"Title,17,8,21,3,saturn,3,5,7,2,1 4 6 7 8,14,,,,,,\n"
         b"Fog,18,9,19,1,mars,1,6,4,6,1 2 3 4 5 8 9,13 19,"
         b"2000-02-29,6,11,7,2,6\n"
         b"a,1,1,1,1,sun,1,1,0,1,2 3 4 5 6 7 8 9,,,,,,,\n",
         BAD_DATE.format("list.txt:2", "1900-02-29",
                         "February 1900 has 28 days")
         + BAD_DATE.format("list.txt:3", "Date",
                           "not a date: write it YYYY-MM-DD"), 1,
         files={"list.txt": b"Name\tBirth date\nabc\t1900-02-29\n"
                b"Title\tDate\nFog\t2000-02-29\na\t\n"}),
    Case("--profile: a first line is titles only when it reads as titles; "
         "John Lennon keeps his row", ["--profile"],
         b"John Lennon\tunknown\nYoko Ono\t1933-02-18\n",
         PROFILE_HEADER + b"John Lennon,48,3,49,4,jupiter,4,8,5,5,2 4 7 9,13,"
         b",,,,,\nYoko Ono,36,9,38,2,mars,11,6,5,6,1 3 4 8 9,14,"
         b"1933-02-18,9,9,2,9,9\n",
         BAD_DATE.format("-:1", "unknown", "not a date: write it YYYY-MM-DD"),
         1),
] + [
    Case(f"--profile: a first line of titles, {titles!r}, has no row",
         ["--profile"], titles + b"\nFog\t2000-02-29\n",
         PROFILE_HEADER + b"Fog,18,9,19,1,mars,1,6,4,6,1 2 3 4 5 8 9,13 19,"
         b"2000-02-29,6,11,7,2,6\n")
    for titles in (b"Name\tx", b"Who\tDOB", b"full_name\tDate of birth",
                   "Nom\tDate de naissance".encode())
] + [
    Case("a name in which nothing counts, in another script: its row, "
         "the date's numbers alone, and a message; an empty name and 0000 "
         "keep their zeros", ["--profile"],
         "\u0414\u043c\u0438\u0442\u0440\u0438\u0439 \u0418\u0432\u0430"
         "\u043d\u043e\u0432\t1990-05-14\n\u674e\u5c0f\u9f99\n\t1990-05-14\n"
         "0000\n".encode(),
         PROFILE_HEADER
         + "\u0414\u043c\u0438\u0442\u0440\u0438\u0439 \u0418\u0432\u0430"
         "\u043d\u043e\u0432,,,,,,,,,,,,1990-05-14,11,5,,5,2\n\u674e\u5c0f\u9f99"
         ",,,,,,,,,,,,,,,,,\n".encode()
         + b",0,0,0,0,,0,0,0,,,14,1990-05-14,11,5,11,5,2\n"
         b"0000,0,0,0,0,,0,0,0,,,,,,,,,\n",
         "numerology-table: -:1: " + OTHER_SCRIPT
         + "'\u0414\u043c\u0438\u0442\u0440\u0438\u0439 \u0418\u0432\u0430"
         "\u043d\u043e\u0432' holds Cyrillic letters\n"
         "numerology-table: -:2: " + OTHER_SCRIPT
         + "'\u674e\u5c0f\u9f99' holds Han letters\n", 1),
    Case("a name in which nothing counts, in JSON and without --profile",
         ["--json"], "\u674e\u5c0f\u9f99\n".encode(),
         '{"name":"\u674e\u5c0f\u9f99","chaldean_total":null,'
         '"chaldean_number":null,"pythagoras_total":null,'
         '"pythagoras_number":null,"planet":null}\n',
         "numerology-table: -:1: " + OTHER_SCRIPT
         + "'\u674e\u5c0f\u9f99' holds Han letters\n", 1),
    Case("a name with letters of another script has no numbers, whatever "
         "else of it counts; one of ASCII punctuation keeps its zeros", [],
         "\u0414\u043c\u0438\u0442\u0440\u0438\u0439 1\nJose \u0414\u043c"
         "\u0438\u0442\u0440\u0438\u0439\n\u0418\u0432\u0430\u043d 0\n---\n"
         "Jos\u00e9\n".encode(),
         HEADER + "\u0414\u043c\u0438\u0442\u0440\u0438\u0439 1,,,,,\n"
         "Jose \u0414\u043c\u0438\u0442\u0440\u0438\u0439,,,,,\n"
         "\u0418\u0432\u0430\u043d 0,,,,,\n".encode()
         + csv_row(b"'---", 0, 0) + csv_row("Jos\u00e9".encode(), 16, 13),
         "numerology-table: -:1: " + OTHER_SCRIPT + "'\u0414\u043c\u0438\u0442"
         "\u0440\u0438\u0439 1' holds Cyrillic letters\n"
         "numerology-table: -:2: " + OTHER_SCRIPT + "'Jose \u0414\u043c\u0438"
         "\u0442\u0440\u0438\u0439' holds Cyrillic letters\n"
         "numerology-table: -:3: " + OTHER_SCRIPT + "'\u0418\u0432\u0430\u043d"
         " 0' holds Cyrillic letters\n", 1),
    Case("--no-fold-accents: the message says that only a to z without "
         "accents count; an accented letter beside them counts for nothing",
         ["--no-fold-accents"],
         "\u00e9\nJos\u00e9\n\u0414\u043c\u0438\u0442\u0440\u0438\u0439 "
         "1\n".encode(),
         HEADER + "\u00e9,,,,,\n".encode() + csv_row("Jos\u00e9".encode(), 11, 8)
         + "\u0414\u043c\u0438\u0442\u0440\u0438\u0439 1,,,,,\n".encode(),
         "numerology-table: -:1: " + KEPT_ACCENTS + "'\u00e9' has none\n"
         "numerology-table: -:3: " + KEPT_ACCENTS + "'\u0414\u043c\u0438\u0442"
         "\u0440\u0438\u0439 1' holds Cyrillic letters\n", 1),
    Case("names of other scripts: ten in full, then one line counts the rest",
         ["--profile"], "\u0418\u0432\u0430\u043d\t1990-05-14\n".encode() * 12,
         PROFILE_HEADER + "\u0418\u0432\u0430\u043d,,,,,,,,,,,,1990-05-14,11,"
         "5,,5,2\n".encode() * 12,
         "".join(f"numerology-table: -:{line}: " + OTHER_SCRIPT
                 + "'\u0418\u0432\u0430\u043d' holds Cyrillic letters\n"
                 for line in range(1, 11))
         + "numerology-table: -: and 2 more lines whose names hold letters of "
         "other scripts\n", 1),
    Case("a list whose first line is a sheet's titles: no row for it, and "
         "how to read it as a sheet", ["names.txt"], b"",
         HEADER + b'"Ann,1990-05-14",40,4,40,4,uranus\n',
         "numerology-table: names.txt:1: 'Name,Birth date' reads as a "
         "sheet's titles, and has no row: give --csv to read the input as a "
         "sheet\n", 1,
         files={"names.txt": b"Name,Birth date\nAnn,1990-05-14\n"}),
    Case("a first line with a tab and a title has no row without --profile "
         "too; a comma in a name alone is no title", [],
         b"Name\tNotes\nSmith, John\nFog\n",
         HEADER + b'"Smith, John",35,8,44,8,saturn\n'
         + csv_row(b"Fog", 18, 19)),
    Case("a name with commas is a name", ["--profile"],
         b"Smith, John\t1940-10-09\n",
         PROFILE_HEADER + b'"Smith, John",35,8,44,8,saturn,8,6,11,1 8,3 7,,'
         b"1940-10-09,6,9,5,9,6\n"),
    Case("--profile: dates as spreadsheets write them, fields after the "
         "date left alone", ["--profile"],
         b"Fog\t 2000-2-29 \tfog@example.com\nFog\t20000229 00:00\n"
         b"Fog\t29.02.2000\nFog\t2000/02/29\nFog\t2000-02-29T10:00:00\n",
         PROFILE_HEADER + 5 * b"Fog,18,9,19,1,mars,1,6,4,6,1 2 3 4 5 8 9,"
         b"13 19,2000-02-29,6,11,7,2,6\n"),
    Case("--profile: a date with the year last that reads two ways needs "
         "--date-order; one that only one order reads is read so",
         ["--profile"], b"Fog\t09/10/1940\nFog\t29/02/2000\n"
         b"Fog\t2/29/2000\nFog\t02/02/2000\n",
         PROFILE_HEADER + b"Fog,18,9,19,1,mars,1,6,4,6,1 2 3 4 5 8 9,13 19,"
         b",,,,,\n"
         + 2 * b"Fog,18,9,19,1,mars,1,6,4,6,1 2 3 4 5 8 9,13 19,"
         b"2000-02-29,6,11,7,2,6\n"
         + b"Fog,18,9,19,1,mars,1,6,4,6,1 2 3 4 5 8 9,13 19,2000-02-02,6,2,"
         b"7,2,6\n",
         BAD_DATE.format("-:1", "09/10/1940", EITHER_WAY),
         1),
    Case("--date-order given: a date the other order reads says so",
         ["--profile", "--date-order", "mdy"],
         b"Fog\t14/05/1990\nFog\t31/02/1990\n",
         PROFILE_HEADER + 2 * b"Fog,18,9,19,1,mars,1,6,4,6,1 2 3 4 5 8 9,"
         b"13 19,,,,,,\n",
         BAD_DATE.format("-:1", "14/05/1990", "there is no month 14; as "
                         "day-first it is 1990-05-14")
         + BAD_DATE.format("-:2", "31/02/1990", "there is no month 31"), 1),
    Case("no flood: ten rows of a kind in full, then one line counts the "
         "rest; each kind apart", ["--profile"],
         b"Fog\t09/10/1940\n" * 12 + b"Fog\t1990-02-30\n" * 3
         + b"z" * 130 + b"\n",
         PROFILE_HEADER + 15 * b"Fog,18,9,19,1,mars,1,6,4,6,1 2 3 4 5 8 9,"
         b"13 19,,,,,,\n" + b"," * 17 + b"\n",
         "".join(BAD_DATE.format(f"-:{line}", "09/10/1940",
                                 EITHER_WAY)
                 for line in range(1, 11))
         + "".join(BAD_DATE.format(f"-:{line}", "1990-02-30",
                                   "February 1990 has 28 days")
                   for line in range(13, 16))
         + too_long("-:16")
         + "numerology-table: -: and 2 more lines whose dates read two "
         "ways: give --date-order dmy or mdy\n", 1),

    Case("--profile --date-order dmy", ["--profile", "--date-order=dmy"],
         b"Fog\t29/02/2000\nFog\t02/29/2000\n",
         PROFILE_HEADER + b"Fog,18,9,19,1,mars,1,6,4,6,1 2 3 4 5 8 9,13 19,"
         b"2000-02-29,6,11,7,2,6\n"
         b"Fog,18,9,19,1,mars,1,6,4,6,1 2 3 4 5 8 9,13 19,,,,,,\n",
         BAD_DATE.format("-:2", "02/29/2000", "there is no month 29; as "
                         "month-first it is 2000-02-29"), 1),
    Case("--profile --json: lists as arrays, no date as null",
         ["--profile", "--json"], b"John Lennon\t1940-10-09\n0\n", None,
         check=reads_back_as_json_lines([
             {"line": 1, "name": "John Lennon", "chaldean_total": 48,
              "chaldean_number": 3, "pythagoras_total": 49,
              "pythagoras_number": 4, "planet": "jupiter", "expression": 4,
              "heart": 8, "personality": 5, "hidden_passion": [5],
              "karmic_lessons": [2, 4, 7, 9], "karmic_debt": [13],
              "birth_date": "1940-10-09", "life_path": 6, "birthday": 9,
              "maturity": 1, "birth_number": 9, "destiny_number": 6},
             {"line": 2, "name": "0", "chaldean_total": 0,
              "chaldean_number": 0, "pythagoras_total": 0,
              "pythagoras_number": 0, "planet": None, "expression": 0, "heart": 0, "personality": 0,
              "hidden_passion": [], "karmic_lessons": [], "karmic_debt": [],
              "birth_date": None, "life_path": None, "birthday": None,
              "maturity": None, "birth_number": None,
              "destiny_number": None}])),
    Case("without --profile a tab ends the name too", [],
         b"Fog\t1990\n\tx\n", HEADER + csv_row(b"Fog", 18, 19)
         + csv_row(b"", 0, 0)),
]

# Sheets saved as CSV: each record comes out with its own fields first.
CUSTOMERS = ("Id,Name,Birth date,E-mail\n"
             "1,\"Smith, John\",1940-10-09,john@example.com\n"
             "2,Chlo\u00e9 Nguy\u1ec5n III,1944-05-01,chloe@example.com\n"
             "3,\"Robert \"\"Bob\"\" Jones Jr.\",,bob@example.com\n"
             "4,\"Anna\nMaria\",1990-02-30,anna@example.com\n"
             "5,Pierre Dupont,14/05/1990,pierre@example.com\n"
             "6,Mary Major,1940-10-09 00:00:00,mary@example.com\n"
             "7,Fog, 1990-5-14 ,fog@example.com\n"
             "8,Short\n").encode()
CUSTOMER_TITLES = b"Id,Name,Birth date,E-mail,"
NUMBER_TITLES = HEADER[len(b"name,"):]
# A sheet whose read fails inside its third row, and its rows before that.
SHEET_SENT = b"Name,Town\nFog,Oslo\nJoh"
SHEET_BEFORE_FAILURE = (b"Name,Town," + NUMBER_TITLES
                        + b"Fog,Oslo,18,9,19,1,mars\n")
PROFILE_TITLES = PROFILE_HEADER[len(b"name,"):]


def customers_out(pierre_date):
    """The rows of CUSTOMERS with --profile; Pierre Dupont's date columns as
    --date-order gives them."""
    return (CUSTOMER_TITLES + PROFILE_TITLES
            + b"1,\"Smith, John\",1940-10-09,john@example.com,35,8,44,8,"
            b"saturn,8,6,11,1 8,3 7,,1940-10-09,6,9,5,9,6\n"
            + "2,Chlo\u00e9 Nguy\u1ec5n III,1944-05-01,chloe@example.com,"
            "51,6,84,3,venus,3,1,11,5,1 2 4,,1944-05-01,6,1,9,1,6\n".encode()
            + b"3,\"Robert \"\"Bob\"\" Jones Jr.\",,bob@example.com,57,3,71,"
            b"8,jupiter,8,1,7,2,3 4 7 8,,,,,,,\n"
            b"4,\"Anna\nMaria\",1990-02-30,anna@example.com,21,3,36,9,"
            b"jupiter,9,4,5,1,2 3 6 7 8,13,,,,,,\n"
            b"5,Pierre Dupont,14/05/1990,pierre@example.com,57,3,71,8,"
            b"jupiter,8,1,7,5 9,1 8," + pierre_date + b"\n"
            b"6,Mary Major,1940-10-09 00:00:00,mary@example.com,23,5,42,6,"
            b"mercury,6,6,9,1,2 3 5 8,,1940-10-09,6,9,3,9,6\n"
            b"7,Fog, 1990-5-14 ,fog@example.com,18,9,19,1,mars,1,6,4,6,"
            b"1 2 3 4 5 8 9,13 14 19,1990-05-14,11,5,3,5,2\n"
            b"8,Short,,,21,3,26,8,jupiter,8,6,2,1 2 6 8 9,3 4 5 7,,,,,,,\n")


def rows_line_up(records):
    """A check: the CSV output has the header and one row for each of
    `records`, each beginning with that record's fields as Python's csv
    module reads them."""
    def check(out):
        text = out.decode("utf-8", "surrogateescape").replace("\r\n", "\n")
        rows = list(csv.reader(io.StringIO(text, newline="")))
        if len(rows) != len(records):
            return f"{len(rows)} rows for {len(records)} records"
        for row, record in zip(rows, records):
            if row[:len(record)] != record:
                return f"row {row!r} for the record {record!r}"
        return None
    return check


CUSTOMER_RECORDS = list(csv.reader(io.StringIO(CUSTOMERS.decode(),
                                               newline="")))
CUSTOMER_RECORDS[-1] += ["", ""]  # the short row, padded
ANNA_DATE = ("numerology-table: customers.csv: row 5 ('Anna\\x0AMaria'): "
             "'1990-02-30': February 1990 has 28 days\n")
# One sheet, with letters of Windows-1252 only, in every form it is saved in.
LATIN_SHEET = ("Kundennr;Vorname;Nachname;Geburtsdatum\r\n"
               "1;J\u00fcrgen;M\u00fcller;14.05.1990\r\n"
               "2;\"Jos\u00e9; Mar\u00eda\";Garc\u00eda;01.03.1977\r\n")


def crlf(table):
    """`table` with Windows line ends, as a sheet of them comes back."""
    return table.replace(b"\n", b"\r\n")


def semicolons(table):
    """`table`, whose fields hold no comma, as a sheet of semicolons and
    Windows line ends comes back."""
    return crlf(table.replace(b",", b";"))


# It comes back as it came: semicolons, Windows line ends.
LATIN_SHEET_OUT = (semicolons(b"Kundennr,Vorname,Nachname,Geburtsdatum,"
                              + PROFILE_TITLES
                              + "1,J\u00fcrgen,M\u00fcller,14.05.1990,45,9,57,"
                              "3,mars,3,7,5,3,2 6 8,14 16,1990-05-14,11,5,"
                              "5,5,2\n2,".encode())
                   + "\"Jos\u00e9; Mar\u00eda\"".encode()
                   + semicolons(",Garc\u00eda,01.03.1977,36,9,67,4,mars,4,33,7,"
                                "1,2 8,13,1977-03-01,1,1,5,1,1\n".encode()))
LATIN_ARGS = ["--profile", "--name-column", "Vorname,Nachname",
              "--date-column", "geburtsdatum", "sheet.csv"]
SHEET_SAVED_AS = {
    "UTF-8": lambda text: text.encode(),
    "UTF-8 with a byte-order mark": lambda text: b"\xef\xbb\xbf"
    + text.encode(),
    "UTF-16LE with a mark": lambda text: utf16(text, "le"),
    "UTF-16BE with a mark": lambda text: utf16(text, "be"),
    "Windows-1252": lambda text: text.encode("cp1252"),
}
# A sheet's columns as their titles tell them, or the run refused.
ANN_NUMBERS = b"24,6,24,6,venus,6,11,4,5,2 4 6 7 8 9,13"
ANN_PROFILE = ANN_NUMBERS + b",1980-01-02,3,2,9,2,3\n"


def refused(why, columns):
    """The message of a sheet whose titles do not tell a column."""
    listed = ", ".join(f"{at} '{title}'" for at, title in
                       enumerate(columns, 1))
    return (f"numerology-table: s.csv: {why}; the columns are: {listed}\n"
            + TRY_HELP)


# What the titles are, the arguments, the sheet, its rows, the error and the
# status.
COLUMN_CHOICES = [
    ("a customer column is the name, never the first column", ["--profile"],
     b"ID,Customer,DOB\n1001,Ann Lee,1980-01-02\n",
     b"ID,Customer,DOB," + PROFILE_TITLES + b"1001,Ann Lee,1980-01-02,"
     + ANN_PROFILE, "", 0),
    ("a birth date before a bare date", ["--profile"],
     b"ID,Name,Signup Date,Date,DOB\n1,Ann Lee,2020-01-01,2021-01-01,"
     b"1980-01-02\n",
     b"ID,Name,Signup Date,Date,DOB," + PROFILE_TITLES
     + b"1,Ann Lee,2020-01-01,2021-01-01,1980-01-02," + ANN_PROFILE, "", 0),
    ("a bare date when no title says birth", ["--profile"],
     b"Name,Date\nAnn Lee,1980-01-02\n",
     b"Name,Date," + PROFILE_TITLES + b"Ann Lee,1980-01-02," + ANN_PROFILE,
     "", 0),
    ("never the place of birth", ["--profile"],
     b"Place of Birth,Date of Birth,Name\nParis,1980-01-02,Ann Lee\n",
     b"Place of Birth,Date of Birth,Name," + PROFILE_TITLES
     + b"Paris,1980-01-02,Ann Lee," + ANN_PROFILE, "", 0),
    ("French titles, accents and case ignored", ["--profile"],
     "PR\u00c9NOM;nom;Date de naissance\nAnn;Lee;02.01.1980\n".encode(),
     ("PR\u00c9NOM,nom,Date de naissance,".encode() + PROFILE_TITLES
      + b"Ann,Lee,02.01.1980," + ANN_PROFILE).replace(b",", b";"), "", 0),
    ("German, Spanish and Dutch first and last names", ["--profile"],
     b"Nachname,Vorname,Geburtstag\nLee,Ann,1980-01-02\n",
     b"Nachname,Vorname,Geburtstag," + PROFILE_TITLES
     + b"Lee,Ann,1980-01-02," + ANN_PROFILE, "", 0),
    ("fname and lname, a middle name between", [],
     b"lname,mi,fname,middle\nLee,x,Ann,B\n",
     b"lname,mi,fname,middle," + NUMBER_TITLES + b"Lee,x,Ann,B,26,8,26,8,"
     b"saturn\n", "", 0),
    ("no column is a name: refused, the columns listed", [],
     b"ID,Code,DOB\n1001,Ann Lee,1980-01-02\n", b"",
     refused("no column's title says it holds the name: choose it with "
             "--name-column, by title or number", ["ID", "Code", "DOB"]), 2),
    ("a first name without a last name is no name", [],
     b"First name,E-mail\nAnn,a@example.com\n", b"",
     refused("no column's title says it holds the name: choose it with "
             "--name-column, by title or number", ["First name", "E-mail"]),
     2),
    ("two names as good as each other: refused", [],
     b"Customer,Contact\nAcme,Ann Lee\n", b"",
     refused("columns 1 'Customer' and 2 'Contact' could both hold the name: "
             "choose one with --name-column, by title or number",
             ["Customer", "Contact"]), 2),
    ("two columns titled Name: refused", ["--json"],
     b"Name,Name\nAnn,Lee\n", b"",
     refused("columns 1 'Name' and 2 'Name' could both hold the name: "
             "choose one with --name-column, by title or number",
             ["Name", "Name"]), 2),
    ("two birth dates as good as each other: refused with --profile",
     ["--profile"], b"Name,DOB,Birthday\nAnn Lee,1980-01-02,1980-01-02\n",
     b"", refused("columns 2 'DOB' and 3 'Birthday' could both hold the birth "
                  "date: choose one with --date-column, by title or number",
                  ["Name", "DOB", "Birthday"]), 2),
    ("two birth dates do not matter without --profile", [],
     b"Name,DOB,Birthday\nAnn Lee,1980-01-02,1980-01-02\n",
     b"Name,DOB,Birthday," + NUMBER_TITLES
     + b"Ann Lee,1980-01-02,1980-01-02,24,6,24,6,venus\n", "", 0),
    ("the column named wins over the titles", ["--profile", "--name-column",
                                                "Contact", "--date-column",
                                                "3"],
     b"Customer,Contact,DOB,Birthday\nAcme,Ann Lee,1980-01-02,x\n",
     b"Customer,Contact,DOB,Birthday," + PROFILE_TITLES
     + b"Acme,Ann Lee,1980-01-02,x," + ANN_PROFILE, "", 0),
]

def long_sheet_case():
    """A sheet long enough that two cores make its rows: its rows, and its
    messages in their order, a kind said ten times in full and then
    counted, as the records give them one by one."""
    fog = b"18,9,19,1,mars,1,6,4,6,1 2 3 4 5 8 9,13 19,"
    records, rows, err = [], [], []
    two_way = 0
    for at in range(3000):
        row = at + 2
        if at % 3 == 1:
            records.append(b"Fog,09/10/1940")
            rows.append(b"Fog,09/10/1940," + fog + b",,,,,\n")
            two_way += 1
            if two_way <= 10:
                err.append(f"numerology-table: s.csv: row {row} ('Fog'): "
                           f"'09/10/1940': {EITHER_WAY}\n")
        elif at % 400 == 7:
            records.append(b"Fog,2000-02-29,more")
            rows.append(b"Fog,2000-02-29," + fog
                        + b"2000-02-29,6,11,7,2,6,more\n")
            err.append(f"numerology-table: s.csv: row {row} ('Fog'): the row "
                       "has 3 fields, the titles 2: those past the titles "
                       "follow the numbers\n")
        else:
            records.append(b"Fog,2000-02-29")
            rows.append(b"Fog,2000-02-29," + fog + b"2000-02-29,6,11,7,2,6\n")
    err.append(f"numerology-table: s.csv: and {two_way - 10} more rows whose "
               "dates read two ways: give --date-order dmy or mdy\n")
    return Case("a sheet long enough for two cores: its rows and messages in "
                "the records' order, the flood counted",
                ["--profile", "s.csv"], b"",
                b"Name,DOB," + PROFILE_TITLES + b"".join(rows), "".join(err), 1,
                files={"s.csv": b"Name,DOB\n" + b"\n".join(records) + b"\n"})


SHEET_CASES = [
    Case("a customer sheet: every record one row, its fields first; a bad "
         "date keeps its row; 14/05/1990 reads one way only",
         ["--profile", "customers.csv"], b"",
         customers_out(b"14,1990-05-14,11,5,1,5,2"),
         ANNA_DATE + "numerology-table: customers.csv: the birth dates are "
         "read day first, as the one in row 6 reads no other way\n", 1,
         files={"customers.csv": CUSTOMERS},
         check=rows_line_up([CUSTOMER_RECORDS[0]] + CUSTOMER_RECORDS[1:])),
    Case("a sheet's birth dates are read in the order its column shows, the "
         "rows before the date that tells it too",
         ["--profile", "s.csv"], b"", None,
         "numerology-table: s.csv: the birth dates are read day first, as the "
         "one in row 4 reads no other way\n", 0,
         files={"s.csv": b"Name,DOB\nAnn,04/05/1955\nBob,01/02/1960\n"
                         b"Cy,21/04/1955\n"},
         check=lambda out: None if all(
             date in out for date in (b",1955-05-04,", b",1960-02-01,",
                                      b",1955-04-21,"))
         else f"dates not read day first: {out!r}"),
    Case("a date that reads only the other way than its column's is refused, "
         "its own reading shown",
         ["--profile", "s.csv"], b"", None,
         "numerology-table: s.csv: row 3 ('Bob'): '04/21/1955': there is no "
         "month 21; as month-first it is 1955-04-21\n"
         "numerology-table: s.csv: the birth dates are read day first, as the "
         "one in row 2 reads no other way\n", 1,
         files={"s.csv": b"Name,DOB\nAnn,21/04/1955\nBob,04/21/1955\n"}),
    Case("a sheet's rows of a kind of message: ten in full, then one line",
         ["--profile", "s.csv"], b"",
         b"Name,DOB," + PROFILE_TITLES + 11 * b"Fog,09/10/1940,18,9,19,1,mars,"
         b"1,6,4,6,1 2 3 4 5 8 9,13 19,,,,,,\n",
         "".join(f"numerology-table: s.csv: row {row} ('Fog'): '09/10/1940': "
                 f"{EITHER_WAY}\n" for row in range(2, 12))
         + "numerology-table: s.csv: and 1 more rows whose dates read two "
         "ways: give --date-order dmy or mdy\n", 1,
         files={"s.csv": b"Name,DOB\n" + b"Fog,09/10/1940\n" * 11}),
    long_sheet_case(),
    Case("a customer sheet with --date-order dmy",
         ["--profile", "--date-order", "dmy", "customers.csv"], b"",
         customers_out(b"14,1990-05-14,11,5,1,5,2"), ANNA_DATE, 1,
         files={"customers.csv": CUSTOMERS}),
    Case("a customer sheet without --profile: the numbers alone, no date "
         "read", ["customers.csv"], b"", None,
         files={"customers.csv": CUSTOMERS},
         check=rows_line_up(CUSTOMER_RECORDS)),
    Case("--csv reads standard input as a sheet; the name column by number",
         ["--csv", "--name-column", "2"],
         b"Id,Who\r\n7,Fog\r\n8,\"=1+1\"\r\n", crlf(b"Id,Who," + NUMBER_TITLES
         + b"7,Fog,18,9,19,1,mars\n8,'=1+1,2,2,2,2,moon\n")),
    Case("a sheet's first, middle and last name columns make its name",
         ["--profile", "people.CSV"], b"",
         b"Last name,First name,Middle name,DOB," + PROFILE_TITLES
         + b"Lennon,John,Winston,1940-10-09,79,7,82,1,neptune,1,5,5,5,4 7,,"
         b"1940-10-09,6,9,7,9,6\n"
         + b"Fog,,,,18,9,19,1,mars,1,6,4,6,1 2 3 4 5 8 9,13 19,,,,,,\n",
         files={"people.CSV": b"Last name,First name,Middle name,DOB\n"
                b"Lennon,John,Winston,1940-10-09\nFog,,,\n"}),
    Case("--bom goes before a sheet's titles", ["--bom", "a.csv"], b"",
         b"\xef\xbb\xbfName," + NUMBER_TITLES + csv_row(b"Fog", 18, 19),
         files={"a.csv": b"\xef\xbb\xbfName\nFog\n"}),
    Case("an empty sheet has the numbers' titles", ["empty.csv"], b"",
         NUMBER_TITLES, files={"empty.csv": b""}),
    Case("an empty sheet on standard input, with --profile and --bom",
         ["--profile", "--bom", "--csv"], b"",
         b"\xef\xbb\xbf" + PROFILE_TITLES),
    Case("a sheet of titles alone", ["--profile", "titles.csv"], b"",
         crlf(b"Name,Birth date," + PROFILE_TITLES),
         files={"titles.csv": b"Name,Birth date\r\n"}),
    Case("a sheet's rows in JSON: the line and the fields under their titles",
         ["--json", "s.csv"], b"", None,
         files={"s.csv": b"Id;Name\n1;\"a\nb\"\n2;Fog;extra\n"},
         err="numerology-table: s.csv: row 3 ('Fog'): the row has 3 fields, "
         "the titles 2: those past the titles are keyed by their column's "
         "number\n",
         status=1,
         check=reads_back_as_json_lines([
             {"line": 2, "row": 2, "fields": {"Id": "1", "Name": "a\nb"},
              "name": "a\nb", "chaldean_total": 3, "chaldean_number": 3,
              "pythagoras_total": 3, "pythagoras_number": 3,
              "planet": "jupiter"},
             {"line": 4, "row": 3, "fields": {"Id": "2", "Name": "Fog",
                                              "3": "extra"},
              "name": "Fog", "chaldean_total": 18, "chaldean_number": 9,
              "pythagoras_total": 19, "pythagoras_number": 1,
              "planet": "mars"}])),
    Case("a row with more fields than titles: the numbers stay under their "
         "titles, the fields past them follow", ["s.csv"], b"",
         b"Id,Name," + NUMBER_TITLES + b"1,Fog,18,9,19,1,mars,x,\n"
         b"2,Fog,18,9,19,1,mars\n3,,0,0,0,0,\n",
         "numerology-table: s.csv: row 2 ('Fog'): the row has 4 fields, the "
         "titles 2: those past the titles follow the numbers\n", 1,
         files={"s.csv": b"Id,Name\n1,Fog,x,\n2,Fog\n3\n"}),
    Case("titles that repeat or are empty are keyed in JSON by their "
         "column's number", ["--json", "--name-column", "2", "s.csv"], b"",
         None, files={"s.csv": b"Id,Name,,Id,Name\n1,Fog,a,2,b\n"},
         check=reads_back_as_json_lines([
             {"line": 2, "row": 2, "fields": {"Id": "1", "Name": "Fog",
                                              "3": "a", "4": "2", "5": "b"},
              "name": "Fog", "chaldean_total": 18, "chaldean_number": 9,
              "pythagoras_total": 19, "pythagoras_number": 1,
              "planet": "mars"}])),
    Case("a name over 127 bytes keeps its row, without numbers",
         ["n.csv"], b"", b"Name,Note," + NUMBER_TITLES
         + b"x,1,5,5,6,6,mercury\n" + b"z" * 128 + b",2,,,,,\n",
         too_long("n.csv: row 3"), 1,
         files={"n.csv": b"Name,Note\nx,1\n" + b"z" * 128 + b",2\n"}),
    Case("a name too long to count still has its birth date's numbers; a "
         "sheet's name in another script keeps its row", ["--profile",
                                                          "--json", "n.csv"],
         b"", None, files={"n.csv": b"Name,DOB\n" + b"z" * 128
                           + b",1990-05-14\n\xce\xb1,1990-05-14\n"},
         err=too_long("n.csv: row 2") + "numerology-table: n.csv: row 3 "
         "('\u03b1'): " + OTHER_SCRIPT + "'\u03b1' holds Greek letters\n",
         status=1,
         check=reads_back_as_json_lines([
             {"line": line, "row": line, "fields": {"Name": name,
                                                     "DOB": "1990-05-14"},
              "name": counted, "chaldean_total": None,
              "chaldean_number": None, "pythagoras_total": None,
              "pythagoras_number": None, "planet": None, "expression": None,
              "heart": None, "personality": None, "hidden_passion": None,
              "karmic_lessons": None, "karmic_debt": None,
              "birth_date": "1990-05-14", "life_path": 11, "birthday": 5,
              "maturity": None, "birth_number": 5, "destiny_number": 2}
             for line, name, counted in ((2, "z" * 128, ""),
                                         (3, "\u03b1", "\u03b1"))])),
    Case("a column the sheet does not have is a usage error that lists its "
         "titles", ["--name-column", "Nmae", "customers.csv"], b"", b"",
         "numerology-table: customers.csv: no column 'Nmae' for the name; "
         "the columns are: 1 'Id', 2 'Name', 3 'Birth date', 4 'E-mail'\n"
         + TRY_HELP, 2, files={"customers.csv": CUSTOMERS}),
    Case("--date-column names a column the sheet lacks",
         ["--profile", "--date-column", "5", "customers.csv"], b"", b"",
         "numerology-table: customers.csv: no column '5' for the birth date; "
         "the columns are: 1 'Id', 2 'Name', 3 'Birth date', 4 'E-mail'\n"
         + TRY_HELP, 2, files={"customers.csv": CUSTOMERS}),
    Case("sheets of the same titles make one table; a list does not join it",
         ["a.csv", "b.csv", "c.txt", "d.csv"], b"",
         b"Name," + NUMBER_TITLES + csv_row(b"Fog", 18, 19)
         + csv_row(b"abc", 6, 6),
         "numerology-table: c.txt: a list and a CSV file have other columns: "
         "give each a table of its own\n"
         "numerology-table: d.csv: its column titles are not those of the "
         "first CSV file: give it a table of its own\n", 1,
         files={"a.csv": b"Name\nFog\n", "b.csv": b"\xef\xbb\xbfName\r\nabc\r\n",
                "c.txt": b"x\n", "d.csv": b"Name,Other\nx,y\n"}),
] + [
    Case(f"columns by title: {what}", args + ["s.csv"], b"", out, err, status,
         files={"s.csv": sheet})
    for what, args, sheet, out, err, status in COLUMN_CHOICES
] + [
    Case("--profile on a sheet without a date column: said once, the name's "
         "numbers written", ["--profile", "s.csv"], b"",
         b"Name,Email," + PROFILE_TITLES
         + b"Ann Lee,a@example.com," + ANN_NUMBERS + b",,,,,,\n"
         b"Fog,,18,9,19,1,mars,1,6,4,6,1 2 3 4 5 8 9,13 19,,,,,,\n",
         "numerology-table: s.csv: no column's title says it holds the birth "
         "date, so no row has the date's numbers: choose it with "
         "--date-column; the columns are: 1 'Name', 2 'Email'\n", 1,
         files={"s.csv": b"Name,Email\nAnn Lee,a@example.com\nFog,\n"}),
] + [
    Case(f"{option} without --profile does nothing, and is a usage error",
         [option, value, "s.csv"], b"", "",
         f"numerology-table: {option} reads birth dates, which only --profile "
         "reads: give --profile, or leave it out\n" + USAGE + TRY_HELP, 2,
         files={"s.csv": b"Name,Born\nFog,1990-01-01\n"})
    for option, value in (("--date-column", "Born"), ("--date-order", "dmy"))
] + [
    Case("a quote left open costs only its own row: the rows after it are "
         "read from the next line", ["--profile", "s.csv"], b"",
         crlf(b"ID,Name,DOB," + PROFILE_TITLES
              + b'7,"unclosed,1993-01-01",' + b"," * 17 + b"\n"
              b"8,Bob,1990-01-01,11,2,10,1,moon,1,6,4,2,1 3 4 5 7 8 9,,"
              b"1990-01-01,3,1,4,1,3\n"
              b"9,Cy,1991-02-03,4,4,10,1,uranus,1,7,3,3 7,1 2 4 5 6 8 9,,"
              b"1991-02-03,7,3,8,3,7\n"),
         "numerology-table: s.csv: row 2: the quote opened on line 2 is never "
         "closed: the row ends with that line, without numbers\n", 1,
         files={"s.csv": b'ID,Name,DOB\r\n7,"unclosed,1993-01-01\r\n'
                b"8,Bob,1990-01-01\r\n9,Cy,1991-02-03\r\n"}),
    Case("a quote open past the reader's limit ends its row with its line",
         ["s.csv"], b"",
         b"Name,Note," + NUMBER_TITLES + b'"x\nx",y,10,1,12,3,sun\n'
         b"Fog,a,,,,,\n,,,,,,\nFog,1,18,9,19,1,mars\n",
         "numerology-table: s.csv: row 3: the quote opened on line 4 is not "
         "closed within 8192 bytes: the row ends with that line, without "
         "numbers\n"
         "numerology-table: s.csv: row 4: the row is longer than 8192 bytes\n",
         1,
         files={"s.csv": b'Name,Note\n"x\nx",y\nFog,"a\n' + b"z" * 9000
                + b"\nFog,1\n"}),
    Case("sheets of the same titles are one table, whatever their "
         "separator, encoding, byte-order mark and line ends",
         ["a.csv", "b.csv", "c.csv", "d.csv"], b"",
         b"Name,Notes (calls; visits)," + NUMBER_TITLES
         + csv_row(b"Fog,", 18, 19).replace(b"Fog,", b"Fog,", 1)[:0]
         + b"Fog,x,18,9,19,1,mars\nabc,y,6,6,6,6,venus\n"
         + "Jos\u00e9,z,16,7,13,4,neptune\n".encode()
         + b"Ann,w,11,2,11,2,moon\n",
         files={"a.csv": b"Name,Notes (calls; visits)\nFog,x\n",
                "b.csv": b"\xef\xbb\xbfName;Notes (calls; visits)\r\n"
                b"abc;y\r\n".replace(b"visits)\r", b"visits)\"\r")
                .replace(b"Name;Notes", b"Name;\"Notes"),
                "c.csv": utf16("Name\tNotes (calls; visits)\r\nJos\u00e9\tz"
                               "\r\n", "le"),
                "d.csv": "Name,Notes (calls; visits)\nAnn,w\n"
                .encode("cp1252")}),
    Case("a .tsv file is a sheet of tabs, even where its titles hold "
         "commas", ["--profile", "customers.TSV"], b"",
         b"Name\t\"Date of birth, ISO\"\t"
         + (PROFILE_TITLES + b"Ann Lee,1980-01-02," + ANN_PROFILE)
         .replace(b",", b"\t"),
         files={"customers.TSV": b"Name\tDate of birth, ISO\nAnn Lee\t"
                b"1980-01-02\n"}),
    Case("a sheet fed slowly through a pipe: each row comes out as soon as "
         "its record is in", ["--csv"],
         Slowly([b"Name;Note\r\nFog;1\r\n", b"abc;\"two\r\nlines\"\r\n",
                 b"a;3"], header_first=False),
         semicolons(b"Name,Note," + NUMBER_TITLES + b"Fog,1,18,9,19,1,mars\n"
                    b"abc,\"two\rLINES\",6,6,6,6,venus\na,3,1,1,1,1,sun\n")
         .replace(b"\rLINES", b"\r\nlines")),
    Case("--separator ';': a list's table for Excel in much of Europe; a "
         "name that holds one gets quotes", ["--separator", ";", "--bom"],
         b"Fog\na;b\nSmith, John\n\"q\"\n",
         b"\xef\xbb\xbf" + HEADER.replace(b",", b";")
         + b"Fog;18;9;19;1;mars\n\"a;b\";3;3;3;3;jupiter\n"
         b"\"Smith, John\";35;8;44;8;saturn\n\"\"\"q\"\"\";1;1;8;8;sun\n"),
    Case("--separator ';' on a list long enough for two cores and blocks "
         "read ahead", ["--separator", ";", "long.txt"], b"",
         HEADER.replace(b",", b";")
         + b'"a;b";3;3;3;3;jupiter\nFog;18;9;19;1;mars\n' * 6000,
         files={"long.txt": b"a;b\tx\nFog\n" * 6000}),
    Case("--separator tab, with --profile, on a file", ["--separator=tab",
                                                        "--profile",
                                                        "names.txt"], b"",
         PROFILE_HEADER.replace(b",", b"\t")
         + b"Fog\t18\t9\t19\t1\tmars\t1\t6\t4\t6\t1 2 3 4 5 8 9\t13 19\t"
         b"2000-02-29\t6\t11\t7\t2\t6\n",
         files={"names.txt": b"Fog\t2000-02-29\n"}),
] + [
    Case(f"--separator {args[1:]!r} is refused: {why}", args, b"", "",
         message + USAGE + TRY_HELP, 2, files={"s.csv": b"Name\nFog\n"})
    for args, why, message in (
        (["--separator", "|"], "no such separator",
         "numerology-table: --separator takes ',', ';' or tab, not '|'\n"),
        (["--separator", ";", "--json"], "JSON has none",
         "numerology-table: --separator is for a list's CSV: a sheet comes "
         "back with its own separator, JSON has none\n"),
        (["--separator", ";", "s.csv"], "a sheet has its own",
         "numerology-table: --separator is for a list's CSV: a sheet comes "
         "back with its own separator, JSON has none\n"),
    )
] + [
    Case("--name-column is for CSV input", ["--name-column", "2", "x.txt"],
         b"", "", "numerology-table: --name-column and --date-column choose "
         "columns of CSV: name a FILE.csv, or give --csv\n" + USAGE + TRY_HELP,
         2),
    Case("--date-order takes dmy or mdy", ["--date-order", "ymd"], b"", "",
         "numerology-table: --date-order takes dmy or mdy, not 'ymd'\n"
         + USAGE + TRY_HELP, 2),
    Case("--encoding takes the names it lists", ["--encoding=latin1"], b"", "",
         "numerology-table: --encoding takes utf-8, utf-16le, utf-16be, "
         "windows-1252, cp437 or cp850, not 'latin1'\n" + USAGE + TRY_HELP, 2),
    Case("an option's value may not be missing", ["--encoding"], b"", "",
         "numerology-table: option '--encoding' needs a value\n" + USAGE
         + TRY_HELP, 2),
] + [
    Case(f"a sheet saved as {form} gives the same rows, and its byte-order "
         "mark", LATIN_ARGS, b"",
         (b"\xef\xbb\xbf" if "mark" in form else b"") + LATIN_SHEET_OUT,
         files={"sheet.csv": save(LATIN_SHEET)})
    for form, save in SHEET_SAVED_AS.items()
] + [
    # Notepad's and Excel's "ANSI" is Windows-1252.
    Case("a Windows-1252 list gives the numbers of its UTF-8 copy",
         ["--profile", "ansi.txt"], b"",
         PROFILE_HEADER + "Jos\u00e9 Garc\u00eda,27,9,43,7,mars,7,22,3,1,"
         "2 4 8,,1977-03-01,1,1,8,1,1\n".encode()
         + "\u20ac \u0160,3,3,1,1,jupiter,1,0,1,1,2 3 4 5 6 7 8 9,,,,,,,\n"
         .encode(),
         files={"ansi.txt": "Jos\u00e9 Garc\u00eda\t1977-03-01\r\n"
                "\u20ac \u0160\r\n".encode("cp1252")}),
    Case("only a line that is not UTF-8 is read as Windows-1252", ["m.txt"],
         b"", HEADER + "Jos\u00e9,16,7,13,4,neptune\n".encode() * 2
         + "\u00c3\u00ff,2,2,8,8,moon\n".encode(),
         files={"m.txt": "Jos\u00e9\n".encode() + b"Jos\xe9\n\xc3\xff\n"}),
    Case("a line whose name is UTF-8 and the rest not is damaged UTF-8, "
         "the line judged whole", [], b"Jos\xc3\xa9\t\xe9\n",
         HEADER + b",,,,,\n",
         "numerology-table: -:1: the line is damaged UTF-8: byte 7 (0xE9) "
         "is not part of a UTF-8 character\n", 1),
    Case("a line read as Windows-1252 without folding accents, the line "
         "judged whole; damaged UTF-8 is not",
         ["--no-fold-accents"],
         b"Jos\xc3\t\xe9\nJos\xe9\nJos\xe9\xc3\xa9\n",
         HEADER + "Jos\u00c3,11,2,8,8,moon\n".encode()
         + "Jos\u00e9,11,2,8,8,moon\n".encode() + b",,,,,\n",
         "numerology-table: -:3: the line is damaged UTF-8: byte 4 (0xE9) "
         "is not part of a UTF-8 character\n", 1),
    Case("--encoding cp850 reads what cmd's pipe carries",
         ["--encoding", "cp850"], b"Jos\x82 M\x81ller\n",
         HEADER + "Jos\u00e9 M\u00fcller,39,3,40,4,jupiter\n".encode()),
    Case("--encoding utf-16le needs no mark, and drops its own",
         ["--encoding", "utf-16le"], "\ufeffFog\nab\n".encode("utf-16-le"),
         HEADER + csv_row(b"Fog", 18, 19) + csv_row(b"ab", 3, 3)),
    Case("--encoding windows-1252 reads even what would be UTF-8",
         ["--encoding", "windows-1252"], "Jos\u00e9\n".encode(),
         HEADER + "Jos\u00c3\u00a9,12,3,9,9,jupiter\n".encode()),
]

# Files that are no text, by their first bytes: the name given, what they
# start with, what they are, what to do, and the output (a list's header, or
# nothing of a sheet).
ZIP = b"PK\x03\x04\x14\x00\x06\x00"
SAVE_AS_CSV = "save it as CSV and give that file"
AS_TEXT = "give a list or a sheet saved as text"
NOT_TEXT = [
    ("customers.xlsx", ZIP + b"[Content_Types].xml", "an Excel workbook",
     SAVE_AS_CSV, HEADER),
    ("customers.csv", ZIP + b"xl/workbook.xml", "an Excel workbook",
     SAVE_AS_CSV, b""),
    ("customers.ods", ZIP + b"mimetypeapplication/vnd.oasis.opendocument."
     b"spreadsheet", "an OpenDocument spreadsheet", SAVE_AS_CSV, HEADER),
    ("customers.numbers", ZIP + b"Index/Document.iwa",
     "a zip archive, as Numbers and Office files are", SAVE_AS_CSV, HEADER),
    ("customers.xls", b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\x00",
     "an Excel 97-2003 workbook or another Office file", SAVE_AS_CSV, HEADER),
    ("customers.pdf", b"%PDF-1.7", "a PDF document", AS_TEXT, HEADER),
    ("photo.png", b"\x89PNG\r\n\x1a\n", "an image", AS_TEXT, HEADER),
    ("photo.jpg", b"\xff\xd8\xff\xe0", "an image", AS_TEXT, HEADER),
    ("names.txt", b"nul\x00byte", "binary data (it holds NUL bytes)",
     AS_TEXT, HEADER),
]

# The schools' rules in the table's profile columns: (arguments, input, the
# rows after the header).
SCHOOL_TABLE_CASES = [
    Case(f"--profile {' '.join(args)}: {what}", ["--profile", *args], given,
         PROFILE_HEADER + rows)
    for what, args, given, rows in (
        ("the defaults, named, change nothing", [
            "--y-vowel", "neighbours", "--w-vowel", "never", "--life-path",
            "parts", "--expression", "whole", "--masters", "11,22,33",
            "--personal-year", "calendar", "--karmic-debt", "sums",
            "--chaldean-masters", "none", "--planets", "cheiro"],
         b"Bryan\t1990-05-29\nD\n",
         b"Bryan,11,2,24,6,moon,6,1,5,1 2 5 7 9,3 4 6 8,,1990-05-29,8,11,5,"
         b"2,8\nD,4,4,4,4,uranus,4,0,4,4,1 2 3 5 6 7 8 9,,,,,,,\n"),
        # Decoz's Bryan: y 7 + a 1 = 8, the personality b r n 16/7.
        ("y always a vowel, Rahu for 4, a day 29 birth number 11",
         ["--y-vowel", "always", "--planets", "vedic", "--chaldean-masters",
          "11,22"],
         b"Bryan\t1990-05-29\nD\n",
         b"Bryan,11,2,24,6,moon,6,8,7,1 2 5 7 9,3 4 6 8,16,1990-05-29,8,11,5,"
         b"11,8\nD,4,4,4,4,rahu,4,0,4,4,1 2 3 5 6 7 8 9,,,,,,,\n"),
        # 1970-08-15: 31 → 4 by digits; 1990-07-14's year 19 in the parts.
        ("the life path by digits, karmic debt in the parts",
         ["--life-path", "digits", "--karmic-debt", "parts"],
         b"Ann\t1970-08-15\nAnn\t1990-07-14\n",
         b"Ann,11,2,11,2,moon,11,1,1,5,2 3 4 6 7 8 9,,1970-08-15,4,6,6,6,4\n"
         b"Ann,11,2,11,2,moon,11,1,1,5,2 3 4 6 7 8 9,14 19,1990-07-14,4,5,6,5,"
         b"4\n"),
        ("the masters to 44 keep John Smith's 44",
         ["--masters", "11,22,33,44"], b"John Smith\n",
         b"John Smith,35,8,44,8,saturn,44,6,11,1 8,3 7,,,,,,,\n"),
        # By name, John 2 + Smith 6 = 8.
        ("John Smith by name 8, the masters to 44",
         ["--masters", "11,22,33,44", "--expression", "by-name"],
         b"John Smith\n",
         b"John Smith,35,8,44,8,saturn,8,6,11,1 8,3 7,,,,,,,\n"),
    )
] + [
    Case(f"{option} without --profile is a usage error", [option, value], b"",
         "", f"numerology-table: {option} is a rule of the profile's numbers, "
         "which only --profile adds: give --profile, or leave it out\n"
         + USAGE + TRY_HELP, 2)
    for option, value in (("--planets", "vedic"), ("--y-vowel", "always"))
] + [
    Case("--masters takes its three choices", ["--profile", "--masters", "44"],
         b"", "", "numerology-table: --masters takes '11,22,33', "
         "'11,22,33,44' or none, not '44'\n" + USAGE + TRY_HELP, 2),
]

# The name in use from a sheet's column: John Lennon's minor numbers 13/4,
# 8 and 5, and his Chaldean 48/3, as numerology-profile --name-in-use gives
# them; the rest from John Winston Lennon.
MINOR_TITLES = b",minor_expression,minor_heart,minor_personality"
LENNON_IN_USE = (b"John Winston Lennon,John Lennon,1940-10-09,48,3,82,1,"
                 b"jupiter,1,5,5,5,4 7,,1940-10-09,6,9,7,9,6,4,8,5\n")
NAME_IN_USE_TABLE_CASES = [
    Case("--profile: the name in use from the column titled Known as; a row "
         "without one counts its name alone",
         ["--profile", "s.csv"], b"",
         b"Name,Known as,Birth date," + PROFILE_TITLES.rstrip(b"\n")
         + MINOR_TITLES + b"\n" + LENNON_IN_USE
         + b"Fog,,,18,9,19,1,mars,1,6,4,6,1 2 3 4 5 8 9,13 19,,,,,,,,,\n",
         "", 0, files={"s.csv": b"Name,Known as,Birth date\n"
                       b"John Winston Lennon,John Lennon,1940-10-09\nFog,,\n"}),
    Case("--profile --name-in-use-column 2: a column by its number",
         ["--profile", "--name-in-use-column", "2", "s.csv"], b"",
         b"Name,Alias,Birth date," + PROFILE_TITLES.rstrip(b"\n")
         + MINOR_TITLES + b"\n" + LENNON_IN_USE, "", 0,
         files={"s.csv": b"Name,Alias,Birth date\n"
                b"John Winston Lennon,John Lennon,1940-10-09\n"}),
    Case("--profile --json: name_in_use and minor, as numerology-profile's",
         ["--profile", "--json", "s.csv"], b"", None, check=lambda out: None
         if json.loads(out)["minor"] == {"expression": 4, "heart": 8,
                                         "personality": 5}
         and json.loads(out)["name_in_use"] == "John Lennon"
         and json.loads(out)["chaldean_total"] == 48 else f"got {out!r}",
         files={"s.csv": b"Name,Nickname,DOB\n"
                b"John Winston Lennon,John Lennon,1940-10-09\n"}),
    Case("without --profile a Known as column is a field like any other",
         ["s.csv"], b"",
         b"Name,Known as,Birth date," + NUMBER_TITLES
         + b"John Winston Lennon,John Lennon,1940-10-09,79,7,82,1,neptune\n",
         "", 0, files={"s.csv": b"Name,Known as,Birth date\n"
                       b"John Winston Lennon,John Lennon,1940-10-09\n"}),
    Case("a name in use of another script: the row keeps its date's numbers",
         ["--profile", "s.csv"], b"",
         b"Name,Known as,Birth date," + PROFILE_TITLES.rstrip(b"\n")
         + MINOR_TITLES + b"\n"
         + "Ann,\u0414\u043c\u0438\u0442\u0440\u0438\u0439,1980-01-02,"
         ",,,,,,,,,,,1980-01-02,3,2,,2,3,,,\n".encode(),
         "numerology-table: s.csv: row 2 ('Ann'): the name in use: only the "
         "letters a to z (accented or not) and the digits count: '\u0414"
         "\u043c\u0438\u0442\u0440\u0438\u0439' holds Cyrillic letters\n",
         1, files={"s.csv": "Name,Known as,Birth date\nAnn,\u0414\u043c"
                   "\u0438\u0442\u0440\u0438\u0439,1980-01-02\n".encode()}),
    Case("two columns that could hold the name in use: refused, named",
         ["--profile", "s.csv"], b"", "",
         "numerology-table: s.csv: columns 2 'Nickname' and 3 'Known as' "
         "could both hold the name in use: choose one with "
         "--name-in-use-column, by title or number; the columns are: "
         "1 'Name', 2 'Nickname', 3 'Known as'\n" + TRY_HELP, 2,
         files={"s.csv": b"Name,Nickname,Known as\nAnn,A,B\n"}),
    Case("--name-in-use-column of no column",
         ["--profile", "--name-in-use-column", "Aka", "s.csv"], b"", "",
         "numerology-table: s.csv: no column 'Aka' for the name in use; "
         "the columns are: 1 'Name', 2 'Alias'\n" + TRY_HELP, 2,
         files={"s.csv": b"Name,Alias\nAnn,A\n"}),
    Case("--name-in-use-column without --profile",
         ["--name-in-use-column", "2", "s.csv"], b"", "",
         "numerology-table: --name-in-use-column gives the profile's minor "
         "numbers, which only --profile adds: give --profile, or leave it "
         "out\n" + USAGE + TRY_HELP, 2,
         files={"s.csv": b"Name,Alias\nAnn,A\n"}),
]

TABLE_CASES = (SAVED_LISTS + PROFILE_CASES + SHEET_CASES
               + SCHOOL_TABLE_CASES + NAME_IN_USE_TABLE_CASES) + [
    Case("UTF-8 with a stray byte is damaged, not Windows-1252: its row "
         "is empty, in its place; a line without UTF-8 is Windows-1252",
         [], b"Jos\xc3\xa9 Garc\xc3\xada\nJos\xc3\xa9 Garc\xc3\xada\xa0\n"
         b"Jos\xe9 Garc\xeda\n",
         HEADER + "Jos\u00e9 Garc\u00eda,27,9,43,7,mars\n".encode()
         + b",,,,,\n" + "Jos\u00e9 Garc\u00eda,27,9,43,7,mars\n".encode(),
         "numerology-table: -:2: the line is damaged UTF-8: byte 14 (0xA0) "
         "is not part of a UTF-8 character\n", 1),
    Case("damaged UTF-8 in cells copied from a sheet, and with --profile",
         ["--profile"], b"Jos\xc3\xa9\x80\tGarc\xc3\xada\t1990-01-02\n"
         b"Fog\t1990-01-02\n",
         PROFILE_HEADER + b",,,,,,,,,,,,,,,,,\n"
         + b"Fog,18,9,19,1,mars,1,6,4,6,1 2 3 4 5 8 9,13 19,1990-01-02,4,2,5,"
         b"2,4\n",
         "numerology-table: -:1: the line is damaged UTF-8: byte 6 (0x80) "
         "is not part of a UTF-8 character\n", 1),
    Case("a sheet's record of damaged UTF-8 keeps its row, empty; a "
         "record in Windows-1252 is read",
         ["--csv"], b"Name,DOB\n\xe2\x82\xac\x80 Fog,1990-01-02\n"
         b"Jos\xe9,1990-01-02\nFog,1990-01-02\n",
         b"Name,DOB," + NUMBER_TITLES + b",,,,,,\n"
         + "Jos\u00e9,1990-01-02,16,7,13,4,neptune\n".encode()
         + b"Fog,1990-01-02,18,9,19,1,mars\n",
         "numerology-table: -: row 2: the row is damaged UTF-8: byte 4 (0x80) "
         "is not part of a UTF-8 character\n", 1),
    Case("--encoding windows-1252 reads every line in it, UTF-8 or not",
         ["--encoding", "windows-1252"], b"Jos\xc3\xa9\xa0\n",
         HEADER + "Jos\u00c3\u00a9\u00a0,12,3,9,9,jupiter\n".encode()),
    Case("a message shows the control bytes of the date it quotes escaped",
         ["--csv", "--profile"], b"Name,DOB\nFog,19\x1b[31m90-99-99\n",
         b"Name,DOB," + PROFILE_TITLES + b"Fog,19\x1b[31m90-99-99,18,9,19,1,"
         b"mars,1,6,4,6,1 2 3 4 5 8 9,13 19,,,,,,\n",
         "numerology-table: -: row 2 ('Fog'): '19\\x1B[31m90-99-99': not a "
         "date: write it YYYY-MM-DD\n", 1),
    Case("a list's messages show the control bytes of a name and of "
         "titles escaped", [], b"Name,DOB\x1b\n\xd0\x94\x01\n",
         HEADER + "\u0414\x01,,,,,\n".encode(),
         "numerology-table: -:1: 'Name,DOB\\x1B' reads as a sheet's titles, "
         "and has no row: give --csv to read the input as a sheet\n"
         "numerology-table: -:2: only the letters a to z (accented or not) "
         "and the digits count: '\u0414\\x01' holds Cyrillic letters\n", 1),
    Case("the columns named with their titles' NUL and C1 control escaped",
         ["--csv", "--name-column", "Nope"],
         utf16("Na\0me,D\u009bOB\nFog,1990-01-01\n", "le"), b"",
         "numerology-table: -: no column 'Nope' for the name; the columns "
         "are: 1 'Na\\x00me', 2 'D\\u009BOB'\n" + TRY_HELP, 2),
    Case("UTF-16 on standard input", [], utf16("Fog\r\nabc", "le"),
         HEADER + csv_row(b"Fog", 18, 19) + csv_row(b"abc", 6, 6)),
    Case("UTF-16: a surrogate pair, and an unpaired one as U+FFFD", [],
         utf16("ab\U0001f600c\n", "be") + b"\x00a\xd8\x3d\x00b\x00\n",
         HEADER + csv_row("ab\U0001f600c".encode(), 6, 6)
         + csv_row("a\ufffdb".encode(), 3, 3)),
    Case("UTF-16: a lone last byte is U+FFFD, which counts nothing",
         ["odd.txt"], b"",
         HEADER + csv_row(b"Fog", 18, 19) + "\ufffd,,,,,\n".encode(),
         "numerology-table: odd.txt:2: " + OTHER_SCRIPT
         + "'\ufffd' has none\n", 1,
         files={"odd.txt": utf16("Fog\n", "le") + b"x"}),
    Case("UTF-16: 127 bytes of UTF-8 make a row with numbers, 128 an empty "
         "one", ["long.txt"],
         b"", HEADER + csv_row((E_ACUTE_63 + "a").encode(), 316, 316)
         + TOO_LONG_ROW + csv_row(b"b", 2, 2), too_long("long.txt:2"), 1,
         files={"long.txt": utf16(E_ACUTE_63 + "a\r\n" + E_ACUTE_63
                                  + "\u00e9\r\nb\r\n", "le")}),
] + [
    Case(f"{what} is no text: refused by its first bytes, whatever its name",
         [name], b"", out, f"numerology-table: {name} is {what}, not text: "
         f"{advice}\n", 1, files={name: start + b"\n\x00Fog\n"})
    for name, start, what, advice, out in NOT_TEXT
] + [
    Case("a workbook on standard input is refused too", ["--csv"],
         ZIP + b"xl/workbook.xml", b"",
         "numerology-table: standard input is an Excel workbook, not text: "
         "save it as CSV and give that file\n", 1),
] + [
    # The first block is the first 512 bytes, after a UTF-8 byte-order mark.
    Case(f"a NUL byte anywhere in the first block makes {what} binary",
         args, mark + first + b"y" * (511 - len(first)) + b"\0\nFog\n", out,
         "numerology-table: standard input is binary data (it holds NUL "
         "bytes), not text: give a list or a sheet saved as text\n", 1)
    for what, args, mark, first, out in [
        ("a list", [], b"", b"Fog\n", HEADER),
        ("a list with a byte-order mark", [], b"\xef\xbb\xbf", b"Fog\n",
         HEADER),
        ("a sheet", ["--csv"], b"", b"Name\rFog\r", b"")]
] + [
    Case("a NUL byte on the second line makes the input binary", [],
         b"Fog\nab\0cd\n", HEADER,
         "numerology-table: standard input is binary data (it holds NUL "
         "bytes), not text: give a list or a sheet saved as text\n", 1),
    Case("a NUL byte past the first block ends the name", [],
         b"Fog\n" + b"y" * 508 + b"\0\nnul\0byte\n",
         HEADER + csv_row(b"Fog", 18, 19) + TOO_LONG_ROW
         + csv_row(b"nul", 14, 11), too_long("-:2"), 1),
    Case("only the first 512 bytes of a long first line tell the kind", [],
         b"x" * 600 + b"\0\nFog\n",
         HEADER + TOO_LONG_ROW + csv_row(b"Fog", 18, 19),
         too_long("-:1"), 1),
    Case("NUL bytes in UTF-16 are its text", [],
         "Fog\n".encode("utf-16-le"), HEADER + csv_row(b"Fog", 18, 19)),
    Case("names that start like a formula get a ' in CSV", [],
         FORMULA_NAMES_IN, FORMULA_CSV),
    Case("a plain number keeps its sign; everything else that starts like "
         "a formula gets its '", ["amounts.csv"], b"",
         b"Name,Amount," + NUMBER_TITLES + b"".join(
             b"Fog,%s,18,9,19,1,mars\n" % written
             for _, written in AMOUNTS),
         files={"amounts.csv": b"Name,Amount\n" + b"".join(
             b"Fog,%s\n" % given for given, _ in AMOUNTS)}),
    Case("names that start like a formula are as read in JSON", ["--json"],
         FORMULA_NAMES_IN, None,
         check=lambda out: None if [json.loads(line)["name"] for line in
                                    out.decode().splitlines()]
         == [name.decode() for name in FORMULA_NAMES] else f"json {out!r}"),
    Case("--bom: the CSV begins with a UTF-8 byte-order mark", ["--bom"],
         b"Fog\n", b"\xef\xbb\xbf" + HEADER + csv_row(b"Fog", 18, 19)),
    Case("--bom with --json is a usage error", ["--bom", "--json"], b"Fog\n",
         "", "numerology-table: --bom is for CSV: JSON text has no byte-order "
         "mark\n" + USAGE + TRY_HELP, 2),
    Case("--fold-accents counts accented letters as their base letters",
         ["--fold-accents"], FOLD_IN,
         HEADER + "Jos\u00e9 Garc\u00eda,27,9,43,7,mars\n".encode()
         + "\u0141ukasz,22,4,18,9,uranus\n".encode()
         + "Stra\u00dfe,21,3,20,2,jupiter\n".encode()),
    Case("accents fold by default", [], FOLD_IN,
         HEADER + "Jos\u00e9 Garc\u00eda,27,9,43,7,mars\n".encode()
         + "\u0141ukasz,22,4,18,9,uranus\n".encode()
         + "Stra\u00dfe,21,3,20,2,jupiter\n".encode()),
    Case("both spellings of \u00e9 give the same numbers", [],
         "Jos\u00e9\nJose\u0301\n".encode(),
         HEADER + "Jos\u00e9,16,7,13,4,neptune\n".encode()
         + "Jose\u0301,16,7,13,4,neptune\n".encode()),
    Case("--no-fold-accents counts as numerology does", ["--no-fold-accents"],
         FOLD_IN, HEADER + "Jos\u00e9 Garc\u00eda,21,3,29,2,jupiter\n".encode()
         + "\u0141ukasz,19,1,15,6,sun\n".encode()
         + "Stra\u00dfe,15,6,18,9,venus\n".encode()),
    Case("each row comes out as soon as its line is in", [],
         Slowly([b"Fog\n", b"abc\r\n", b"a"]),
         HEADER + csv_row(b"Fog", 18, 19) + csv_row(b"abc", 6, 6)
         + csv_row(b"a", 1, 1)),
    Case("a carriage return alone ends a line, as classic Mac files end "
         "them; with a line feed after it, it is one line end", [],
         b"Fog\rAnn\r\nBob\r\r\n",
         HEADER + csv_row(b"Fog", 18, 19) + csv_row(b"Ann", 11, 11)
         + csv_row(b"Bob", 11, 10) + csv_row(b"", 0, 0)),
    Case("a line that a carriage return ends comes out before the next "
         "byte is in", [], Slowly([b"Fog\r", b"\nAnn\r", b"Bob"]),
         HEADER + csv_row(b"Fog", 18, 19) + csv_row(b"Ann", 11, 11)
         + csv_row(b"Bob", 11, 10)),
    Case("a sheet whose lines end in a carriage return alone, as Excel for "
         "Mac's Macintosh CSV: its rows, with carriage return and line feed; "
         "one inside quotes is part of the field", ["cr.csv", "mac.csv"], b"",
         crlf(b"Name,DOB," + NUMBER_TITLES + b"Fog,1990-01-01,18,9,19,1,mars\n"
              b"Ann,1980-02-02,11,2,11,2,moon\n")
         + b"Bob,\"a\rb\",11,2,10,1,moon\r\n",
         files={"cr.csv": b"Name,DOB\rFog,1990-01-01\rAnn,1980-02-02\r",
                "mac.csv": b"Name,DOB\r\"Bob\",\"a\rb\""}),
    Case("each separator reads its own quotes: a quote after a comma in a "
         "sheet of tabs opens nothing, and no row is lost",
         ["lost.csv"], b"",
         (b"Name,Note,\"x,\"\"y\",z," + NUMBER_TITLES
          + b"Ann,b,\"c,\"\"d\",e," + csv_row(b"Ann", 11, 11)[4:]
          + b"Bob,q,r,s," + csv_row(b"Bob", 11, 10)[4:])
         .replace(b",", b"\t").replace(b"\"x\t", b"\"x,")
         .replace(b"\"c\t", b"\"c,"),
         files={"lost.csv": b"Name\tNote\tx,\"y\tz\nAnn\tb\tc,\"d\te\n"
                b"Bob\tq\tr\ts\n"}),
    Case("quotes after commas in a sheet of tabs on standard input: every "
         "row", ["--csv"],
         b"Name\tNote\nAnn\tsaid,\"hi\nBob\tok\nCarl\tok,\"yes\nDave\tfine\n",
         (b"Name,Note," + NUMBER_TITLES + b"Ann,@said,,\"\"hi@,"
          + csv_row(b"Ann", 11, 11)[4:] + b"Bob,ok," + csv_row(b"Bob", 11, 10)[4:]
          + b"Carl,@ok,,\"\"yes@," + csv_row(b"Carl", 9, 16)[5:]
          + b"Dave,fine," + csv_row(b"Dave", 16, 14)[5:])
         .replace(b",,", b"\0").replace(b",", b"\t").replace(b"\0", b",")
         .replace(b"@", b"\"")),
    Case("two separators that read a sheet's titles equally well refuse it, "
         "naming them; the next sheet is read", ["doubt.csv", "a.csv"], b"",
         b"Name," + NUMBER_TITLES + b"Fog," + csv_row(b"Fog", 18, 19)[4:],
         "numerology-table: doubt.csv:1: the separator could be a comma or a "
         "semicolon: each reads the titles as 2 fields\n", 1,
         files={"doubt.csv": b"Name,Note;x\nAnn,a;b\n",
                "a.csv": b"Name\nFog\n"}),
    Case("a list's read that fails inside a line, from standard input", [],
         RESET, HEADER + csv_row(b"Fog", 18, 19),
         "numerology-table: -: Connection reset by peer\n", 1,
         sent=b"Fog\nJoh", posix_only=True),
    Case("a list's read that fails inside a line, from a file", ["names"],
         b"", HEADER + csv_row(b"Fog", 18, 19),
         "numerology-table: names: @EIO@\n", 1,
         files={"names": HungUp(b"Fog\nJoh")}, posix_only=True),
    Case("a sheet's read that fails inside a row, from standard input",
         ["--csv"], RESET, SHEET_BEFORE_FAILURE,
         "numerology-table: -: Connection reset by peer\n", 1,
         sent=SHEET_SENT, posix_only=True),
    Case("a sheet's read that fails inside a row, from a file", ["town.csv"],
         b"", SHEET_BEFORE_FAILURE,
         "numerology-table: town.csv: @EIO@\n", 1,
         files={"town.csv": HungUp(SHEET_SENT)}, posix_only=True),
    Case("a sheet's read that fails inside its first row, from standard "
         "input: the titles' row, which the separator is known for",
         ["--csv"], RESET, b"Name,Town," + NUMBER_TITLES,
         "numerology-table: -: Connection reset by peer\n", 1,
         sent=b"Name,Town\nFog,Os", posix_only=True),
    Case("a sheet's read that fails inside its first row, from a file: "
         "the titles' row", ["town.csv"], b"", b"Name,Town," + NUMBER_TITLES,
         "numerology-table: town.csv: @EIO@\n", 1,
         files={"town.csv": HungUp(b"Name,Town\nFog,Os")}, posix_only=True),
    Case("three names from standard input", [], b"Fog\njohn smith\n0000\n",
         ACCEPTANCE, check=reads_back_as_csv([b"Fog", b"john smith",
                                              b"0000"])),
    Case("Windows line ends and a last line without one", [],
         b"Fog\r\njohn smith\r\n0000", ACCEPTANCE),
    Case("names that need quotes come back unchanged", [],
         b"\n".join(QUOTED_NAMES) + b"\n", QUOTED,
         check=reads_back_as_csv(QUOTED_NAMES)),
    Case("an empty line is an empty name", [], b"Fog\n\n0\n",
         HEADER + csv_row(b"Fog", 18, 19) + csv_row(b"", 0, 0)
         + csv_row(b"0", 0, 0)),
    Case("no input, only the header", [], b"", HEADER),
    Case("127 bytes make a row with numbers, 128 bytes an empty one", [],
         LINES, LINES_OUT,
         too_long("-:3"), 1),
    Case("line numbers count per file", ["names.txt"], b"", LINES_OUT,
         too_long("names.txt:3"), 1, files={"names.txt": LINES}),
    Case("a missing file between two good ones", ["one", "missing", "two"],
         b"", HEADER + csv_row(b"Fog", 18, 19) + csv_row(b"abc", 6, 6),
         "numerology-table: missing: No such file or directory\n", 1,
         files={"one": b"Fog\n", "two": b"abc\n"}),
    Case("- is standard input, between files", ["one", "-", "two"],
         b"john smith\n",
         HEADER + csv_row(b"Fog", 18, 19) + csv_row(b"john smith", 35, 44)
         + csv_row(b"abc", 6, 6),
         files={"one": b"Fog\n", "two": b"abc\n"}),
    Case("after -- a name that starts with - is a file", ["--", "-x"], b"",
         HEADER + csv_row(b"Fog", 18, 19), files={"-x": b"Fog\n"}),
    # Windows programs expand wildcards themselves; a shell does it elsewhere.
    Case("*.txt names every list of the folder, in order", ["*.txt"], b"",
         HEADER + csv_row(b"abc", 6, 6) + csv_row(b"Fog", 18, 19),
         files={"b.txt": b"Fog\n", "A.txt": b"abc\n", "c.csv": b"d\n",
                "d.txt/x": b"e\n"}, windows_only=True),
    Case("a pattern in a folder, with ?", ["lists\\?.txt", "-"], b"0\n",
         HEADER + csv_row(b"abc", 6, 6) + csv_row(b"Fog", 18, 19)
         + csv_row(b"0", 0, 0),
         files={"lists/b.txt": b"Fog\n", "lists/a.txt": b"abc\n",
                "lists/ab.txt": b"d\n"}, windows_only=True),
    Case("a pattern that matches no file", ["*.dat", "one"], b"",
         HEADER + csv_row(b"Fog", 18, 19),
         "numerology-table: *.dat: no file matches\n", 1,
         files={"one": b"Fog\n"}, windows_only=True),
    Case("a file name beyond ASCII", ["\u0141\u00f3d\u017a.txt"], b"",
         HEADER + csv_row(b"Fog", 18, 19),
         files={"\u0141\u00f3d\u017a.txt": b"Fog\n"}),
    Case("--json --encoding utf-8: valid JSON for any bytes, numbers from "
         "the bytes", ["--json", "--encoding", "utf-8"], BAD_UTF8 + b"0\n",
         BAD_UTF8_OUT,
         check=reads_back_as_json_lines([
             {"name": "\ufffdJos\u00e9\u0001\ufffd\ufffd\ufffd\"\\",
              "chaldean_total": 16, "chaldean_number": 7,
              "pythagoras_total": 13, "pythagoras_number": 4,
              "planet": "neptune"},
             {"name": "0", "chaldean_total": 0, "chaldean_number": 0,
              "pythagoras_total": 0, "pythagoras_number": 0,
              "planet": None}])),
    Case("--json: line and paragraph separators and NEL are escaped, so "
         "that each record stays on its line", ["--json"],
         "a\u2028b\na\u2029b\na\u0085b\n".encode(),
         b'{"name":"a\\u2028b","chaldean_total":3,"chaldean_number":3,'
         b'"pythagoras_total":3,"pythagoras_number":3,"planet":"jupiter"}\n'
         b'{"name":"a\\u2029b","chaldean_total":3,"chaldean_number":3,'
         b'"pythagoras_total":3,"pythagoras_number":3,"planet":"jupiter"}\n'
         b'{"name":"a\\u0085b","chaldean_total":3,"chaldean_number":3,'
         b'"pythagoras_total":3,"pythagoras_number":3,"planet":"jupiter"}\n',
         check=reads_back_as_json_lines([
             {"name": name, "chaldean_total": 3, "chaldean_number": 3,
              "pythagoras_total": 3, "pythagoras_number": 3,
              "planet": "jupiter"}
             for name in ["a\u2028b", "a\u2029b", "a\u0085b"]])),
    Case("--json after a file name", ["one", "--json"], b"",
         b'{"name":"Fog","chaldean_total":18,"chaldean_number":9,'
         b'"pythagoras_total":19,"pythagoras_number":1,"planet":"mars"}\n',
         files={"one": b"Fog\n"}),
    Case("--version", ["--version"], b"", "numerology-table @VERSION@\n"),
    Case("-h is --help", ["-h"], b"", None,
         check=lambda out: None if out.replace(b"\r\n", b"\n").startswith(
             USAGE.encode()) else f"help {out!r}"),
    Case("--help wins over files and goes to standard output",
         ["missing", "--help"], b"", None,
         check=lambda out: None if out.replace(b"\r\n", b"\n").startswith(
             USAGE.encode())
         and b"--json" in out else f"help {out!r}"),
    Case("a directory is a file that cannot be read", ["."], b"", HEADER,
         "numerology-table: .: Is a directory\n", 1,
         windows_err="numerology-table: .: Permission denied\n"),
    Case("an unknown option is a usage error", ["-x", "one"], b"", "",
         "numerology-table: unknown option '-x'\n" + USAGE + TRY_HELP, 2,
         files={"one": b"Fog\n"}),
    Case("of two faults of the options, the first is said",
         ["--separator", "|", "-x"], b"", "",
         "numerology-table: --separator takes ',', ';' or tab, not '|'\n"
         + USAGE + TRY_HELP, 2),
    Case("of two faults of the options, the first is said, unknown first",
         ["-x", "--separator", "|"], b"", "",
         "numerology-table: unknown option '-x'\n" + USAGE + TRY_HELP, 2),
    Case("standard output is full", [], b"Fog\n", "",
         "numerology-table: write error: No space left on device\n", 1,
         stdout=FULL),
    Case("standard output is full while a long list is read ahead and shared",
         ["long.txt", "long.txt"], b"", "",
         "numerology-table: write error: No space left on device\n", 1,
         stdout=FULL, files={"long.txt": b"Fog\tfoggy\n" * 100000}),
    Case("standard output is closed", [], b"Fog\n", "",
         "numerology-table: write error: Bad file descriptor\n", 1,
         stdout=CLOSED),
]


# numerology-profile

LENNON_REPORT = """\
Profile of John Lennon
Born 1940-10-09; personal numbers for 2026-12-14

Life path          6     care, family, responsibility
                         month 10 \u2192 1 + day 9 + year 1940 \u2192 14 \u2192 5 = 15 \u2192 6
Expression         13/4  order, hard work, stability
                         j 1 + o 6 + h 8 + n 5 + l 3 + e 5 + n 5 + n 5 + o 6 +
                         n 5 = 49 \u2192 13 \u2192 4
Heart's desire     8     ambition, authority, material success
                         vowels: o 6 + e 5 + o 6 = 17 \u2192 8
Personality        5     freedom, change, adventure
                         consonants: j 1 + h 8 + n 5 + l 3 + n 5 + n 5 + n 5 =
                         32 \u2192 5
Birthday           9     compassion, completion, generosity
                         day 9
Maturity           1     independence, leadership, beginnings
                         life path 6 + expression 4 = 10 \u2192 1
Hidden passion           5 (the worth of 5 of the 10 letters)
                         5: freedom, change, adventure
Karmic lessons           2 4 7 9 (the worth of no letter); to learn:
                         2: patience, cooperation, detail
                         4: order, routine, steady work
                         7: reflection, trust, looking inward
                         9: tolerance, open mind, compassion
Inclusion                1: 1   2: 0   3: 1
                         4: 0   5: 5   6: 2
                         7: 0   8: 1   9: 0
Karmic debt              13/4 in the expression
                         13/4: effort, patience, no shortcuts

Balance            4     order, hard work, stability
                         first letters: j 1 + l 3 = 4
Rational thought   11    intuition, inspiration, idealism
                         first word 20 \u2192 2 + day 9 = 11
Subconscious self  5     freedom, change, adventure
                         9 - 4 karmic lessons = 5
Cornerstone        1     independence, leadership, beginnings
                         first letter of the first word: j 1
Capstone           5     freedom, change, adventure
                         last letter of the first word: n 5
First vowel        6     care, family, responsibility
                         first vowel of the first word: o 6
Bridge             2     cooperation, tact, partnership
                         life path 6 and expression 4 apart: 6 - 4 = 2
Bridge             3     expression, creativity, joy
                         heart's desire 8 and personality 5 apart: 8 - 5 = 3

Chaldean
Name number        48/3  48 is read as 30: reflection, thought, mental power
                         total 48 \u2192 3 by the Chaldean table; ruled by jupiter:
                         ambition, discipline, rising
Birth number       9     energy, courage, fight
                         day 9; ruled by mars
Destiny number     24/6  love, beauty, harmony
                         1 + 9 + 4 + 0 + 1 + 0 + 0 + 9 = 24 \u2192 6; ruled by venus
                         24: love, help from the powerful, gain
Lo Shu grid              | 4  | 99 |    |
                         |    |    |    |
                         |    | 11 |    |
                         the birth date's digits, zeros left out
                         missing: 2 3 5 6 7 8; to learn:
                         2: sensitivity, intuition, patience
                         3: imagination, planning, memory
                         5: balance, steadiness, will
                         6: home, family, care for others
                         7: learning from loss, faith, inner calm
                         8: detail, method, follow-through
                         full lines: none
                         absent lines: no 3-5-7 line (emotional plane), no 2-7-6
                         line (action plane), no 2-5-8 line (diagonal)

First pinnacle     1     independence, leadership, beginnings
                         ages 0 to 30, from 1940: month 10 \u2192 1 + day 9 = 10 \u2192 1
Second pinnacle    5     freedom, change, adventure
                         ages 31 to 39, from 1971: day 9 + year 1940 \u2192 14 \u2192 5 =
                         14 \u2192 5
Third pinnacle     6     care, family, responsibility
                         ages 40 to 48, from 1980: first 1 + second 5 = 6
Fourth pinnacle    6     care, family, responsibility
                         age 49 on, from 1989: month 10 \u2192 1 + year 1940 \u2192 14 \u2192 5
                         = 6

First challenge    8     ambition, authority, material success
                         month 10 \u2192 1 and day 9 apart: 9 - 1 = 8
Second challenge   4     order, hard work, stability
                         day 9 and year 1940 \u2192 14 \u2192 5 apart: 9 - 5 = 4
Third challenge    4     order, hard work, stability
                         the main one: first 8 and second 4 apart: 8 - 4 = 4
Fourth challenge   4     order, hard work, stability
                         month 10 \u2192 1 and year 1940 \u2192 14 \u2192 5 apart: 5 - 1 = 4

Personal year      2     cooperation, tact, partnership
                         of 2026 (January to December): birth month 10 \u2192 1 +
                         birth day 9 + year 2026 \u2192 10 \u2192 1 = 11 \u2192 2
Personal month     5     freedom, change, adventure
                         personal year 2 + month 12 = 14 \u2192 5
Personal day       1     independence, leadership, beginnings
                         personal month 5 + day 14 = 19 \u2192 10 \u2192 1

Period cycle 1     1     independence, leadership, beginnings
                         ages 0 to 30, from 1940: month 10 \u2192 1;
                         the second begins with the first personal year 1 from
                         age 26 on, by life path 6
Period cycle 2     9     compassion, completion, generosity
                         ages 31 to 57, from 1971: day 9
Period cycle 3     5     freedom, change, adventure
                         age 58 on, from 1998: year 1940 \u2192 14 \u2192 5

Essence            7     analysis, solitude, wisdom
                         of age 86, from the birthday in 2026: o 6 + n 5 + n 5 =
                         16 \u2192 7
Physical transit   6     care, family, responsibility
                         o of the first name, john: 6 years, 2021-2026
Mental transit     5     freedom, change, adventure
                         n of the last name, lennon, as there is no middle name:
                         5 years, 2022-2026
Spiritual transit  5     freedom, change, adventure
                         n of the last name, lennon: 5 years, 2022-2026
Transit years            Year  Age  Transits = essence             Personal year
                         2024   84  o 6 + n 5 + n 5 = 16 \u2192 7       9
                         2025   85  o 6 + n 5 + n 5 = 16 \u2192 7       1
                         2026   86  o 6 + n 5 + n 5 = 16 \u2192 7       2
                         2027   87  h 8 + l 3 + l 3 = 14 \u2192 5       3
                         2028   88  h 8 + l 3 + l 3 = 14 \u2192 5       4

Physical plane           1: e
Mental plane             7: j h n l n n n
Emotional plane          2: o o
Intuitive plane          0

Birth chart              the digits of 1940-10-09, 0 left out:
                         .        .        99
                         .        .        .
                         11       4        .
Arrows of strength       full: none
Arrows of weakness       empty: 2-5-8 3-5-7
"""
PROFILE_USAGE = ("usage: numerology-profile [--json] [--no-fold-accents] "
                 "[--on YYYY-MM-DD]\n"
                 "                          [--date-order dmy|mdy] "
                 "[--grid-with-numbers]\n"
                 "                          [NAME [BIRTH-DATE]]\n")
PROFILE_TRY = "Try 'numerology-profile --help'\n"
PROFILE_BAD_DATE = ("numerology-profile: '{}': {}\n" + PROFILE_USAGE
                    + PROFILE_TRY)
DATE_PROMPT = "enter the birth date (YYYY-MM-DD), or press Enter to skip it\n"
PROMPTS = "enter a name\n" + DATE_PROMPT
TYPED_BAD_DATE = "numerology-profile: '{}': {}\n"
DATE_TOO_LONG = "numerology-profile: the birth date is longer than 127 bytes\n"
NOTHING_TO_COUNT = ("numerology-profile: the name has no letter or digit to "
                    "count\n")


def report_fits_80_columns(out):
    """A check: no line of the report is wider than 80 characters."""
    lines = out.decode("utf-8").replace("\r\n", "\n").splitlines()
    wide = [line for line in lines if len(line) > 80]
    return f"lines wider than 80 columns: {wide!r}" if wide else None


def json_profile(expected):
    """A check: the output is one JSON object, on one line for every reader
    that splits lines (Python's splitlines breaks at U+2028 too), holding
    `expected`."""
    def check(out):
        try:
            lines = out.decode().splitlines()
            if len(lines) != 1:
                return f"JSON on {len(lines)} lines: {lines!r}"
            got = json.loads(lines[0])
        except ValueError as error:
            return f"not JSON: {error}"
        wrong = {key: got.get(key) for key, value in expected.items()
                 if got.get(key, "missing") != value}
        return f"json fields {wrong!r}" if wrong else None
    return check


LENNON_JSON = {
    "name": "John Lennon", "birth_date": "1940-10-09", "life_path": 6,
    "expression": 4, "heart": 8, "personality": 5, "birthday": 9,
    "maturity": 1, "hidden_passion": [5], "karmic_lessons": [2, 4, 7, 9],
    "karmic_debt": {"life_path": None, "expression": 13, "heart": None,
                    "personality": None, "birthday": None},
    "expression_total": 49, "chaldean_total": 48, "chaldean_number": 3,
    "planet": "jupiter",
    "chaldean": {
        "total": 48, "number": 3, "read_as": 30, "symbol": None,
        "keywords": "reflection, thought, mental power", "planet": "jupiter",
        "number_keywords": "ambition, discipline, rising",
        "reading": "48 is read as 30: reflection, thought, mental power",
        "birth_number": {"day": 9, "number": 9, "planet": "mars",
                         "keywords": "energy, courage, fight"},
        "destiny_number": {
            "total": 24, "number": 6, "read_as": None, "symbol": None,
            "keywords": "love, help from the powerful, gain",
            "planet": "venus", "number_keywords": "love, beauty, harmony"},
        "grid": {"with_numbers": False,
                 "counts": [2, 0, 0, 1, 0, 0, 0, 0, 2],
                 "missing": [2, 3, 5, 6, 7, 8], "full_lines": [],
                 "empty_lines": [
                     {"line": "3-5-7", "name": "emotional plane"},
                     {"line": "2-7-6", "name": "action plane"},
                     {"line": "2-5-8", "name": "diagonal"}]}}}
LENNON_READING = {
    "on": "2026-12-14", "personal_year": 2, "personal_month": 5,
    "personal_day": 1,
    "pinnacles": [{"number": 1, "from_age": 0, "to_age": 30},
                  {"number": 5, "from_age": 31, "to_age": 39},
                  {"number": 6, "from_age": 40, "to_age": 48},
                  {"number": 6, "from_age": 49, "to_age": None}],
    "challenges": [8, 4, 4, 4],
    "cornerstone": {"letter": "j", "worth": 1},
    "capstone": {"letter": "n", "worth": 5},
    "first_vowel": {"letter": "o", "worth": 6},
    "balance": 4, "rational_thought": 11, "subconscious_self": 5,
    "bridges": {"life_path_expression": 2, "heart_personality": 3},
    "inclusion": [1, 0, 1, 0, 5, 2, 0, 1, 0],
    "period_cycles": [{"number": 1, "from_age": 0, "to_age": 30},
                      {"number": 9, "from_age": 31, "to_age": 57},
                      {"number": 5, "from_age": 58, "to_age": None}],
    "age": 86,
    "transits": {
        "physical": {"letter": "o", "worth": 6, "from_age": 81, "to_age": 86,
                     "from_year": 2021, "to_year": 2026},
        "mental": {"letter": "n", "worth": 5, "from_age": 82, "to_age": 86,
                   "from_year": 2022, "to_year": 2026},
        "spiritual": {"letter": "n", "worth": 5, "from_age": 82, "to_age": 86,
                      "from_year": 2022, "to_year": 2026}},
    "essence": {"total": 16, "number": 7},
    "planes_of_expression": {"physical": 1, "mental": 7, "emotional": 2,
                             "intuitive": 0},
    "birth_chart": {"digits": [2, 0, 0, 1, 0, 0, 0, 0, 2], "full_arrows": [],
                    "empty_arrows": ["2-5-8", "3-5-7"]}}
# The fields of --json, in order: scripts rely on exactly these.
PROFILE_JSON_KEYS = [
    "name", "birth_date", "life_path", "expression", "heart", "personality",
    "birthday", "maturity", "hidden_passion", "karmic_lessons", "karmic_debt",
    "life_path_total", "expression_total", "heart_total", "personality_total",
    "chaldean_total", "chaldean_number", "planet", "chaldean", "on",
    "personal_year",
    "personal_month", "personal_day", "pinnacles", "challenges",
    "cornerstone", "capstone", "first_vowel", "balance", "rational_thought",
    "subconscious_self", "bridges", "inclusion", "school", "name_in_use",
    "minor", "period_cycles", "age", "transits", "essence",
    "planes_of_expression", "birth_chart", "head", "working"]


def working_of_report(report):
    """A check: the JSON object's head is the report's head and its working
    is each number's text in the report after its label, number and
    keywords, in the report's order, their words as the report's."""
    def words(text):
        return " ".join(text.split())

    def check(out):
        got = json.loads(out)
        paragraphs = report.rstrip("\n").split("\n\n")
        if [words(line) for line in got["head"]] != \
                [words(line) for line in paragraphs[0].split("\n")]:
            return f"head {got['head']!r}"
        # Each line at the left margin names a number; a label alone heads
        # its group.
        texts = []
        for line in "\n".join(paragraphs[1:]).split("\n"):
            if line.startswith(" "):
                texts[-1] += " " + line
            elif len(line) > 25:
                number_line = line[19:25].strip() != ""
                texts.append("" if number_line else line[25:])
        shown = [words(text) for text in got["working"].values()]
        return None if shown == [words(text) for text in texts] else (
            f"working {shown!r}, the report's {texts!r}")
    return check


def json_keys_exactly(out):
    """A check: the JSON object has exactly PROFILE_JSON_KEYS, in order."""
    keys = list(json.loads(out))
    return None if keys == PROFILE_JSON_KEYS else f"json keys {keys!r}"


def both(*checks):
    """A check made of several: the first problem, or None."""
    def check(out):
        for one in checks:
            problem = one(out)
            if problem:
                return problem
        return None
    return check


def json_on_today(out):
    """A check: the personal numbers are for the system's date today (or
    the day before, should midnight pass during the run)."""
    on = json.loads(out).get("on")
    today = datetime.date.today()
    days = {str(today), str(today - datetime.timedelta(days=1))}
    return None if on in days else f"on {on!r}, not today {today}"


def report_has(*lines):
    """A check: the report holds each of `lines` as a whole line."""
    def check(out):
        text = out.decode("utf-8").replace("\r\n", "\n").splitlines()
        missing = [line for line in lines if line not in text]
        return f"lines missing {missing!r} from {text!r}" if missing else None
    return check


def report_lacks(*words):
    """A check: none of `words` is in the report."""
    def check(out):
        found = [word for word in words if word.encode() in out]
        return f"found {found!r}" if found else None
    return check


def report_holds(text):
    """A check: the report holds `text`, whole lines of it, as they stand."""
    def check(out):
        report = out.decode("utf-8").replace("\r\n", "\n")
        return None if "\n" + text in report else f"report {report!r}"
    return check


def chaldean_holds(expected):
    """A check: the JSON object's `chaldean` object holds `expected`."""
    def check(out):
        got = json.loads(out)["chaldean"]
        wrong = {key: got.get(key, "missing") for key, value in expected.items()
                 if got.get(key, "missing") != value}
        return f"chaldean fields {wrong!r}" if wrong else None
    return check


# The manual page's worked example: a compound with its symbol, a birth day
# that reduces twice, a destiny compound read as a smaller one, and a grid.
ROSE_CHALDEAN = """\
Chaldean
Name number        17/8  17, the Star of the Magi: peace, love, a name that
                         lasts
                         total 17 \u2192 8 by the Chaldean table; ruled by saturn:
                         endurance, fate, hard-won success
Birth number       2     imagination, gentleness, feeling
                         day 29 \u2192 11 \u2192 2; ruled by moon
Destiny number     36/9  energy, courage, fight
                         1 + 9 + 9 + 0 + 0 + 6 + 2 + 9 = 36 \u2192 9; ruled by mars
                         36 is read as 27, the Sceptre: authority, command, work
                         rewarded
Lo Shu grid              |     | 999 | 2   |
                         |     |     |     |
                         |     | 1   | 6   |
                         the birth date's digits, zeros left out
                         missing: 3 4 5 7 8; to learn:
                         3: imagination, planning, memory
                         4: order, method, practical sense
                         5: balance, steadiness, will
                         7: learning from loss, faith, inner calm
                         8: detail, method, follow-through
                         full lines: none
                         absent lines: no 3-5-7 line (emotional plane), no 4-3-8
                         line (thought plane)

"""
ROSE_GRID_WITH_NUMBERS = """\
Lo Shu grid              |      | 9999 | 22   |
                         |      |      |      |
                         |      | 1    | 6    |
                         the birth date's digits, zeros left out,
                         and the birth number 2 and the destiny number 9
                         missing: 3 4 5 7 8; to learn:
"""
# Names of digits alone, whose Chaldean totals are the compounds at the
# edges of the reading: (name, total, read_as, symbol, keywords).
COMPOUNDS = [
    ("9", 9, None, None, None),
    ("19", 10, None, "the Wheel of Fortune", "honour, faith, rise and fall"),
    ("9995", 32, None, None, "magnetism, many friends, own judgement"),
    ("9996", 33, 24, None, "love, help from the powerful, gain"),
    ("99996", 42, 24, None, "love, help from the powerful, gain"),
    ("999996", 51, None, None, "a warrior's drive, sudden advance, danger"),
    ("999997", 52, 43, None, "revolution, upheaval, failure"),
    ("999998", 53, None, None, None),
]
CHALDEAN_CASES = [
    Case("the Chaldean reading worked in the manual page, in the report",
         ["Rose", "1990-06-29", "--on", "2026-12-14"], b"", None,
         check=both(report_holds(ROSE_CHALDEAN), report_fits_80_columns)),
    Case("the Chaldean reading worked in the manual page, in JSON",
         ["--json", "Rose", "1990-06-29"], b"", None,
         check=chaldean_holds({
             "total": 17, "number": 8, "read_as": None,
             "symbol": "the Star of the Magi",
             "keywords": "peace, love, a name that lasts", "planet": "saturn",
             "number_keywords": "endurance, fate, hard-won success",
             "birth_number": {"day": 29, "number": 2, "planet": "moon",
                              "keywords": "imagination, gentleness, feeling"},
             "destiny_number": {
                 "total": 36, "number": 9, "read_as": 27,
                 "symbol": "the Sceptre",
                 "keywords": "authority, command, work rewarded",
                 "planet": "mars",
                 "number_keywords": "energy, courage, fight"},
             "grid": {"with_numbers": False,
                      "counts": [1, 1, 0, 0, 0, 1, 0, 0, 3],
                      "missing": [3, 4, 5, 7, 8], "full_lines": [],
                      "empty_lines": [
                          {"line": "3-5-7", "name": "emotional plane"},
                          {"line": "4-3-8", "name": "thought plane"}]}})),
    Case("--grid-with-numbers: the birth and destiny numbers join the grid",
         ["--grid-with-numbers", "Rose", "1990-06-29"], b"", None,
         check=report_holds(ROSE_GRID_WITH_NUMBERS)),
    Case("--grid-with-numbers in JSON says so",
         ["--json", "Rose", "--grid-with-numbers", "1990-06-29"], b"", None,
         check=chaldean_holds({"grid": {
             "with_numbers": True, "counts": [1, 2, 0, 0, 0, 1, 0, 0, 4],
             "missing": [3, 4, 5, 7, 8], "full_lines": [],
             "empty_lines": [{"line": "3-5-7", "name": "emotional plane"},
                             {"line": "4-3-8", "name": "thought plane"}]}})),
    Case("full lines of the grid, named",
         ["1456", "1456-04-05"], b"", None,
         check=report_holds("                         full lines: 4-5-6 "
                            "diagonal\n                         absent "
                            "lines: none\n")),
    Case("without a birth date, only the name's compound number",
         ["Rose"], b"", None,
         check=both(report_holds(
             "Chaldean\nName number        17/8  17, the Star of the Magi: "
             "peace, love, a name that\n"),
             report_lacks("\nBirth number", "\nDestiny number",
                          "\nLo Shu grid"))),
    Case("without a birth date, the JSON's birth, destiny and grid are null",
         ["--json", "Rose"], b"", None,
         check=chaldean_holds({"total": 17, "birth_number": None,
                               "destiny_number": None, "grid": None})),
    Case("a compound of four digits puts its keywords below it",
         ["9" * 127, "1999-09-29"], b"", None,
         check=both(report_holds(
             "Name number        1143/9\n"
             "                         energy, courage, fight\n"
             "                         total 1143 \u2192 9 by the Chaldean "
             "table; ruled by mars\n"), report_fits_80_columns)),
] + [
    Case(f"the compound {total}: read_as, symbol and keywords",
         ["--json", name], b"", None,
         check=chaldean_holds({"total": total, "read_as": read_as,
                               "symbol": symbol, "keywords": keywords}))
    for name, total, read_as, symbol, keywords in COMPOUNDS
]


LONG_NAME = " ".join(["Zbigniew"] * 12) + " Abcdefghijklmnopqrs"  # 127 bytes
assert len(LONG_NAME) == 127

# Each school's rule, on a value that a source of that school works out:
# (arguments, lines the report holds).
SCHOOL_CASES = [
    Case(f"{' '.join(args)}: the working follows the rule", args, b"", None,
         check=both(report_has(*lines), report_fits_80_columns))
    for args, lines in (
        # Decoz counts the y of Bryan a vowel.
        (["--y-vowel", "always", "Bryan"], (
            "School: y always a vowel.",
            "Heart's desire     8     ambition, authority, material success",
            "                         vowels: y 7 + a 1 = 8")),
        # xert.org: Sally Jane Smith's heart a+a+e+i = 16, 7.
        (["--y-vowel", "never", "Sally Jane Smith"], (
            "School: y never a vowel.",
            "Heart's desire     16/7  analysis, solitude, wisdom",
            "                         vowels: a 1 + a 1 + e 5 + i 9 = 16 "
            "\u2192 7")),
        # w a vowel after a vowel (Lowell Adrian Hunter, heart 8).
        (["--w-vowel", "after-vowel", "Lowell Adrian Hunter"], (
            "School: w a vowel after a vowel.",
            "Heart's desire     8     ambition, authority, material success",
            "                         vowels: o 6 + w 5 + e 5 + a 1 + i 9 + "
            "a 1 + u 3 + e 5 =")),
        # The ow of Brown: o 6 + w 5 = 11.
        (["--w-vowel", "after-vowel", "Brown"], (
            "Heart's desire     11    intuition, inspiration, idealism",
            "                         vowels: o 6 + w 5 = 11")),
        # Decoz: 15 August 1970 by its parts, 8 + 6 + 8 = 22, a master.
        (["Ann", "1970-08-15", "--on", "2020-01-01"], (
            "Life path          22    master builder, vision, achievement",
            "                         month 8 + day 15 \u2192 6 + year 1970 "
            "\u2192 17 \u2192 8 = 22")),
        # xert.org: 15 August 1970, 31 → 4.
        (["--life-path", "digits", "Ann", "1970-08-15", "--on",
          "2020-01-01"], (
            "School: life path by all digits.",
            "Life path          4     order, hard work, stability",
            "                         digits 1 + 9 + 7 + 0 + 0 + 8 + 1 + 5 = "
            "31 \u2192 4")),
        # John 20 → 2, Smith 24 → 6: 8.
        (["--expression", "by-name", "John Smith"], (
            "School: expression by name.",
            "Expression         8     ambition, authority, material success",
            "                         h 8 = 24 \u2192 6; names 2 + 6 = 8")),
        (["--masters", "11,22,33,44", "John Smith"], (
            "School: masters 11, 22, 33 and 44.",
            "Expression         44")),
        (["--masters", "none", "Ann", "1970-08-15", "--on", "2020-01-01"], (
            "School: no master numbers.",
            "                         month 8 + day 15 \u2192 6 + year 1970 "
            "\u2192 17 \u2192 8 = 22 \u2192 4")),
        # Born 23 April: on 1 March 2020 the year from the birthday of 2019.
        (["--personal-year", "birthday", "Ann", "1965-04-23", "--on",
          "2020-03-01"], (
            "School: personal year from the birthday.",
            "Personal year      3     expression, creativity, joy",
            "                         from the birthday in 2019: birth month "
            "4 + birth day 23")),
        (["--karmic-debt", "parts", "Ann", "1990-07-14", "--on",
          "2020-01-01"], (
            "School: karmic debt in the year too.",
            "Karmic debt              13/4 in the life path and 14/5 in the "
            "birthday and 19/1",
            "                         in the year")),
        # Roshan Kumar 38 → 11, and a day 29 birth number 11.
        (["--chaldean-masters", "11,22", "Roshan Kumar", "1990-05-29",
          "--on", "2020-01-01"], (
            "School: Chaldean masters 11 and 22.",
            "Name number        38/11 38 is read as 29: uncertainty, betrayal, "
            "trials through",
            "                         total 38 \u2192 11 by the Chaldean table",
            "Birth number       11",
            "                         day 29 \u2192 11")),
        (["--planets", "vedic", "D"], (
            "School: 4 and 7 ruled by Rahu and Ketu.",
            "                         total 4 by the Chaldean table; ruled by "
            "rahu")),
    )
] + [
    Case("--json says the school it was worked out by",
         ["--json", "--y-vowel", "always", "--karmic-debt", "parts",
          "--planets", "vedic", "Ann", "1990-07-14", "--on", "2020-01-01"],
         b"", None, check=json_profile({
             "karmic_debt": {"life_path": 13, "expression": None,
                             "heart": None, "personality": None,
                             "birthday": 14, "year": 19},
             "school": {"y_vowel": "always", "w_vowel": "never",
                        "life_path": "parts", "expression": "whole",
                        "masters": "11,22,33", "personal_year": "calendar",
                        "karmic_debt": "parts", "chaldean_masters": "none",
                        "planets": "vedic"}})),
    Case("--json with Chaldean masters: 38/11 with no planet",
         ["--json", "--chaldean-masters", "11,22", "Roshan Kumar"], b"",
         None, check=chaldean_holds({"total": 38, "number": 11,
                                     "read_as": 29, "planet": None,
                                     "number_keywords": None})),
    Case("--name-in-use: the minor numbers and the Chaldean name number "
         "from it", ["John Winston Lennon", "1940-10-09", "--name-in-use",
                     "John Lennon", "--on", "2026-12-14"], b"", None,
         check=both(report_has(
             "Profile of John Winston Lennon",
             "Known as John Lennon: the minor numbers and the Chaldean name "
             "number; the",
             "Expression         1     independence, leadership, beginnings",
             "Minor expression   13/4  order, hard work, stability",
             "Minor heart        8     ambition, authority, material success",
             "                         vowels: o 6 + e 5 + o 6 = 17 \u2192 8",
             "Minor personality  5     freedom, change, adventure",
             "Name number        48/3  48 is read as 30: reflection, thought, "
             "mental power",
             "                         of the name in use: total 48 \u2192 3 "
             "by the Chaldean table;"), report_fits_80_columns)),
    Case("--name-in-use in JSON", ["--json", "John Winston Lennon",
                                   "1940-10-09", "--name-in-use",
                                   "John Lennon"], b"", None,
         check=both(json_profile({
             "expression": 1, "name_in_use": "John Lennon",
             "minor": {"expression": 4, "heart": 8, "personality": 5},
             "chaldean_total": 79}), chaldean_holds({"total": 48}),
             json_keys_exactly)),
    Case("an empty --name-in-use is none", ["--name-in-use=", "John Lennon",
                                            "1940-10-09", "--on",
                                            "2026-12-14"], b"",
         LENNON_REPORT),
    Case("a name in use of which nothing counts", ["--name-in-use", "---",
                                                   "Fog"], b"", "",
         "numerology-profile: --name-in-use '---': the name in use has no "
         "letter or digit to count\n", 1),
    Case("a name in use of another script", ["--name-in-use",
                                              "\u0414\u043c\u0438\u0442"
                                              "\u0440\u0438\u0439 1", "Fog"],
         b"", "", "numerology-profile: --name-in-use '\u0414\u043c\u0438"
         "\u0442\u0440\u0438\u0439 1': only the letters a to z (accented "
         "or not) and the digits count: '\u0414\u043c\u0438\u0442\u0440"
         "\u0438\u0439 1' holds Cyrillic letters\n", 1),
    Case("a name in use over 127 bytes", ["--name-in-use", "a" * 128, "Fog"],
         b"", "", f"numerology-profile: --name-in-use '{'a' * 128}': the name "
         "in use is longer than 127 bytes\n", 1),
    Case("the defaults, named, give the same report",
         ["John Lennon", "1940-10-09", "--on", "2026-12-14", "--y-vowel",
          "neighbours", "--w-vowel=never", "--life-path", "parts",
          "--expression", "whole", "--masters", "11,22,33", "--personal-year",
          "calendar", "--karmic-debt", "sums", "--chaldean-masters", "none",
          "--planets", "cheiro"], b"", LENNON_REPORT),
    Case("--y-vowel takes its three choices", ["--y-vowel", "sometimes",
                                                "Fog"], b"", "",
         "numerology-profile: --y-vowel takes neighbours, always or never\n"
         + PROFILE_USAGE + PROFILE_TRY, 2),
]

PROFILE_CASES_OF_PROGRAM = [
    # Decoz's worked example: at 20 (1982) Thomas Cruise Mapother IV has
    # the transits a, i (from 1977) and h (from 1982); the physical turns
    # from m to a to s to t, the spiritual from t to h.
    Case("--years: a line a year, at the turns of transits",
         ["--years", "1980-1984", "Thomas Cruise Mapother IV", "1962-07-03"],
         b"",
         "Year  Age  Transits = essence             Personal year\n"
         "1980   18  m 4 + i 9 + t 2 = 15 \u2192 6       1\n"
         "1981   19  m 4 + i 9 + t 2 = 15 \u2192 6       2\n"
         "1982   20  a 1 + i 9 + h 8 = 18 \u2192 9       3\n"
         "1983   21  s 1 + i 9 + h 8 = 18 \u2192 9       4\n"
         "1984   22  t 2 + i 9 + h 8 = 19 \u2192 10 \u2192 1  5\n"),
    Case("--years: a person over 100, each name past its rounds",
         ["--years", "2067", "Thomas Cruise Mapother", "1962-07-03"], b"",
         "Year  Age  Transits = essence             Personal year\n"
         "2067  105  m 4 + i 9 + h 8 = 21 \u2192 3       7\n"),
    Case("--years: several middle names strung together",
         ["--years", "1950", "Anna Maria Luisa Rossi", "1950-01-01"], b"",
         "Year  Age  Transits = essence             Personal year\n"
         "1950    0  a 1 + m 4 + r 9 = 14 \u2192 5       8\n"),
    Case("--years: no middle name, the last name holds the mental transit",
         ["--years", "1940", "John Lennon", "1940-10-09"], b"",
         "Year  Age  Transits = essence             Personal year\n"
         "1940    0  j 1 + l 3 + l 3 = 7            6\n"),
    Case("--years --json: the years before the birth year are said, status 1",
         ["--years", "1961-1962", "--json", "Thomas Cruise Mapother",
          "1962-07-03"], b"",
         '{"name":"Thomas Cruise Mapother","birth_date":"1962-07-03",'
         '"years":[{"year":1961,"age":null,"transits":null,"essence":null,'
         '"personal_year":null},{"year":1962,"age":0,"transits":{"physical":'
         '{"letter":"t","worth":2,"from_age":0,"to_age":1,"from_year":1962,'
         '"to_year":1963},"mental":{"letter":"c","worth":3,"from_age":0,'
         '"to_age":2,"from_year":1962,"to_year":1964},"spiritual":{"letter":'
         '"m","worth":4,"from_age":0,"to_age":3,"from_year":1962,'
         '"to_year":1965}},"essence":{"total":9,"number":9},'
         '"personal_year":1}]}\n',
         "numerology-profile: --years: the years before 1962, the birth "
         "year, have no numbers\n", 1),
    Case("--years of a single name: the transits need a last name",
         ["--years", "2025", "Fog", "1949-05-15"], b"", "",
         "numerology-profile: the transits need a first and a last name\n",
         1),
    Case("--years without a birth date",
         ["--years", "2025", "Fog Smith"], b"", "",
         "numerology-profile: --years needs a birth date\n", 1),
    Case("--years takes a span that reads",
         ["--years", "2030-2025", "Fog"], b"", "",
         "numerology-profile: --years '2030-2025': not a span of years "
         "(YYYY-YYYY, the first no later than the last)\n"
         + PROFILE_USAGE + PROFILE_TRY, 2),
    Case("one of --years, --forecast and --with",
         ["--years", "2025", "--forecast", "2025", "Fog"], b"", "",
         "numerology-profile: give one of --years, --forecast and --with\n"
         + PROFILE_USAGE + PROFILE_TRY, 2),
    Case("--forecast: the year's numbers gathered, in JSON",
         ["--forecast", "2027", "--json", "John Lennon", "1940-10-09"], b"",
         '{"name":"John Lennon","birth_date":"1940-10-09","year":2027,'
         '"age":87,"personal_year":3,"personal_months":[4,5,6,7,8,9,1,2,3,4,'
         '5,6],"transits":{"physical":{"letter":"h","worth":8,"from_age":87,'
         '"to_age":94,"from_year":2027,"to_year":2034},"mental":{"letter":'
         '"l","worth":3,"from_age":87,"to_age":89,"from_year":2027,'
         '"to_year":2029},"spiritual":{"letter":"l","worth":3,"from_age":87,'
         '"to_age":89,"from_year":2027,"to_year":2029}},"essence":{"total":'
         '14,"number":5},"pinnacle":{"index":4,"number":6,"from_age":49,'
         '"to_age":null},"challenge":{"index":4,"number":4},"period_cycle":'
         '{"index":3,"number":5,"from_age":58,"to_age":null},"school":'
         '{"y_vowel":"neighbours","w_vowel":"never","life_path":"parts",'
         '"expression":"whole","masters":"11,22,33","personal_year":'
         '"calendar","karmic_debt":"sums","chaldean_masters":"none",'
         '"planets":"cheiro"}}\n'),
    Case("--forecast: the report names each number in effect",
         ["--forecast", "1982", "Thomas Cruise Mapother IV", "1962-07-03"],
         b"", None,
         check=report_has(
             "Born 1962-07-03; age 20 from the birthday in 1982.",
             "                         i of the middle name, cruise: 9 years,"
             " 1977-1985",
             "Period cycle 1     7     analysis, solitude, wisdom")),
    Case("--forecast of a year before the birth",
         ["--forecast", "1930", "John Lennon", "1940-10-09"], b"", "",
         "numerology-profile: --forecast 1930: the year is before the birth "
         "year\n", 1),
    Case("--with: two people compared by the rule it names",
         ["--with", "Yoko Ono", "1933-02-18", "John Lennon", "1940-10-09"],
         b"",
         "First: John Lennon, born 1940-10-09\n"
         "Second: Yoko Ono, born 1933-02-18\n"
         "Compared by the natural-match groups 1-5-7, 2-4-8 and 3-6-9,\n"
         "each number reduced to 1 to 9 first: two numbers of one group\n"
         "are natural matches; the rule says nothing of the others.\n"
         "\n"
         "Life path                6 of 3-6-9, 9 of 3-6-9: a natural match\n"
         "Expression               4 of 2-4-8, 11 of 2-4-8: a natural match\n"
         "Heart's desire           8 of 2-4-8, 6 of 3-6-9: not one group\n"
         "Personality              5 of 1-5-7, 5 of 1-5-7: a natural match\n"
         "Birthday                 9 of 3-6-9, 9 of 3-6-9: a natural match\n"),
    Case("--with: a number of 0 is in no group, and a date's needs both",
         ["--with", "123", "", "Fog"], b"", None,
         check=report_has(
             "Life path                not compared: it needs both birth "
             "dates",
             "Expression               1 of 1-5-7, 6 of 3-6-9: not one group",
             "Heart's desire           not compared: a number of 0 is in no "
             "group")),
    Case("--with an empty DATE2: the date's numbers are not compared",
         ["--with", "Yoko Ono", "", "--json", "John Lennon", "1940-10-09"],
         b"", None,
         check=json_profile({"second": {"name": "Yoko Ono",
                                        "birth_date": None}})),
    Case("--with a second date that is not real is a usage error",
         ["--with", "Yoko Ono", "1933-02-31", "Fog"], b"", "",
         "numerology-profile: --with '1933-02-31': February 1933 has 28 days\n"
         + PROFILE_USAGE + PROFILE_TRY, 2),
    Case("--with a second name of nothing to count",
         ["--with", "?!", "", "Fog"], b"", "",
         "numerology-profile: --with '?!': the name has no letter or digit "
         "to count\n", 1),
    Case("John Lennon with his birth date, step by step",
         ["John Lennon", "1940-10-09", "--on", "2026-12-14"], b"",
         LENNON_REPORT, check=report_fits_80_columns),
    Case("--json: every number, lists as arrays, debts or null",
         ["--json", "John Lennon", "1940-10-09", "--on=2026-12-14"], b"",
         None, check=both(json_profile({**LENNON_JSON, **LENNON_READING}),
                          json_keys_exactly,
                          working_of_report(LENNON_REPORT))),
    Case("--json: challenges and bridges of Thomas Cruise Mapother",
         ["--json", "Thomas Cruise Mapother", "1962-07-03", "--on",
          "2026-12-14"], b"", None,
         check=json_profile({"challenges": [4, 6, 2, 2],
                             "bridges": {"life_path_expression": 3,
                                         "heart_personality": 5}})),
    Case("--json: master pinnacles and the personal numbers of a day",
         ["--json", "--on", "1992-07-17", "Fog", "1949-05-15"], b"", None,
         check=json_profile({
             "pinnacles": [{"number": 11, "from_age": 0, "to_age": 29},
                           {"number": 11, "from_age": 30, "to_age": 38},
                           {"number": 22, "from_age": 39, "to_age": 47},
                           {"number": 1, "from_age": 48, "to_age": None}],
             "personal_year": 5, "personal_month": 3, "personal_day": 2})),
    Case("the personal year on the last day of a year",
         ["--json", "Fog", "1949-05-15", "--on", "2026-12-31"], b"", None,
         check=json_profile({"personal_year": 3, "personal_month": 6,
                             "personal_day": 1})),
    Case("the personal year on the first day of the next",
         ["--json", "Fog", "1949-05-15", "--on", "2027-01-01"], b"", None,
         check=json_profile({"personal_year": 4, "personal_month": 5,
                             "personal_day": 6})),
    Case("the report of the personal numbers says their date",
         ["Fog", "1949-05-15", "--on", "1992-07-17"], b"", None,
         check=report_has(
             "Born 1949-05-15; personal numbers for 1992-07-17",
             "First pinnacle     11    intuition, inspiration, idealism",
             "                         ages 0 to 29, from 1949: month 5 + "
             "day 15 \u2192 6 = 11",
             "                         age 48 on, from 1997: month 5 + year "
             "1949 \u2192 23 \u2192 5 = 10",
             "                         \u2192 1",
             "Personal day       2     cooperation, tact, partnership")),
    Case("without --on, the personal numbers are today's",
         ["--json", "Fog", "1949-05-15"], b"", None, check=json_on_today),
    Case("an empty --on is today too",
         ["--json", "--on", "", "Fog", "1949-05-15"], b"", None,
         check=json_on_today),
    Case("--on a date that is not real is a usage error",
         ["Fog", "--on", "2026-02-29"], b"", "",
         "numerology-profile: --on '2026-02-29': February 2026 has 28 days\n"
         + PROFILE_USAGE + PROFILE_TRY, 2),
    Case("--on before the birth date is refused, as the library refuses it",
         ["Fog", "1949-05-15", "--on", "1949-05-14"], b"", "",
         "numerology-profile: --on '1949-05-14': the calendar date is before "
         "the birth date\n", 1),
    Case("--on before the birth date, in JSON too",
         ["--json", "--on=14.05.1949", "Fog", "1949-05-15"], b"", "",
         "numerology-profile: --on '14.05.1949': the calendar date is before "
         "the birth date\n", 1),
    Case("--on before a typed birth date", ["--on", "1930-01-01"],
         b"Fog\n1949-05-15\n", "",
         PROMPTS + "numerology-profile: --on '1930-01-01': the calendar date "
         "is before the birth date\n", 1),
    Case("a birth date after today is named, with the ways on",
         ["Fog", "2900-01-01"], b"", "",
         "numerology-profile: the birth date 2900-01-01 is after today, "
         f"{datetime.date.today().isoformat()}: check it, or give --on a day "
         "from the birth on\n", 1),
    Case("a typed birth date after today, in JSON too", ["--json"],
         b"Fog\n01/01/2900\n", "",
         PROMPTS + "numerology-profile: the birth date 2900-01-01 is after "
         f"today, {datetime.date.today().isoformat()}: check it, or give --on "
         "a day from the birth on\n", 1),
    Case("a birth date after today, with --on a day after it",
         ["--json", "Fog", "2900-01-01", "--on", "2900-06-01"], b"", None,
         check=json_profile({"birth_date": "2900-01-01", "on": "2900-06-01"})),
    Case("--on the birth date itself is a date of the person's life",
         ["--json", "Fog", "1949-05-15", "--on", "1949-05-15"], b"", None,
         check=json_profile({"birth_date": "1949-05-15", "on": "1949-05-15"})),
    Case("--on without its date is a usage error", ["Fog", "--on"], b"", "",
         "numerology-profile: option '--on' needs a date (YYYY-MM-DD)\n"
         + PROFILE_USAGE + PROFILE_TRY, 2),
    Case("--json without a date: the new numbers of a date are null",
         ["--json", "--on", "2026-12-14", "Fog"], b"", None,
         check=json_profile({"on": "2026-12-14", "personal_year": None,
                             "personal_month": None, "personal_day": None,
                             "pinnacles": None, "challenges": None,
                             "rational_thought": None,
                             "bridges": {"life_path_expression": None,
                                         "heart_personality": 2},
                             "balance": 6, "subconscious_self": 2})),
    Case("--json: a name of digits has no letters to give",
         ["--json", "--on", "2026-12-14", "1234", "2000-01-01"], b"", None,
         check=json_profile({"cornerstone": None, "capstone": None,
                             "first_vowel": None, "balance": None,
                             "rational_thought": None,
                             "subconscious_self": None,
                             "inclusion": [0] * 9, "expression": 1})),
    Case("--json: a first word without a vowel",
         ["--json", "Psst Lee"], b"", None,
         check=json_profile({"cornerstone": {"letter": "p", "worth": 7},
                             "capstone": {"letter": "t", "worth": 2},
                             "first_vowel": None, "balance": 1})),
    Case("a y before a word that starts with a vowel",
         ["--json", "Sky Ann"], b"", None,
         check=json_profile({"heart": 8, "personality": 4,
                             "personality_total": 13})),
    Case("a generational suffix gets a line, and counts",
         ["John Smith Jr.", "1990-01-01", "--on", "2026-01-01"], b"", None,
         check=both(report_has(
             "The last word, Jr., is a generational suffix: numerologists "
             "usually leave it", "out. It counts here as typed."),
             report_fits_80_columns)),
    Case("no suffix line for a name without one",
         ["John Smithjr", "1990-01-01"], b"", None,
         check=report_lacks("generational")),
    Case("an empty birth date is none", ["Fog", ""], b"", None,
         check=report_has("Profile of Fog",
                          "No birth date given (YYYY-MM-DD): no life path, "
                          "birthday,")),
    Case("an empty name is refused", [""], b"", "", NOTHING_TO_COUNT, 1),
    Case("a name of dashes is refused", ["--", "---", "1990-01-01"], b"", "",
         NOTHING_TO_COUNT, 1),
    Case("a name of zeros is refused", ["000"], b"", "", NOTHING_TO_COUNT, 1),
    Case("a name that counts only when folded",
         ["--no-fold-accents", "\u00e9"], b"", "", NOTHING_TO_COUNT, 1),
    Case("a name with letters of another script is refused, whatever else "
         "counts", ["\u0414\u043c\u0438\u0442\u0440\u0438\u0439 1",
                    "1990-05-14"], b"", "",
         "numerology-profile: " + OTHER_SCRIPT + "'\u0414\u043c\u0438\u0442"
         "\u0440\u0438\u0439 1' holds Cyrillic letters\n", 1),
    Case("with --no-fold-accents the refusal says a to z without accents",
         ["--no-fold-accents", "Jose \u03b1"], b"", "",
         "numerology-profile: " + KEPT_ACCENTS + "'Jose \u03b1' holds Greek "
         "letters\n", 1),
    Case("a typed name with letters of another script is refused before the "
         "date is asked", [], "\u674e\u5c0f\u9f99 1\n1990-05-14\n".encode(), "",
         "enter a name\nnumerology-profile: " + OTHER_SCRIPT + "'\u674e\u5c0f"
         "\u9f99 1' holds Han letters\n", 1),

    Case("--json without a date: its numbers are null",
         ["Nikhil Kumar", "--json"], b"", None,
         check=json_profile({"birth_date": None, "life_path": None,
                             "birthday": None, "maturity": None,
                             "expression": 1, "heart": 22,
                             "personality": 33,
                             "karmic_debt": {"life_path": None,
                                             "expression": None,
                                             "heart": None,
                                             "personality": None,
                                             "birthday": None}})),
    Case("masters are kept", ["Nikhil Kumar", "1964-01-24"], b"", None,
         check=lambda out: None if all(
             line in out.decode().replace("\r\n", "\n") for line in (
                 "\nLife path          9 ", "\nExpression         1 ",
                 "\nHeart's desire     22 ", "\nPersonality        33 "))
         else f"report {out!r}"),
    Case("both spellings of \u00e9 give the same profile",
         ["--json", "Jose\u0301"], b"", None,
         check=json_profile({"expression": 4, "heart": 11,
                             "personality": 2})),
    Case("--no-fold-accents: \u00e9 counts for nothing",
         ["--json", "--no-fold-accents", "Jos\u00e9"], b"", None,
         check=json_profile({"expression": 8, "heart": 6,
                             "personality": 2})),
    Case("a name that is not UTF-8 is read as Windows-1252",
         ["--json", b"Jos\xe9"], b"", None, posix_only=True,
         check=json_profile({"name": "Jos\u00e9", "expression": 4,
                             "heart": 11, "chaldean_total": 16})),
    Case("a typed name that is not UTF-8 is read as Windows-1252",
         ["--json"], b"Jos\xe9\n\n", None,
         "enter a name\nenter the birth date (YYYY-MM-DD), or press Enter "
         "to skip it\n",
         check=json_profile({"name": "Jos\u00e9", "expression": 4})),
    Case("a name of UTF-8 with a stray byte is damaged, not Windows-1252",
         [b"Jos\xc3\xa9 Garc\xc3\xada\xa0"], b"", "",
         "numerology-profile: the name is damaged UTF-8: byte 14 (0xA0) is "
         "not part of a UTF-8 character\n", 1, posix_only=True),
    Case("--json escapes line and paragraph separators and NEL",
         ["--json", "a\u2028b\u2029c\u0085d"], b"", None,
         check=json_profile({"name": "a\u2028b\u2029c\u0085d",
                             "chaldean_total": 10})),
    Case("a date's control bytes are shown escaped", ["Fog", "19\x1b[31m90"],
         b"", "", "numerology-profile: '19\\x1B[31m90': not a date: write "
         "it YYYY-MM-DD\n" + PROFILE_USAGE + PROFILE_TRY, 2),
    Case("a typed name of damaged UTF-8 is refused before the date is asked",
         [], b"\xa0Jos\xc3\xa9\n1990-01-01\n", "",
         "enter a name\nnumerology-profile: the name is damaged UTF-8: byte 1 "
         "(0xA0) is not part of a UTF-8 character\n", 1),
    Case("a name that is not UTF-8 is too long once read as Windows-1252",
         [b"\xe9" * 64], b"", "",
         "numerology-profile: the name is longer than 127 bytes\n", 1,
         posix_only=True),
    Case("a name of 127 bytes fits 80 columns", [LONG_NAME, "1999-09-29"],
         b"", None, check=report_fits_80_columns),
    Case("a name of 128 bytes is refused", [LONG_NAME + "r"], b"", "",
         "numerology-profile: the name is longer than 127 bytes\n", 1),
    Case("control characters of the name are shown as U+FFFD",
         ["a\x1b[2Jb", "2000-01-01"], b"", None,
         check=lambda out: None if out.startswith(
             "Profile of a\ufffd[2Jb".encode()) else f"report {out!r}"),
    Case("no name: it asks for the name and the date",
         ["--on", "2026-12-14"], b"John Lennon\r\n1940-10-09\r\n",
         LENNON_REPORT, PROMPTS),
    Case("no name: Enter skips the date", None, b"Fog\n\n", None, PROMPTS,
         check=lambda out: None if b"No birth date given" in out
         else f"report {out!r}"),
    Case("no name: a typed bad date is asked again", ["--json"],
         b"Fog\n2023-02-29\n1949-13-15\n1949-05-15\n", None,
         PROMPTS + TYPED_BAD_DATE.format("2023-02-29", "February 2023 has 28 "
                                         "days") + DATE_PROMPT
         + TYPED_BAD_DATE.format("1949-13-15", "there is no month 13")
         + DATE_PROMPT,
         check=json_profile({"name": "Fog", "birth_date": "1949-05-15"})),
    Case("no name: Enter after a bad date skips it", ["--json"],
         b"Fog\n2023-02-29\n\n", None,
         PROMPTS + TYPED_BAD_DATE.format("2023-02-29",
                                         "February 2023 has 28 days")
         + DATE_PROMPT,
         check=json_profile({"name": "Fog", "birth_date": None})),
    Case("no name: the input ends after a bad date", None,
         b"Fog\n2023-02-29\n", "",
         PROMPTS + TYPED_BAD_DATE.format("2023-02-29",
                                         "February 2023 has 28 days")
         + DATE_PROMPT, 1),
    Case("no name: a typed date over 127 bytes is asked again", ["--json"],
         b"Fog\r\n" + b"1949-05-15" + b" " * 118 + b"\r\n1949-05-15\n", None,
         PROMPTS + DATE_TOO_LONG + DATE_PROMPT,
         check=json_profile({"name": "Fog", "birth_date": "1949-05-15"})),
    Case("no name: the input ends after a date over 127 bytes", None,
         b"Fog\n" + b"9" * 300, "", PROMPTS + DATE_TOO_LONG + DATE_PROMPT, 1),
    Case("no name: the input ends before the date", ["--json"], b"Fog\n",
         None, PROMPTS, check=json_profile({"birth_date": None})),
    Case("no name: a typed name of nothing to count is refused", None,
         b"--\n1990-01-01\n", "", "enter a name\n" + NOTHING_TO_COUNT, 1),
    Case("no name: no input at all", None, b"", "",
         "enter a name\n" + NOTHING_TO_COUNT, 1),
    Case("a bad date is a usage error", ["Fog", "1900-02-29"], b"", "",
         PROFILE_BAD_DATE.format("1900-02-29", "February 1900 has 28 days"),
         2),
    Case("a date with the year last that reads two ways needs --date-order",
         ["Fog", "09/10/1940"], b"", "",
         PROFILE_BAD_DATE.format("09/10/1940", EITHER_WAY),
         2),
    Case("a date that only day-first reads is read so", ["--json", "Fog",
                                                         "14/05/1990"],
         b"", None, check=lambda out: None if b'"birth_date":"1990-05-14"'
         in out else f"json {out[:200]!r}"),
    Case("--date-order dmy reads it", ["--date-order", "dmy", "Fog",
                                       "14/05/1990 00:00"], b"", None,
         check=lambda out: None if b"\nBorn 1990-05-14;"
         in out.replace(b"\r\n", b"\n") else f"report {out!r}"),
    Case("--date-order=mdy, and dates as spreadsheets write them, typed",
         ["--date-order=mdy"], b"Fog\n 5/14/1990 \n", None, PROMPTS,
         check=lambda out: None if b"\nBorn 1990-05-14;"
         in out.replace(b"\r\n", b"\n") else f"report {out!r}"),
    Case("--date-order takes dmy or mdy", ["--date-order", "ymd", "Fog"], b"",
         "", "numerology-profile: --date-order takes dmy or mdy\n"
         + PROFILE_USAGE + PROFILE_TRY, 2),
    Case("a name of two words unquoted", ["John", "Lennon"], b"", "",
         "numerology-profile: the second argument is no birth date: quote a "
         "name of several words\n" + PROFILE_USAGE + PROFILE_TRY, 2),
    Case("three arguments are too many", ["John", "Lennon", "1940-10-09"],
         b"", "", "numerology-profile: too many arguments: quote a name of "
         "several words\n" + PROFILE_USAGE + PROFILE_TRY, 2),
    Case("an unknown option", ["--profile", "Fog"], b"", "",
         "numerology-profile: unknown option '--profile'\n" + PROFILE_USAGE
         + PROFILE_TRY, 2),
    Case("of two faults of the options, the first is said",
         ["--date-order", "ymd", "--profile", "Fog"], b"", "",
         "numerology-profile: --date-order takes dmy or mdy\n"
         + PROFILE_USAGE + PROFILE_TRY, 2),
    Case("of two faults of the options, the first is said, unknown first",
         ["--profile", "--date-order", "ymd", "Fog"], b"", "",
         "numerology-profile: unknown option '--profile'\n" + PROFILE_USAGE
         + PROFILE_TRY, 2),
    Case("after -- a name may start with -", ["--", "-Fog-"], b"", None,
         check=lambda out: None if out.startswith(b"Profile of -Fog-")
         else f"report {out!r}"),
    Case("-h is --help", ["-h"], b"", None,
         check=lambda out: None if out.replace(b"\r\n", b"\n").startswith(
             PROFILE_USAGE.encode()) and b"--no-fold-accents" in out
         else f"help {out!r}"),
    Case("--version", ["--version"], b"", "numerology-profile @VERSION@\n"),
    Case("standard output is full", ["Fog"], b"", "",
         "numerology-profile: write error: No space left on device\n", 1,
         stdout=FULL),
] + CHALDEAN_CASES + SCHOOL_CASES


def open_stdin(case):
    """What the child's standard input is, and a process feeding it."""
    if case.stdin is DIRECTORY:
        return os.open("/", os.O_RDONLY), None
    if case.stdin is LONG_FILE:
        line = tempfile.TemporaryFile()
        line.write(b"a" * (8 << 20))
        line.seek(0)
        return line, None
    if case.stdin is RESET:
        return resetting_connection(case.sent), None
    if case.stdin is ENDLESS:
        feeder = subprocess.Popen(["tr", "\\0", "a"],
                                  stdin=open("/dev/zero", "rb"),
                                  stdout=subprocess.PIPE)
        return feeder.stdout, feeder
    return subprocess.PIPE, None


def resetting_connection(sent):
    """A socket that has `sent` waiting to be read, then a reset: reading
    it gives those bytes, then fails with ECONNRESET."""
    with socket.socket() as server:
        server.bind(("127.0.0.1", 0))
        server.listen(1)
        client = socket.create_connection(server.getsockname())
        peer, _ = server.accept()
    peer.sendall(sent)
    peer.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER,
                    struct.pack("ii", 1, 0))
    peer.close()
    return client


def feed_slowly(child, slowly, deadline):
    """Sends each line once the output has as many rows as lines sent so
    far, plus the header; returns the output, and a problem or None."""
    out = b""
    for count, line in enumerate(slowly.lines):
        while out.count(b"\n") < count + (slowly.header_first or count > 0):
            ready, _, _ = select.select([child.stdout], [], [],
                                        max(0, deadline - time.monotonic()))
            chunk = os.read(child.stdout.fileno(), 65536) if ready else b""
            if not chunk:
                return out, f"no row for line {count} within the time"
            out += chunk
        child.stdin.write(line)
        child.stdin.flush()
    return out, None  # communicate closes standard input


def open_terminal(path, sent):
    """A terminal named `path` that holds `sent` to be read, as it was
    typed; returns its two ends, the master first."""
    master, slave = os.openpty()
    tty.setraw(slave)  # its bytes as they are, not a line at a time
    os.symlink(os.ttyname(slave), path)
    os.write(master, sent)
    return master, slave


def hang_up_when_waiting(child, master, slave, rows, deadline):
    """Closes the terminal's master once the child has read what it holds,
    written `rows`, and waits in a read of it, which then fails; returns the
    output, and a problem or None."""
    out, problem = b"", None
    while out != rows and not problem:
        ready, _, _ = select.select([child.stdout], [], [],
                                    max(0, deadline - time.monotonic()))
        chunk = os.read(child.stdout.fileno(), 65536) if ready else b""
        if not chunk:
            problem = f"the rows before the hang-up are not {rows!r}"
        out += chunk
    while not problem and time.monotonic() < deadline:
        unread = struct.unpack("i", fcntl.ioctl(slave, termios.FIONREAD,
                                                b"\0" * 4))[0]
        if unread == 0 and waits_on(child.pid, os.ttyname(slave)):
            break
        time.sleep(0.01)
    os.close(master)
    return out, problem


def waits_on(pid, path):
    """True if a thread of process `pid` is in a system call on a descriptor
    of the file `path`: for a terminal it reads, a read that waits."""
    try:
        descriptors = {hex(int(fd)) for fd in os.listdir(f"/proc/{pid}/fd")
                       if os.readlink(f"/proc/{pid}/fd/{fd}") == path}
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/syscall") as call:
                fields = call.read().split()
            if len(fields) > 1 and fields[1] in descriptors:
                return True
    except FileNotFoundError:  # it closed the file, or ended
        pass
    return False


def closer(case):
    """Closes the standard streams that the case wants closed in the child."""
    fds = []
    if case.stdin is CLOSED:
        fds.append(0)
    if case.stdout is CLOSED:
        fds.append(1)
    return (lambda: [os.close(fd) for fd in fds]) if fds else None


def run(command, case, launcher_without_arguments):
    """Runs one case; returns stdout, stderr, status and, for LONG_FILE, how
    many bytes of it the program read."""
    if case.args is NO_ARGV:
        command = [launcher_without_arguments] + command
    stdin, feeder = open_stdin(case)
    stdout = open(FULL, "wb") if case.stdout is FULL else subprocess.PIPE
    arguments = case.args if isinstance(case.args, list) else []
    folder = tempfile.TemporaryDirectory()
    terminals = []
    for name, contents in (case.files or {}).items():
        path = os.path.join(folder.name, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if isinstance(contents, HungUp):
            terminals.append(open_terminal(path, contents.sent))
            continue
        with open(path, "wb") as file:
            file.write(contents)
    child = subprocess.Popen(command + arguments, stdin=stdin,
                             stdout=stdout, stderr=subprocess.PIPE,
                             preexec_fn=closer(case), cwd=folder.name)
    given = case.stdin if isinstance(case.stdin, bytes) else None
    slow_out, slow_problem = b"", None
    try:
        if isinstance(case.stdin, Slowly):
            slow_out, slow_problem = feed_slowly(
                child, case.stdin, time.monotonic() + SLOW_LIMIT)
        for master, slave in terminals:
            slow_out, slow_problem = hang_up_when_waiting(
                child, master, slave, case.out,
                time.monotonic() + SLOW_LIMIT)
            os.close(slave)
        out, err = child.communicate(given, timeout=TIME_LIMIT)
        out = slow_out + (out or b"")
        if slow_problem:
            err += slow_problem.encode()
    except subprocess.TimeoutExpired:
        child.kill()
        out, err = child.communicate()
        err += f"[killed after {TIME_LIMIT} s]".encode()
    if feeder:
        feeder.kill()
        feeder.wait()
    if case.stdin is RESET:
        stdin.close()
    read = stdin.tell() if case.stdin is LONG_FILE else None
    folder.cleanup()
    return out or b"", err, child.returncode, read


def parse_options():
    parser = argparse.ArgumentParser()
    parser.add_argument("--emulator", default="",
                        help="command that runs the executable, with options")
    parser.add_argument("--windows", action="store_true")
    parser.add_argument("--launcher-without-arguments", default="")
    parser.add_argument("--only", help="run only the row of this name")
    parser.add_argument("--table", action="store_true",
                        help="run numerology-table's rows")
    parser.add_argument("--profile", action="store_true",
                        help="run numerology-profile's rows")
    parser.add_argument("--musl", action="store_true",
                        help="the programs are linked with musl, whose "
                        "strerror says 'I/O error' (@EIO@)")
    parser.add_argument("--project-version",
                        help="the version that --version prints (@VERSION@)")
    parser.add_argument("executable")
    return parser.parse_args()


def main():
    options = parse_options()
    command = shlex.split(options.emulator) + [
        os.path.abspath(options.executable)]
    cases = (TABLE_CASES if options.table else
             PROFILE_CASES_OF_PROGRAM if options.profile else CASES)

    passed = failed = 0
    for case in cases:
        if case.args is NO_ARGV and not options.launcher_without_arguments:
            continue
        if case.posix_only and options.windows:
            continue
        if case.windows_only and not options.windows:
            continue
        if options.only and case.name != options.only:
            continue
        # The C library's words for EIO, which glibc and musl word otherwise.
        eio = "I/O error" if options.musl else "Input/output error"
        expected_out = case.out
        expected_err = case.err.replace("@EIO@", eio).encode()
        if isinstance(expected_out, str):
            if "@VERSION@" in expected_out:
                if not options.project_version:
                    sys.exit(f"{case.name}: give --project-version")
                expected_out = expected_out.replace("@VERSION@",
                                                    options.project_version)
            expected_out = expected_out.encode()
        if options.windows:
            expected_out = expected_out and expected_out.replace(
                b"\n", b"\r\n")
            expected_err = (case.windows_err or case.err).replace(
                "\n", "\r\n").encode()
        out, err, status, read = run(command, case,
                                     options.launcher_without_arguments)
        problems = []
        if expected_out is not None and out != expected_out:
            problems.append(f"stdout {out!r}\n    expected {expected_out!r}")
        if err != expected_err:
            problems.append(f"stderr {err!r}\n    expected {expected_err!r}")
        if status != case.status:
            problems.append(f"status {status}, expected {case.status}")
        read_back = case.check(out) if case.check else None
        if read_back:
            problems.append(read_back)
        if case.most_read is not None and read > case.most_read:
            problems.append(f"read {read} bytes, at most {case.most_read} "
                            "expected")
        if problems:
            failed += 1
            print(f"FAIL {case.name}:\n  " + "\n  ".join(problems))
        else:
            passed += 1
            print(f"ok   {case.name}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
