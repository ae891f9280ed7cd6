#!/usr/bin/env bash
# Times the page, numerology.html, in headless Chromium (chromium,
# chromium-driver, python3-selenium):
# - from opening it from disk to its first numbers shown: Chromium's
#   navigation timing (the page's "numerology-first-result" mark, and
#   domContentLoaded, load and the first contentful paint beside it), each
#   of OPENINGS openings (default 11) in a fresh tab; and opened with a
#   reading in its address, to its mark and to the paint of the frame that
#   holds the name's numbers;
# - 1,000,000 names (bench/make_names.py 1000000, 14.5 MB) chosen as a file
#   in the page until its download is offered (as the driver sees it, and
#   by the page's own marks from the file's choice to the download), against
#   numerology-table writing the same list's table into a file, in turn, for
#   ROUNDS rounds (default 5); the ratio is taken round by round;
# and checks that the page's downloaded names-numbers.csv is
# numerology-table's, byte for byte, and prints the page's size against its
# limit of 256 KiB. Prints min, median and max.
# Beside each, in turn with it, the browser's own floor: a page of one
# paragraph whose mark is set when its markup is read, and a page that reads
# the chosen file in blocks and offers as many bytes as the table for
# download, computing nothing. The page cannot be faster than these.
# usage: bench/page.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset web >/dev/null
cmake --preset static >/dev/null
cmake --build --preset static --target numerology-table >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/make_names.py 1000000 >"$work/names.txt"
size=$(stat -c %s build/web/numerology.html)
echo "numerology.html: $size bytes, $((size * 1000 / 1024 / 256 / 10)).$((size * 1000 / 1024 / 256 % 10))% of 256 KiB"

/usr/bin/python3 - "$work" "${OPENINGS:-11}" "${ROUNDS:-5}" <<'PY'
import os, statistics, subprocess, sys, time
from selenium import webdriver
from selenium.webdriver.common.by import By

work, openings, rounds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
page = "file://" + os.path.abspath("build/web/numerology.html")
table = "build/static/numerology-table"
names = os.path.join(work, "names.txt")
downloads = os.path.join(work, "downloads")
os.mkdir(downloads)

options = webdriver.ChromeOptions()
for argument in ["--headless=new", "--no-sandbox", "--disable-gpu",
                 "--window-size=1100,1400"]:
    options.add_argument(argument)
options.add_experimental_option("prefs", {
    "download.default_directory": downloads,
    "download.prompt_for_download": False})
driver = webdriver.Chrome(options=options)
driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                       {"behavior": "allow", "downloadPath": downloads})


def spread(values, unit, digits):
    return (f"min {min(values):.{digits}f}, median "
            f"{statistics.median(values):.{digits}f}, max "
            f"{max(values):.{digits}f}{unit}")


def wait_for(condition, timeout=600, fault="the page did not answer"):
    end = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > end:
            raise SystemExit(f"page.sh: {fault}")
        time.sleep(0.01)


# The browser's floors, written beside the list.
floor_opening = os.path.join(work, "paragraph.html")
with open(floor_opening, "w", encoding="utf-8") as file:
    file.write("""<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>One paragraph</title>
<script>document.addEventListener("DOMContentLoaded", () =>
  performance.mark("numerology-first-result"));</script></head>
<body><p>One paragraph, and nothing else.</p></body></html>""")
floor_list = os.path.join(work, "floor.html")
with open(floor_list, "w", encoding="utf-8") as file:
    file.write("""<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Floor</title></head>
<body>
<p><input id="list-file" type="file">
<a id="list-download" hidden download="floor.csv">the table</a></p>
<script>
// As many bytes as the table (the address's number): the list's blocks,
// again and again, made one Blob.
const tableSize = Number(location.hash.slice(1));
document.getElementById("list-file").addEventListener("change", async (event) => {
  const file = event.target.files[0];
  if (!file) return;
  performance.mark("numerology-list-start");
  const reader = file.stream().getReader();
  const blocks = [];
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    blocks.push(value);
  }
  const parts = [];
  for (let size = 0; size < tableSize;) {
    for (const block of blocks) {
      const piece = block.subarray(0, Math.min(block.length, tableSize - size));
      parts.push(piece);
      size += piece.length;
      if (size === tableSize) break;
    }
  }
  const link = document.getElementById("list-download");
  if (link.href) URL.revokeObjectURL(link.href);
  link.href = URL.createObjectURL(new Blob(parts, { type: "text/csv" }));
  performance.mark("numerology-list-done");
  link.hidden = false;
});
</script></body></html>""")


def opening(address):
    """The marks of one opening in a fresh tab, in ms."""
    driver.switch_to.new_window("tab")
    driver.get(address)
    wait_for(lambda: driver.execute_script(
        "return performance.getEntriesByName('numerology-first-result')"
        ".length > 0"))
    first, navigation = driver.execute_script("""
        const navigation = performance.getEntriesByType('navigation')[0];
        return [performance.getEntriesByName('numerology-first-result')[0]
                  .startTime,
                [navigation.domContentLoadedEventEnd, navigation.loadEventEnd]];""")
    # What a person sees first, which may come before or after the first
    # result; Chromium gives its time in steps of 4 ms.
    paint = driver.execute_async_script("""
        const done = arguments[0];
        new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) {
            if (entry.name === 'first-contentful-paint') done(entry.startTime);
          }
        }).observe({type: 'paint', buffered: true});""")
    # The frame that first held the name's numbers, where there are numbers
    # to paint (the page's "first-numbers" element timing).
    numbers = driver.execute_async_script("""
        const done = arguments[0];
        new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) {
            if (entry.identifier === 'first-numbers') done(entry.renderTime);
          }
        }).observe({type: 'element', buffered: true});
        setTimeout(() => done(null), 1000);""")
    driver.close()
    driver.switch_to.window(driver.window_handles[0])
    return {"first result": first, "domContentLoaded": navigation[0],
            "load": navigation[1], "first contentful paint": paint,
            "numbers painted": numbers}


