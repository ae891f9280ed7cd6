#!/usr/bin/env python3
"""The npm package in a bundler's hands: a small app that imports it and
its numerology.wasm, bundled by esbuild (npm's, a test tool that
tests/install_prerequisites.sh installs into build/test-tools) for the
browser, run in headless Chromium as tests/js_browser_test.py runs a page,
and for Node, as CommonJS, run by Node. Each must give the programs'
numbers and table; the browser's bundle must hold nothing of Node's, and a
call before ready() must say why it cannot be made there.

usage: js_bundle_test.py TARBALL PROGRAMS_DIR ESBUILD
Exits 77 where esbuild, Chromium, chromedriver, Selenium, npm or the
tarball is missing.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from js_browser_test import results_of_page  # noqa: E402
from js_package_test import install  # noqa: E402

SKIP = 77
NAMES = ["John Lennon", "Jos\u00e9", "", "x" * 130, "Ann Lee"]

# The app: a call before ready(), then ready() with the module the bundler
# gives (its URL in the browser, its bytes in Node), the numbers, the
# Chaldean reading and a table of one name an item.
APP = """
import wasm from "numerology-reading/numerology.wasm";
import { chaldean, numbers, ready, table } from "numerology-reading";

async function main() {
  let early = null;
  try {
    numbers("Ann");
  } catch (error) {
    early = error.message;
  }
  // esbuild's file loader gives the file's path from the bundle.
  await ready(typeof wasm === "string" ? new URL(wasm, import.meta.url) :
    wasm);
  let rows = "";
  const listed = table(%(names)s);
  for await (const row of listed) rows += row;
  const results = { early, numbers: numbers("John Lennon"),
    destiny: chaldean("John Lennon", "1940-10-09").destiny.number, rows,
    faults: listed.faults.map((fault) => fault.line) };
  if (typeof window !== "undefined") window.results = results;
  else process.stdout.write(JSON.stringify(results));
}
main();
"""

PAGE = """<!doctype html>
<meta charset="utf-8">
<title>numerology bundle</title>
<script type="module" src="out/app.js"></script>
"""


def bundle(esbuild, work, platform, outdir, loader):
    subprocess.run(
        [esbuild, "app.js", "--bundle", f"--platform={platform}",
         f"--format={'esm' if platform == 'browser' else 'cjs'}",
         f"--loader:.wasm={loader}", f"--outdir={outdir}",
         "--target=" + ("es2022" if platform == "browser" else "node18"),
         "--log-level=error"],
        cwd=work, check=True)


def wanted(programs_dir):
    table = subprocess.run([os.path.join(programs_dir, "numerology-table")],
                           input=("\n".join(NAMES) + "\n").encode(),
                           capture_output=True)
    profile = subprocess.run(
        [os.path.join(programs_dir, "numerology-profile"), "--json",
         "John Lennon", "1940-10-09"], capture_output=True, check=True)
    row = table.stdout.decode().splitlines()[1].split(",")
    return {"numbers": {"chaldeanTotal": int(row[1]),
                        "chaldeanNumber": int(row[2]),
                        "pythagorasTotal": int(row[3]),
                        "pythagorasNumber": int(row[4]), "planet": row[5]},
            "destiny": json.loads(profile.stdout)["chaldean"][
                "destiny_number"]["number"],
            "rows": table.stdout.decode(),
            "faults": [NAMES.index("x" * 130) + 1]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tarball")
    parser.add_argument("programs_dir")
    parser.add_argument("esbuild")
    options = parser.parse_args()
    try:
        import selenium  # noqa: F401
    except ImportError:
        print("SKIP: python3-selenium is not installed")
        return SKIP
    for tool in ("chromium", "chromedriver", "npm", "node"):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is not installed")
            return SKIP
    for path, what in ((options.esbuild, "esbuild: run "
                        "tests/install_prerequisites.sh"),
                       (options.tarball, "the tarball: build the web preset")):
        if not os.path.exists(path):
            print(f"SKIP: no {what}")
            return SKIP
    esbuild = os.path.abspath(options.esbuild)
    expected = wanted(options.programs_dir)
    failures = []
    with tempfile.TemporaryDirectory() as work:
        install(options.tarball, work)
        with open(os.path.join(work, "app.js"), "w", encoding="utf-8") as file:
            file.write(APP % {"names": json.dumps(NAMES)})
        with open(os.path.join(work, "index.html"), "w",
                  encoding="utf-8") as file:
            file.write(PAGE)
        bundle(esbuild, work, "browser", "out", "file")
        with open(os.path.join(work, "out", "app.js"),
                  encoding="utf-8") as file:
            script = file.read()
        if "node:" in script:
            failures.append("the browser's bundle holds Node's modules")
        if not any(name.endswith(".wasm")
                   for name in os.listdir(os.path.join(work, "out"))):
            failures.append("esbuild did not put numerology.wasm beside the "
                            "browser's bundle")
        browser, logs = results_of_page(work, "index.html")
        bundle(esbuild, work, "node", "out-node", "binary")
        run = subprocess.run(["node", os.path.join("out-node", "app.js")],
                             cwd=work, capture_output=True, text=True)
        node = json.loads(run.stdout) if run.returncode == 0 else None
        if node is None:
            failures.append(f"the Node bundle failed: {run.stderr[-2000:]}")
    if browser is None:
        failures.append(f"the browser's bundle gave no results: {logs}")
    for where, results in (("browser", browser), ("Node", node)):
        if results is None:
            continue
        got = {key: results[key] for key in expected}
        if got != expected:
            failures.append(f"{where}: {got}, the programs' {expected}")
    if browser and "await ready()" not in (browser["early"] or ""):
        failures.append(f"a call before ready() in the browser: "
                        f"{browser['early']!r}")
    if node and "give ready()" not in (node["early"] or ""):
        failures.append(f"a call before ready() in a bundle for Node: "
                        f"{node['early']!r}")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("esbuild's bundles, for the browser and for Node: the "
              "programs' numbers and table")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
