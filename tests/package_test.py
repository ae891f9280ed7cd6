#!/usr/bin/env python3
"""Packages a build with CPack, unpacks the package as a user would, and runs
the unpacked program on one row of the end-to-end table.

usage: package_test.py BUILD_DIR [--emulator COMMAND] [--windows]
"""

import argparse
import glob
import os
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROW = "the run for Fog, spelled out"


def unpack(package, folder):
    """Unpacks a .deb or .zip into `folder`; returns the program's path."""
    if package.endswith(".deb"):
        subprocess.run(["dpkg-deb", "-x", package, folder], check=True)
        manual = os.path.join(folder, "usr/share/man/man1/numerology.1.gz")
        if not os.path.isfile(manual):
            sys.exit(f"FAIL: no manual page in {package}")
        return os.path.join(folder, "usr/bin/numerology")
    with zipfile.ZipFile(package) as archive:
        archive.extractall(folder)
    found = glob.glob(os.path.join(folder, "*", "numerology.exe"))
    readme = glob.glob(os.path.join(folder, "*", "README.md"))
    if len(found) != 1 or len(readme) != 1:
        sys.exit(f"FAIL: {package} holds {found} and {readme}")
    return found[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--emulator", default="")
    parser.add_argument("--windows", action="store_true")
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        subprocess.run(["cpack", "--config",
                        os.path.join(options.build_dir, "CPackConfig.cmake"),
                        "-B", work], check=True, stdout=subprocess.DEVNULL)
        packages = glob.glob(os.path.join(work, "*.deb")) + glob.glob(
            os.path.join(work, "*.zip"))
        if len(packages) != 1:
            sys.exit(f"FAIL: expected one package, found {packages}")
        program = unpack(packages[0], os.path.join(work, "unpacked"))
        command = [sys.executable, os.path.join(HERE, "end_to_end.py"),
                   "--only", ROW, program]
        if options.emulator:
            command += ["--emulator", options.emulator]
        if options.windows:
            command.append("--windows")
        return subprocess.run(command).returncode


if __name__ == "__main__":
    sys.exit(main())
