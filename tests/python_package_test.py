#!/usr/bin/env python3
"""Installs the Python package as its users do, with pip from the source
tree and without the network (Debian's python3-setuptools builds it), into
a virtual environment of Debian's Python, and runs its tests (Debian's
python3-pytest) against the programs. With --site, tests the package found
in that folder (an unpacked python3-numerology) instead.

usage: python_package_test.py LIBRARY_DIR PROGRAMS_DIR [--site DIR]
Exits 77 when Debian's Python lacks pytest, setuptools or venv.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "python")
PYTHON = "/usr/bin/python3"


def missing_prerequisite():
    for module, package in (("pytest", "python3-pytest"),
                            ("setuptools", "python3-setuptools"),
                            ("venv", "python3-venv"),
                            ("ensurepip", "python3-venv")):
        found = subprocess.run([PYTHON, "-c", f"import {module}"],
                               capture_output=True).returncode == 0
        if not found:
            return f"{PYTHON} has no {module}: install {package}"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("library_dir")
    parser.add_argument("programs_dir")
    parser.add_argument("--site")
    options = parser.parse_args()
    if not os.path.exists(PYTHON):
        print(f"SKIP: no {PYTHON}")
        return 77
    why = missing_prerequisite()
    if why:
        print(f"SKIP: {why}")
        return 77
    environment = dict(os.environ,
                       LD_LIBRARY_PATH=os.path.abspath(options.library_dir),
                       NUMEROLOGY_PROGRAMS=os.path.abspath(
                           options.programs_dir),
                       NUMEROLOGY_GUIDE=os.path.abspath(
                           os.path.join(HERE, "..", "docs", "library.md")),
                       NUMEROLOGY_HEADER=os.path.abspath(
                           os.path.join(HERE, "..", "library", "numerology",
                                        "numerology.h")),
                       PYTHONDONTWRITEBYTECODE="1")
    environment.pop("PYTHONPATH", None)
    with tempfile.TemporaryDirectory() as work:
        python = PYTHON
        if options.site:
            environment["PYTHONPATH"] = os.path.abspath(options.site)
        else:
            # pip builds in the tree it is given: a copy keeps the source
            # clean. setup.py takes the version from CMakeLists.txt above.
            source = os.path.join(work, "source", "python")
            shutil.copytree(SOURCE, source, ignore=shutil.ignore_patterns(
                "build", "*.egg-info", "__pycache__", "tests"))
            shutil.copyfile(os.path.join(HERE, "..", "CMakeLists.txt"),
                            os.path.join(work, "source", "CMakeLists.txt"))
            subprocess.run([PYTHON, "-m", "venv", "--system-site-packages",
                            os.path.join(work, "venv")], check=True)
            python = os.path.join(work, "venv", "bin", "python")
            subprocess.run([python, "-m", "pip", "install", "--no-index",
                            "--no-cache-dir", "--quiet", source],
                           check=True, env=environment)
        # The tests run from elsewhere, so that the package imported is
        # the one installed.
        tests = os.path.join(work, "tests")
        shutil.copytree(os.path.join(SOURCE, "tests"), tests)
        found = subprocess.run(
            [python, "-c", "import numerology; print(numerology.__file__)"],
            env=environment, cwd=work, capture_output=True, text=True)
        print("numerology from", found.stdout.strip() or found.stderr)
        return subprocess.run(
            [python, "-m", "pytest", "-q", "-p", "no:cacheprovider", tests],
            env=environment, cwd=work).returncode


if __name__ == "__main__":
    sys.exit(main())
