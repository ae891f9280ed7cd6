#!/usr/bin/env bash
# Times the Python package (pip-installed into a virtual environment of
# Debian's Python) and, in its own part below (bench_javascript), the npm
# package (installed from the web preset's tarball, run by Node):
# - the table of 1,000,000 names (bench/make_names.py 1000000, 14.5 MB):
#   the package's table(...).blocks() written into a file, against
#   numerology-table writing the same list's table into a file, each a
#   whole process, in turn, for ROUNDS rounds (default 11); each ratio is
#   taken round by round; the files must be the same bytes. The package's
#   own span (the table alone, without starting Python and loading the
#   package) is printed beside it, and the start with the package loaded
#   and nothing done; and the language's floor beside them: Python reading
#   the list as the package's table does and writing as many bytes as the
#   table, with no package and nothing computed;
# - one numbers() call on "Johnathan Smithson", the mean of CALLS calls
#   (default 200,000) REPEATS times (default 11), beside the same C call
#   (bench/core_benchmark's interface_numbers_c);
# - Python alone (python_columns_and_threads): numbers_of over a list of the
#   1,000,000 names as str against numerology-table on the same names as a
#   file, the batch's time over the floor's against numerology-table's, and
#   8 threads sharing 800,000 small calls against one thread making them
#   all.
# Prints min, median and max.
# usage: bench/packages.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset web >/dev/null
cmake --preset static >/dev/null
cmake --build --preset static --target numerology-table numerology_shared \
  core_benchmark >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/make_names.py 1000000 >"$work/names.txt"

# The Python package as its users install it: the wheel, offline.
cmake --build --preset static --target python_wheel >/dev/null
/usr/bin/python3 -m venv "$work/venv"
"$work/venv/bin/python" -m pip install --quiet --no-index --no-cache-dir \
  build/static/dist/numerology_reading-*.whl

cat >"$work/table.py" <<'PY'
import sys, time
start = time.perf_counter()
import numerology
loaded = time.perf_counter()
with open(sys.argv[1], "rb") as names, open(sys.argv[2], "wb") as out:
    for block in numerology.table(names).blocks():
        out.write(block)
print(f"{time.perf_counter() - loaded:.6f}", file=sys.stderr)
PY
# The floor: the list read in blocks as above, and for each block as many
# bytes written as the table writes for it (the table's size over the
# list's, argv[3]).
cat >"$work/floor.py" <<'PY'
import sys
with open(sys.argv[1], "rb") as names, open(sys.argv[2], "wb") as out:
    scale, filler = float(sys.argv[3]), b""
    while block := names.read(1 << 20):
        size = round(len(block) * scale)
        if len(filler) < size:
            filler = b"x" * size
        out.write(memoryview(filler)[:size])
PY
cat >"$work/calls.py" <<'PY'
import sys, time, numerology
calls, repeats = int(sys.argv[1]), int(sys.argv[2])
for _ in range(repeats):
    start = time.perf_counter()
    for _ in range(calls):
        numerology.numbers("Johnathan Smithson")
    print((time.perf_counter() - start) / calls * 1e9)
PY

LD_LIBRARY_PATH="$PWD/build/static" /usr/bin/python3 - "$work" \
  "$PWD/build/static" "${ROUNDS:-11}" "${CALLS:-200000}" "${REPEATS:-11}" \
  <<'PY'
import filecmp, json, os, statistics, subprocess, sys, time

work, build, rounds, calls, repeats = sys.argv[1], sys.argv[2], *map(
    int, sys.argv[3:])
names = os.path.join(work, "names.txt")
commands = {
    "numerology-table": [os.path.join(build, "numerology-table"), names],
    "Python": [os.path.join(work, "venv", "bin", "python"),
               os.path.join(work, "table.py"), names],
}


def spread(values, unit="", digits=3):
    return (f"min {min(values):.{digits}f}, median "
            f"{statistics.median(values):.{digits}f}, max "
            f"{max(values):.{digits}f}{unit}")


