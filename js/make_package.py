#!/usr/bin/env python3
"""Makes the npm package numerology-reading-VERSION.tgz: the package's
module, its declarations, and the WebAssembly module that the page inlines,
the same file. The module is made twice, each importing its environment's
way to the WebAssembly module: numerology.node.js (Node's condition) reads
the file, numerology.js (browsers', and the default) fetches it. core.js
gets the C interface's numbers and its structs' layout from numerology.h,
as the page's script does, and package.json the project's version.

usage: make_package.py --module WASM --interface NUMEROLOGY_H
                       --exports "NAME;NAME..." --version VERSION
                       --output-dir DIR
"""

import argparse
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "web"))
sys.path.insert(0, os.path.join(HERE, "..", "library"))
from make_page import (PageError, check_module,  # noqa: E402
                       interface_numbers, put_once)
from struct_layout import (LayoutError, read_layout,  # noqa: E402
                           script_layout)

SOURCES = ["environment.browser.js", "environment.node.js", "index.d.ts",
           "README.md"]
# Each module of the package, and the environment that it imports.
ENVIRONMENTS = {"numerology.js": "./environment.browser.js",
                "numerology.node.js": "./environment.node.js"}


def make_package(arguments):
    with open(os.path.join(HERE, "package.json"), encoding="utf-8") as file:
        manifest = json.load(file)
    stage = os.path.join(arguments.output_dir, "package")
    shutil.rmtree(stage, ignore_errors=True)
    os.makedirs(stage)
    for name in SOURCES:
        shutil.copyfile(os.path.join(HERE, name), os.path.join(stage, name))
    # The version is the project's, given by the build, after the name.
    manifest = {"name": manifest.pop("name"), "version": arguments.version,
                **manifest}
    with open(os.path.join(stage, "package.json"), "w", encoding="utf-8",
              newline="\n") as file:
        file.write(json.dumps(manifest, indent=2, ensure_ascii=False) + "\n")
    with open(os.path.join(HERE, "numerology.js"), encoding="utf-8") as file:
        module = file.read()
    for name, environment in ENVIRONMENTS.items():
        with open(os.path.join(stage, name), "w", encoding="utf-8",
                  newline="\n") as file:
            file.write(put_once(module, '"./environment.js"',
                                f'"{environment}"'))
    shutil.copyfile(os.path.join(HERE, "..", "LICENSE"),
                    os.path.join(stage, "LICENSE"))
    with open(arguments.module, "rb") as file:
        check_module(file.read(), arguments.exports.split(";"))
    shutil.copyfile(arguments.module, os.path.join(stage, "numerology.wasm"))
    with open(arguments.interface, encoding="utf-8") as file:
        header = file.read()
    with open(os.path.join(HERE, "core.js"), encoding="utf-8") as file:
        core = put_once(file.read(), "/*@NUMBERS@*/ null",
                        json.dumps(interface_numbers(header), sort_keys=True))
    core = put_once(core, "/*@LAYOUT@*/ null",
                    json.dumps(script_layout(read_layout(header))))
    with open(os.path.join(stage, "core.js"), "w", encoding="utf-8",
              newline="\n") as file:
        file.write(core)
    tarball = f"{manifest['name']}-{manifest['version']}.tgz"
    subprocess.run(
        ["npm", "pack", "--offline", "--ignore-scripts", "--silent",
         "--cache", os.path.join(arguments.output_dir, "npm-cache"),
         "--pack-destination", os.path.abspath(arguments.output_dir)],
        cwd=stage, check=True, stdout=subprocess.DEVNULL)
    return os.path.join(arguments.output_dir, tarball)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--module", required=True)
    parser.add_argument("--interface", required=True)
    parser.add_argument("--exports", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--output-dir", required=True)
    arguments = parser.parse_args()
    try:
        tarball = make_package(arguments)
    except (PageError, LayoutError, OSError,
            subprocess.CalledProcessError) as error:
        print(f"make_package.py: {error}", file=sys.stderr)
        return 1
    print(f"{os.path.basename(tarball)}: {os.path.getsize(tarball)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
