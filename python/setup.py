"""The extension module numerology._numerology, over the numerology
library, linked statically so that the wheel needs no library of the
system. The library is the one that NUMEROLOGY_LIBRARY names (its archive,
libnumerology.a) with its headers in NUMEROLOGY_INCLUDE (folders between
os.pathsep), as CMake's python_wheel target gives them; else the installed
one that pkg-config finds (Debian's libnumerology-dev)."""

import os
import platform
import re
import subprocess
import sys

from setuptools import Extension, setup

HERE = os.path.dirname(os.path.abspath(__file__))


def project_version():
    """The project's one version: project() in the CMakeLists.txt above."""
    path = os.path.join(HERE, "..", "CMakeLists.txt")
    with open(path, encoding="utf-8") as file:
        found = re.search(r"^project\(numerology VERSION (\d+\.\d+\.\d+)\b",
                          file.read(), re.M)
    if not found:
        raise SystemExit(f"setup.py: {path} gives no version in project()")
    return found.group(1)


def library():
    """(include folders, archive or None, link arguments)."""
    archive = os.environ.get("NUMEROLOGY_LIBRARY")
    if archive:
        folders = os.environ.get("NUMEROLOGY_INCLUDE", "").split(os.pathsep)
        return [folder for folder in folders if folder], archive, []

    def pkg_config(*arguments):
        try:
            return subprocess.run(["pkg-config", *arguments, "numerology"],
                                  capture_output=True, text=True,
                                  check=True).stdout.split()
        except (OSError, subprocess.CalledProcessError) as error:
            raise SystemExit(
                "setup.py: no numerology library: give NUMEROLOGY_LIBRARY "
                "and NUMEROLOGY_INCLUDE (CMake's python_wheel target does), "
                "or install libnumerology-dev") from error

    folders = [flag[2:] for flag in pkg_config("--cflags-only-I")]
    (libdir,) = pkg_config("--variable=libdir")
    static = os.path.join(libdir, "libnumerology.a")
    if os.path.exists(static):
        return folders, static, []
    return folders, None, pkg_config("--libs")


folders, archive, link = library()
extension = Extension(
    "numerology._numerology", ["numerology/_numerology.c"],
    include_dirs=folders, extra_objects=[archive] if archive else [],
    # Only PyInit__numerology is seen: the library's names stay inside;
    # and no symbols, as a release is shipped.
    extra_link_args=link + ["-Wl,--exclude-libs,ALL", "-s"],
    py_limited_api=True)

wheel = {"py_limited_api": "cp39"}
if archive and sys.platform == "linux" and platform.libc_ver()[0] == "glibc":
    # The library inside, the module needs the C library alone, and of it
    # nothing newer than glibc 2.17 (tests/python_package_test.py checks):
    # a manylinux wheel, as PyPI takes it.
    wheel["plat_name"] = f"manylinux_2_17_{platform.machine()}"
setup(version=project_version(), ext_modules=[extension],
      options={"bdist_wheel": wheel})
