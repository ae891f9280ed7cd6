# Without a pyproject.toml pip builds with the setuptools installed (Debian's
# python3-setuptools), so that `pip install ./python` needs no network.
import os
import re

from setuptools import setup
from setuptools.command.build_py import build_py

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


class build_with_version(build_py):
    """Builds the package with numerology/_version.py made from its
    template, as CMake makes it for Debian's package."""

    def run(self):
        super().run()
        with open(os.path.join(HERE, "numerology", "_version.py.in"),
                  encoding="utf-8") as file:
            text = file.read().replace("@PROJECT_VERSION@", project_version())
        with open(os.path.join(self.build_lib, "numerology", "_version.py"),
                  "w", encoding="utf-8") as file:
            file.write(text)


setup(version=project_version(), cmdclass={"build_py": build_with_version})
