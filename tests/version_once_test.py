#!/usr/bin/env python3
"""The version is written once, in CMakeLists.txt's project(): every other
file of the tree that names it gets it from the build. Fails on a file that
holds the version (or its NUMEROLOGY_VERSION_NUMBER) by hand, and on NEWS or
Debian's changelog whose newest section is not of this version.

usage: version_once_test.py SOURCE_DIR VERSION
"""

import os
import re
import sys

# The one place, and the two histories whose newest heading names it.
THE_PLACE = "CMakeLists.txt"
HISTORIES = {"NEWS", os.path.join("packaging", "changelog")}
# Folders that the build, git or npm make.
SKIPPED = {".git", "build", "node_modules", "__pycache__"}


def hand_written(source, version, number):
    """The files under source, with their line numbers, that hold the
    version or its number otherwise than in project()."""
    written = re.compile(r"(?<![\d.])(%s|%d)(?![\d])" % (
        re.escape(version), number))
    found = []
    for folder, folders, files in os.walk(source):
        folders[:] = sorted(name for name in folders if name not in SKIPPED)
        for name in sorted(files):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, source)
            if relative in HISTORIES:
                continue
            try:
                with open(path, encoding="utf-8") as file:
                    lines = file.read().split("\n")
            except (UnicodeDecodeError, OSError):
                continue
            for number_of_line, line in enumerate(lines, 1):
                if relative == THE_PLACE and line.startswith("project("):
                    continue
                if written.search(line):
                    found.append(f"{relative}:{number_of_line}: {line.strip()}")
    return found


def history_problems(source, version):
    problems = []
    with open(os.path.join(source, "NEWS"), encoding="utf-8") as file:
        news = file.read().split("\n")
    heading = f"numerology {version}"
    if news[:2] != [heading, "=" * len(heading)]:
        problems.append(f"NEWS: the first heading is {news[0]!r}, not "
                        f"{heading!r} underlined with '='")
    with open(os.path.join(source, "packaging", "changelog"),
              encoding="utf-8") as file:
        entry = file.readline()
    if not entry.startswith(f"numerology ({version}) "):
        problems.append(f"packaging/changelog: the newest entry is "
                        f"{entry.strip()!r}, not of {version}")
    return problems


def main():
    source, version = sys.argv[1], sys.argv[2]
    major, minor, patch = (int(part) for part in version.split("."))
    number = major * 1000000 + minor * 1000 + patch
    problems = [f"{place}: the version by hand; take it from the build"
                for place in hand_written(source, version, number)]
    problems += history_problems(source, version)
    for problem in problems:
        print(f"FAIL: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
