#!/usr/bin/env python3
"""The same list or sheet gives the same table through each front end:
numerology-table, the C interface, the Python package and the npm package.
One table of cases, each a neutral description that each front end's
adapter says in its own words (the program's options, the C flags, Python's
keyword arguments, JavaScript's option names); for each case every front end
must give the same bytes, and its faults at the same lines or rows, with the
same codes and the library's own message.

usage: front_ends_test.py LIBRARY NUMEROLOGY_TABLE PYTHON_DIR TARBALL
Exits 77 when Node, npm or the web preset's tarball is missing, once the
other three front ends have been compared.
"""

import base64
import ctypes
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

NAMES = "John Lennon\nMaster Eleven\n"
DATES = "John Lennon\t1940-10-09\nAnn\t09/10/1940\nBo\t1990-02-30\nCy\t\n"
# Each case: its input's bytes and what is asked: "sheet" (None for a list,
# else the file's kind, "csv" or "tsv"), "profile", "json", "fold_accents"
# and "date_order" ("dmy", "mdy" or None).
CASES = {
    "plain list": (NAMES.encode(), {}),
    "accented names": ("Jos\u00e9 Garc\u00eda\nJose\u0301\n\u00c6r\u00f8 "
                       "\u00df\u0141\nM\u00fcller\n".encode(), {}),
    "profile with dates": (DATES.encode(), {"profile": True}),
    "utf-16 list with a mark": (
        b"\xff\xfe" + NAMES.replace("\n", "\r\n").encode("utf-16-le"), {}),
    "a name too long, one of another script": (
        b"a" * 128 + b"\n" + "\u674e\u5c0f\u9f99\nBo\n".encode(), {}),
    "csv sheet, name and DOB": (
        b"ID,Name,DOB\n7,Ann Lee,1980-01-02\n8,Bob,1925-12-31\n",
        {"sheet": "csv", "profile": True}),
    "semicolon sheet": ("Pr\u00e9nom;Nom;Date de naissance\n"
                        "Jean;Dupont;1990-05-14\n".encode(),
                        {"sheet": "csv", "profile": True}),
    "tab sheet": (b"Name\tBirth date\nJohn Lennon\tunknown\n"
                  b"Yoko Ono\t1933-02-18\n", {"sheet": "tsv", "profile": True}),
    "sheet with an open quote": (
        b'ID,Name,DOB\n7,"unclosed,1993-01-01\n8,Bob,1990-01-01\n',
        {"sheet": "csv"}),
    "json": (DATES.encode(), {"profile": True, "json": True}),
    "accents kept": ("Jos\u00e9\nZo\u00eb\n".encode(),
                     {"fold_accents": False}),
    "day-first dates": (DATES.encode(), {"profile": True,
                                         "date_order": "dmy"}),
    "lone CR line ends": (b"John Lennon\rAnn\rBo", {}),
}

# A fault as each front end reports it: (line of a list or row of a sheet,
# the library's code, message); the program says no code (None).
LINE_FAULT_LIST = re.compile(r"numerology-table: -:(\d+): (.*)")
LINE_FAULT_SHEET = re.compile(r"numerology-table: .*?: row (\d+)"
                              r"(?: \('.*?'\))?: (.*)")


def run_program(program, case):
    data, ask = case
    options = (["--profile"] * bool(ask.get("profile")) +
               ["--json"] * bool(ask.get("json")) +
               ["--no-fold-accents"] * (ask.get("fold_accents") is False) +
               (["--date-order", ask["date_order"]]
                if ask.get("date_order") else []))
    with tempfile.TemporaryDirectory() as work:
        named = []
        if ask.get("sheet"):
            named = [os.path.join(work, "people." + ask["sheet"])]
            with open(named[0], "wb") as file:
                file.write(data)
        run = subprocess.run([program, *options, *named],
                             input=None if named else data,
                             capture_output=True, check=False)
    pattern = LINE_FAULT_SHEET if named else LINE_FAULT_LIST
    faults = []
    for line in run.stderr.decode("utf-8", "replace").splitlines():
        found = pattern.fullmatch(line)
        assert found, f"an unexpected line from the program: {line!r}"
        faults.append((int(found[1]), None, found[2]))
    assert run.returncode == (1 if faults else 0), run.returncode
    return run.stdout, faults


