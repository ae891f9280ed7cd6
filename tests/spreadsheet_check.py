#!/usr/bin/env python3
"""Opens CSV that numerology-table wrote in LibreOffice, as a user would, and
checks what the spreadsheet made of each cell: every name that starts like a
formula is text, none computed, and a plain number opens as that number; no field of the profile's columns but the
birth date is taken for a date.

Then has LibreOffice save a sheet of 200 customers (an id, names with accents,
Jr., III and "Smith, John", birth dates as date cells, an e-mail) as CSV with
ISO dates, as tab-separated "Text" with US dates and as CSV with German dates
and semicolons, and checks that numerology-table --profile reads every
customer back in order, with its own fields and the numbers that the same
name and date give as a list; without --date-order, a US date that only
month-first reads is read, and one that reads two ways is refused with a
message that names the option (the first ten in full, then one line that
counts the rest), and all 200 rows are still there. A workbook with a note
of two lines, an empty row and a customer without a birth date, saved with
commas and with semicolons, gives each of them its row, and comes back with
its separator.

usage: spreadsheet_check.py NUMEROLOGY_TABLE

Exits 77 (skipped) where LibreOffice is missing.
"""

import csv
import html
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile

FORMULA_NAMES = ["=1+1", "+1+1", "-Ann", "@x", "=a,b",
                 "=HYPERLINK(\"http://x\",\"y\")", "-1-"]
# Plain numbers are written as they are, and open as those numbers.
PLAIN_NUMBERS = ["-12.50", "+3", "-1"]
PROFILE_LIST = ("John Lennon\t1940-10-09\nNikhil Kumar\t1964-01-24\nFog\n"
                "Mary\t1990-05-17\nabcdefghi\t2000-02-29\n")


def plain_text(paragraph):
    """The text of an ODF paragraph: tabs, spaces and entities as written."""
    paragraph = paragraph.replace("<text:tab/>", "\t")
    paragraph = paragraph.replace("<text:line-break/>", "\n")
    paragraph = re.sub(r'<text:s text:c="(\d+)"/>',
                       lambda m: " " * int(m.group(1)), paragraph)
    paragraph = paragraph.replace("<text:s/>", " ")
    return html.unescape(re.sub(r"<[^>]+>", "", paragraph))


def cells_of(fods):
    """The rows of the first sheet of a flat ODS file: each cell's value type,
    formula (or None) and text."""
    rows = []
    for row in re.findall(r"<table:table-row\b[^>]*>(.*?)</table:table-row>",
                          fods, re.S):
        cells = []
        for attributes, body in re.findall(
                r"<table:table-cell\b([^>]*?)(?:/>|>(.*?)</table:table-cell>)",
                row, re.S):
            repeat = re.search(r'table:number-columns-repeated="(\d+)"',
                               attributes)
            kind = re.search(r'office:value-type="(\w+)"', attributes)
            formula = re.search(r'table:formula="([^"]*)"', attributes)
            paragraphs = re.findall(r"<text:p>(.*?)</text:p>", body or "",
                                    re.S)
            text = "\n".join(plain_text(p) for p in paragraphs)
            for _ in range(int(repeat.group(1)) if repeat else 1):
                cells.append((kind.group(1) if kind else None,
                              formula.group(1) if formula else None, text))
        rows.append(cells)
    return rows


