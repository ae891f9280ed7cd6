#!/usr/bin/env python3
"""Opens CSV that numerology-table wrote in LibreOffice, as a user would, and
checks what the spreadsheet made of each cell: every name that starts like a
formula is text, none computed; no field of the profile's columns but the
birth date is taken for a date.

usage: spreadsheet_check.py NUMEROLOGY_TABLE

Exits 77 (skipped) where LibreOffice is missing.
"""

import html
import os
import re
import shutil
import subprocess
import sys
import tempfile

FORMULA_NAMES = ["=1+1", "+1", "-Ann", "@x", "\tTab", "\rCr", "=a,b",
                 "=HYPERLINK(\"http://x\",\"y\")", "-1"]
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


def main():
    table = sys.argv[1]
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        print("skipped: LibreOffice (soffice) is missing")
        return 77
    problems = []
    with tempfile.TemporaryDirectory() as work:
        names = "\n".join(FORMULA_NAMES).encode() + b"\n"
        csv_bytes = subprocess.run([table], input=names, check=True,
                                   stdout=subprocess.PIPE).stdout
        rows = open_in_libreoffice(soffice, csv_bytes, work, "names")
        for name, row in zip(FORMULA_NAMES, rows[1:]):
            kind, formula, text = row[0]
            problem = None
            if formula or kind not in (None, "string"):
                problem = f"{name!r} became {kind} {formula!r}"
            elif text.replace("\n", "\r") != "'" + name:
                problem = f"{name!r} shows as {text!r}"
            if problem:
                problems.append(problem)
            print(f"FAIL {problem}" if problem
                  else f"ok   {name!r} is the text {text!r}")
        if len(rows) - 1 < len(FORMULA_NAMES):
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
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