class CInterface:
    OK, NEEDS_INPUT, BUFFER_FULL, LINE_FAULT, END = 0, 6, 7, 8, 9
    KEEP_ACCENTS, DAY_FIRST, MONTH_FIRST, JSON_LINES, PROFILE = 1, 2, 4, 8, 16
    SHEET, TAB_SHEET, ROOM, LONGEST_FAULT = 256, 512, 131072, 65536

    def __init__(self, path):
        self.lib = ctypes.CDLL(path)

    def flags(self, ask):
        return ((self.PROFILE if ask.get("profile") else 0) |
                (self.JSON_LINES if ask.get("json") else 0) |
                (self.KEEP_ACCENTS if ask.get("fold_accents") is False
                 else 0) |
                {"dmy": self.DAY_FIRST, "mdy": self.MONTH_FIRST}.get(
                    ask.get("date_order"), 0) |
                {"csv": self.SHEET, "tsv": self.TAB_SHEET}.get(
                    ask.get("sheet"), 0))

    def run(self, case):
        data, ask = case
        lib, flags = self.lib, self.flags(ask)
        state = (ctypes.c_uint64 * -(-lib.numerology_table_size() // 8))()
        assert lib.numerology_table_start(state, flags) == self.OK
        buffer = ctypes.create_string_buffer(self.ROOM)
        message = ctypes.create_string_buffer(self.LONGEST_FAULT)
        written, rows, taken = (ctypes.c_size_t(), ctypes.c_int64(),
                                ctypes.c_size_t())
        line, row, code = ctypes.c_int64(), ctypes.c_int64(), ctypes.c_int()
        size = ctypes.c_size_t()
        output, faults, at = b"", [], 0
        while True:
            result = lib.numerology_table_rows(
                state, buffer, len(buffer), ctypes.byref(written),
                ctypes.byref(rows))
            output += buffer.raw[:written.value]
            if result == self.END:
                return output, faults
            if result == self.NEEDS_INPUT:
                # Three bytes at a time, so that marks and line ends split.
                piece = data[at:at + 3]
                assert lib.numerology_table_feed(
                    state, piece, len(piece), at + len(piece) >= len(data),
                    ctypes.byref(taken)) == self.OK
                at += taken.value
            elif result == self.LINE_FAULT:
                assert lib.numerology_table_fault(
                    state, ctypes.byref(line), message) == self.OK
                assert lib.numerology_table_fault_text(
                    state, message, len(message),
                    ctypes.byref(size)) == self.OK
                assert lib.numerology_table_fault_code(
                    state, ctypes.byref(code)) == self.OK
                where = line.value
                if flags & (self.SHEET | self.TAB_SHEET):
                    person = ctypes.create_string_buffer(256)
                    assert lib.numerology_table_fault_row(
                        state, ctypes.byref(row), person) == self.OK
                    where = row.value
                faults.append((where, code.value, message.value.decode()))
            else:
                assert result == self.BUFFER_FULL, result


def run_python(numerology, case):
    data, ask = case
    table = numerology.table(
        data, profile=bool(ask.get("profile")), json=bool(ask.get("json")),
        csv={"csv": True, "tsv": "tsv"}.get(ask.get("sheet"), False),
        fold_accents=ask.get("fold_accents", True),
        date_order=ask.get("date_order"))
    output = b"".join(table.blocks())
    return output, [(fault.row if ask.get("sheet") else fault.line,
                     fault.code, fault.message) for fault in table.faults]


# Each case's options in the npm package's names, its input and output in
# base64, through JSON.
NODE_SCRIPT = r"""
import { table } from "numerology-reading";
let input = "";
for await (const piece of process.stdin) input += piece;
const out = [];
for (const { data, ask } of JSON.parse(input)) {
  const options = { profile: !!ask.profile, json: !!ask.json,
    csv: ask.sheet === "tsv" ? "tsv" : ask.sheet === "csv",
    foldAccents: ask.fold_accents !== false,
    dateOrder: ask.date_order ?? undefined };
  const made = table(Buffer.from(data, "base64"), options);
  const blocks = [];
  for await (const block of made.blocks()) blocks.push(block);
  out.push({ output: Buffer.concat(blocks).toString("base64"),
    faults: made.faults.map((f) => [ask.sheet ? f.row : f.line, f.code,
      f.message]) });
}
process.stdout.write(JSON.stringify(out));
"""


def run_javascript(tarball, cases):
    """Each case's table through the npm package, installed from its
    tarball; None when Node, npm or the tarball is missing."""
    for tool in ("node", "npm"):
        if not shutil.which(tool):
            print(f"SKIP: no {tool}: run tests/install_prerequisites.sh")
            return None
    if not os.path.exists(tarball):
        print(f"SKIP: no {tarball}: build the web preset first")
        return None
    sys.path.insert(0, HERE)
    from js_package_test import install  # noqa: E402
    with tempfile.TemporaryDirectory() as work:
        install(tarball, work)
        with open(os.path.join(work, "cases.mjs"), "w") as file:
            file.write(NODE_SCRIPT)
        given = [{"data": base64.b64encode(data).decode(), "ask": ask}
                 for data, ask in cases]
        run = subprocess.run(["node", "cases.mjs"], cwd=work,
                             input=json.dumps(given).encode(),
                             capture_output=True, check=True)
    return [(base64.b64decode(each["output"]),
             [tuple(fault) for fault in each["faults"]])
            for each in json.loads(run.stdout)]


def differences(name, results):
    """What differs among the front ends' results for one case."""
    said = []
    (_, (yardstick, c_faults)), *others = results
    for front_end, (output, faults) in others:
        if output != yardstick:
            at = next((at for at, (mine, theirs) in
                       enumerate(zip(output, yardstick)) if mine != theirs),
                      min(len(output), len(yardstick)))
            near = slice(max(at - 20, 0), at + 20)
            said.append(f"{name}: {front_end}'s bytes differ from the C "
                        f"interface's from byte {at}: {output[near]!r}, "
                        f"not {yardstick[near]!r}")
        # The program says no code: its faults' places alone are compared.
        places = [(where, code) for where, code, _ in faults]
        expected = [(where, code if faults and faults[0][1] is not None
                     else None) for where, code, _ in c_faults]
        if places != expected:
            said.append(f"{name}: {front_end}'s faults {faults} are not "
                        f"the C interface's {c_faults}")
            continue
        # Each front end says the library's message, and may add its own
        # words for an option after it.
        for (_, _, words), (_, _, library_words) in zip(faults, c_faults):
            if not words.startswith(library_words):
                said.append(f"{name}: {front_end} says {words!r}, not "
                            f"{library_words!r}")
    return said


def main():
    library, program, python_dir, tarball = sys.argv[1:5]
    c_interface = CInterface(os.path.abspath(library))
    # The package finds the library already loaded, by its soname.
    sys.path.insert(0, os.path.abspath(python_dir))
    import numerology
    cases = list(CASES.values())
    results = {name: [("the C interface", c_interface.run(case)),
                      ("numerology-table", run_program(program, case)),
                      ("the Python package", run_python(numerology, case))]
               for name, case in CASES.items()}
    javascript = run_javascript(tarball, cases)
    if javascript is not None:
        for name, outcome in zip(CASES, javascript):
            results[name].append(("the npm package", outcome))
    failed = [said for name in CASES
              for said in differences(name, results[name])]
    for said in failed:
        print(f"FAIL: {said}")
    faulted = sum(bool(results[name][0][1][1]) for name in CASES)
    front_ends = len(results[next(iter(CASES))])
    print(f"{len(CASES)} cases ({faulted} with faults) through {front_ends} "
          f"front ends: {len(failed)} differences")
    if failed:
        return 1
    return 77 if javascript is None else 0


if __name__ == "__main__":
    sys.exit(main())