# The page as it opens, with a reading in its address (a link that someone
# kept), and the page of one paragraph, in turn.
reading = page + "#name=John%20Lennon&born=1940-10-09&on=2026-12-15"
kinds = {"page": page, "reading": reading,
         "paragraph": "file://" + floor_opening}
timings = {kind: {} for kind in kinds}
for _ in range(openings):
    for kind, address in kinds.items():
        for name, value in opening(address).items():
            timings[kind].setdefault(name, []).append(value)
for name in ["first result", "domContentLoaded", "load",
             "first contentful paint"]:
    print(f"opening to {name}: {spread(timings['page'][name], ' ms', 1)} "
          f"({openings} openings)")
print("  with a reading in the address, opening to its first result: "
      f"{spread(timings['reading']['first result'], ' ms', 1)}; "
      f"to its numbers painted: {spread(timings['reading']['numbers painted'], ' ms', 1)}")
print("  a page of one paragraph, opening to its mark: "
      f"{spread(timings['paragraph']['first result'], ' ms', 1)}; "
      f"to its first contentful paint: "
      f"{spread(timings['paragraph']['first contentful paint'], ' ms', 1)}")


def list_time(path):
    """Chooses the list in the tab's page until its download is offered: the
    time the driver sees, and the page's own span between its marks."""
    driver.execute_script(
        "document.getElementById('list-download').hidden = true;"
        "document.getElementById('list-file').value = '';")
    start = time.perf_counter()
    driver.find_element(By.ID, "list-file").send_keys(path)
    wait_for(lambda: driver.find_element(By.ID, "list-download").is_displayed())
    seen = time.perf_counter() - start
    # From the file's choice to the download offered, without the driver's
    # handing over of the file and its polling.
    inside = driver.execute_script("""
        const [start] = performance.getEntriesByName('numerology-list-start')
                          .slice(-1);
        const [done] = performance.getEntriesByName('numerology-list-done')
                         .slice(-1);
        return (done.startTime - start.startTime) / 1000;""")
    return seen, inside


output = os.path.join(work, "table.csv")
with open(names, "rb") as given, open(output, "wb") as written:
    subprocess.run([table], stdin=given, stdout=written, check=True)
driver.get("file://" + floor_list + "#" + str(os.path.getsize(output)))
floor_tab = driver.current_window_handle
driver.switch_to.new_window("tab")
driver.get(page)
page_tab = driver.current_window_handle
wait_for(lambda: driver.execute_script("return document.body.dataset.ready"))
page_times, table_times, ratios, own = [], [], [], []
inside, inside_ratios, floors, floor_ratios = [], [], [], []
for round_ in range(rounds):
    # The clock starts once the file is emptied, as in bench/table.sh.
    with open(names, "rb") as given, open(output, "wb") as written:
        start = time.perf_counter()
        subprocess.run([table], stdin=given, stdout=written, check=True)
        table_times.append(time.perf_counter() - start)

    driver.switch_to.window(page_tab)
    seen, span = list_time(names)
    page_times.append(seen)
    inside.append(span)
    ratios.append(page_times[-1] / table_times[-1])
    inside_ratios.append(inside[-1] / table_times[-1])
    own.append(driver.find_element(By.ID, "list-status").text)

    driver.switch_to.window(floor_tab)
    floors.append(list_time(names)[1])
    floor_ratios.append(floors[-1] / table_times[-1])
driver.switch_to.window(page_tab)

print(f"1,000,000 names, numerology-table: {spread(table_times, ' s', 3)}")
print(f"1,000,000 names, the page: {spread(page_times, ' s', 3)}")
print(f"1,000,000 names, the page's own marks: {spread(inside, ' s', 3)}")
print(f"page / numerology-table: {spread(ratios, '', 2)}; by the page's "
      f"marks {spread(inside_ratios, '', 2)} ({rounds} rounds)")
print(f"  the browser's floor, the list read and as many bytes offered, by its "
      f"marks: {spread(floors, ' s', 3)}; / numerology-table "
      f"{spread(floor_ratios, '', 2)}")
print(f"the page's own words, last round: {own[-1]}")

for old in os.listdir(downloads):
    os.remove(os.path.join(downloads, old))
driver.find_element(By.ID, "list-download").click()
csv = os.path.join(downloads, "names-numbers.csv")
wait_for(lambda: os.path.exists(csv) and not any(
    entry.endswith(".crdownload") for entry in os.listdir(downloads)), 120,
    "no names-numbers.csv downloaded within 120 s")
with open(csv, "rb") as got, open(output, "rb") as expected:
    same = got.read() == expected.read()
print(f"the downloaded names-numbers.csv {'equals' if same else 'DIFFERS FROM'} "
      f"numerology-table's ({os.path.getsize(csv):,} bytes)")
driver.quit()
sys.exit(0 if same else 1)
PY
