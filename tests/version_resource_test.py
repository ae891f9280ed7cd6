#!/usr/bin/python3
"""Reads the version resource and the manifest back from Windows
executables.

usage: version_resource_test.py VERSION EXE...  (needs Debian's
python3-pefile, for /usr/bin/python3)
"""

import os
import sys

import pefile

RT_MANIFEST = 24


def problems_of(path, version):
    pe = pefile.PE(path)
    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
               fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF)
    wanted = tuple(int(part) for part in version.split(".")) + (0,)
    strings = {}
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                strings.update((key.decode(), value.decode())
                               for key, value in table.entries.items())
    name = os.path.basename(path)
    expected = {
        "FileVersion": version + ".0",
        "ProductVersion": version + ".0",
        "ProductName": "numerology",
        "OriginalFilename": name,
    }
    problems = [f"{key} is {strings.get(key)!r}, not {value!r}"
                for key, value in expected.items()
                if strings.get(key) != value]
    if numbers != wanted:
        problems.append(f"fixed file version {numbers}, not {wanted}")
    if "The numerology authors" not in strings.get("LegalCopyright", ""):
        problems.append(f"LegalCopyright {strings.get('LegalCopyright')!r}")
    if not strings.get("FileDescription"):
        problems.append("no FileDescription")
    kinds = [entry.id for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries]
    if RT_MANIFEST not in kinds:
        problems.append("no manifest")
    return problems


def main():
    version, executables = sys.argv[1], sys.argv[2:]
    failed = 0
    for path in executables:
        problems = problems_of(path, version)
        failed += bool(problems)
        print(("FAIL " if problems else "ok   ") + os.path.basename(path)
              + "".join("\n  " + problem for problem in problems))
    print(f"{len(executables) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