# Each language's start with the package loaded, and nothing else.
starts = {
    "Python": [os.path.join(work, "venv", "bin", "python"), "-c",
               "import numerology"],
}
# Each language reading the list and writing as many bytes, nothing done.
floors = {
    "Python": [os.path.join(work, "venv", "bin", "python"),
               os.path.join(work, "floor.py"), names],
}
floor_times = {name: [] for name in floors}
start_times = {name: [] for name in starts}
times = {name: [] for name in commands}
own = {name: [] for name in commands if name != "numerology-table"}
for round_ in range(rounds + 1):
    for name, command in commands.items():
        output = os.path.join(work, name + ".out")
        with open(output, "wb") as written:
            start = time.perf_counter()
            if name == "numerology-table":
                run = subprocess.run(command, stdout=written, check=True)
            else:
                run = subprocess.run(command + [output], cwd=work,
                                     stderr=subprocess.PIPE, check=True)
            elapsed = time.perf_counter() - start
        if round_ == 0:  # uncounted: the caches warm, the outputs checked
            if name != "numerology-table" and not filecmp.cmp(
                    output, os.path.join(work, "numerology-table.out"),
                    shallow=False):
                sys.exit(f"packages.sh: {name}'s table is not "
                         "numerology-table's")
            continue
        times[name].append(elapsed)
        if name in own:
            own[name].append(float(run.stderr))
    scale = (os.path.getsize(os.path.join(work, "numerology-table.out")) /
             os.path.getsize(names))
    for name, command in floors.items():
        output = os.path.join(work, name + ".floor")
        start = time.perf_counter()
        subprocess.run(command + [output, str(scale)], cwd=work, check=True)
        if round_ > 0:
            floor_times[name].append(time.perf_counter() - start)
    for name, command in starts.items():
        start = time.perf_counter()
        subprocess.run(command, cwd=work, check=True)
        if round_ > 0:
            start_times[name].append(time.perf_counter() - start)
table_times = times["numerology-table"]
print(f"1,000,000 names, numerology-table: {spread(table_times, ' s')}")
for name in own:
    ratios = [a / b for a, b in zip(times[name], times["numerology-table"])]
    inside = [a / b for a, b in zip(own[name], times["numerology-table"])]
    print(f"1,000,000 names, {name}: {spread(times[name], ' s')}; "
          f"/ numerology-table {spread(ratios, '', 2)}")
    print(f"  {name}'s own span, the table alone: {spread(own[name], ' s')}; "
          f"/ numerology-table {spread(inside, '', 2)} ({rounds} rounds)")
    print(f"  {name}'s start with the package loaded: "
          f"{spread(start_times[name], ' s')}")
    floor_ratios = [a / b for a, b in zip(floor_times[name],
                                          times["numerology-table"])]
    print(f"  {name} reading the list and writing as many bytes, no "
          f"package: {spread(floor_times[name], ' s')}; / numerology-table "
          f"{spread(floor_ratios, '', 2)}")

c = subprocess.run(
    [os.path.join(build, "bench", "core_benchmark"),
     "--benchmark_filter=^interface_numbers_c$",
     f"--benchmark_repetitions={repeats}", "--benchmark_format=json"],
    capture_output=True, check=True)
c_times = [run["cpu_time"] for run in json.loads(c.stdout)["benchmarks"]
           if run.get("run_type") == "iteration"]
print(f"one numbers call, C: {spread(c_times, ' ns', 1)}")
for name, command in (
        ("Python", [os.path.join(work, "venv", "bin", "python"),
                    os.path.join(work, "calls.py")]),):
    run = subprocess.run(command + [str(calls), str(repeats)], cwd=work,
                         capture_output=True, text=True, check=True)
    values = [float(line) for line in run.stdout.split()]
    print(f"one numbers call, {name}: {spread(values, ' ns', 1)} "
          f"({calls} calls, {repeats} times)")
PY

