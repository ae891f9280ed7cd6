#!/usr/bin/env python3
"""Runs every command of a README code block that starts with "$ " and shows
its output, and compares what it prints with the lines shown below it.

usage: readme_examples.py README BIN_DIR

BIN_DIR holds the programs that the commands name; it comes first on PATH.
"""

import os
import re
import subprocess
import sys


def examples(readme):
    """(command, shown output) for each code block that shows a run."""
    for block in re.findall(r"^```\n(.*?)^```$", readme, re.S | re.M):
        command, _, shown = block.partition("\n")
        if command.startswith("$ ") and shown:
            yield command[2:], shown


def main():
    readme, bin_dir = sys.argv[1], os.path.abspath(sys.argv[2])
    with open(readme, encoding="utf-8") as file:
        text = file.read()
    environment = dict(os.environ, PATH=bin_dir + os.pathsep
                       + os.environ["PATH"], LC_ALL="C.UTF-8")
    passed = failed = 0
    for command, shown in examples(text):
        run = subprocess.run(["bash", "-c", command], capture_output=True,
                             env=environment, timeout=60)
        out = run.stdout.decode("utf-8", "replace")
        if out == shown and run.returncode == 0:
            passed += 1
            print(f"ok   {command}")
        else:
            failed += 1
            print(f"FAIL {command}: status {run.returncode}\n"
                  f"  printed {out!r}\n  shown   {shown!r}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
