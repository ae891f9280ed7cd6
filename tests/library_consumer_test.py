#!/usr/bin/env python3
"""Builds the examples of docs/library.md against an installed library, as
its users would: the C++ one with CMake's find_package (shared and static
library), with pkg-config as C++17 against libstdc++ and against libc++
(clang++ -stdlib=libc++), the C one with pkg-config (shared, with the rpath
that the guide gives for a library outside the system's folders, and
static, as C99), both under AddressSanitizer, and runs the Python one with
the numerology package of the source tree. Each must print, for a few
names, the numbers that numerology-table gives and the JSON object that
numerology-profile --json gives. And
tests/cpp_interface_check.cc, built with each standard library, finds the
whole C++ interface giving what the C one gives.

usage: library_consumer_test.py PROGRAMS_DIR (--prefix PREFIX | --install BUILD_DIR)
"""

import argparse
import csv
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GUIDE = os.path.join(HERE, "..", "docs", "library.md")

# (name, birth date or None)
CASES = [
    ("John Lennon", "1940-10-09"),
    ("Jos\u00e9", None),
    ("Jose\u0301", "2000-02-29"),
    ("y" * 60 + " " + "\u00e9" * 33, None),  # 127 bytes
    ("", None),
]


def examples():
    """The code blocks of the guide, by language."""
    with open(GUIDE, encoding="utf-8") as file:
        text = file.read()
    blocks = {}
    for language, code in re.findall(r"```(cmake|cpp|c|python)\n(.*?)```",
                                     text, re.S):
        # The Python package's sheet example is run by the package's own
        # tests.
        if code.startswith("# sheet.py"):
            continue
        name = re.match(r"/\* (table|sheet)\.c", code)
        blocks[name.group(1) if name else language] = code
    if sorted(blocks) != ["c", "cmake", "cpp", "python", "sheet", "table"]:
        sys.exit(f"FAIL: the guide's examples are {sorted(blocks)}")
    return blocks


def run(command, **options):
    result = subprocess.run(command, capture_output=True, **options)
    if result.returncode != 0:
        sys.exit(f"FAIL: {' '.join(command)}\n{result.stderr.decode()}")
    return result.stdout


def find_libdir(prefix):
    for libdir in ("lib", "lib/x86_64-linux-gnu", "lib64"):
        if os.path.exists(os.path.join(prefix, libdir, "libnumerology.so.1")):
            return os.path.join(prefix, libdir)
    sys.exit(f"FAIL: no libnumerology.so.1 under {prefix}")


def build_all(prefix, work, blocks, unpacked):
    """Builds every example; returns the commands that run them."""
    libdir = find_libdir(prefix)
    for name, language in (("demo.cpp", "cpp"), ("demo.c", "c"),
                           ("demo.py", "python"), ("table.c", "table"),
                           ("sheet.c", "sheet")):
        with open(os.path.join(work, name), "w", encoding="utf-8") as file:
            file.write(blocks[language])
    programs = {}
    for kind, target in (("shared", "numerology::numerology"),
                         ("static", "numerology::numerology_static")):
        source = os.path.join(work, "cmake-" + kind)
        os.makedirs(source)
        with open(os.path.join(source, "CMakeLists.txt"), "w") as file:
            file.write(blocks["cmake"].replace("numerology::numerology",
                                               target))
        os.link(os.path.join(work, "demo.cpp"),
                os.path.join(source, "demo.cpp"))
        build = os.path.join(source, "build")
        run(["cmake", "-S", source, "-B", build, "-G", "Ninja",
             f"-DCMAKE_PREFIX_PATH={prefix}"])
        run(["cmake", "--build", build])
        programs["C++ with find_package, " + kind] = [
            os.path.join(build, "demo")]

    environment = dict(os.environ,
                       PKG_CONFIG_PATH=os.path.join(libdir, "pkgconfig"))
    # An install names its own prefix; an unpacked package names /usr.
    pkg_config = ["pkg-config"] + (
        [f"--define-variable=prefix={prefix}"] if unpacked else [])

    def ask(*question):
        return run([*pkg_config, *question, "numerology"],
                   env=environment).decode().split()

    # The guide's from-source commands: the library's folder as the rpath.
    flags = ask("--cflags", "--libs") + [
        "-Wl,-rpath," + ask("--variable=libdir")[0]]
    static_flags = ask("--cflags", "--libs", "--static")
    strict_c = ["-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror"]
    strict_cpp = ["-std=c++17", "-Wall", "-Wextra", "-pedantic", "-Werror"]
    sanitize = ["-fsanitize=address,undefined", "-fno-sanitize-recover=all"]
    builds = [
        ("C with pkg-config, shared", "demo.c", ["gcc", *strict_c], flags),
        ("C with pkg-config, static", "demo.c", ["gcc", *strict_c, "-static"],
         static_flags),
        ("C under AddressSanitizer", "demo.c", ["gcc", *strict_c, *sanitize],
         flags),
        ("C++17 with pkg-config", "demo.cpp", ["g++", *strict_cpp], flags),
        ("C++17 with libc++", "demo.cpp",
         ["clang++", *strict_cpp, "-stdlib=libc++"], flags),
        ("C++17 under AddressSanitizer", "demo.cpp",
         ["g++", *strict_cpp, *sanitize], flags),
    ]
    for index, (kind, source, compiler, link) in enumerate(builds):
        program = os.path.join(work, f"demo-{index}")
        run([*compiler, os.path.join(work, source), *link, "-o", program])
        programs[kind] = [program]
    table = os.path.join(work, "table")
    run(["gcc", *strict_c, os.path.join(work, "table.c"), *flags, "-o",
         table])
    run(["gcc", *strict_c, os.path.join(work, "sheet.c"), *flags, "-o",
         os.path.join(work, "sheet")])
    # The whole C++ interface against the C one, with each standard library.
    for index, compiler in enumerate((["g++"], ["clang++", "-stdlib=libc++"])):
        check = os.path.join(work, f"cpp-interface-{index}")
        run([*compiler, *strict_cpp, os.path.join(HERE, "cpp_interface_check.cc"),
             *flags, "-o", check])
        run([check])
    programs["Python with the numerology package"] = [
        sys.executable, os.path.join(work, "demo.py")]
    return programs, table