# The npm package, in a part of its own: its table over the list's file (a
# batch, a whole process) and over an array of the list's 1,000,000
# strings (its own span, the array made before it), against
# numerology-table on the same file and Node's floor (the list read in
# blocks and as many bytes written, no package, a whole process), round by
# round; its start with the package loaded; and one numbers() call. The
# goals: the batch at most the floor plus 1.5 x numerology-table, and the
# array's table at most 3 x numerology-table; each is said met or not.
bench_javascript() {
  local js="$work/js" tarball
  tarball=$(echo "$PWD"/build/web/numerology-reading-*.tgz)
  mkdir "$js"
  (cd "$js" && npm install --offline --silent --no-audit --no-fund \
    --cache "$js/npm-cache" "$tarball")
  cat >"$js/table.mjs" <<'JS'
import { createReadStream, openSync, writeSync, closeSync } from "node:fs";
import { table } from "numerology-reading";
const out = openSync(process.argv[3], "w");
const names = createReadStream(process.argv[2], { highWaterMark: 1 << 20 });
for await (const block of table(names).blocks()) writeSync(out, block);
closeSync(out);
JS
  cat >"$js/array.mjs" <<'JS'
import { readFileSync, openSync, writeSync, closeSync } from "node:fs";
import { numbers, table } from "numerology-reading";
const names = readFileSync(process.argv[2], "utf8").split("\n");
names.pop();
numbers("ready");
const start = performance.now();
const out = openSync(process.argv[3], "w");
for await (const block of table(names).blocks()) writeSync(out, block);
closeSync(out);
console.error(((performance.now() - start) / 1000).toFixed(6));
JS
  cat >"$js/floor.mjs" <<'JS'
import { createReadStream, openSync, writeSync, closeSync } from "node:fs";
const out = openSync(process.argv[3], "w");
const scale = Number(process.argv[4]);
let filler = Buffer.alloc(0);
const names = createReadStream(process.argv[2], { highWaterMark: 1 << 20 });
for await (const block of names) {
  const size = Math.round(block.length * scale);
  if (filler.length < size) filler = Buffer.alloc(size, "x");
  writeSync(out, filler, 0, size);
}
closeSync(out);
JS
  cat >"$js/calls.mjs" <<'JS'
import { numbers } from "numerology-reading";
const [calls, repeats] = process.argv.slice(2).map(Number);
for (let r = 0; r < repeats; r++) {
  const start = performance.now();
  for (let i = 0; i < calls; i++) numbers("Johnathan Smithson");
  console.log((performance.now() - start) / calls * 1e6);
}
JS
  /usr/bin/python3 - "$work/names.txt" "$js" "$PWD/build/static" \
    "${ROUNDS:-11}" "${CALLS:-200000}" "${REPEATS:-11}" <<'PY'
import filecmp, os, statistics, subprocess, sys, time

names, js, build = sys.argv[1:4]
rounds, calls, repeats = map(int, sys.argv[4:7])


def spread(values, unit="", digits=3):
    return (f"min {min(values):.{digits}f}, median "
            f"{statistics.median(values):.{digits}f}, max "
            f"{max(values):.{digits}f}{unit}")


def timed(command, **given):
    start = time.perf_counter()
    run = subprocess.run(command, cwd=js, check=True, **given)
    return time.perf_counter() - start, run


def out(name):
    return os.path.join(js, name + ".out")


times = {"numerology-table": [], "batch": [], "floor": [], "array": [],
         "start": []}
for round_ in range(rounds + 1):
    with open(out("numerology-table"), "wb") as written:
        table, _ = timed([os.path.join(build, "numerology-table"), names],
                         stdout=written)
    batch, _ = timed(["node", "table.mjs", names, out("batch")])
    scale = os.path.getsize(out("numerology-table")) / os.path.getsize(names)
    floor, _ = timed(["node", "floor.mjs", names, out("floor"), str(scale)])
    _, run = timed(["node", "array.mjs", names, out("array")],
                   stderr=subprocess.PIPE)
    start, _ = timed(["node", "-e", 'require("numerology-reading")'])
    if round_ == 0:  # uncounted: the caches warm, the outputs checked
        for name in ("batch", "array"):
            if not filecmp.cmp(out(name), out("numerology-table"),
                               shallow=False):
                sys.exit(f"packages.sh: Node's {name} table is not "
                         "numerology-table's")
        continue
    for name, value in (("numerology-table", table), ("batch", batch),
                        ("floor", floor), ("array", float(run.stderr)),
                        ("start", start)):
        times[name].append(value)

native = times["numerology-table"]
print(f"npm package, 1,000,000 names ({rounds} rounds; numerology-table "
      f"in {os.cpu_count()} threads):")
print(f"  numerology-table, the file: {spread(native, ' s')}")
print(f"  Node's floor (the list read, as many bytes written): "
      f"{spread(times['floor'], ' s')}")
print(f"  Node's start with the package loaded: {spread(times['start'], ' s')}")
over = [(batch - floor) / table for batch, floor, table in
        zip(times["batch"], times["floor"], native)]
print(f"  batch, table(file stream).blocks(), a whole process: "
      f"{spread(times['batch'], ' s')}; (batch - floor) / numerology-table "
      f"{spread(over, '', 2)}: goal at most 1.5, "
      f"{'met' if statistics.median(over) <= 1.5 else 'NOT met'} (median)")
ratios = [array / table for array, table in zip(times["array"], native)]
print(f"  table(array of 1,000,000 strings).blocks(), its own span: "
      f"{spread(times['array'], ' s')}; / numerology-table "
      f"{spread(ratios, '', 2)}: goal at most 3, "
      f"{'met' if statistics.median(ratios) <= 3 else 'NOT met'} (median)")
run = subprocess.run(["node", "calls.mjs", str(calls), str(repeats)], cwd=js,
                     capture_output=True, text=True, check=True)
values = [float(line) for line in run.stdout.split()]
print(f"  one numbers call, Node: {spread(values, ' ns', 1)} ({calls} calls, "
      f"{repeats} times)")
PY
}
bench_javascript

