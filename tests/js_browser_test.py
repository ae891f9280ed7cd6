#!/usr/bin/env python3
"""The npm package in a browser: installed from its tarball, served from
127.0.0.1 (a module script cannot be loaded from disk), imported by a page
in headless Chromium (Debian's chromium, chromium-driver and
python3-selenium), whose ready() fetches numerology.wasm beside the
module. Its
numbers, report, refusal and table (over a string and over a Blob's
ReadableStream, of a list and of a sheet, and a sheet's refusal of its
columns) must be the programs'.

usage: js_browser_test.py TARBALL PROGRAMS_DIR
Exits 77 where Chromium, chromedriver, Selenium, npm or the tarball is
missing.
"""

import argparse
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from js_package_test import install  # noqa: E402

SKIP = 77
ON = "2024-03-15"
NAMES = ["John Lennon", "Jos\u00e9", "Jose\u0301", "z" * 127, "\u00c6r\u00f8"]
LIST = "John Lennon\t1940-10-09\nJos\u00e9\t14/05/1990\n" + "x" * 130 + "\n"
SHEET = "ID;Name;DOB\r\n7;Ann Lee;1980-01-02\r\n8;Bo;1990-02-30\r\n"

PAGE = """<!doctype html>
<meta charset="utf-8">
<title>numerology package</title>
<script type="module">
import * as numerology from "./node_modules/numerology-reading/numerology.js";
await numerology.ready();
const names = %(names)s;
const list = %(list)s;
const sheet = %(sheet)s;
async function rows(table) {
  let text = "";
  for await (const row of table) text += row;
  return { text, faults: table.faults };
}
let refusal = null;
try { numerology.readDate("1990-02-30"); }
catch (error) {
  refusal = { code: error.code, message: error.message,
              badDate: numerology.codes.badDate };
}
window.results = {
  numbers: names.map((name) => numerology.numbers(name)),
  report: numerology.report("John Lennon", "1940-10-09", { on: "%(on)s" }),
  refusal,
  fromString: await rows(numerology.table(list, { profile: true })),
  fromStream: await rows(numerology.table(
    new Blob([list]).stream(), { profile: true, json: true })),
  fromSheet: await rows(numerology.table(
    new Blob([sheet]).stream(), { csv: true, profile: true })),
  sheetRefused: await rows(numerology.table("ID,Code\\n1,Ann\\n",
    { csv: true })).then(() => null, (error) => ({ code: error.code,
    columns: error.columns.map((column) => column.title),
    columnsCode: numerology.codes.columns })),
};
</script>
"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def run(program, arguments, data=b""):
    return subprocess.run([program, *arguments], input=data,
                          capture_output=True)


def results_of_page(folder, page):
    """window.results of `page`, served from `folder` at 127.0.0.1 and
    opened in headless Chromium (None if it gave none in 60 s), and the
    browser's log."""
    from selenium import webdriver
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    browser_options = webdriver.ChromeOptions()
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu",
                     "--disable-background-networking",
                     "--disable-component-update"]:
        browser_options.add_argument(argument)
    browser_options.binary_location = shutil.which("chromium")
    driver = webdriver.Chrome(options=browser_options)
    try:
        driver.get(f"http://127.0.0.1:{server.server_port}/{page}")
        end = time.monotonic() + 60
        results = None
        while results is None and time.monotonic() < end:
            results = driver.execute_script("return window.results")
            time.sleep(0.05)
        logs = driver.get_log("browser")
    finally:
        driver.quit()
        server.shutdown()
    return results, logs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tarball")
    parser.add_argument("programs_dir")
    options = parser.parse_args()
    try:
        from selenium import webdriver
    except ImportError:
        print("SKIP: python3-selenium is not installed")
        return SKIP
    for tool in ("chromium", "chromedriver", "npm"):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is not installed")
            return SKIP
    if not os.path.exists(options.tarball):
        print(f"SKIP: no {options.tarball}: build the web preset first")
        return SKIP
    table = os.path.join(options.programs_dir, "numerology-table")
    profile = os.path.join(options.programs_dir, "numerology-profile")
    with tempfile.TemporaryDirectory() as work:
        install(options.tarball, work)
        with open(os.path.join(work, "index.html"), "w",
                  encoding="utf-8") as file:
            file.write(PAGE % {"names": json.dumps(NAMES),
                               "list": json.dumps(LIST),
                               "sheet": json.dumps(SHEET), "on": ON})
        results, logs = results_of_page(work, "index.html")
    if results is None:
        print(f"FAIL: the page gave no results: {logs}")
        return 1
    print(f"the page's table, as JSON Lines:\n{results['fromStream']['text']}"
          f"its faults: {results['fromStream']['faults']}")
    failures = []
    rows = run(table, [], "\n".join(NAMES).encode() + b"\n").stdout.decode()
    for name, got, row in zip(NAMES, results["numbers"],
                              rows.splitlines()[1:]):
        fields = row.rsplit(",", 5)[1:]
        wanted = {"chaldeanTotal": int(fields[0]),
                  "chaldeanNumber": int(fields[1]),
                  "pythagorasTotal": int(fields[2]),
                  "pythagorasNumber": int(fields[3]), "planet": fields[4]}
        if got != wanted:
            failures.append(f"numbers of {name!r}: {got}, the table's "
                            f"{wanted}")
    report = run(profile, ["--on", ON, "John Lennon", "1940-10-09"])
    if results["report"] != report.stdout.decode():
        failures.append("the report is not numerology-profile's")
    refused = run(profile, ["Ann", "1990-02-30"]).stderr.decode()
    refusal = results["refusal"]
    if not refusal or refusal["code"] != refusal["badDate"] or (
            f"'1990-02-30': {refusal['message']}\n" not in refused):
        failures.append(f"the refusal {refusal}, the program's {refused!r}")
    for key, arguments in (("fromString", ["--profile"]),
                           ("fromStream", ["--profile", "--json"])):
        expected = run(table, arguments, LIST.encode())
        faults = "".join(f"numerology-table: -:{fault['line']}: "
                         f"{fault['message']}\n"
                         for fault in results[key]["faults"])
        if (results[key]["text"], faults) != (expected.stdout.decode(),
                                              expected.stderr.decode()):
            failures.append(f"the table {key}: {results[key]}, the "
                            f"program's {expected.stdout!r} "
                            f"{expected.stderr!r}")
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "sheet.csv"), "wb") as file:
            file.write(SHEET.encode())
        expected = subprocess.run([table, "--profile", "sheet.csv"],
                                  cwd=work, capture_output=True)
    faults = "".join(f"numerology-table: sheet.csv: row {fault['row']} "
                     f"('{fault['person']}'): {fault['message']}\n"
                     for fault in results["fromSheet"]["faults"])
    if (results["fromSheet"]["text"], faults) != (expected.stdout.decode(),
                                                  expected.stderr.decode()):
        failures.append(f"the sheet: {results['fromSheet']}, the program's "
                        f"{expected.stdout!r} {expected.stderr!r}")
    refused = results["sheetRefused"]
    if not refused or refused["code"] != refused["columnsCode"] or \
            refused["columns"] != ["ID", "Code"]:
        failures.append(f"the sheet without a name column: {refused}")
    for failure in failures:
        print("FAIL:", failure)
    checks = len(NAMES) + 6
    print(f"{checks - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
