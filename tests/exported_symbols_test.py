#!/usr/bin/env python3
"""The libraries hold the C interface and nothing else a program could meet:
the shared library exports every function that numerology.h declares, each
with the symbol version of the release that added it (a declaration marked
"Since 1.1" is NUMEROLOGY_1.1, the rest NUMEROLOGY_1.0), and no other
symbol; the static archive's global symbols are those functions and names
in the namespace numerology::internal.

usage: exported_symbols_test.py SHARED_LIBRARY STATIC_ARCHIVE HEADER
"""

import re
import subprocess
import sys

DECLARATION = re.compile(r"NUMEROLOGY_API\b[^;]*?\b(\w+)\(", re.S)


def declared(header):
    """{function: version} of the header's declarations."""
    with open(header, encoding="utf-8") as file:
        text = file.read()
    versions = {}
    for match in DECLARATION.finditer(text):
        # The comment that opens a line before the declaration is its own.
        comment = text[text.rfind("\n/*", 0, match.start()):match.start()]
        since = re.search(r"Since (\d+)\.(\d+)", comment)
        versions[match.group(1)] = ("NUMEROLOGY_{}.{}".format(*since.groups())
                                    if since else "NUMEROLOGY_1.0")
    return versions


def exported(library):
    """{symbol: version} of what the shared library defines, and the version
    names it defines."""
    listing = subprocess.run(
        ["nm", "-D", "--defined-only", "--with-symbol-versions", library],
        capture_output=True, text=True, check=True)
    symbols, version_names = {}, set()
    for line in listing.stdout.splitlines():
        kind, symbol = line.split()[1:3]
        if kind == "A":
            version_names.add(symbol)
            continue
        name, _, version = symbol.partition("@@")
        symbols[name] = version
    return symbols, version_names


def archive_globals(archive):
    listing = subprocess.run(["nm", "-g", "--defined-only", archive],
                             capture_output=True, text=True, check=True)
    names = [line.split()[2] for line in listing.stdout.splitlines()
             if len(line.split()) == 3]
    demangled = subprocess.run(["c++filt"], input="\n".join(names),
                               capture_output=True, text=True, check=True)
    return demangled.stdout.splitlines()


def main():
    library, archive, header = sys.argv[1:]
    wanted = declared(header)
    found, version_names = exported(library)
    failures = []
    for name in sorted(set(found) - set(wanted)):
        failures.append(f"{library} exports {name}, which no header declares")
    for name in sorted(set(wanted) - set(found)):
        failures.append(f"{library} does not export {name}")
    for name in sorted(set(wanted) & set(found)):
        if found[name] != wanted[name]:
            failures.append(f"{name} has version {found[name] or 'none'}, "
                            f"not {wanted[name]}")
    if version_names != set(wanted.values()):
        failures.append(f"{library} defines the versions "
                        f"{sorted(version_names)}, not "
                        f"{sorted(set(wanted.values()))}")
    strays = [name for name in archive_globals(archive)
              if name not in wanted
              and not name.startswith("numerology::internal::")]
    for name in strays:
        failures.append(f"{archive} defines the global {name}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(set(wanted) & set(found))} functions exported, in "
          f"{len(version_names)} versions; {len(strays)} stray globals in "
          "the archive")
    return 1 if failures or not wanted else 0


if __name__ == "__main__":
    sys.exit(main())