# The Python package's columns, batch and threads, round by round:
# - numbers_of(list of 1,000,000 str), the call alone, / numerology-table
#   on the file (goal: at most 3);
# - (the batch, table(file).blocks() written, minus the floor) /
#   numerology-table, each a whole process (goal: at most 1.5);
# - 8 threads each making an eighth of 800,000 numbers() calls, / one
#   thread making them all (goal: at most 1).
python_columns_and_threads() {
  cat >"$work/columns.py" <<'PY'
import sys, time, numerology
with open(sys.argv[1], encoding="utf-8") as file:
    names = file.read().splitlines()
start = time.perf_counter()
columns = numerology.numbers_of(names)
print(time.perf_counter() - start)
assert len(columns["chaldean_number"]) == len(names)
PY
  cat >"$work/threads.py" <<'PY'
import concurrent.futures, sys, time, numerology
with open(sys.argv[1], encoding="utf-8") as file:
    names = file.read().splitlines()[:100000] * 8
parts = [names[i::8] for i in range(8)]
def spans(call):
    """One thread making the eight shares' calls, then 8 threads each
    making one share's."""
    def share(part):
        for name in part:
            call(name)
    start = time.perf_counter()
    for part in parts:
        share(part)
    alone = time.perf_counter() - start
    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        list(pool.map(len, parts))  # the threads started before the clock
        start = time.perf_counter()
        list(pool.map(share, parts))
        return alone, time.perf_counter() - start
# numbers(), and str.upper as the interpreter's own floor: any call that
# holds the GIL, as a small call should.
print(*spans(numerology.numbers), *spans(str.upper))
PY
  /usr/bin/python3 - "$work" "$PWD/build/static" "${ROUNDS:-11}" <<'PY'
import os, statistics, subprocess, sys, time

work, build, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
names = os.path.join(work, "names.txt")
python = os.path.join(work, "venv", "bin", "python")
table = os.path.join(build, "numerology-table")
scale = (os.path.getsize(os.path.join(work, "numerology-table.out")) /
         os.path.getsize(names))


def spread(values, unit="", digits=2):
    return (f"min {min(values):.{digits}f}, median "
            f"{statistics.median(values):.{digits}f}, max "
            f"{max(values):.{digits}f}{unit}")


def timed(command, **options):
    start = time.perf_counter()
    run = subprocess.run(command, cwd=work, check=True, **options)
    return time.perf_counter() - start, run


columns, batches, threads, tables, uppers = [], [], [], [], []
for round_ in range(rounds + 1):
    with open(os.path.join(work, "python-table.out"), "wb") as out:
        table_time, _ = timed([table, names], stdout=out)
    _, run = timed([python, os.path.join(work, "columns.py"), names],
                   capture_output=True, text=True)
    column_time = float(run.stdout)
    batch_time, _ = timed([python, os.path.join(work, "table.py"), names,
                           os.path.join(work, "python-batch.out")],
                          stderr=subprocess.DEVNULL)
    floor_time, _ = timed([python, os.path.join(work, "floor.py"), names,
                           os.path.join(work, "python-floor.out"),
                           str(scale)])
    _, run = timed([python, os.path.join(work, "threads.py"), names],
                   capture_output=True, text=True)
    alone, shared, upper_alone, upper_shared = map(float, run.stdout.split())
    if round_ == 0:  # uncounted: the caches warm
        continue
    tables.append(table_time)
    columns.append(column_time / table_time)
    batches.append((batch_time - floor_time) / table_time)
    threads.append(shared / alone)
    uppers.append(upper_shared / upper_alone)
print(f"Python, numerology-table on the file: {spread(tables, ' s', 3)}")
print(f"Python, numbers_of(1,000,000 str) / numerology-table: "
      f"{spread(columns)} (goal: at most 3)")
print(f"Python, (batch - floor) / numerology-table: {spread(batches)} "
      f"(goal: at most 1.5)")
print(f"Python, 8 threads of numbers() / one thread: {spread(threads)} "
      f"(goal: at most 1)")
print(f"Python, 8 threads of str.upper() / one thread, no package: "
      f"{spread(uppers)}")
PY
}
python_columns_and_threads
