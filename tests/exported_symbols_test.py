#!/usr/bin/env python3
"""The shared library exports its two interfaces and nothing else: every
function that numerology.h and numerology.hpp declare, and no other symbol.

usage: exported_symbols_test.py LIBRARY HEADER...
"""

import re
import subprocess
import sys


def declared(headers):
    names = set()
    for header in headers:
        with open(header, encoding="utf-8") as file:
            text = file.read()
        namespace = "numerology::" if header.endswith(".hpp") else ""
        for name in re.findall(r"NUMEROLOGY_API\b[^;]*?\b(\w+)\(", text, re.S):
            names.add(namespace + name)
    return names


def exported(library):
    listing = subprocess.run(["nm", "-D", "--defined-only", "-C", library],
                             capture_output=True, text=True, check=True)
    names = set()
    for line in listing.stdout.splitlines():
        symbol = line.split(" ", 2)[2]
        names.add(symbol.split("(")[0])
    return names


def main():
    library, *headers = sys.argv[1:]
    wanted, found = declared(headers), exported(library)
    for name in sorted(found - wanted):
        print(f"FAIL: {library} exports {name}, which no header declares")
    for name in sorted(wanted - found):
        print(f"FAIL: {library} does not export {name}")
    print(f"{len(wanted & found)} exported as declared")
    return 1 if found != wanted or not wanted else 0


if __name__ == "__main__":
    sys.exit(main())