# A list for the table example: UTF-16 with a mark, a line too long.
TABLE_LIST = ("\ufeffJohn Lennon\r\nJos\u00e9\r\n" + "x" * 128 +
              "\r\n=1+1").encode("utf-16-le")


def check_table(programs_dir, table, environment):
    """The table example's output and faults are numerology-table's."""
    program = subprocess.run(
        [os.path.join(programs_dir, "numerology-table"), "--json"],
        input=TABLE_LIST, capture_output=True)
    example = subprocess.run([table], input=TABLE_LIST, capture_output=True,
                             env=environment)
    faults = program.stderr.replace(b"numerology-table: ", b"")
    if (example.stdout, example.stderr) != (program.stdout, faults):
        print(f"FAIL: the table example gave {example.stdout!r} "
              f"{example.stderr!r}, numerology-table {program.stdout!r} "
              f"{faults!r}")
        return 1
    return 0


# A sheet for the sheet example, as Excel saves it: a byte-order mark, line
# ends CRLF; a quote never closed, a name in another script, a date of the
# wrong month, a row with more fields than titles.
SHEET = ("\ufeffID,Name,DOB\r\n7,Ann Lee,1980-01-02\r\n"
         "9,\u674e\u5c0f\u9f99,1940-11-27\r\n10,Cy,1990-13-01,x\r\n"
         "11,Di,31/12/1925\r\n12,\"Bo,1990-01-01\r\n").encode()


