#!/usr/bin/env python3
"""The Python package is typed: mypy --strict finds nothing in it, and in a
caller's code it finds a choice that is not one of a keyword argument's
(a Literal) and a name that is not str or bytes.

usage: python_types_test.py PACKAGE_PARENT_DIR
Exits 77 when Debian's Python lacks mypy (python3-mypy).
"""

import os
import subprocess
import sys
import tempfile

PYTHON = "/usr/bin/python3"

CALLER = '''import numerology

numerology.profile("Ann", masters="11,22,33,44")
numerology.numbers_of(["Ann"], rows=True)[0]["planet"]
numerology.profile("Ann", masters="44")
numerology.numbers(42)
numerology.table("Ann", encoding="latin-1")
'''
# The lines of CALLER that mypy must refuse, and those it must let be.
REFUSED = [5, 6, 7]


def mypy(work, *arguments):
    return subprocess.run(
        [PYTHON, "-m", "mypy", "--strict", "--no-incremental",
         "--cache-dir", os.path.join(work, "cache"), *arguments],
        capture_output=True, text=True)


def main():
    package_parent = os.path.abspath(sys.argv[1])
    if subprocess.run([PYTHON, "-c", "import mypy"],
                      capture_output=True).returncode != 0:
        print(f"SKIP: {PYTHON} has no mypy: install python3-mypy")
        return 77
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        os.environ["MYPYPATH"] = package_parent
        found = mypy(work, "-p", "numerology")
        if found.returncode != 0:
            failures += 1
            print(f"FAIL: mypy --strict -p numerology:\n{found.stdout}")
        caller = os.path.join(work, "caller.py")
        with open(caller, "w", encoding="utf-8") as file:
            file.write(CALLER)
        found = mypy(work, caller)
        lines = sorted({int(line.split(":")[1])
                        for line in found.stdout.splitlines()
                        if line.startswith(caller + ":") and
                        ": error:" in line})
        if lines != REFUSED:
            failures += 1
            print(f"FAIL: mypy refused the caller's lines {lines}, not "
                  f"{REFUSED}:\n{found.stdout}")
    print("FAIL" if failures else "passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
