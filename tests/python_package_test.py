#!/usr/bin/env python3
"""Installs the Python package (the distribution numerology-reading) as its
users do, without the network, and runs its tests (Debian's python3-pytest)
against the programs:

- --wheel WHEEL: the wheel that CMake's python_wheel target made, into a
  fresh virtual environment of Debian's Python that sees nothing of the
  system's packages, with no library of the system at hand: it imports,
  gives its version through importlib.metadata, holds its LICENSE and one
  abi3 extension that needs the C library alone (glibc 2.17 or older, as
  its manylinux tag says); then into one that sees the system's pytest,
  for the tests.
- --source SOURCE_DIR: pip install --no-build-isolation ./python from a copy
  of the source tree, with Debian's setuptools and wheel, over the library
  of the build (NUMEROLOGY_LIBRARY, NUMEROLOGY_INCLUDE), and a first check.
- --site DIR: the package found in that folder (an unpacked
  python3-numerology), its .dist-info included.

usage: python_package_test.py PROGRAMS_DIR (--wheel WHEEL_OR_DIR | --source
       SOURCE_DIR --library ARCHIVE --include DIRS | --site DIR)
Exits 77 when Debian's Python lacks pytest, setuptools, wheel or venv.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "python")
PYTHON = "/usr/bin/python3"
# What a manylinux wheel's module may need of the system.
MANYLINUX_LIBRARIES = {"libc.so.6", "libm.so.6", "libpthread.so.0",
                       "ld-linux-x86-64.so.2", "ld-linux-aarch64.so.1"}

# Run by the installed package's Python: what a user of the distribution
# sees, before any test.
FIRST_CHECK = r"""
import importlib.metadata, os, sys
import numerology
version = importlib.metadata.version("numerology-reading")
assert version == numerology.__version__ == numerology.library_version(), (
    version, numerology.__version__, numerology.library_version())
files = [str(f) for f in importlib.metadata.files("numerology-reading")
         or []]
licence = [f for f in files if os.path.basename(f) == "LICENSE"]
modules = [f for f in files if f.endswith(".abi3.so")]
if sys.argv[1] == "wheel":
    assert licence, files
    assert modules == ["numerology/_numerology.abi3.so"], files
print(numerology.numbers("John Lennon").chaldean_number,
      numerology.__file__)
