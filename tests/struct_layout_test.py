#!/usr/bin/env python3
"""library/struct_layout.py catches a binding that would read a struct
wrong: run on copies of numerology.h, each changed as a new version might
change it, the check of the Python package's ctypes structures fails and
names the first field that differs; on the header as it is, it passes; a
field it cannot read is refused, not skipped; a constant the package
gives another number than the header, or one the header lacks, fails it.

usage: struct_layout_test.py STRUCT_LAYOUT_PY NUMEROLOGY_H LIBRARY_PY
"""

import os
import subprocess
import sys
import tempfile

# (what changes, the header's text, its replacement, what the check says)
CASES = [
    ("a field added inside numerology_profile",
     "  int32_t has_birth_date;    /* 0 or 1 */\n",
     "  int32_t has_birth_date;    /* 0 or 1 */\n  int32_t birth_hour;\n",
     "Profile (numerology_profile), field 11: numerology_date birth_date "
     "at byte 232 where numerology.h has int32_t birth_hour at byte 232"),
    ("a field added at the end of numerology_profile",
     "  int32_t heart_personality_bridge;\n} numerology_profile;",
     "  int32_t heart_personality_bridge;\n  int32_t soul_urge;\n"
     "} numerology_profile;",
     "Profile (numerology_profile), field 33: nothing where numerology.h "
     "has int32_t soul_urge at byte 704"),
    ("an array made longer",
     "  int32_t steps[3]; /* each digit sum; the last is number */",
     "  int32_t steps[4]; /* each digit sum; the last is number */",
     "Reduction (numerology_reduction), field 5: int32_t steps[3] at byte "
     "16 where numerology.h has int32_t steps[4] at byte 16"),
    ("a field renamed",
     "  int32_t worth;\n} numerology_letter;",
     "  int32_t value;\n} numerology_letter;",
     "Letter (numerology_letter), field 2: int32_t worth at byte 4 where "
     "numerology.h has int32_t value at byte 4"),
    ("two fields swapped",
     "  int32_t from_age;\n  int32_t to_age; /* -1 for the rest of life */",
     "  int32_t to_age;\n  int32_t from_age;",
     "Pinnacle (numerology_pinnacle), field 2: int32_t from_age at byte 28 "
     "where numerology.h has int32_t to_age at byte 28"),
    ("a field of a type the reader does not know",
     "  int32_t has_letters;           /* 0 or 1: balance and subconscious "
     "self */",
     "  double has_letters;",
     "struct numerology_profile: the field has_letters is of the unknown "
     "type double"),
    ("a result code given another number",
     "#define NUMEROLOGY_BAD_RECORD 20\n",
     "#define NUMEROLOGY_BAD_RECORD 21\n",
     "BAD_RECORD = 20 where numerology.h has NUMEROLOGY_BAD_RECORD 21"),
    ("a flag taken out",
     "#define NUMEROLOGY_KEEP_ACCENTS 1u",
     "#define NUMEROLOGY_KEEP_ACCENT 1u",
     "KEEP_ACCENTS = 1: numerology.h has no NUMEROLOGY_KEEP_ACCENTS"),
]


def check(struct_layout, header, library):
    return subprocess.run([sys.executable, struct_layout, header, "--python",
                           library], capture_output=True, text=True)


def main():
    struct_layout, header, library = sys.argv[1:4]
    failures = 0
    found = check(struct_layout, header, library)
    if found.returncode != 0:
        failures += 1
        print(f"FAIL: the header as it is: {found.stdout}{found.stderr}")
    with open(header, encoding="utf-8") as file:
        text = file.read()
    with tempfile.TemporaryDirectory() as work:
        for what, old, new, said in CASES:
            if text.count(old) != 1:
                failures += 1
                print(f"FAIL: {what}: the header holds {old!r} "
                      f"{text.count(old)} times")
                continue
            changed = os.path.join(work, "numerology.h")
            with open(changed, "w", encoding="utf-8") as file:
                file.write(text.replace(old, new))
            found = check(struct_layout, changed, library)
            output = found.stdout + found.stderr
            if found.returncode != 1 or said not in output:
                failures += 1
                print(f"FAIL: {what}: status {found.returncode}, "
                      f"{output!r}; expected {said!r}")
    print(f"{len(CASES) + 1 - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
