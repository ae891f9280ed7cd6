#!/usr/bin/env python3
"""The JSON Schemas in docs/schemas describe what the programs print:
numerology-profile --json for people with and without dates, masters and
every karmic debt, and each row of numerology-table --json, with and
without --profile, of lists and sheets with refused lines. Objects that
break the schemas' rules are refused by them.

usage: json_schema_test.py NUMEROLOGY_PROFILE NUMEROLOGY_TABLE SCHEMA_DIR
"""

import copy
import json
import os
import subprocess
import sys
import tempfile

import jsonschema

PROFILES = [
    ["John Lennon", "1940-10-09"],
    ["--on", "2026-06-15", "Ann Lee", "1975-12-29"],   # masters 11, 33
    ["--on", "1990-01-01", "Bob Dylan", "1987-07-16"],  # debts 14, 16
    ["Ada Lovelace", "1996-09-19"],                     # debt 19
    ["Lynn Yates"],
    ["--", "1 2"],                                      # no letter
    ["Jos\u00e9", "14/05/1990", "--date-order", "dmy"],
    ["\u00e9" * 63 + "a"],
    # Every school's rule that is not the default, and Chaldean masters:
    # Roshan Kumar 38/11, a birth on the 29th 11, John Smith's 44, Rahu.
    ["--y-vowel", "always", "--w-vowel", "after-vowel", "--life-path",
     "digits", "--karmic-debt", "parts", "--chaldean-masters", "11,22",
     "--on", "2020-03-01", "--personal-year", "birthday", "Roshan Kumar",
     "1990-07-29"],
    ["--masters", "11,22,33,44", "--planets", "vedic", "John Smith",
     "1990-07-13"],
    ["--masters", "none", "--expression", "by-name", "Nikhil Kumar",
     "1964-01-24"],
    ["John Winston Lennon", "1940-10-09", "--name-in-use", "John Lennon"],
]
LIST = ("John Lennon\t1940-10-09\nAnn\t1990-02-30\nBob Dylan\t14/05/1990\n"
        + "x" * 130 + "\n\t\n!!!\nMary\n=1+1\t2000-02-29\n"
        "\u0414\u043c\u0438\u0442\u0440\u0438\u0439\t1990-05-14\n").encode()
SHEET = ("First,Last,Birth date,City\nAnn,Lee,1975-12-29,Paris\n"
         "Bob,Dylan,1990-02-30,\n,,,\n\u674e,\u5c0f\u9f99,1990-05-14,\n"
         + "z" * 70 + "," + "z" * 70 + ",1990-05-14,\n").encode()
# A name in use beside the name at birth: one counted, one empty, one of
# another script.
IN_USE_SHEET = ("Name,Known as,Birth date\n"
                "John Winston Lennon,John Lennon,1940-10-09\nFog,,\n"
                "Ann,\u0414\u043c\u0438\u0442\u0440\u0438\u0439,1980-01-02\n"
                ).encode()


def validator(schema_dir, name, store):
    with open(os.path.join(schema_dir, name), encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft202012Validator.check_schema(schema)
    resolver = jsonschema.RefResolver.from_schema(schema, store=store)
    return jsonschema.Draft202012Validator(schema, resolver=resolver)


def errors_of(check, value):
    return [error.message for error in check.iter_errors(value)]


def main():
    profile, table, schema_dir = sys.argv[1:]
    store = {}
    for name in os.listdir(schema_dir):
        with open(os.path.join(schema_dir, name), encoding="utf-8") as file:
            schema = json.load(file)
        store[schema["$id"]] = schema
    person_check = validator(schema_dir, "numerology-profile.schema.json",
                             store)
    row_check = validator(schema_dir, "numerology-table-row.schema.json",
                          store)
    failures, checked = [], 0
    people = []
    for arguments in PROFILES:
        run = subprocess.run([profile, "--json", *arguments],
                             capture_output=True, check=True)
        people.append(json.loads(run.stdout))
    rows = []
    with tempfile.TemporaryDirectory() as work:
        sheet = os.path.join(work, "people.csv")
        with open(sheet, "wb") as file:
            file.write(SHEET)
        in_use_sheet = os.path.join(work, "known.csv")
        with open(in_use_sheet, "wb") as file:
            file.write(IN_USE_SHEET)
        for options, data in ((["--json"], LIST),
                              (["--json", "--profile"], LIST),
                              (["--json", "--date-order", "dmy", "--profile"],
                               LIST),
                              (["--json", sheet], b""),
                              (["--json", "--profile", sheet], b""),
                              (["--json", "--profile", in_use_sheet], b""),
                              (["--json", "--profile", "--masters",
                                "11,22,33,44", "--planets", "vedic",
                                "--chaldean-masters", "11,22"],
                               b"John Smith\t1990-07-29\nD\n")):
            run = subprocess.run([table, *options], input=data,
                                 capture_output=True)
            if run.returncode not in (0, 1) or not run.stdout:
                failures.append(f"numerology-table {options}: status "
                                f"{run.returncode}")
            rows += [json.loads(line) for line in run.stdout.splitlines()]
    for check, values in ((person_check, people), (row_check, rows)):
        for value in values:
            checked += 1
            for error in errors_of(check, value):
                failures.append(f"{value.get('name')!r}: {error}")
    # What the schemas must refuse: a missing field, a field of no kind
    # they know, a number that no reduction gives, a date numbers without
    # the date's other numbers.
    broken = copy.deepcopy(people[0])
    del broken["planet"]
    wrong_number = dict(people[0], life_path=10)
    extra = dict(people[0], colour="blue")
    no_school = {key: value for key, value in people[0].items()
                 if key != "school"}
    other_school = dict(people[0], school=dict(people[0]["school"],
                                               masters="11,22"))
    half_row = {key: value for key, value in rows[-1].items()
                if key != "maturity"}
    for check, value, what in ((person_check, broken, "no planet"),
                               (person_check, wrong_number, "life path 10"),
                               (person_check, extra, "a field 'colour'"),
                               (person_check, no_school, "no school"),
                               (person_check, other_school,
                                "masters 11 and 22 alone"),
                               (row_check, half_row, "a row without maturity")):
        if not errors_of(check, value):
            failures.append(f"the schema takes {what}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{checked} objects checked, {len(failures)} failures")
    return 1 if failures or checked < 20 else 0


if __name__ == "__main__":
    sys.exit(main())
