#!/usr/bin/env python3
"""library/struct_layout.py catches a binding that would read a struct
wrong. The scripts (the npm package's, the page's) read the structs by the
layout it gives; its C check, built with the library, holds that layout to
the compiler's. Run on copies of numerology.h, each changed as a new
version might change it: the check written from the header as it is fails
to compile against the changed one, naming the struct or field that moved;
the check written from the changed header compiles against it (the reader
follows the change as the compiler does); a field it cannot read is
refused, not skipped. (The Python package's extension module reads the
header itself: the compiler lays out its structs.)

usage: struct_layout_test.py STRUCT_LAYOUT_PY NUMEROLOGY_H VERSION_H CC
"""

import os
import shutil
import subprocess
import sys
import tempfile

# (what changes, the header's text, its replacement, what the check of the
# header as it is says when compiled against the changed one; for a field
# the reader refuses, what it says)
CASES = [
    ("a field added inside numerology_profile",
     "  int32_t has_birth_date;    /* 0 or 1 */\n",
     "  int32_t has_birth_date;    /* 0 or 1 */\n  int32_t birth_hour;\n",
     "the place of numerology_profile.birth_date"),
    ("a field added at the end of numerology_profile",
     "  int32_t heart_personality_bridge;\n} numerology_profile;",
     "  int32_t heart_personality_bridge;\n  int32_t soul_urge;\n"
     "} numerology_profile;",
     "the size of numerology_profile"),
    ("an array made longer",
     "  int32_t steps[3]; /* each digit sum; the last is number */",
     "  int32_t steps[4]; /* each digit sum; the last is number */",
     "the size of numerology_reduction"),
    ("a field renamed",
     "  int32_t worth;\n} numerology_letter;",
     "  int32_t value;\n} numerology_letter;",
     "worth"),
    ("two fields swapped",
     "  int32_t from_age;\n  int32_t to_age; /* -1 for the rest of life */",
     "  int32_t to_age;\n  int32_t from_age;",
     "the place of numerology_pinnacle.from_age"),
    ("a field of a type the reader does not know",
     "  int32_t has_letters;           /* 0 or 1: balance and subconscious "
     "self */",
     "  double has_letters;",
     "struct numerology_profile: the field has_letters is of the unknown "
     "type double"),
]


def compiled(compiler, check, header, version_header, work):
    """The compiler's run on the C check, against header as
    numerology/numerology.h beside the export and version headers."""
    folder = os.path.join(work, "include", "numerology")
    os.makedirs(folder, exist_ok=True)
    shutil.copyfile(header, os.path.join(folder, "numerology.h"))
    shutil.copyfile(version_header,
                    os.path.join(folder, "numerology_version.h"))
    return subprocess.run([compiler, "-std=c11", "-fsyntax-only", "-I",
                           os.path.join(work, "include"), check],
                          capture_output=True, text=True)


def written_check(struct_layout, header, path):
    return subprocess.run([sys.executable, struct_layout, header,
                           "--c-check", path], capture_output=True, text=True)


def main():
    struct_layout, header, version_header, compiler = sys.argv[1:5]
    failures = 0
    with open(header, encoding="utf-8") as file:
        text = file.read()
    with tempfile.TemporaryDirectory() as work:
        os.makedirs(os.path.join(work, "include", "numerology"))
        shutil.copyfile(
            os.path.join(os.path.dirname(os.path.abspath(header)),
                         "numerology_export.h"),
            os.path.join(work, "include", "numerology",
                         "numerology_export.h"))
        as_it_is = os.path.join(work, "as_it_is.c")
        found = written_check(struct_layout, header, as_it_is)
        run = compiled(compiler, as_it_is, header, version_header, work)
        if found.returncode != 0 or run.returncode != 0:
            failures += 1
            print(f"FAIL: the header as it is: {found.stderr}{run.stderr}")
        for what, old, new, said in CASES:
            if text.count(old) != 1:
                failures += 1
                print(f"FAIL: {what}: the header holds {old!r} "
                      f"{text.count(old)} times")
                continue
            changed = os.path.join(work, "changed.h")
            with open(changed, "w", encoding="utf-8") as file:
                file.write(text.replace(old, new))
            followed = os.path.join(work, "followed.c")
            found = written_check(struct_layout, changed, followed)
            if said.startswith("struct "):  # a field the reader refuses
                if found.returncode != 1 or said not in found.stderr:
                    failures += 1
                    print(f"FAIL: {what}: status {found.returncode}, "
                          f"{found.stderr!r}; expected {said!r}")
                continue
            stale = compiled(compiler, as_it_is, changed, version_header,
                             work)
            if stale.returncode == 0 or said not in stale.stderr:
                failures += 1
                print(f"FAIL: {what}: the check of the header as it is "
                      f"gave status {stale.returncode}, {stale.stderr!r}; "
                      f"expected {said!r}")
            run = compiled(compiler, followed, changed, version_header, work)
            if found.returncode != 0 or run.returncode != 0:
                failures += 1
                print(f"FAIL: {what}: the check of the changed header: "
                      f"{found.stderr}{run.stderr}")
    print(f"{len(CASES) + 1 - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
