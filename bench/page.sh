#!/usr/bin/env bash
# Times the page, numerology.html, in headless Chromium (chromium,
# chromium-driver, python3-selenium):
# - from opening it from disk to its first numbers shown: Chromium's
#   navigation timing (the page's "numerology-first-result" mark, and
#   domContentLoaded, load and the first contentful paint beside it), each
#   of OPENINGS openings (default 11) in a fresh tab;
# - 1,000,000 names (bench/make_names.py 1000000, 14.5 MB) chosen as a file
#   in the page until its download is offered (as the driver sees it, and
#   by the page's own marks from the file's choice to the download), against
#   numerology-table writing the same list's table into a file, in turn, for
#   ROUNDS rounds (default 5); the ratio is taken round by round;
# and checks that the page's downloaded names-numbers.csv is
# numerology-table's, byte for byte, and prints the page's size against its
# limit of 256 KiB. Prints min, median and max.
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


def wait_for(condition, timeout=600):
    end = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > end:
            raise SystemExit("page.sh: the page did not answer")
        time.sleep(0.01)


timings = {"first result": [], "domContentLoaded": [], "load": [],
           "first contentful paint": []}
for _ in range(openings):
    driver.switch_to.new_window("tab")
    driver.get(page)
    wait_for(lambda: driver.execute_script(
        "return performance.getEntriesByName('numerology-first-result')"
        ".length > 0"))
    first, navigation = driver.execute_script("""
        const navigation = performance.getEntriesByType('navigation')[0];
        return [performance.getEntriesByName('numerology-first-result')[0]
                  .startTime,
                [navigation.domContentLoadedEventEnd, navigation.loadEventEnd]];""")
    timings["first result"].append(first)
    timings["domContentLoaded"].append(navigation[0])
    timings["load"].append(navigation[1])
    # What a person sees first, which may come before or after the first
    # result; Chromium gives its time in steps of 4 ms.
    timings["first contentful paint"].append(driver.execute_async_script("""
        const done = arguments[0];
        new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) {
            if (entry.name === 'first-contentful-paint') done(entry.startTime);
          }
        }).observe({type: 'paint', buffered: true});"""))
    driver.close()
    driver.switch_to.window(driver.window_handles[0])
for name, values in timings.items():
    print(f"opening to {name}: {spread(values, ' ms', 1)} ({openings} openings)")

driver.get(page)
wait_for(lambda: driver.execute_script("return document.body.dataset.ready"))
output = os.path.join(work, "table.csv")
page_times, table_times, ratios, own = [], [], [], []
inside, inside_ratios = [], []
for round_ in range(rounds):
    # The clock starts once the file is emptied, as in bench/table.sh.
    with open(names, "rb") as given, open(output, "wb") as written:
        start = time.perf_counter()
        subprocess.run([table], stdin=given, stdout=written, check=True)
        table_times.append(time.perf_counter() - start)

    driver.execute_script(
        "document.getElementById('list-download').hidden = true;"
        "document.getElementById('list-file').value = '';")
    start = time.perf_counter()
    driver.find_element(By.ID, "list-file").send_keys(names)
    wait_for(lambda: driver.find_element(By.ID, "list-download").is_displayed())
    page_times.append(time.perf_counter() - start)
    # The page's own span: from the file's choice to the download offered,
    # without the driver's handing over of the file and its polling.
    inside.append(driver.execute_script("""
        const [start] = performance.getEntriesByName('numerology-list-start')
                          .slice(-1);
        const [done] = performance.getEntriesByName('numerology-list-done')
                         .slice(-1);
        return (done.startTime - start.startTime) / 1000;"""))
    ratios.append(page_times[-1] / table_times[-1])
    inside_ratios.append(inside[-1] / table_times[-1])
    own.append(driver.find_element(By.ID, "list-status").text)

print(f"1,000,000 names, numerology-table: {spread(table_times, ' s', 3)}")
print(f"1,000,000 names, the page: {spread(page_times, ' s', 3)}")
print(f"1,000,000 names, the page's own marks: {spread(inside, ' s', 3)}")
print(f"page / numerology-table: {spread(ratios, '', 2)}; by the page's "
      f"marks {spread(inside_ratios, '', 2)} ({rounds} rounds)")
print(f"the page's own words, last round: {own[-1]}")

for old in os.listdir(downloads):
    os.remove(os.path.join(downloads, old))
driver.find_element(By.ID, "list-download").click()
csv = os.path.join(downloads, "names-numbers.csv")
wait_for(lambda: os.path.exists(csv) and not any(
    entry.endswith(".crdownload") for entry in os.listdir(downloads)))
with open(csv, "rb") as got, open(output, "rb") as expected:
    same = got.read() == expected.read()
print(f"the downloaded names-numbers.csv {'equals' if same else 'DIFFERS FROM'} "
      f"numerology-table's ({os.path.getsize(csv):,} bytes)")
driver.quit()
sys.exit(0 if same else 1)
PY
