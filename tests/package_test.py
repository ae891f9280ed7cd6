#!/usr/bin/env python3
"""Packages a build with CPack, unpacks the package as a user would, checks
what it holds, and runs each unpacked program on one row of its end-to-end
table. With --lintian, checks the .deb with lintian instead.

usage: package_test.py BUILD_DIR [--emulator COMMAND] [--windows]
                       [--lintian LINTIAN]
"""

import argparse
import glob
import os
import subprocess
import sys
import tarfile
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROW = "the run for Fog, spelled out"
TABLE_ROW = "three names from standard input"
PROFILE_ROW = "John Lennon with his birth date, step by step"

# What each kind of package must hold besides the program, and where the
# program is, relative to the folder it unpacks into.
CONTENTS = {
    ".deb": ("usr/bin/numerology", [
        "usr/bin/numerology-table",
        "usr/bin/numerology-profile",
        "usr/share/man/man1/numerology.1.gz",
        "usr/share/man/man1/numerology-table.1.gz",
        "usr/share/man/man1/numerology-profile.1.gz",
        "usr/share/numerology/numerology.html",
        "usr/share/doc/numerology/copyright",
        "usr/share/doc/numerology/changelog.gz"]),
    ".tar.xz": ("*/bin/numerology", [
        "*/bin/numerology-table", "*/bin/numerology-profile",
        "*/share/man/man1/numerology.1.gz",
        "*/share/man/man1/numerology-table.1.gz",
        "*/share/man/man1/numerology-profile.1.gz",
        "*/share/numerology/numerology.html", "*/README.md",
        "*/LICENSE"]),
    ".zip": ("*/numerology.exe", [
        "*/numerology-table.exe", "*/numerology-profile.exe", "*/README.txt",
        "*/LICENSE.txt", "*/numerology.html", "*/manual/numerology.1.html",
        "*/manual/numerology-table.1.html",
        "*/manual/numerology-profile.1.html",
        "*/manual/manual.css", "*/docs/windows.md"]),
}

# What the library's packages hold, under /usr.
LIBRARY_CONTENTS = [
    "lib/*/libnumerology.so.1", "lib/*/libnumerology.so", "lib/*/libnumerology.a",
    "include/numerology/numerology.h", "include/numerology/numerology.hpp",
    "include/numerology/numerology_version.h",
    "lib/*/cmake/numerology/numerology-config.cmake",
    "lib/*/cmake/numerology/numerology-config-version.cmake",
    "lib/*/pkgconfig/numerology.pc",
    "share/doc/libnumerology1/copyright",
    "share/doc/libnumerology-dev/copyright",
    "share/doc/libnumerology-dev/library.md",
    "share/doc/libnumerology-dev/NEWS",
    "share/doc/libnumerology-dev/examples/demo.c",
    "share/doc/libnumerology-dev/examples/demo.cpp",
    "share/doc/libnumerology-dev/examples/demo.py",
    "share/doc/libnumerology-dev/examples/table.c",
    "share/doc/libnumerology-dev/examples/sheet.c",
    "share/doc/libnumerology-dev/examples/CMakeLists.txt",
    "share/man/man3/libnumerology.3.gz",
    "share/man/man3/numerology_json.3.gz",
    "share/doc/libnumerology-dev/schemas/numerology-profile.schema.json",
    "share/doc/libnumerology-dev/schemas/numerology-table-row.schema.json"]


def unpack(package, folder):
    """Unpacks a package into `folder`; returns the program's path."""
    if package.endswith(".deb"):
        subprocess.run(["dpkg-deb", "-x", package, folder], check=True)
    elif package.endswith(".tar.xz"):
        with tarfile.open(package) as archive:
            archive.extractall(folder)
    else:
        with zipfile.ZipFile(package) as archive:
            archive.extractall(folder)
    kind = next(k for k in CONTENTS if package.endswith(k))
    program, others = CONTENTS[kind]
    for wanted in [program] + others:
        if len(glob.glob(os.path.join(folder, wanted))) != 1:
            sys.exit(f"FAIL: {os.path.basename(package)} holds no {wanted}")
    # Every numerology.html a package holds is the page, never a manual page.
    for path in glob.glob(os.path.join(folder, "**", "numerology.html"),
                          recursive=True):
        with open(path, "rb") as file:
            if b"Content-Security-Policy" not in file.read():
                sys.exit(f"FAIL: {path} is not the page")
    if kind == ".zip":
        check_windows_readme(glob.glob(os.path.join(folder, "*/README.txt"))[0])
    return glob.glob(os.path.join(folder, program))[0]