"""


def missing_prerequisite():
    for module, package in (("pytest", "python3-pytest"),
                            ("setuptools", "python3-setuptools"),
                            ("wheel", "python3-wheel"),
                            ("venv", "python3-venv"),
                            ("ensurepip", "python3-venv")):
        found = subprocess.run([PYTHON, "-c", f"import {module}"],
                               capture_output=True).returncode == 0
        if not found:
            return f"{PYTHON} has no {module}: install {package}"
    return None


def venv(folder, system_site):
    subprocess.run([PYTHON, "-m", "venv", *(["--system-site-packages"]
                                            if system_site else []), folder],
                   check=True)
    return os.path.join(folder, "bin", "python")


def pip_install(python, what, environment, *options):
    subprocess.run([python, "-m", "pip", "install", "--no-index",
                    "--no-cache-dir", "--quiet", *options, what],
                   check=True, env=environment)


def first_check(python, kind, environment, work):
    found = subprocess.run([python, "-c", FIRST_CHECK, kind],
                           env=environment, cwd=work, capture_output=True,
                           text=True)
    print(f"{kind}: {found.stdout.strip()}{found.stderr}")
    return found.returncode


def extension_needs(site):
    """The shared libraries that the installed extension module needs, and
    the newest glibc version of the symbols it takes from them."""
    (module,) = glob.glob(os.path.join(site, "numerology", "*.so"))
    dynamic = subprocess.run(["readelf", "-d", module], capture_output=True,
                             text=True, check=True).stdout
    symbols = subprocess.run(["objdump", "-T", module], capture_output=True,
                             text=True, check=True).stdout
    versions = [tuple(map(int, found.split(".")))
                for found in re.findall(r"GLIBC_([0-9.]+)", symbols)]
    return ([line.split("[")[1].rstrip("]") for line in dynamic.splitlines()
             if "(NEEDED)" in line], max(versions, default=()))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs_dir")
    how = parser.add_mutually_exclusive_group(required=True)
    how.add_argument("--wheel")
    how.add_argument("--source")
    how.add_argument("--site")
    parser.add_argument("--library")
    parser.add_argument("--include")
    options = parser.parse_args()
    if not os.path.exists(PYTHON):
        print(f"SKIP: no {PYTHON}")
        return 77
    why = missing_prerequisite()
    if why:
        print(f"SKIP: {why}")
        return 77
    environment = dict(os.environ,
                       NUMEROLOGY_PROGRAMS=os.path.abspath(
                           options.programs_dir),
                       NUMEROLOGY_GUIDE=os.path.abspath(
                           os.path.join(HERE, "..", "docs", "library.md")),
                       NUMEROLOGY_HEADER=os.path.abspath(
                           os.path.join(HERE, "..", "library", "numerology",
                                        "numerology.h")),
                       PYTHONDONTWRITEBYTECODE="1")
    # No library of the build or the system is at hand: the package holds
    # its own.
    for variable in ("PYTHONPATH", "LD_LIBRARY_PATH", "PIP_FIND_LINKS",
                     "PIP_INDEX_URL"):
        environment.pop(variable, None)
    with tempfile.TemporaryDirectory() as work:
        if options.site:
            environment["PYTHONPATH"] = os.path.abspath(options.site)
            python = PYTHON
            if first_check(python, "deb", environment, work):
                return 1
        elif options.source:
            # pip builds in the tree it is given: a copy keeps the source
            # clean. setup.py takes the version from CMakeLists.txt above.
            source = os.path.join(work, "source", "python")
            shutil.copytree(SOURCE, source, symlinks=False,
                            ignore=shutil.ignore_patterns(
                                "build", "*.egg-info", "__pycache__",
                                "tests"))
            shutil.copyfile(os.path.join(HERE, "..", "CMakeLists.txt"),
                            os.path.join(work, "source", "CMakeLists.txt"))
            python = venv(os.path.join(work, "venv"), system_site=True)
            building = dict(environment,
                            NUMEROLOGY_LIBRARY=os.path.abspath(
                                options.library),
                            NUMEROLOGY_INCLUDE=options.include)
            pip_install(python, source, building, "--no-build-isolation")
            return first_check(python, "source", environment, work)
        else:
            if os.path.isdir(options.wheel):  # the folder that holds it
                (options.wheel,) = glob.glob(os.path.join(options.wheel,
                                                          "*.whl"))
            if not re.fullmatch(r"numerology_reading-[0-9.]+-cp39-abi3-"
                                r"manylinux_2_17_\w+\.whl",
                                os.path.basename(options.wheel)):
                print(f"FAIL: the wheel is {options.wheel}")
                return 1
            fresh = venv(os.path.join(work, "fresh"), system_site=False)
            pip_install(fresh, os.path.abspath(options.wheel), environment)
            site = subprocess.run(
                [fresh, "-c", "import sysconfig; "
                 "print(sysconfig.get_paths()['purelib'])"],
                capture_output=True, text=True, check=True).stdout.strip()
            # As its manylinux_2_17 tag promises: the C library alone, of
            # glibc 2.17 or older.
            needs, newest = extension_needs(site)
            if not set(needs) <= MANYLINUX_LIBRARIES or newest > (2, 17):
                print(f"FAIL: the wheel's extension module needs {needs}, "
                      f"glibc {newest}")
                return 1
            if first_check(fresh, "wheel", environment, work):
                return 1
            python = venv(os.path.join(work, "venv"), system_site=True)
            pip_install(python, os.path.abspath(options.wheel), environment)
        # The tests run from elsewhere, so that the package imported is
        # the one installed.
        tests = os.path.join(work, "tests")
        shutil.copytree(os.path.join(SOURCE, "tests"), tests)
        return subprocess.run(
            [python, "-m", "pytest", "-q", "-p", "no:cacheprovider", tests],
            env=environment, cwd=work).returncode


if __name__ == "__main__":
    sys.exit(main())