def check_sheet(programs_dir, sheet, environment):
    """The sheet example's output, faults and status are numerology-table's
    for the same file."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "customers.csv"), "wb") as file:
            file.write(SHEET)
        program = subprocess.run(
            [os.path.join(programs_dir, "numerology-table"), "--profile",
             "customers.csv"], cwd=folder, capture_output=True)
        example = subprocess.run([sheet, "customers.csv"], cwd=folder,
                                 capture_output=True, env=environment)
    faults = program.stderr.replace(b"numerology-table: ", b"")
    if (example.stdout, example.stderr, example.returncode) != (
            program.stdout, faults, program.returncode) or not faults:
        print(f"FAIL: the sheet example gave {example.stdout!r} "
              f"{example.stderr!r} {example.returncode}, numerology-table "
              f"{program.stdout!r} {faults!r} {program.returncode}")
        return 1
    return 0


# The fields of numerology-profile --json that today's date gives.
PERSONAL_NUMBERS = re.compile(
    rb',"on":"\d{4}-\d\d-\d\d","personal_year":(\d+|null),'
    rb'"personal_month":(\d+|null),"personal_day":(\d+|null),')
# And the age on that date, and the transits and essence of it.
AGE_ON_TODAY = re.compile(
    rb',"age":(\d+|null),"transits":(null|\{.*?\}\}),'
    rb'"essence":(null|\{[^}]*\}),')
PERSONAL_HEAD = re.compile(rb'; personal numbers for \d{4}-\d\d-\d\d"')
PERSONAL_WORKING = re.compile(
    rb',"(personal_year|personal_month|personal_day|essence|physical_transit|'
    rb'mental_transit|spiritual_transit|transit_years)":"(?:[^"\\]|\\.)*"')


def expected(programs_dir, name, birth_date):
    """The table's numbers line and the profile's JSON, or None for it
    where numerology-profile refuses the name."""
    row = run([os.path.join(programs_dir, "numerology-table")],
              input=name.encode() + b"\n").decode()
    fields = list(csv.reader(row.splitlines()))[1]
    chaldean_total, chaldean, pythagoras_total, pythagoras, planet = \
        fields[1:6]
    numbers = (f"chaldean {chaldean} (total {chaldean_total}), pythagoras "
               f"{pythagoras} (total {pythagoras_total}), planet "
               f"{planet or 'none'}\n")
    profile = subprocess.run(
        [os.path.join(programs_dir, "numerology-profile"), "--json", name,
         *([birth_date] if birth_date else [])], capture_output=True)
    json_text = profile.stdout if profile.returncode == 0 else None
    if json_text is not None:
        # The examples give no calendar date: their personal numbers are
        # null.
        json_text = PERSONAL_NUMBERS.sub(
            b',"on":null,"personal_year":null,"personal_month":null,'
            b'"personal_day":null,', json_text)
        json_text = AGE_ON_TODAY.sub(
            b',"age":null,"transits":null,"essence":null,', json_text)
        # And no words of them in the head and the working.
        before, working = json_text.split(b',"working":{')
        json_text = (PERSONAL_HEAD.sub(b'"', before) + b',"working":{'
                     + PERSONAL_WORKING.sub(b"", working))
    return numbers.encode(), json_text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs_dir")
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--prefix")
    where.add_argument("--install")
    parser.add_argument("--python", required=True,
                        help="the folder that holds the built Python package")
    options = parser.parse_args()
    blocks = examples()
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        prefix = options.prefix
        if options.install:
            prefix = os.path.join(work, "prefix")
            run(["cmake", "--install", options.install, "--prefix", prefix])
        prefix = os.path.abspath(prefix)
        programs, table = build_all(prefix, work, blocks,
                                            options.prefix is not None)
        # Every program finds the library through its rpath; the Python
        # package holds its own.
        for variable in ("LD_LIBRARY_PATH", "PYTHONPATH"):
            os.environ.pop(variable, None)
        failures += check_table(options.programs_dir, table, os.environ)
        failures += check_sheet(options.programs_dir,
                                os.path.join(work, "sheet"), os.environ)
        for name, birth_date in CASES:
            numbers, json_text = expected(options.programs_dir, name,
                                          birth_date)
            for kind, command in programs.items():
                environment = dict(os.environ)
                if "Python" in kind:
                    # The example imports the package as built.
                    environment["PYTHONPATH"] = os.path.abspath(
                        options.python)
                example = subprocess.run(
                    command + [name] + ([birth_date] if birth_date else []),
                    env=environment, capture_output=True)
                lines = example.stdout.split(b"\n", 2 if birth_date else 1)
                got_numbers = lines[0] + b"\n"
                got_json = lines[-1]
                problems = []
                if got_numbers != numbers:
                    problems.append(f"numbers {got_numbers!r}, "
                                    f"the table's {numbers!r}")
                if json_text is None:
                    # numerology-profile refuses the name: so must the
                    # example, with the library's message.
                    if (example.returncode != 1 or got_json or
                            b"no letter or digit" not in example.stderr):
                        problems.append(f"status {example.returncode}, "
                                        f"{example.stderr!r} and "
                                        f"{got_json!r} where "
                                        "numerology-profile refuses")
                elif example.returncode != 0:
                    problems.append(f"status {example.returncode}: "
                                    f"{example.stderr!r}")
                elif got_json != json_text:
                    problems.append(f"JSON {got_json!r}, the profile's "
                                    f"{json_text!r}")
                elif birth_date and lines[1] != "life path {}".format(
                        json.loads(got_json)["life_path"]).encode():
                    problems.append(f"{lines[1]!r} for the life path")
                for problem in problems:
                    failures += 1
                    print(f"FAIL: {kind}, {name!r} {birth_date}: {problem}")
        runs = len(CASES) * len(programs) + 1
        print(f"{runs - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
