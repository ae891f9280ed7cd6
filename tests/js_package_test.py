#!/usr/bin/env python3
"""Installs the npm package from its tarball as its users do, without the
network, checks that its WebAssembly module is the one the page inlines,
and runs its tests (Node's own runner) against the programs; with --types,
checks its declarations with tsc --noEmit instead (npm's typescript, which
tests/install_prerequisites.sh installs).

usage: js_package_test.py TARBALL PAGE PROGRAMS_DIR [--types]
Exits 77 when Node, npm or tsc is missing, or the web preset has not made
the tarball.
"""

import argparse
import base64
import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
sys.path.insert(0, os.path.join(ROOT, "web"))
from make_page import MODULE_PATTERN  # noqa: E402


def page_module(page):
    with open(page, encoding="utf-8") as file:
        found = MODULE_PATTERN.findall(file.read())
    return gzip.decompress(base64.b64decode(found[0]))


def install(tarball, work):
    """Installs the tarball into work/node_modules as a user does, without
    the network; returns the package's folder."""
    subprocess.run(["npm", "install", "--offline", "--no-audit", "--no-fund",
                    "--ignore-scripts", "--silent",
                    "--cache", os.path.join(work, "npm-cache"),
                    os.path.abspath(tarball)], cwd=work, check=True)
    return os.path.join(work, "node_modules", "numerology-reading")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tarball")
    parser.add_argument("page")
    parser.add_argument("programs_dir")
    parser.add_argument("--types", action="store_true")
    options = parser.parse_args()
    tools = ["node", "npm"] + (["tsc"] if options.types else [])
    for tool in tools:
        if not shutil.which(tool):
            print(f"SKIP: no {tool}: run tests/install_prerequisites.sh")
            return 77
    if not os.path.exists(options.tarball):
        print(f"SKIP: no {options.tarball}: build the web preset first")
        return 77
    node_major = subprocess.run(["node", "--version"], capture_output=True,
                                text=True).stdout.strip().lstrip("v")
    if int(node_major.split(".")[0]) < 18:
        print(f"FAIL: the package needs Node 18 or later, not {node_major}")
        return 1
    with tempfile.TemporaryDirectory() as work:
        installed = install(options.tarball, work)
        with open(os.path.join(installed, "numerology.wasm"), "rb") as file:
            if file.read() != page_module(options.page):
                print("FAIL: the package's numerology.wasm is not the "
                      "module the page inlines")
                return 1
        test_dir = os.path.join(ROOT, "js", "test")
        if options.types:
            shutil.copy(os.path.join(test_dir, "types.ts"), work)
            command = ["tsc", "--noEmit", "--strict", "--module", "nodenext",
                       "--moduleResolution", "nodenext", "--target", "es2022",
                       "types.ts"]
        else:
            shutil.copy(os.path.join(test_dir, "numerology.test.js"), work)
            command = ["node", "--test", "numerology.test.js"]
        environment = dict(
            os.environ,
            NUMEROLOGY_PROGRAMS=os.path.abspath(options.programs_dir))
        status = subprocess.run(command, cwd=work, env=environment).returncode
        if options.types and status == 0:
            print("tsc --noEmit: the declarations check")
            status = compiled_runs(work, options.programs_dir)
        return status


# A project's program that imports the package, compiled by tsc
# --module nodenext as CommonJS (import made require()) and as an ES
# module: each must run and print the table's numbers.
PROGRAM = """import { chaldean, numbers, ready } from "numerology-reading";
ready().then(() => {
  const found = numbers("John Lennon");
  console.log([found.chaldeanTotal, found.chaldeanNumber,
    found.pythagorasTotal, found.pythagorasNumber, found.planet].join(","),
    chaldean("John Lennon", "1940-10-09").destiny?.number);
});
"""


def compiled_runs(work, programs_dir):
    table = subprocess.run(
        [os.path.join(programs_dir, "numerology-table")],
        input=b"John Lennon\n", capture_output=True, check=True)
    wanted = table.stdout.decode().splitlines()[1].split(",", 1)[1]
    profile = subprocess.run(
        [os.path.join(programs_dir, "numerology-profile"), "--json",
         "John Lennon", "1940-10-09"], capture_output=True, check=True)
    destiny = json.loads(profile.stdout)["chaldean"]["destiny_number"]
    wanted += f" {destiny['number']}\n"
    for kind, source in (("commonjs", "main.ts"), ("module", "main.mts")):
        project = os.path.join(work, kind)
        os.makedirs(project)
        with open(os.path.join(project, "package.json"), "w") as file:
            file.write(f'{{"type": "{kind}"}}\n')
        with open(os.path.join(project, source), "w") as file:
            file.write(PROGRAM)
        compiled = subprocess.run(
            ["tsc", "--strict", "--module", "nodenext", "--moduleResolution",
             "nodenext", "--target", "es2022", "--outDir", "out", source],
            cwd=project)
        if compiled.returncode != 0:
            print(f"FAIL: tsc does not compile a {kind} project's import")
            return 1
        output = os.path.join("out", source[:-2] + "js")
        run = subprocess.run(["node", output], cwd=project,
                             capture_output=True, text=True)
        if run.returncode != 0 or run.stdout != wanted:
            print(f"FAIL: a {kind} project compiled by tsc printed "
                  f"{run.stdout!r} (status {run.returncode}, {run.stderr}), "
                  f"not {wanted!r}")
            return 1
        print(f"tsc --module nodenext, a {kind} project: runs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