def open_in_libreoffice(soffice, csv_bytes, work, name):
    """The cells of `csv_bytes` as LibreOffice's import makes them."""
    path = os.path.join(work, name + ".csv")
    with open(path, "wb") as file:
        file.write(csv_bytes)
    profile = "file://" + os.path.join(work, "user")
    subprocess.run([soffice, f"-env:UserInstallation={profile}", "--headless",
                    "--infilter=CSV:44,34,76,1", "--convert-to", "fods",
                    "--outdir", work, path], check=True, timeout=300,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(os.path.join(work, name + ".fods"), encoding="utf-8") as file:
        return cells_of(file.read())


FIRST = ["John", "Chlo\u00e9", "Jos\u00e9", "Zo\u00eb", "\u0141ukasz", "Mary",
         "Ren\u00e9e", "Bj\u00f6rn", "Nikhil", "Fran\u00e7ois"]
LAST = ["Smith", "Nguy\u1ec5n", "Garc\u00eda", "M\u00fcller", "Lennon",
        "O'Brien", "Stra\u00dfe", "Kumar", "Dupont", "\u00d8stergaard"]
SUFFIX = ["", "", "", " Jr.", " III"]


def customers():
    """200 customers: id, name, birth date (ISO), e-mail; the same each run."""
    rows = []
    for number in range(1, 201):
        first, last = FIRST[number % 10], LAST[number * 7 % 10]
        if number % 9 == 0:
            name = f"{last}, {first}"
        else:
            name = f"{first} {last}{SUFFIX[number % 5]}"
        date = (f"{1930 + number % 70:04}-{number % 12 + 1:02}-"
                f"{number * 5 % 28 + 1:02}")
        rows.append([str(number), name, date, f"c{number}@example.com"])
    return rows


# How each export writes a date cell: ODF date styles.
DATE_STYLES = {
    "iso": '<number:year number:style="long"/><number:text>-</number:text>'
           '<number:month number:style="long"/><number:text>-</number:text>'
           '<number:day number:style="long"/>',
    "us": '<number:month/><number:text>/</number:text><number:day/>'
          '<number:text>/</number:text><number:year number:style="long"/>',
    "german": '<number:day number:style="long"/><number:text>.</number:text>'
              '<number:month number:style="long"/><number:text>.</number:text>'
              '<number:year number:style="long"/>',
}


def flat_ods(rows, style):
    """A flat ODS sheet of `rows` whose dates are date cells in `style`."""
    def text_cell(text):
        return ('<table:table-cell office:value-type="string"><text:p>'
                + html.escape(text, quote=False) + "</text:p></table:table-cell>")

    lines = ["<table:table-row>" + "".join(
        text_cell(t) for t in ("Id", "Name", "Birth date", "E-mail"))
        + "</table:table-row>"]
    for number, name, date, mail in rows:
        lines.append(
            "<table:table-row>"
            f'<table:table-cell office:value-type="float" office:value="{number}">'
            f"<text:p>{number}</text:p></table:table-cell>" + text_cell(name)
            + '<table:table-cell table:style-name="ce1" office:value-type="date" '
            f'office:date-value="{date}"><text:p>{date}</text:p>'
            "</table:table-cell>" + text_cell(mail) + "</table:table-row>")
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
<number:date-style style:name="N1">{DATE_STYLES[style]}</number:date-style>
<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>
</office:automatic-styles>
<office:body><office:spreadsheet><table:table table:name="Customers">
{chr(10).join(lines)}
</table:table></office:spreadsheet></office:body></office:document>
"""


def save_in_libreoffice(soffice, fods, work, name, extension, separator):
    """Has LibreOffice save the sheet `fods` as text with `separator`, the
    cells as shown, in UTF-8; returns the path of what it wrote."""
    source = os.path.join(work, name + ".fods")
    with open(source, "w", encoding="utf-8") as file:
        file.write(fods)
    profile = "file://" + os.path.join(work, "user")
    subprocess.run([soffice, f"-env:UserInstallation={profile}", "--headless",
                    "--convert-to",
                    f"{extension}:Text - txt - csv (StarCalc):{separator},34,76,1",
                    "--outdir", work, source], check=True, timeout=300,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return os.path.join(work, f"{name}.{extension}")


# A workbook with what real sheets hold besides: a note of two lines, an
# empty row, a customer without a birth date. Id, name, birth date (ISO, or
# None), note.
EDGE_ROWS = [
    ("1", "Ann Lee", "1980-01-02", "called twice\nemailed, once"),
    None,  # an empty row
    ("3", "Bob Dylan", None, ""),
    ("4", "Smith, John", "1940-10-09", "note; with a semicolon"),
]


def edge_ods():
    """EDGE_ROWS as a flat ODS sheet, the dates as date cells."""
    def text_cell(text):
        paragraphs = "".join(f"<text:p>{html.escape(line, quote=False)}"
                             "</text:p>" for line in text.split("\n"))
        return ('<table:table-cell office:value-type="string">'
                + paragraphs + "</table:table-cell>" if text
                else "<table:table-cell/>")

    lines = ["<table:table-row>" + "".join(
        text_cell(t) for t in ("Id", "Name", "Birth date", "Note"))
        + "</table:table-row>"]
    for row in EDGE_ROWS:
        if row is None:
            lines.append("<table:table-row><table:table-cell "
                         'table:number-columns-repeated="4"/></table:table-row>')
            continue
        number, name, date, note = row
        date_cell = ('<table:table-cell table:style-name="ce1" '
                     f'office:value-type="date" office:date-value="{date}">'
                     f"<text:p>{date}</text:p></table:table-cell>" if date
                     else "<table:table-cell/>")
        lines.append(
            "<table:table-row>"
            f'<table:table-cell office:value-type="float" '
            f'office:value="{number}"><text:p>{number}</text:p>'
            "</table:table-cell>" + text_cell(name) + date_cell
            + text_cell(note) + "</table:table-row>")
    whole = flat_ods([], "iso")
    rows_start = whole.index("</table:table-row>") + len("</table:table-row>")
    return (whole[:whole.index("<table:table-row>")] + "\n".join(lines)
            + whole[rows_start:])


def check_edge_sheet(soffice, table, work):
    """The workbook of EDGE_ROWS saved with commas and with semicolons gives
    every row in its place, the note whole, the empty row and the customer
    without a date with their rows, and comes back with its separator;
    returns the problems found."""
    problems = []
    listed = subprocess.run(
        [table, "--profile"], check=True, stdout=subprocess.PIPE,
        input="".join(f"{row[1]}\t{row[2] or ''}\n" if row else "\t\n"
                      for row in EDGE_ROWS).encode()).stdout.decode()
    numbers = [row[1:] for row in csv.reader(io.StringIO(listed))][1:]
    for separator in (",", ";"):
        name = "edge" if separator == "," else "edge_semicolons"
        path = save_in_libreoffice(soffice, edge_ods(), work, name, "csv",
                                   ord(separator))
        run = subprocess.run([table, "--profile", path],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        got = list(csv.reader(io.StringIO(run.stdout.decode(), newline=""),
                              delimiter=separator))
        want = [["Id", "Name", "Birth date", "Note"]] + [
            [row[0], row[1], row[2] or "", row[3]] if row else ["", "", "", ""]
            for row in EDGE_ROWS]
        wrong = [f"row {at}: {row!r}" for at, (row, fields, numbers_of)
                 in enumerate(zip(got[1:], want[1:], numbers), 2)
                 if row[:4] != fields or row[4:] != numbers_of]
        if (run.returncode != 0 or run.stderr or len(got) != len(want)
                or got[0][:4] != want[0] or wrong):
            problems.append(f"{name}: status {run.returncode}, {len(got)} "
                            f"rows, {run.stderr[:200]!r}, {wrong[:2]}, "
                            f"{got[:2]!r}")
        else:
            print(f"ok   {name}.csv: a note of two lines, an empty row and a "
                  "customer without a birth date keep their rows, with the "
                  "sheet's separator")
    return problems


def check_saved_sheets(soffice, table, work):
    """The customers as LibreOffice saves them come back in order with their
    numbers; returns the problems found."""
    rows = customers()
    listed = subprocess.run(
        [table, "--profile"], check=True, stdout=subprocess.PIPE,
        input="".join(f"{name}\t{date}\n" for _, name, date, _ in rows)
        .encode()).stdout.decode()
    numbers = [row[1:] for row in csv.reader(io.StringIO(listed))][1:]
    problems = []
    exports = [("customers", "csv", 44, "iso", []),
               ("customers_us", "txt", 9, "us", ["--csv", "--date-order", "mdy"]),
               ("customers_de", "csv", 59, "german", [])]
    for name, extension, separator, style, options in exports:
        path = save_in_libreoffice(soffice, flat_ods(rows, style), work, name,
                                   extension, separator)
        run = subprocess.run([table, "--profile"] + options + [path],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        # It comes back as it came: with its own separator.
        got = list(csv.reader(io.StringIO(run.stdout.decode(), newline=""),
                              delimiter=chr(separator)))
        wrong = [f"{name}: row {at}: {row!r}" for at, (row, want, customer)
                 in enumerate(zip(got[1:], numbers, rows), 1)
                 if row[4:] != want or row[:2] != customer[:2]
                 or row[3] != customer[3]]
        if run.returncode != 0 or run.stderr or len(got) != 201 or wrong:
            problems.append(f"{name}: status {run.returncode}, {len(got) - 1} "
                            f"rows, {run.stderr[:200]!r}, {wrong[:3]}")
        else:
            print(f"ok   {name}.{extension} ({style} dates): 200 customers in "
                  "order, their numbers as listed")
    # Without the order, the column's dates tell it: the first that only
    # month-first reads makes the whole column month first, the rows before
    # it too, and is named once.
    us = os.path.join(work, "customers_us.txt")
    run = subprocess.run([table, "--profile", "--csv", us],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    said = run.stderr.decode().splitlines()
    rows_out = list(csv.reader(io.StringIO(run.stdout.decode(), newline=""),
                               delimiter="\t"))
    telling = next(at for at, customer in enumerate(rows, 2)
                   if int(customer[2][8:]) > 12)
    read = [row for row, customer in zip(rows_out[1:], rows)
            if row[15] == customer[2]]
    if (run.returncode != 0 or len(rows_out) != 201 or len(read) != 200
            or said != [f"numerology-table: {us}: the birth dates are read "
                        f"month first, as the one in row {telling} reads no "
                        "other way"]):
        problems.append(f"US dates without --date-order: {said[:2]}, "
                        f"{len(rows_out)} rows, {len(read)} read, status "
                        f"{run.returncode}")
    else:
        print(f"ok   without --date-order the US dates read month first, as "
              f"row {telling} tells, and all 200 rows are there")
    return problems


def main():
    table = sys.argv[1]
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        print("skipped: LibreOffice (soffice) is missing")
        return 77
    problems = []
    with tempfile.TemporaryDirectory() as work:
        names = "\n".join(FORMULA_NAMES + PLAIN_NUMBERS).encode() + b"\n"
        csv_bytes = subprocess.run([table], input=names, check=True,
                                   stdout=subprocess.PIPE).stdout
        rows = open_in_libreoffice(soffice, csv_bytes, work, "names")
        for name, row in zip(FORMULA_NAMES + PLAIN_NUMBERS, rows[1:]):
            kind, formula, text = row[0]
            problem = None
            number = name in PLAIN_NUMBERS
            if formula or kind not in (("float",) if number
                                       else (None, "string")):
                problem = f"{name!r} became {kind} {formula!r}"
            elif number and float(text) != float(name):
                problem = f"{name!r} shows as {text!r}"
            elif not number and text.replace("\n", "\r") != "'" + name:
                problem = f"{name!r} shows as {text!r}"
            if problem:
                problems.append(problem)
            print(f"FAIL {problem}" if problem
                  else f"ok   {name!r} is the {'number' if number else 'text'} "
                  f"{text!r}")
        if len(rows) - 1 < len(FORMULA_NAMES + PLAIN_NUMBERS):
            problems.append(f"only {len(rows) - 1} rows of names")

        profile_csv = subprocess.run(
            [table, "--profile"], input=PROFILE_LIST.encode(), check=True,
            stdout=subprocess.PIPE).stdout
        rows = open_in_libreoffice(soffice, profile_csv, work, "profile")
        header = [text for _, _, text in rows[0]]
        for row in rows[1:]:
            for title, (kind, formula, text) in zip(header, row):
                if formula or (kind in ("date", "time") and
                               title != "birth_date"):
                    problems.append(f"{title} {text!r} became {kind}")
                    print(f"FAIL {problems[-1]}")
        if not problems:
            print("ok   the profile's columns: no field but the birth date is "
                  "a date")
        problems += check_saved_sheets(soffice, table, work)
        problems += check_edge_sheet(soffice, table, work)
    for problem in problems:
        print(f"FAIL {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
