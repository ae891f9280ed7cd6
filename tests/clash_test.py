#!/usr/bin/env python3
"""Programs that define every name the library's archive once defined
besides its interface (tests/clash/) link with the library, static and
shared, and print what numerology-profile prints: the library calls none of
their names, nor they any of its.

usage: clash_test.py NUMEROLOGY_PROFILE PROGRAM...
"""

import subprocess
import sys

ARGUMENTS = ["--on", "2026-06-15", "John Lennon", "1940-10-09"]


def main():
    profile, *programs = sys.argv[1:]
    expected = (
        subprocess.run([profile, "--json", *ARGUMENTS], capture_output=True,
                       check=True).stdout +
        subprocess.run([profile, *ARGUMENTS], capture_output=True,
                       check=True).stdout +
        b"16 7\n")  # "Jos\xe9" read as Windows-1252: Jose's numbers
    failures = 0
    for program in programs:
        run = subprocess.run([program], capture_output=True)
        if run.returncode != 0 or run.stdout != expected:
            failures += 1
            print(f"FAIL: {program}: status {run.returncode}, printed\n"
                  f"{run.stdout.decode(errors='replace')}")
    print(f"{len(programs) - failures} of {len(programs)} programs print "
          "numerology-profile's text")
    return 1 if failures or not programs else 0


if __name__ == "__main__":
    sys.exit(main())