def check_library_packages(packages, pythons, folder):
    """The library's two packages and the Python package, unpacked beside
    the programs' (as `dpkg -x` does), serve the guide's examples as an
    install does."""
    names = sorted(os.path.basename(path).split("_")[0] for path in packages)
    if names != ["libnumerology-dev", "libnumerology1"]:
        sys.exit(f"FAIL: the library's packages are {names}")
    for package in packages + pythons:
        subprocess.run(["dpkg-deb", "-x", package, folder], check=True)
    prefix = os.path.join(folder, "usr")
    for wanted in LIBRARY_CONTENTS:
        if len(glob.glob(os.path.join(prefix, wanted))) != 1:
            sys.exit(f"FAIL: the library's packages hold no {wanted}")
    return subprocess.run([sys.executable,
                           os.path.join(HERE, "library_consumer_test.py"),
                           os.path.join(prefix, "bin"), "--prefix",
                           prefix, "--python", os.path.join(
                               prefix, "lib", "python3", "dist-packages")]
                          ).returncode


def check_python_package(packages, folder):
    """python3-numerology, unpacked beside the library's packages, passes
    the Python package's tests with the unpacked library and programs."""
    names = [os.path.basename(path).split("_")[0] for path in packages]
    if names != ["python3-numerology"]:
        sys.exit(f"FAIL: the Python packages are {names}")
    subprocess.run(["dpkg-deb", "-x", packages[0], folder], check=True)
    site = os.path.join(folder, "usr", "lib", "python3", "dist-packages")
    for wanted in ("numerology/__init__.py", "numerology/py.typed",
                   "numerology/_numerology.pyi",
                   "numerology/_numerology.abi3.so",
                   "numerology_reading-*.dist-info/METADATA"):
        if len(glob.glob(os.path.join(site, wanted))) != 1:
            sys.exit(f"FAIL: python3-numerology holds no {wanted}")
    return subprocess.run([sys.executable,
                           os.path.join(HERE, "python_package_test.py"),
                           os.path.join(folder, "usr", "bin"),
                           "--site", site]).returncode


def check_windows_readme(path):
    """The zip's README speaks to a Windows user: how to use the programs,
    in Notepad's line ends, and nothing of building them."""
    with open(path, "rb") as file:
        text = file.read()
    if b"\n" in text.replace(b"\r\n", b""):
        sys.exit("FAIL: README.txt has a line end without \\r")
    for wanted in (b"Double-click", b"cmd", b"PowerShell", b"--bom",
                   b"MIT", b"numerology.html", b"manual\\"):
        if wanted not in text:
            sys.exit(f"FAIL: README.txt says nothing of {wanted.decode()}")
    if b"cmake" in text.lower():
        sys.exit("FAIL: README.txt speaks of building")
    # Run in the program's folder, *.txt would count README.txt and
    # LICENSE.txt as lists of names.
    if b"numerology-table *.txt" in text or b"lists\\*.txt" not in text:
        sys.exit("FAIL: README.txt's example of many lists is not a folder "
                 "of lists")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--emulator", default="")
    parser.add_argument("--windows", action="store_true")
    parser.add_argument("--lintian")
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        subprocess.run(["cpack", "--config",
                        os.path.join(options.build_dir, "CPackConfig.cmake"),
                        "-B", work], check=True, stdout=subprocess.DEVNULL)
        packages = sorted(path for kind in CONTENTS
                          for path in glob.glob(os.path.join(work, "*" + kind)))
        libraries = [path for path in packages
                     if os.path.basename(path).startswith("libnumerology")]
        pythons = [path for path in packages
                   if os.path.basename(path).startswith("python3-")]
        programs = [path for path in packages
                    if path not in libraries + pythons]
        if len(programs) != 1:
            sys.exit(f"FAIL: expected one package of the programs, found "
                     f"{packages}")
        if options.lintian:
            return subprocess.run([options.lintian, "--fail-on",
                                   "error,warning", "--display-info",
                                   *packages]).returncode
        unpacked = os.path.join(work, "unpacked")
        program = unpack(programs[0], unpacked)
        status = 0
        if libraries:
            status |= check_library_packages(libraries, pythons, unpacked)
        if libraries or pythons:
            status |= check_python_package(pythons, unpacked)
        beside = lambda name: os.path.join(
            os.path.dirname(program),
            name + (".exe" if options.windows else ""))
        for row, executable, which in (
                (ROW, program, []),
                (TABLE_ROW, beside("numerology-table"), ["--table"]),
                (PROFILE_ROW, beside("numerology-profile"), ["--profile"])):
            command = [sys.executable, os.path.join(HERE, "end_to_end.py"),
                       "--only", row, *which, executable]
            if options.emulator:
                command += ["--emulator", options.emulator]
            if options.windows:
                command.append("--windows")
            status |= subprocess.run(command).returncode
        return status


if __name__ == "__main__":
    sys.exit(main())
