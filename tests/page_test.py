#!/usr/bin/env python3
"""Opens numerology.html from disk in headless Chromium, as a user would, and
checks it against the programs built beside it.

One person: for a table of names and dates, types them and compares the
name's numbers with numerology-table's row, the shown and copied JSON and
report with numerology-profile's output, every number of the page's profile
with the report's, and each refusal with the programs' message.

Sheets: .csv files (LibreOffice's, Excel's with semicolons) and .tsv files,
cells pasted with their titles, each against numerology-table on the same
bytes; the columns taken shown, another chosen, titles that do not tell a
choice to make.

A list: loads files (UTF-8, UTF-16LE with a mark and CRLF, UTF-16 without a
mark, NAME<TAB>DATE with a header line, formula-like and markup names, an
empty file, random bytes, long lists made in two parts) with the table's options, and compares
the downloaded bytes, the count of rows, the first rows and the refused lines
with numerology-table's for the same input and options. A long list is
cancelled while the page still answers.

For people: every message in the page's own words (no program option, no
bytes), each number's meaning, the marks where the report writes them, a
date's message only once it is complete or left, the reading announced once,
the address, Save and the print; files that are not text refused in one
sentence, several dropped anywhere, one chosen again after Cancel; workbooks
(.xlsx made by hand in both date systems, .xlsx and .ods saved by
LibreOffice) against numerology-table on the CSV LibreOffice saves; and
axe-core, with no violation.

Throughout: a name of markup shows as text and runs nothing, every field has
a label and is reached with the Tab key, the page fits 320 px and follows a
dark scheme, it makes no network request and logs no error.

usage: page_test.py PAGE NUMEROLOGY_PROFILE NUMEROLOGY_TABLE [--screenshot PNG]

Exits 77 (skipped) where Chromium, chromedriver or Selenium is missing.
"""

import argparse
import base64
import csv
import io
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77

# The date of the personal numbers, given to the page and the programs alike.
ON = "2026-06-15"
MARKUP = "<img src=x onerror=alert(1)>"

# name, birth date, page settings (accents folded, date order, the birth
# and destiny numbers in the grid)
PERSON_CASES = [
    ("John Lennon", "1940-10-09", {}),
    ("Jos\u00e9", "1990-05-17", {}),
    ("Jose\u0301", "1990-05-17", {}),
    ("Jos\u00e9", "1990-05-17", {"fold": False}),
    ("Ann Lee", "1975-12-29", {}),        # masters 11, debt 13
    ("Bob Dylan", "1987-07-16", {}),      # debts 14 and 16
    ("Ada Lovelace", "1996-09-19", {}),   # debt 19
    ("Lynn Yates", "", {}),               # y a vowel, then a consonant
    ("Mary Lou Wyatt", "1969-11-02", {}),
    ("Rose", "1990-06-29", {"grid": True}),
    ("", "", {}),
    ("!!!", "", {}),
    ("\u00e9" * 63 + "a", "1990-05-17", {}),  # 127 bytes
    ("\u00e9" * 64, "1990-05-17", {}),        # 128 bytes
    ("Ann", "1990-02-30", {}),
    ("Ann", "14/05/1990", {}),
    ("Ann", "14/05/1990", {"order": "day"}),
    ("Ann", "5/14/1990 12:00 PM", {"order": "month"}),
    ("Ann", "1990-05-17", {"on": ""}),    # today, as the programs take it
    ("Ann", "1990-05-17", {"on": "2027-13-01"}),
    ("Mary Smith", "1990-05-17", {}),     # a maturity of 14/5
    ("Ann", "2030-01-01", {}),            # born after the personal numbers' day
    ("", "1990-05-17", {}),               # a date without a name
    ("\u0414\u043c\u0438\u0442\u0440\u0438\u0439", "", {}),  # nothing Latin
    ("Jose \u0414\u043c\u0438\u0442\u0440\u0438\u0439", "09/10/1940", {}),  # in part
    (MARKUP, "", {}),
    # Each school's rule that is not the programs' own, as a control: the
    # reading, its working and its downloads are the programs' with the
    # options of the same names.
    ("Bryan Wyatt", "1970-08-15", {"school": {
        "y": "always", "w": "after-vowel", "life-path": "digits",
        "karmic-debt": "parts", "personal-year": "birthday"}}),
    ("Roshan Kumar", "1990-07-29", {"school": {
        "chaldean-masters": "11,22", "masters": "none",
        "expression": "by-name"}}),
    ("John Smith", "1990-07-13", {"school": {
        "masters": "11,22,33,44", "planets": "vedic", "y": "never"}}),
]

# The page's controls of the school's rules, by the programs' options:
# each option's name and its default.
SCHOOL_OPTIONS = [
    ("y", "y-vowel", "neighbours"), ("w", "w-vowel", "never"),
    ("life-path", "life-path", "parts"), ("expression", "expression", "whole"),
    ("masters", "masters", "11,22,33"),
    ("personal-year", "personal-year", "calendar"),
    ("karmic-debt", "karmic-debt", "sums"),
    ("chaldean-masters", "chaldean-masters", "none"),
    ("planets", "planets", "cheiro"),
]

# What the page says of a name of which nothing counts.
NOTHING_IN_PAGE_WORDS = ("only Latin letters (a to z, with or without "
                         "accents) and digits count")

# What the page says in place of a program's words that name an option or
# count bytes: a program's phrase, and the page's.
PEOPLE_WORDS = [
    ("say --date-order dmy or mdy", "under \u201cA date like 09/10/1940\u201d"),
    ("the name is longer than 127 bytes", "at most 127 plain letters"),
    ("the name has no letter or digit to count", NOTHING_IN_PAGE_WORDS),
]


def in_page_words(message):
    """The part of a program's message that the page's message holds."""
    for program_words, page_words in PEOPLE_WORDS:
        if program_words in message:
            return page_words
    return message.removeprefix("--on ")


def check_words(texts, what):
    for text in texts:
        check(not re.search(r"--[a-z]|\bbytes?\b|byte-order", text),
              f"{what}: {text!r} speaks to programmers")

LIST_NAMES = ["John Lennon", "Jos\u00e9 \u00d1\u00fa\u00f1ez", "", "=1+1", "+1",
              "-Ann", "@x", "=HYPERLINK(\"http://x\",\"y\")", MARKUP,
              "\u0141\u00f3d\u017a", "Smith, John", "a" * 128, "Lynn Yates"]
DATED_LIST = ("Name\tBirth date\nJohn Lennon\t1940-10-09\nAnn\t1990-02-30\n"
              "Bob Dylan\t14/05/1990\nMary\nAda Lovelace\t1996-09-19\n"
              "=1+1\t2000-02-29\n")

# Labels of the numbers whose karmic debt the JSON object names.
DEBT_LABELS = {"life_path": "Life path", "expression": "Expression",
               "heart": "Heart's desire", "personality": "Personality",
               "birthday": "Birthday"}


class Failure(Exception):
    pass


def failure_of(error):
    """What a browser's error says of the page."""
    from selenium.common.exceptions import UnexpectedAlertPresentException
    if isinstance(error, UnexpectedAlertPresentException):
        return Failure(f"the page ran a script: an alert said {error.alert_text!r}")
    return Failure(f"the browser: {str(error).splitlines()[0]}")


def check(condition, what):
    if not condition:
        raise Failure(what)


def equal(got, expected, what):
    if got != expected:
        raise Failure(f"{what}:\n  page:     {got!r}\n  programs: {expected!r}")


def run(program, arguments, stdin=b""):
    done = subprocess.run([program, *arguments], input=stdin,
                          capture_output=True, check=False)
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace")


def wait_for(condition, what, timeout=60):
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


def start_browser(downloads):
    from selenium import webdriver
    options = webdriver.ChromeOptions()
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu",
                     "--window-size=1100,1400", "--lang=en-US",
                     "--disable-background-networking",
                     "--disable-component-update"]:
        options.add_argument(argument)
    if shutil.which("chromium"):
        options.binary_location = shutil.which("chromium")
    options.set_capability("goog:loggingPrefs",
                           {"browser": "ALL", "performance": "ALL"})
    options.add_experimental_option("prefs", {
        "download.default_directory": downloads,
        "download.prompt_for_download": False,
        # Save gives two files at once.
        "profile.default_content_setting_values.automatic_downloads": 1})
    driver = webdriver.Chrome(options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": downloads})
    return driver


class Page:
    def __init__(self, driver, url, downloads):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys
        self.by = By
        self.keys = Keys
        self.driver = driver
        self.downloads = downloads
        driver.get(url)
        wait_for(lambda: driver.execute_script(
            "return document.body.dataset.ready === 'true' || "
            "document.getElementById('load-message').textContent"),
            "the page to start")
        equal(self.text("load-message"), "", "the page's start")

    def element(self, id_):
        return self.driver.find_element(self.by.ID, id_)

    def text(self, id_):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).textContent", id_)

    def type(self, id_, text):
        """Empties the field and types text into it, key by key."""
        field = self.element(id_)
        field.send_keys(self.keys.CONTROL, "a")
        field.send_keys(self.keys.BACKSPACE)
        if text:
            field.send_keys(text)
        equal(field.get_attribute("value"), text, f"the text typed in {id_}")

    def set_checked(self, id_, checked):
        box = self.element(id_)
        if box.is_selected() != checked:
            box.click()

    def choose_school(self, school):
        """Sets each control of the school's rules: `school`'s choice, or
        the programs' own."""
        for key, _, default in SCHOOL_OPTIONS:
            self.driver.execute_script("""
                const select = document.getElementById(arguments[0]);
                if (select.value !== arguments[1]) {
                  select.value = arguments[1];
                  select.dispatchEvent(new Event('change'));
                }""", f"school-{key}", school.get(key, default))

    def school(self):
        return {key: self.element(f"school-{key}").get_attribute("value")
                for key, _, _ in SCHOOL_OPTIONS}

    def choose_order(self, order):
        from selenium.webdriver.support.select import Select
        select = Select(self.element("date-order"))
        if select.first_selected_option.get_attribute("value") != order:
            select.select_by_value(order)

    def profile_entries(self):
        """(label, number, its marks, keywords, working) of each number,
        the working's spaces and line breaks as one space: the page wraps
        it."""
        return self.driver.execute_script("""
            return [...document.querySelectorAll('#profile .entry')].map(e => [
              (e.querySelector('dt summary') || e.querySelector('dt')).textContent,
              e.querySelector('.number').textContent,
              ['master', 'debt'].filter(c =>
                  e.querySelector('.number').classList.contains(c)),
              e.querySelector('.keywords').textContent,
              e.querySelector('.working').textContent.split(/\\s+/)
                .filter(Boolean).join(' ')]);""")

    def pictures(self):
        """The reading's pictures as the page draws them: the core numbers'
        cards, each grid's cells by its entry's label, the timeline's and
        the cycle's rows."""
        return self.driver.execute_script("""
            const cells = (table) => [...table.rows].map(r =>
              [...r.cells].map(c => c.textContent));
            const grids = {};
            for (const e of document.querySelectorAll('#profile .entry')) {
              const grid = e.querySelector('table.grid');
              if (grid) grids[e.querySelector('dt summary').textContent] =
                cells(grid);
            }
            const table = (selector) => [...document.querySelectorAll(
              '#profile ' + selector)].map(cells);
            return {
              cores: [...document.querySelectorAll('#profile .core-card')]
                .map(c => [c.querySelector('.core-label').textContent,
                           c.querySelector('.core-value').textContent,
                           c.querySelector('.core-keywords').textContent]),
              grids,
              timeline: table('.timeline-table'),
              now: [...document.querySelectorAll(
                '#profile .timeline-table thead th.now, ' +
                '#profile .cycle-table th.now')].map(c => c.textContent),
              cycle: table('.cycle-table')};""")

    def pasted(self, button):
        """Clicks a copy button and pastes the clipboard into a text box of
        the test's own."""
        self.element(button).click()
        wait_for(lambda: self.text("copy-status").startswith("Copied"),
                 f"{button} to copy")
        self.driver.execute_script("""
            let box = document.getElementById('test-paste');
            if (!box) {
              box = document.createElement('textarea');
              box.id = 'test-paste';
              document.body.append(box);
            }
            box.value = '';""")
        box = self.element("test-paste")
        box.click()
        box.send_keys(self.keys.CONTROL, "v")
        value = self.driver.execute_script(
            "return document.getElementById('test-paste').value")
        self.driver.execute_script(
            "document.getElementById('test-paste').remove()")
        return value


class Entry(list):
    """A number of the report, equal to the list the page's entry gives;
    `headed` when a heading stands over its group."""
    headed = False


# The entries the page draws as a grid in place of the report's lines.
GRIDS = ("Inclusion", "Lo Shu grid", "Birth chart")


def report_entries(report):
    """The report's numbers as the page should set them out: the head, then
    each number's label, value, keywords and working (its lines joined, as
    the page wraps them itself); a line of a label alone heads its group
    instead. Each entry says whether it is under such a heading, where a
    value like 48/3 is a compound and its root, and holds its report lines
    as `lines`. A grid's entry has no words: the page draws it."""
    groups = report.rstrip("\n").split("\n\n")
    entries = []
    for group in groups[1:]:
        heading = False
        for line in group.split("\n"):
            if not line.startswith(" ") and len(line) < 19:
                heading = True
                continue
            if line.startswith(" "):
                entries[-1].lines.append(line.strip())
                if entries[-1][0] not in GRIDS:
                    entries[-1][4] = " ".join(
                        (entries[-1][4] + " " + line).split())
            else:
                grid = line[:19].strip() in GRIDS
                entries.append(Entry([line[:19].strip(), line[19:25].strip(),
                                      [], "" if grid else line[25:], ""]))
                entries[-1].headed = heading
                entries[-1].lines = [line[25:]]
    return groups[0].split("\n"), entries


def words_apart(entries):
    """The entries with the words beside each number and of its working as
    one text, wherever a line was cut: the report wraps a long reading
    beside a number onto the lines below, the page beside it."""
    return [[label, number, marks, " ".join(f"{keywords} {working}".split())]
            for label, number, marks, keywords, working in entries]


def check_pictures(page, entries, profile_json, what):
    """The core numbers are the report's, large; the grids hold the
    report's counts; the timeline and the cycle the report's numbers, the
    age and the year marked."""
    pictures = page.pictures()
    by_label = {}
    for entry in entries:
        by_label.setdefault(entry[0], entry)
    cores = ["Life path", "Expression", "Heart's desire", "Personality",
             "Birthday", "Name number"]
    # Beside the Name number, its compound's reading where it has one,
    # which the report may wrap.
    beside = {"Name number": profile_json["chaldean"]["reading"]}
    equal(pictures["cores"],
          [[label, by_label[label][1], beside.get(label) or by_label[label][3]]
           for label in cores if label in by_label],
          f"the core numbers of {what}")
    inclusion = profile_json["inclusion"]
    equal(pictures["grids"].get("Inclusion"),
          [[f"{worth}: {inclusion[worth - 1]}" for worth in (row, row + 1, row + 2)]
           for row in (1, 4, 7)], f"the inclusion grid of {what}")
    if "Lo Shu grid" in by_label:
        # The report's rows "| 4  | 99 |    |" as cells.
        rows = [[cell.strip() for cell in line.strip().strip("|").split("|")]
                for line in by_label["Lo Shu grid"].lines[:3]]
        equal(pictures["grids"].get("Lo Shu grid"), rows,
              f"the Lo Shu grid of {what}")
    else:
        check("Lo Shu grid" not in pictures["grids"],
              f"a Lo Shu grid without a birth date for {what}")
    if "First pinnacle" not in by_label:
        equal(pictures["timeline"], [], f"a timeline without a birth date for {what}")
        return
    timeline = pictures["timeline"][0]
    pinnacles = [by_label[f"{nth} pinnacle"][1]
                 for nth in ("First", "Second", "Third", "Fourth")]
    challenges = [by_label[f"{nth} challenge"][1]
                  for nth in ("First", "Second", "Third", "Fourth")]
    equal(timeline[1], ["Pinnacle", *pinnacles], f"the pinnacles of {what}")
    equal(timeline[2], ["Challenge", challenges[0], challenges[1],
                        challenges[3]], f"the challenges of {what}")
    equal(timeline[3], ["Main challenge", challenges[2]],
          f"the main challenge of {what}")
    # The periods' ages and years, as the report's working says them.
    for period, entry in zip(timeline[0][1:], (by_label[f"{nth} pinnacle"]
                             for nth in ("First", "Second", "Third", "Fourth"))):
        ages = re.match(r"(ages? \d+(?: to \d+| on)), from (\d+)", entry[4])
        check(ages and period.startswith(
            ages.group(1).split(" ", 1)[1] + ", from " + ages.group(2)),
            f"the period {period!r} of {what} for {entry[4]!r}")
    born = [int(part) for part in profile_json["birth_date"].split("-")]
    on = [int(part) for part in profile_json["on"].split("-")]
    age = on[0] - born[0] - (1 if on[1:] < born[1:] else 0)
    check(any(f"(age {age} now)" in mark for mark in pictures["now"]),
          f"the age {age} marked for {what}: {pictures['now']}")
    if "Personal year" in by_label:
        years, months = pictures["cycle"]
        at = years[0].index(str(on[0]))
        equal(years[1][at], by_label["Personal year"][1],
              f"the personal year in its cycle for {what}")
        equal(months[1][on[1]], by_label["Personal month"][1],
              f"the personal month among the months for {what}")
        check(str(on[0]) in pictures["now"],
              f"the year {on[0]} marked for {what}: {pictures['now']}")


def marked_entries(entries, profile_json):
    """The entries with the marks the legend explains, where the report
    writes them: 13/4 a karmic debt, 11, 22 or 33 a master; under a heading
    (Chaldean) 16/7 is a compound and its root. Every debt the JSON object
    names is among them."""
    for entry in entries:
        if (re.fullmatch(r"(13|14|16|19)/\d", entry[1]) and
                not getattr(entry, "headed", False)):
            entry[2] = ["debt"]
        elif entry[1] in ("11", "22", "33", "44"):
            entry[2] = ["master"]
    marked = {entry[0] for entry in entries if entry[2] == ["debt"]}
    named = {DEBT_LABELS[key] for key, debt in profile_json["karmic_debt"].items()
             if debt is not None}
    check(named <= marked, f"debts {named - marked} of the JSON object unmarked")
    return entries


def table_row(table, name, fold):
    """numerology-table's CSV row for one name, or its message."""
    options = [] if fold else ["--no-fold-accents"]
    status, out, err = run(table, options, name.encode() + b"\n")
    rows = list(csv.reader(io.StringIO(out.decode("utf-8"))))
    if status != 0:
        return None, err.split(": ", 2)[2].rstrip("\n")
    return rows[1], ""


def school_options(school):
    """The programs' options of the school's rules `school` chooses."""
    return [part for key, option, _ in SCHOOL_OPTIONS if key in school
            for part in (f"--{option}", school[key])]


def check_person(page, profile, table, case, today, seen):
    name, born, settings = case
    fold = settings.get("fold", True)
    order = settings.get("order", "")
    on = settings.get("on", ON)
    grid = settings.get("grid", False)
    school = settings.get("school", {})
    page.choose_school(school)
    page.set_checked("fold-accents", fold)
    page.set_checked("grid-with-numbers", grid)
    page.choose_order(order)
    page.type("on-date", on)
    page.type("birth-date", born)
    page.type("name", name)
    what = f"{name!r} born {born!r}"

    row, refusal = table_row(table, name, fold)
    numbers = [page.text(id_) for id_ in (
        "chaldean-total", "chaldean-number", "pythagoras-total",
        "pythagoras-number")]
    if row is None:
        # A name beyond ASCII of which nothing counts: the page, like
        # numerology, shows the zeros that nothing counted gives, beside
        # the table's message. A name with letters of another script has
        # no numbers, and the table's message beside the name.
        nothing = refusal.endswith("' has none")
        equal(numbers, ["0", "0", "0", "0"] if nothing else ["", "", "", ""],
              f"numbers of {what}")
        # Its message is the reading's: no reading, as nothing counts.
        said = page.text("profile-message" if nothing else "name-message")
        check((NOTHING_IN_PAGE_WORDS if nothing else in_page_words(refusal))
              in said, f"message of {what}: {said!r} for {refusal!r}")
        if not nothing:
            equal(page.element("name").get_attribute("aria-invalid"), "true",
                  f"the name field in error for {what}")
    else:
        equal(numbers, [row[1], row[2], row[3], row[4]], f"numbers of {what}")
        equal(page.text("planet"), row[5] or "none (nothing counted)",
              f"planet of {what}")
        equal(page.text("name-message"), "", f"message of {what}")

    options = [] if fold else ["--no-fold-accents"]
    if order:
        options += ["--date-order", "dmy" if order == "day" else "mdy"]
    options += ["--on", on or today]
    if grid:
        options.append("--grid-with-numbers")
    options += school_options(school)
    status, report, err = run(profile, [*options, "--", name, born])
    json_status, json_text, _ = run(profile, ["--json", *options, "--", name, born])
    equal(json_status, status, f"both forms of numerology-profile for {what}")
    shown_report = page.text("report-text")
    if status != 0:
        # Beside its own field, the date of the personal numbers needs no
        # option's name.
        message = in_page_words(err.split("\n")[0].split(": ", 1)[1])
        if name == "":
            # An empty field asks for a name; it is no refusal, but with a
            # birth date the reading says what it lacks.
            message = "type a name" if born else ""
        messages = [page.text(id_) for id_ in (
            "name-message", "birth-date-message", "on-date-message",
            "profile-message")]
        check(any(message in shown for shown in messages)
              or (message == "" and not any(messages)),
              f"{what}: the page shows {messages}, the programs {message!r}")
        check_words(messages, what)
        equal(shown_report, "", f"report of {what}")
        equal(page.text("json-text"), "", f"JSON of {what}")
        check(not page.element("copy-json").is_enabled()
              and not page.element("copy-report").is_enabled(),
              f"{what}: copy buttons enabled with no profile")
        equal(page.profile_entries(), [], f"profile of {what}")
        return
    report, json_text = report.decode(), json_text.decode()
    equal(shown_report, report, f"report of {what}")
    equal(page.text("json-text"), json_text, f"JSON of {what}")
    profile_json = json.loads(json_text)
    head, entries = report_entries(report)
    shown_head = page.driver.execute_script(
        "return [...document.querySelectorAll('#profile .profile-head')]"
        ".map(p => p.textContent)")
    # The page wraps the head's lines itself.
    equal(" ".join(" ".join(shown_head).split()), " ".join(" ".join(head).split()),
          f"head of the profile of {what}")
    shown_headings = page.driver.execute_script(
        "return [...document.querySelectorAll('#profile .group-heading')]"
        ".map(h => h.textContent)")
    equal(shown_headings, ["Chaldean"], f"group headings of {what}")
    equal(words_apart(page.profile_entries()),
          words_apart(marked_entries(entries, profile_json)),
          f"numbers of the profile of {what}")
    check_pictures(page, entries, profile_json, what)
    for entry in page.profile_entries():
        seen.update(entry[2])
    seen.update(f"debt {debt}" for debt in profile_json["karmic_debt"].values()
                if debt)
    meanings = page.driver.execute_script(
        "return [...document.querySelectorAll('#profile .entry')].map(e =>"
        " (e.querySelector('.meaning') || {}).textContent || '')")
    equal([label for label, meaning in zip(
        [entry[0] for entry in entries], meanings) if not meaning], [],
        f"numbers of {what} without their meaning")
    equal(page.pasted("copy-json"), json_text, f"copied JSON of {what}")
    equal(page.pasted("copy-report"), report, f"copied report of {what}")


def check_markup_is_text(page):
    check(page.driver.execute_script(
        "return document.querySelectorAll('main img, main script').length") == 0,
        "a name of markup made an element")
    try:
        alert = page.driver.switch_to.alert
        text = alert.text
        alert.dismiss()
        raise Failure(f"the page ran the name's script: alert {text!r}")
    except Failure:
        raise
    except Exception:  # no alert: nothing ran
        pass


# ---------------------------------------------------------------- the list

def list_files(folder):
    random_bytes = random.Random(26)
    long_list = random.Random(2026)
    letters = "abcdefghijklmnopqrstuvwxyz\u00e9\u00f1"
    lines = "\n".join(LIST_NAMES) + "\n"
    files = {
        "names.txt": lines.encode(),
        "utf16le-bom-crlf.txt": b"\xff\xfe" + lines.replace(
            "\n", "\r\n").encode("utf-16-le"),
        "utf16-no-mark.txt": lines.encode("utf-16-le"),
        "dated.txt": DATED_LIST.encode(),
        # Lines that are not UTF-8, read as Windows-1252 as the library's
        # every call reads such a name.
        "windows-1252.txt": ("Jos\u00e9 \u00d1\u00fa\u00f1ez\tFran\u00e7ois\n"
                             "\u00c6r\u00f8 \u20ac\tx\n").encode("cp1252"),
        "empty.txt": b"",
        "random.bin": bytes(random_bytes.randrange(256) for _ in range(200000)),
        # Many blocks of input and of output, and a cut line at the end.
        "long.txt": "\n".join(
            " ".join("".join(long_list.choice(letters) for _ in range(
                long_list.randint(2, 9))).capitalize() for _ in range(2))
            + ("\t%04d-%02d-%02d" % (long_list.randint(1900, 2030),
                                     long_list.randint(1, 12),
                                     long_list.randint(1, 31))
               if index % 3 == 0 else "")
            for index in range(60000)).encode(),
    }
    # Titles, then enough lines that the page makes the table in two parts;
    # its few refused lines are late, so that numerology-table names each:
    # the second part's lines numbered on from the first's.
    dated = re.sub(rb"-(29|30|31)$", b"-28", files["long.txt"], flags=re.M).split(b"\n")
    for line in (41000, 52000, 59998):
        dated[line] = b"Late Fault\t1990-02-30"
    files["long-titled.txt"] = b"Name\tBirth date\r\n" + b"\r\n".join(dated)
    paths = {}
    for name, data in files.items():
        paths[name] = os.path.join(folder, name)
        with open(paths[name], "wb") as file:
            file.write(data)
    return paths


def page_options(page, options):
    page.set_checked("list-json", "--json" in options)
    page.set_checked("list-profile", "--profile" in options)
    if "--json" not in options:
        page.set_checked("list-bom", "--bom" in options)
    page.set_checked("fold-accents", "--no-fold-accents" not in options)
    order = ""
    if "--date-order" in options:
        order = {"dmy": "day", "mdy": "month"}[
            options[options.index("--date-order") + 1]]
    page.choose_order(order)


def downloaded(page, name):
    """Clicks the download link; the file's bytes once it is complete."""
    for old in os.listdir(page.downloads):
        os.remove(os.path.join(page.downloads, old))
    link = page.element("list-download")
    equal(link.get_attribute("download"), name, "the download's file name")
    link.click()
    path = os.path.join(page.downloads, name)
    wait_for(lambda: os.path.exists(path) and not any(
        entry.endswith(".crdownload") for entry in os.listdir(page.downloads)),
        f"{name} to download")
    with open(path, "rb") as file:
        return file.read()


# The preview's titles of the table's columns, as a person reads them.
ROW_TITLES = {
    "name": "Name", "chaldean_total": "Chaldean total",
    "chaldean_number": "Chaldean number",
    "pythagoras_total": "Pythagorean total",
    "pythagoras_number": "Pythagorean number", "planet": "Planet",
    "expression": "Expression", "heart": "Heart's desire",
    "personality": "Personality", "hidden_passion": "Hidden passion",
    "karmic_lessons": "Karmic lessons", "karmic_debt": "Karmic debt",
    "birth_date": "Birth date", "life_path": "Life path",
    "birthday": "Birthday", "maturity": "Maturity",
    "birth_number": "Birth number", "destiny_number": "Destiny number",
    "line": "Line", "row": "Row"}


def preview(first):
    """The first rows as the page should show them, titles first: the name
    and the numbers, then a sheet's own fields by their titles, then the
    line and the row."""
    if not first:
        return []
    where = [key for key in first[0] if key in ("line", "row")]
    columns = ([(key, None) for key in first[0] if key not in where
                and key != "fields"]
               + [("fields", title) for title in first[0].get("fields", {})]
               + [(key, None) for key in where])
    return ([[ROW_TITLES[key] if inner is None else inner
              for key, inner in columns]]
            + [[shown_cell(row[key] if inner is None else row[key][inner])
                for key, inner in columns] for row in first])


def shown_cell(value):
    if value is None:
        return ""
    if isinstance(value, list):
        return " ".join(str(item) for item in value)
    if isinstance(value, dict):
        return json.dumps(value, ensure_ascii=False, separators=(",", ":"))
    return str(value)


def check_list(page, table, path, options, upload):
    what = f"{os.path.basename(path)} with {options or 'no options'}"
    with open(path, "rb") as file:
        data = file.read()
    status, expected, err = run(table, options, data)
    check(status in (0, 1), f"numerology-table {options}: status {status}")
    page.driver.execute_script(
        "document.getElementById('list-download').hidden = true")
    page_options(page, options)
    json_lines = "--json" in options
    rows = expected.count(b"\n") - (0 if json_lines else 1)
    if rows == 0:
        # No table of no rows: a sentence says why.
        page.driver.execute_script(
            "document.getElementById('list-status').textContent = ''")
        if upload:
            page.element("list-file").send_keys(path)
        wait_for(lambda: "no names" in page.text("list-status"),
                 f"the sentence of {what}")
        status_text = page.text("list-status")
        check(("is empty" in status_text) == (data == b""),
              f"{what}: {status_text!r}")
        check(not page.element("list-download").is_displayed(),
              f"{what}: a table of no rows offered")
        return
    if upload:
        page.element("list-file").send_keys(path)
    wait_for(lambda: page.element("list-download").is_displayed(),
             f"the table of {what}", timeout=300)
    # The first rows follow the download.
    wait_for(lambda: not page.element("list-cancel").is_enabled(),
             f"the first rows of {what}")
    base = os.path.splitext(os.path.basename(path))[0]
    got = downloaded(page, f"{base}-numbers.{'jsonl' if json_lines else 'csv'}")
    equal(got, expected, f"the downloaded table of {what}")

    status_text = page.text("list-status")
    check(re.search(rf"\b{rows:,} rows? of ", status_text),
          f"{what}: {status_text!r} does not count {rows} rows")
    # numerology-table says the first faults of each kind and counts the
    # rest; the page lists each (up to 1,000).
    counted = re.compile(r"numerology-table: -: and (\d+) more ")
    faults = [re.sub(r"^numerology-table: -:(\d+): ", r"line \1: ", line)
              for line in err.splitlines() if not counted.match(line)]
    more = sum(int(match[1]) for line in err.splitlines()
               if (match := counted.match(line)))
    shown = page.driver.execute_script(
        "return [...document.querySelectorAll('#faults li')]"
        ".map(item => item.textContent)")
    equal(len(shown), min(len(faults) + more, 1000),
          f"the count of refused lines of {what}")
    by_line = {got_fault.split(": ", 1)[0]: got_fault for got_fault in shown}
    for fault in faults:
        line, message = fault.split(": ", 1)
        got_fault = by_line.get(line, "")
        check(in_page_words(message) in got_fault,
              f"{what}: the page says {got_fault!r} for {fault!r}")
    check_words(shown[:50] + [status_text, page.text("list-download")], what)

    _, json_rows, _ = run(table, [*(o for o in options if o != "--bom"), "--json"]
                          if not json_lines else options, data)
    first = [json.loads(line) for line in json_rows.decode().splitlines()[:20]]
    cells = page.driver.execute_script(
        "return [...document.querySelectorAll('#rows tr')]"
        ".map(row => [...row.cells].map(cell => cell.textContent))")
    equal(cells, preview(first), f"the first rows of {what}")


def check_lists(page, table, folder):
    # The tests choose the profile's columns themselves: ticked and cleared
    # before any list is read, the box is the person's choice.
    page.element("list-profile").click()
    page.element("list-profile").click()
    paths = list_files(folder)
    runs = [
        ("names.txt", []),
        ("names.txt", ["--json"]),
        ("names.txt", ["--bom"]),
        ("names.txt", ["--no-fold-accents"]),
        ("utf16le-bom-crlf.txt", []),
        ("utf16-no-mark.txt", []),
        ("dated.txt", ["--profile"]),
        ("dated.txt", ["--profile", "--json"]),
        ("dated.txt", ["--profile", "--date-order", "dmy"]),
        ("windows-1252.txt", []),
        ("windows-1252.txt", ["--profile"]),
        ("empty.txt", []),
        ("long.txt", ["--profile"]),
        ("long.txt", ["--json"]),
        ("long-titled.txt", ["--profile", "--bom"]),
    ]
    last = None
    for name, options in runs:
        # Another option runs the same file again.
        check_list(page, table, paths[name], options, upload=name != last)
        last = name
    check_markup_is_text(page)

    # Names typed into the box, run from the keyboard alone.
    page_options(page, [])
    page.type("list-text", "John Lennon\nJos\u00e9\n" + MARKUP)
    page.driver.execute_script(
        "document.getElementById('list-download').hidden = true")
    page.element("list-run").send_keys(page.keys.ENTER)
    wait_for(lambda: page.element("list-download").is_displayed(),
             "the table of the typed names")
    _, expected, _ = run(table, [], ("John Lennon\nJos\u00e9\n" + MARKUP).encode())
    equal(downloaded(page, "names-numbers.csv"), expected,
          "the table of typed names")
    check_markup_is_text(page)


def check_written(page, table, folder):
    """Where Chromium can write a file as it is made (the File System Access
    API), the last list's table is written into the file chosen, piece by
    piece, the same bytes as numerology-table's. The test stands in for the
    browser's file picker, which a headless browser cannot show."""
    paths = list_files(folder)
    check(page.element("list-write").is_displayed(),
          "no button to write the table into a file")
    for name, options in (("long.txt", ["--json"]), ("dated.txt", ["--profile", "--bom"])):
        page_options(page, options)
        page.driver.execute_script(
            "document.getElementById('list-download').hidden = true")
        page.element("list-file").send_keys(paths[name])
        wait_for(lambda: page.element("list-download").is_displayed(),
                 f"the table of {name}")
        page.driver.execute_script("""
            window.written = [];
            window.writtenInto = '';
            window.showSaveFilePicker = async (options) => ({
              name: options.suggestedName,
              createWritable: async () => ({
                write: async (bytes) => { window.written.push(new Uint8Array(bytes)); },
                close: async () => { window.writtenInto = options.suggestedName; },
                abort: async () => { window.writtenInto = 'aborted'; } }) });""")
        page.element("list-write").click()
        into = wait_for(lambda: page.driver.execute_script("return window.writtenInto"),
                        f"the table of {name} written")
        base = os.path.splitext(name)[0]
        equal(into, f"{base}-numbers.{'jsonl' if '--json' in options else 'csv'}",
              "the file written into")
        pieces = page.driver.execute_script(
            "return window.written.map(b => { let s = ''; for (const x of b) s += String.fromCharCode(x); return btoa(s); })")
        got = b"".join(base64.b64decode(piece) for piece in pieces)
        _, expected, _ = run(table, options, open(paths[name], "rb").read())
        equal(got, expected, f"the table of {name} written into a file")
        check(len(pieces) > 1 or len(expected) < 1 << 20,
              f"the table of {name} written in one piece")
        wait_for(lambda: page.text("list-status").endswith(f"Written into {into}."),
                 "the status of the file written")


def check_cancel(page, table, folder):
    """A long list runs off the page's thread: the page answers while it
    runs, and Cancel stops it. A fast machine may let a list end before
    Cancel is clicked: then one twice as long is tried, up to four times.
    The name is set in one step, not typed key by key, so that little time
    passes between the list's progress and Cancel."""
    page_options(page, ["--profile"])
    row, _ = table_row(table, "Ada Lovelace", True)
    for attempt in range(1, 5):
        path = os.path.join(folder, f"many_{attempt}.txt")
        with open(path, "wb") as file:
            file.write(b"John Lennon\nMary Ann Evans\n" * (1000000 << (attempt - 1)))
        page.driver.execute_script(
            "const field = document.getElementById('name');"
            "field.value = ''; field.dispatchEvent(new Event('input', {bubbles: true}));")
        page.element("list-file").send_keys(path)
        wait_for(lambda: "so far" in page.text("list-status"),
                 "the long list's progress")
        page.driver.execute_script(
            "const field = document.getElementById('name');"
            "field.value = 'Ada Lovelace';"
            "field.dispatchEvent(new Event('input', {bubbles: true}));")
        wait_for(lambda: page.text("chaldean-total") == row[1],
                 "the page's answer while a list runs", timeout=10)
        still_running = "so far" in page.text("list-status")
        if still_running:
            page.element("list-cancel").click()
        wait_for(lambda: page.text("list-status").endswith((
            "cancelled.", " s.")), "the list to be cancelled or to end")
        os.remove(path)
        if still_running and page.text("list-status").endswith("cancelled."):
            break
    check(page.text("list-status").endswith("cancelled."),
          "each long list ended before it could be cancelled")
    check(not page.element("list-download").is_displayed()
          and not page.element("list-cancel").is_enabled()
          and not page.element("list-progress").is_displayed(),
          "a cancelled list left its download, Cancel or progress bar")


def drop(page, files):
    """Drops files, given as (name, bytes), on the page's footer: outside
    the drop zone."""
    page.driver.execute_script("""
        const transfer = new DataTransfer();
        for (const [name, bytes] of arguments[0]) {
          transfer.items.add(new File([new Uint8Array(bytes)], name));
        }
        document.querySelector('footer').dispatchEvent(new DragEvent('drop',
          { dataTransfer: transfer, bubbles: true, cancelable: true }));""",
        [[name, list(data)] for name, data in files])


def check_files(page, table, folder):
    """What is not text is said in one sentence, in the library's words
    of what it is and the page's of what to do, with no rows; a drop
    anywhere is a list; of several dropped, the first is read and a
    sentence says so; a file chosen again after Cancel runs again."""
    page_options(page, [])
    png = b"\x89PNG\r\n\x1a\n" + bytes(range(256)) * 40
    generator = random.Random(26)
    random_bytes = bytes(generator.randrange(256) for _ in range(20000))
    for name, data, said in (("photo.png", png, "is an image, not text"),
                             ("data.bin", bytes(4) + random_bytes,
                              "is binary data, not text"),
                             ("book.xlsx", b"PK\x03\x04" + bytes(100), "zip")):
        drop(page, [(name, data)])
        wait_for(lambda: said in page.text("list-status"), f"{name} refused")
        status = page.text("list-status")
        check(status.startswith(name) and "CSV" in status,
              f"{name}: {status!r} says not what to do")
        check_words([status], name)
        check(not page.element("list-result").is_displayed()
              and not page.element("list-download").is_displayed(),
              f"{name} gave rows")

    names = "John Lennon\nAnn Lee\n".encode()
    drop(page, [("customers.txt", names), ("other.txt", b"Bob\n")])
    wait_for(lambda: page.element("list-download").is_displayed(),
             "the first of two dropped files")
    note = page.text("list-note")
    check("2 files" in note and "customers.txt" in note and "only the first" in note,
          f"two files dropped, the page says {note!r}")
    _, expected, _ = run(table, [], names)
    equal(downloaded(page, "customers-numbers.csv"), expected,
          "the table of a file dropped outside the drop zone")

    path = os.path.join(folder, "again.txt")
    with open(path, "wb") as file:
        file.write(b"John Lennon\nMary Ann Evans\n" * 1500000)
    for attempt in range(2):
        show_status = "document.getElementById('list-status').textContent = ''"
        page.driver.execute_script(show_status)
        page.element("list-file").send_keys(path)
        wait_for(lambda: "so far" in page.text("list-status")
                 or page.text("list-status").endswith(" s."),
                 f"the list chosen again ({attempt + 1})")
        page.element("list-cancel").click()
        wait_for(lambda: page.text("list-status").endswith(("cancelled.", " s.")),
                 "the list to stop")
    os.remove(path)


# Sheets as spreadsheets save them: (file name, bytes, numerology-table's
# options). A sheet's rows keep its own fields, separator and line ends.
SHEETS = [
    # LibreOffice: text quoted, dates as ISO.
    ("libreoffice.csv", b'"First Name","Last Name","Date of Birth","Notes"\n'
     b'"John","Lennon",1940-10-09,"calls, emails"\n'
     b'"Ann ""Nan""","Lee",1975-12-29,""\n"Bob","Dylan",1990-02-30,"x"\n'
     b'"\xc5\x81\xc3\xb3d\xc5\xba","Smith",,"line\nbreak"\n', ["--profile"]),
    # Excel's "CSV UTF-8" in much of Europe: a mark, semicolons, CRLF.
    ("semicolon.csv", "\ufeffNom;Pr\u00e9nom;Date de naissance;Ville\r\n"
     "Lennon;John;09/10/1940;Liverpool\r\nDupont;Jos\u00e9;31/02/1990;Paris\r\n"
     "=1+1;<b>;;\r\n".encode(), ["--profile", "--date-order", "dmy"]),
    ("people.tsv", b"ID\tFull name\tBorn\n1\tAda Lovelace\t1815-12-10\n"
     b"2\tMary Ann Evans\t1819-11-22\n3\t\t\n", ["--profile", "--json"]),
    ("people.tsv", b"ID\tFull name\tBorn\n1\tAda Lovelace\t1815-12-10\n", ["--bom"]),
]


def check_sheet(page, table, path, options, choose=None, kept=None):
    """A sheet's table, byte for byte numerology-table's, with its faults
    by row and person; `choose` (name, date) chooses its columns in the
    page's lists, as --name-column and --date-column do; `kept`, the
    columns chosen before, kept while the options change."""
    what = f"{os.path.basename(path)} with {options or 'no options'}"
    columns = []
    if choose or kept:
        columns = ["--name-column", (choose or kept)[0]]
        if (choose or kept)[1]:
            columns += ["--date-column", (choose or kept)[1]]
    status, expected, err = run(table, [*options, *columns, path])
    check(status in (0, 1), f"numerology-table {options} {columns}: status {status}")
    page.driver.execute_script(
        "document.getElementById('list-download').hidden = true")
    if choose:
        from selenium.webdriver.support.select import Select
        Select(page.element("name-column")).select_by_value(choose[0])
        if choose[1]:
            Select(page.element("date-column")).select_by_value(choose[1])
    else:
        page_options(page, options)
        if not kept:
            page.element("list-file").send_keys(path)
    wait_for(lambda: page.element("list-download").is_displayed(),
             f"the table of {what}")
    wait_for(lambda: not page.element("list-cancel").is_enabled(),
             f"the first rows of {what}")
    base = os.path.splitext(os.path.basename(path))[0]
    json_lines = "--json" in options
    got = downloaded(page, f"{base}-numbers.{'jsonl' if json_lines else 'csv'}")
    equal(got, expected, f"the downloaded table of {what} {columns}")
    prefix = f"numerology-table: {path}: "
    faults = [line[len(prefix):] for line in err.splitlines()
              if line.startswith(prefix + "row ")]
    shown = page.driver.execute_script(
        "return [...document.querySelectorAll('#faults li')]"
        ".map(item => item.textContent)")
    equal(len(shown), len(faults), f"the count of faults of {what}")
    for fault, said in zip(faults, shown):
        where, message = fault.split(": ", 1)
        check(said.startswith(where + ": ") and in_page_words(message) in said,
              f"{what}: the page says {said!r} for {fault!r}")
    check_words(shown + [page.text("list-status"), page.text("columns-said")], what)
    # The first rows, the sheet's own fields a column each.
    _, json_rows, _ = run(table, [*(o for o in options if o not in ("--bom", "--json")),
                                  "--json", *columns, path])
    first = [json.loads(line) for line in json_rows.decode().splitlines()[:20]]
    cells = page.driver.execute_script(
        "return [...document.querySelectorAll('#rows tr')]"
        ".map(row => [...row.cells].map(cell => cell.textContent))")
    equal(cells, preview(first), f"the first rows of {what}")
    return page.driver.execute_script("""
        const chosen = (id) => { const s = document.getElementById(id);
          return s.options[s.selectedIndex] ? s.options[s.selectedIndex].text : ''; };
        return [chosen('name-column'), chosen('date-column')];""")


def check_sheets(page, table, folder):
    """.csv and .tsv files are read as sheets; the page shows the columns
    it took for the name and the birth date, and another chosen runs the
    sheet again; titles that do not tell are a choice to make; cells
    pasted with their titles are a sheet, names alone a list."""
    paths = {}
    for name, data, options in SHEETS:
        paths[name] = os.path.join(folder, name)
        with open(paths[name], "wb") as file:
            file.write(data)
        check_sheet(page, table, paths[name], options)
        check(page.element("columns").is_displayed(),
              f"{name}: the sheet's columns are not shown")
    path = paths["libreoffice.csv"]
    taken = check_sheet(page, table, path, ["--profile"])
    equal(taken, ["First Name (column 1) and Last Name (column 2)",
                  "Date of Birth (column 3)"], "the columns shown as taken")
    taken = check_sheet(page, table, path, ["--profile"], ("2", "3"))
    equal(taken[0], "Last Name (column 2)", "the name's column chosen")
    check_sheet(page, table, path, ["--profile"], ("4", "3"))
    # Options changed keep the columns chosen.
    check_sheet(page, table, path, ["--profile", "--json"], kept=("4", "3"))

    # Titles that tell no name, or two: a choice, no rows and no download;
    # with no birth date's column, the rows and a choice. (file, bytes,
    # options, the list in doubt, what the page says, the columns chosen)
    doubts = [
        ("contacts.csv", b"Customer,Contact,Since\nAnn Lee,Bob Dylan,2001\n"
         b"Ada Lovelace,Mary Ann Evans,1999\n", [], "name-column",
         "columns 1 'Customer' and 2 'Contact' could both hold the name", ("2", None)),
        ("codes.csv", b"ID,Code\n1,Ann Lee\n", [], "name-column",
         "no column's title says it holds the name", ("2", None)),
        ("dates.csv", b"Name,DOB,Born\nAnn Lee,1990-01-01,1990-01-02\n", ["--profile"],
         "date-column", "could both hold the birth date", ("1", "3")),
        ("towns.csv", b"Name,Town,Day\nAnn Lee,Paris,1990-01-01\n", ["--profile"],
         "date-column", "no column was taken for the birth date", ("1", "3")),
    ]
    for name, data, options, doubt, words, choose in doubts:
        path = os.path.join(folder, name)
        with open(path, "wb") as file:
            file.write(data)
        page_options(page, options)
        page.driver.execute_script(
            "document.getElementById('list-download').hidden = true;"
            "document.getElementById('list-status').textContent = '';")
        page.element("list-file").send_keys(path)
        wait_for(lambda: page.element("columns").is_displayed() and (
            "choose" in page.text("list-status") or page.element("list-download").is_displayed()),
            f"the columns of {name}")
        said = page.text("columns-said")
        check(words in said, f"{name}: the page says {said!r}")
        equal(page.element(doubt).get_attribute("aria-invalid"), "true",
              f"{name}: the list to choose from")
        if doubt == "name-column" or "both" in words:
            check(not page.element("list-download").is_displayed()
                  and not page.element("list-result").is_displayed(),
                  f"{name}: a refused sheet gave rows")
        check_sheet(page, table, path, options, choose)

    # Cells pasted with their titles are a sheet; names alone, a list.
    pasted = [
        ("First Name\tLast Name\tDate of Birth\nJohn\tLennon\t1940-10-09\n"
         "Ann\tLee\t1975-12-29\n", ["--csv", "--profile"]),
        ("Name,Born\nJohn Lennon,1940-10-09\n", ["--csv", "--profile"]),
        ("John Lennon\nAnn Lee\n", ["--profile"]),
    ]
    for text, options in pasted:
        page_options(page, [o for o in options if o != "--csv"])
        page.driver.execute_script(
            "const box = document.getElementById('list-text'); box.value = arguments[0];"
            "box.dispatchEvent(new Event('input'));"
            "document.getElementById('list-download').hidden = true;", text)
        page.element("list-run").click()
        wait_for(lambda: page.element("list-download").is_displayed(),
                 f"the table of {text!r}")
        _, expected, _ = run(table, options, text.encode())
        equal(downloaded(page, "names-numbers.csv"), expected,
              f"the table of the pasted {text!r}")
        equal(page.element("columns").is_displayed(), "--csv" in options,
              f"columns shown for the pasted {text!r}")

    # Cells pasted without titles: a row's cells up to its date are the
    # name, as numerology-table counts the list of the joined names.
    cells = ("John\tLennon\t1940-10-09\tLiverpool\nAnn\t\tLee\t09/10/1975\n"
             "Mary\tShelley\n")
    for options, joined in [
            (["--profile"],
             "John Lennon\t1940-10-09\nAnn Lee\t09/10/1975\nMary Shelley\n"),
            (["--profile", "--date-order", "dmy"],
             "John Lennon\t1940-10-09\nAnn Lee\t09/10/1975\nMary Shelley\n"),
            ([], "John Lennon\nAnn Lee\nMary Shelley\n")]:
        page_options(page, options)
        page.driver.execute_script(
            "const box = document.getElementById('list-text'); box.value = arguments[0];"
            "box.dispatchEvent(new Event('input'));"
            "document.getElementById('list-download').hidden = true;", cells)
        page.element("list-run").click()
        wait_for(lambda: page.element("list-download").is_displayed(),
                 f"the table of the pasted cells, {options}")
        _, expected, _ = run(table, options, joined.encode())
        check(b"\nJohn Lennon," in expected, "numerology-table counts John Lennon")
        equal(downloaded(page, "names-numbers.csv"), expected,
              f"the table of the pasted cells, {options}")
        check(not page.element("columns").is_displayed(),
              f"no columns shown for the pasted cells, {options}")

    # Text dragged from another program and dropped anywhere on the page.
    text = "Customer name;Date of birth\nAda Lovelace;1815-12-10\n"
    page_options(page, ["--profile"])
    page.driver.execute_script("""
        document.getElementById('list-download').hidden = true;
        const transfer = new DataTransfer();
        transfer.setData('text/plain', arguments[0]);
        document.querySelector('footer').dispatchEvent(new DragEvent('drop',
          { dataTransfer: transfer, bubbles: true, cancelable: true }));""", text)
    wait_for(lambda: page.element("list-download").is_displayed(),
             "the table of the text dropped")
    _, expected, _ = run(table, ["--csv", "--profile"], text.encode())
    equal(downloaded(page, "names-numbers.csv"), expected, "the table of the text dropped")
    equal(page.element("list-text").get_attribute("value"), text, "the text dropped")


# A workbook made by hand, as Excel writes one: the 1900 system with its
# 29 February 1900, or the 1904 system; shared text in runs, inline text,
# date cells, a time of day, numbers in formats.
XLSX_CELLS = [  # (cell XML, its text in LibreOffice's CSV in the 1900 system)
    ('<c r="A{row}" t="s"><v>0</v></c>', "Ann \"Nan\" Lee, Jr."),
    ('<c r="B{row}" t="inlineStr"><is><t xml:space="preserve"> 0007 </t></is></c>',
     " 0007 "),
    ('<c r="C{row}" s="1"><v>59</v></c>', "1900-02-28"),
    ('<c r="D{row}" s="1"><v>60</v></c>', "1900-02-29"),
    ('<c r="E{row}" s="1"><v>61.75</v></c>', "1900-03-01"),
    ('<c r="F{row}" s="1"><v>33010</v></c>', "1990-05-17"),
    ('<c r="G{row}" s="2"><v>1234.5</v></c>', "1234.50"),
    ('<c r="H{row}"><v>42</v></c>', "42"),
]


# Its titles, the first row, as inline text.
XLSX_TITLES = ["Name", "Code", "Day 59", "Day 60", "Day 61", "Born", "Amount",
               "Count"]


def handmade_xlsx(path, date1904):
    import zipfile
    cells = "".join(cell.format(row=2) for cell, _ in XLSX_CELLS)
    titles = "".join(f'<c r="{chr(65 + at)}1" t="inlineStr"><is><t>{title}</t></is></c>'
                     for at, title in enumerate(XLSX_TITLES))
    parts = {
        "[Content_Types].xml": '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>',
        "xl/workbook.xml": '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
                           f'<workbookPr date1904="{1 if date1904 else 0}"/><sheets><sheet name="People" sheetId="1" r:id="rId7"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                                      '<Relationship Id="rId7" Type="worksheet" Target="worksheets/people.xml"/></Relationships>',
        "xl/sharedStrings.xml": '<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><r><t>Ann "Nan" </t></r><r><t>Lee, Jr.</t></r></si></sst>',
        "xl/styles.xml": '<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                         '<numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy\\-mm\\-dd"/></numFmts>'
                         '<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="2"/></cellXfs></styleSheet>',
        "xl/worksheets/people.xml": '<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
                                    f'<row r="1">{titles}</row><row r="2">{cells}</row><row r="4"><c r="B4" t="s"><v>0</v></c></row></sheetData></worksheet>',
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, text in parts.items():
            archive.writestr(name, text)


def expected_csv(date1904):
    """As LibreOffice saves it: text cells quoted, others as shown."""
    def field(text):
        return '"' + text.replace('"', '""') + '"' if not re.fullmatch(
            r"[\d.-]*", text) else text
    texts = [text for _, text in XLSX_CELLS]
    if date1904:
        shift = {"1900-02-28": "1904-02-29", "1900-02-29": "1904-03-01",
                 "1900-03-01": "1904-03-02", "1990-05-17": "1994-05-18"}
        texts = [shift.get(text, text) for text in texts]
    width = len(texts)
    empty = "," * (width - 1)
    third = ["", field(XLSX_CELLS[0][1])] + [""] * (width - 2)
    return (",".join(field(text) for text in XLSX_TITLES) + "\n"
            + ",".join(field(text) for text in texts) + "\n" + empty + "\n"
            + ",".join(third) + "\n").encode()


def check_workbooks(page, table, folder):
    """A workbook dropped on the page becomes the CSV text LibreOffice saves
    from it, which the library's table reads."""
    page_options(page, [])
    for date1904 in (False, True):
        path = os.path.join(folder, f"people{'-1904' if date1904 else ''}.xlsx")
        handmade_xlsx(path, date1904)
        page.element("list-file").send_keys(path)
        wait_for(lambda: page.element("list-download").is_displayed(),
                 f"the table of {os.path.basename(path)}")
        _, expected, _ = run(table, ["--csv"], expected_csv(date1904))
        base = os.path.splitext(os.path.basename(path))[0]
        equal(downloaded(page, f"{base}-numbers.csv"), expected,
              f"the table of {os.path.basename(path)}")

    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        check(os.environ.get("CI") != "true", "LibreOffice is missing")
        print("skipped the workbooks LibreOffice saves: LibreOffice is missing")
        return
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import spreadsheet_check as sheets
    rows = sheets.customers()
    rows[3][1] = 'Ann "Nan" Lee,  Jr.'
    fods = sheets.flat_ods(rows, "iso")
    csv_path = sheets.save_in_libreoffice(soffice, fods, folder, "customers",
                                          "csv", "44")
    # The table of the sheet, as numerology-table reads a .csv file.
    _, as_sheet, _ = run(table, [csv_path])
    for extension, filter_name in (("csv", None),
                                   ("xlsx", "Calc MS Excel 2007 XML"),
                                   ("ods", "calc8")):
        source = os.path.join(folder, "customers.fods")
        if filter_name:
            subprocess.run([soffice, f"-env:UserInstallation=file://{folder}/user",
                            "--headless", "--convert-to",
                            f"{extension}:{filter_name}", "--outdir", folder,
                            source], check=True, timeout=300,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        path = os.path.join(folder, f"customers.{extension}")
        page.element("list-file").send_keys(path)
        wait_for(lambda: page.element("list-download").is_displayed()
                 and "customers" in page.text("list-status")
                 and page.text("list-status").endswith(" s."),
                 f"the table of customers.{extension}")
        got = downloaded(page, "customers-numbers.csv")
        equal(got, as_sheet, f"customers.{extension} as numerology-table"
              " reads LibreOffice's CSV")
        page.driver.execute_script(
            "document.getElementById('list-download').hidden = true")


def large_xlsx(path, rows):
    """A workbook of `rows` people, a name and a birth date each, its
    sheet's text some tens of megabytes."""
    import zipfile
    head = ('<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
            '<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Name</t></is></c>'
            '<c r="B1" t="inlineStr"><is><t>Birth date</t></is></c></row>')
    body = "".join(f'<row r="{at}"><c r="A{at}" t="inlineStr"><is><t>Person {at} Lee</t></is></c>'
                   f'<c r="B{at}" t="inlineStr"><is><t>1990-05-{at % 28 + 1:02d}</t></is></c></row>'
                   for at in range(2, rows + 2))
    parts = {
        "xl/workbook.xml": '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
                           '<sheets><sheet name="People" sheetId="1" r:id="rId1"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                                      '<Relationship Id="rId1" Type="worksheet" Target="worksheets/sheet1.xml"/></Relationships>',
        "xl/worksheets/sheet1.xml": head + body + "</sheetData></worksheet>",
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, text in parts.items():
            archive.writestr(name, text)


def check_large_workbook(page, table, folder):
    """A large workbook is read in a worker: its rows are counted as they
    are read, the page answers typing meanwhile, and Cancel stops it and
    leaves no table; read to its end, the status says the whole reading's
    time and that it was a workbook."""
    path = os.path.join(folder, "many.xlsx")
    large_xlsx(path, 400000)
    page.type("name", "")
    page.element("list-file").send_keys(path)
    wait_for(lambda: "rows so far" in page.text("list-status"),
             "the workbook's rows counted as it is read")
    page.type("name", "Ann Lee")
    status = page.text("list-status")
    check(status.startswith("Reading the workbook many.xlsx"),
          f"the workbook read to its end before typing was answered: {status!r}")
    equal(page.text("chaldean-number"), table_row(table, "Ann Lee", True)[0][2],
          "the numbers typed while a workbook is read")
    page.element("list-cancel").click()
    wait_for(lambda: page.text("list-status").endswith("cancelled."),
             "the workbook's reading cancelled")
    time.sleep(1)
    check(page.text("list-status").endswith("cancelled.")
          and not page.element("list-download").is_displayed()
          and not page.element("list-cancel").is_enabled()
          and not page.element("list-progress").is_displayed(),
          "a cancelled workbook left a table, Cancel or the progress bar: "
          + page.text("list-status"))
    large_xlsx(path, 2000)
    page.element("list-file").send_keys(path)
    wait_for(lambda: page.text("list-status").endswith(" s."),
             "the table of a small workbook")
    status = page.text("list-status")
    check(re.fullmatch(r"many\.xlsx, a workbook \(\.xlsx\): 2,000 rows of CSV, "
                       r"in \d+\.\d s\.", status), f"the workbook's status {status!r}")
    equal(page.text("list-file-name"), "many.xlsx", "the file named beside its button")
    os.remove(path)


def check_sheet_default(page_url, table, folder):
    """In a page where the person has not chosen, a sheet with a birth
    date's column gets the date's numbers, and one without does not."""
    downloads = os.path.join(folder, "default")
    os.makedirs(downloads, exist_ok=True)
    fresh = start_browser(downloads)
    try:
        page = Page(fresh, page_url, downloads)
        for name, text, profile in (
                ("dated.csv", b"Name,Birth date\nAnn Lee,1975-12-29\nBob,\n", True),
                ("plain.csv", b"Name,City\nAnn Lee,Paris\n", False)):
            path = os.path.join(folder, name)
            with open(path, "wb") as file:
                file.write(text)
            page.element("list-file").send_keys(path)
            wait_for(lambda: page.element("list-download").is_displayed()
                     and page.text("list-status").startswith(name),
                     f"the table of {name}")
            equal(page.element("list-profile").is_selected(), profile,
                  f"the profile's columns ticked for {name}")
            _, expected, _ = run(table, (["--profile"] if profile else []) + [path])
            equal(downloaded(page, name.replace(".csv", "-numbers.csv")), expected,
                  f"the table of {name} by default")
            page.driver.execute_script(
                "document.getElementById('list-download').hidden = true")
    finally:
        fresh.quit()


def check_typing(page):
    """A date's refusal waits until the date is complete or the field is
    left; the field in error says so to assistive technology; the reading
    is announced once, after typing stops."""
    page.set_checked("fold-accents", True)
    page.choose_order("")
    page.type("on-date", ON)
    page.type("name", "Ann Lee")
    field = page.element("birth-date")
    page.type("birth-date", "")
    for key in "1990-13-0":
        field.send_keys(key)
        equal(page.text("birth-date-message"), "",
              f"the message after typing {field.get_attribute('value')!r}")
        equal(page.text("profile-message"), "",
              f"the reading's message after {field.get_attribute('value')!r}")
        check(field.get_attribute("aria-invalid") != "true",
              f"{field.get_attribute('value')!r} marked in error")
    field.send_keys("1")
    check("no month 13" in page.text("birth-date-message"),
          f"a complete bad date: {page.text('birth-date-message')!r}")
    equal(field.get_attribute("aria-invalid"), "true", "the date in error")
    check("birth-date-message" in field.get_attribute("aria-describedby"),
          "the date's message does not describe its field")
    # A date that is not complete and cannot be one is said once typing
    # pauses, without leaving the field.
    for text in ("14 May 1990", "90-05-14", "abc"):
        page.type("birth-date", text)
        wait_for(lambda: page.text("birth-date-message").startswith(f"'{text}': "),
                 f"the message of {text!r} after a pause in typing", timeout=5)
        check("No reading" in page.text("profile-message")
              and "birth date" in page.text("profile-message"),
              f"the reading's message for {text!r}: {page.text('profile-message')!r}")
    page.type("birth-date", "1990-05-")
    equal(page.text("birth-date-message"), "", "an incomplete date's message")
    field.send_keys(page.keys.TAB)
    wait_for(lambda: page.text("birth-date-message"), "the message of a date left")
    page.type("birth-date", "1990-05-17")
    check(field.get_attribute("aria-invalid") is None,
          "a good date still marked in error")
    equal(page.text("reading-status"), "", "the reading announced while typing")
    wait_for(lambda: "Ann Lee" in page.text("reading-status"),
             "the reading announced once typing stops", timeout=5)


def check_keep(page, profile):
    """The address holds the reading; Save downloads it; the print is the
    reading alone."""
    page.type("on-date", ON)
    page.type("birth-date", "1940-10-09")
    page.type("name", "John Lennon")
    report = page.text("report-text")
    json_text = page.text("json-text")
    _, expected, _ = run(profile, ["--on", ON, "John Lennon", "1940-10-09"])
    equal(report, expected.decode(), "the reading kept")
    address = page.driver.current_url
    # An empty forecast's year is kept as this year, as today's date is.
    _, today, _ = run(profile, ["--json", "x"])
    equal(address.split("#", 1)[1],
          "name=John%20Lennon&born=1940-10-09&on=" + ON +
          "&accents=fold&order=&grid=digits&year=" +
          json.loads(today)["on"][:4] + "&with=&with-born=", "the address")
    check("never sent" in page.text("address-hint"), "the address's hint")
    page.driver.get("about:blank")
    page.driver.get(address)
    wait_for(lambda: page.driver.execute_script(
        "return document.body.dataset.ready === 'true'"), "the page again")
    equal(page.text("report-text"), report, "the reading of the address")
    equal(page.element("on-date-picker").get_attribute("value"), ON,
          "the personal numbers' date in its calendar")
    # The calendars are made after the first paint: there once it is ready.
    for picker in ("birth-date-picker", "on-date-picker"):
        equal([page.element(picker).get_attribute("type"),
               page.element(picker).is_displayed()], ["date", True],
              f"{picker}, a calendar shown")

    for old in os.listdir(page.downloads):
        os.remove(os.path.join(page.downloads, old))
    page.element("save-reading").click()
    saved = {}
    for name in ("John-Lennon-reading.txt", "John-Lennon-reading.json"):
        path = os.path.join(page.downloads, name)
        wait_for(lambda: os.path.exists(path), f"{name} saved")
        time.sleep(0.2)
        with open(path, encoding="utf-8") as file:
            saved[name] = file.read()
    equal(saved["John-Lennon-reading.txt"], report, "the saved report")
    equal(saved["John-Lennon-reading.json"], json_text, "the saved JSON")

    # In print: no form, field or button; no number cut across pages, no
    # heading apart from what follows it; the legend printed.
    page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    shown = page.driver.execute_script("""
        const seen = (e) => e.getClientRects().length > 0;
        return [
          [...document.querySelectorAll('input, select, textarea, button, fieldset, #list, footer')]
            .filter(seen).map(e => e.id || e.tagName),
          [...document.querySelectorAll('#profile .entry, #profile table')]
            .map(g => getComputedStyle(g).breakInside),
          [...document.querySelectorAll('#profile h4, #profile caption, h3')]
            .filter(seen).map(h => getComputedStyle(h).breakAfter),
          document.querySelectorAll('#profile .entry').length,
          seen(document.querySelector('.legend'))];""")
    page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
    equal(shown[0], [], "forms and buttons in print")
    check(shown[3] > 20 and set(shown[1]) == {"avoid"},
          f"a reading of {shown[3]} numbers split in print: {set(shown[1])}")
    equal(set(shown[2]), {"avoid"}, "headings apart from what follows in print")
    check(shown[4], "the legend not printed")
    # Two pages, on Letter and on A4: this reading, and one of a name of
    # three words. (A name of 60 letters takes three Letter pages.)
    shown_name = page.element("name").get_attribute("value")
    for name in (shown_name, "Mary Lou Wyatt"):
        page.type("name", name)
        for paper, (width, height) in (("Letter", (8.5, 11)),
                                       ("A4", (8.27, 11.69))):
            pdf = base64.b64decode(page.driver.execute_cdp_cmd(
                "Page.printToPDF", {"printBackground": False,
                                    "paperWidth": width,
                                    "paperHeight": height})["data"])
            pages = len(re.findall(rb"/Type\s*/Page\b", pdf))
            check(1 <= pages <= 2,
                  f"the printed reading of {name!r} is {pages} {paper} pages")
    page.type("name", shown_name)


def saved_reading(page):
    """Clicks Save and returns the two files' bytes, by name."""
    for old in os.listdir(page.downloads):
        os.remove(os.path.join(page.downloads, old))
    page.element("save-reading").click()
    saved = {}
    wait_for(lambda: len([name for name in os.listdir(page.downloads)
                          if not name.endswith(".crdownload")]) == 2,
             "the reading saved")
    time.sleep(0.2)
    for name in os.listdir(page.downloads):
        with open(os.path.join(page.downloads, name), "rb") as file:
            saved[name] = file.read()
    return saved


# Readings whose settings change their numbers: name, birth date, the
# personal numbers' date ("" for today), and the page's settings.
ADDRESS_CASES = [
    ("Jos\u00e9", "1990-05-14", ON, {"fold": False}),
    ("Ann Lee", "09/10/1940", ON, {"order": "day"}),
    ("Ann Lee", "5/14/1990", ON, {"order": "month"}),
    ("Rose", "1990-06-29", ON, {"grid": True}),
    ("John Lennon", "1940-10-09", "", {}),
    ("Bryan Wyatt", "1970-08-15", ON, {"school": {
        "y": "always", "life-path": "digits", "planets": "vedic"}}),
]


def check_addresses(page, today):
    """Each reading's address, opened in a fresh browser, gives the same
    reading: the saved files byte for byte, and the settings shown."""
    for name, born, on, settings in ADDRESS_CASES:
        what = f"the address of {name!r} born {born!r} with {settings}"
        page.set_checked("fold-accents", settings.get("fold", True))
        page.set_checked("grid-with-numbers", settings.get("grid", False))
        page.choose_order(settings.get("order", ""))
        page.choose_school(settings.get("school", {}))
        page.type("on-date", on)
        page.type("birth-date", born)
        page.type("name", name)
        check(page.element("save-reading").is_enabled(), f"no reading for {what}")
        saved = saved_reading(page)
        address = page.driver.current_url
        if not on:
            check(f"on={today}" in address,
                  f"{what}: today's date not kept: {address}")
        downloads = os.path.normpath(os.path.join(page.downloads, "..", "fresh"))
        os.makedirs(downloads, exist_ok=True)
        fresh = start_browser(downloads)
        try:
            again = Page(fresh, address, downloads)
            equal(saved_reading(again), saved, what)
            equal([again.element("fold-accents").is_selected(),
                   again.element("grid-with-numbers").is_selected(),
                   again.element("date-order").get_attribute("value")],
                  [settings.get("fold", True), settings.get("grid", False),
                   settings.get("order", "")], f"the settings of {what}")
            equal(again.school(), {key: settings.get("school", {}).get(
                key, default) for key, _, default in SCHOOL_OPTIONS},
                f"the school's rules of {what}")
        finally:
            fresh.quit()
    page.set_checked("fold-accents", True)
    page.set_checked("grid-with-numbers", False)
    page.choose_order("")
    page.choose_school({})


# The forecast: name, birth date, the year asked ("" for this year). A
# middle name, the turn of the transits (2026 to 2027), one name without
# transits, a person over 100.
FORECAST_CASES = [
    ("John Lennon", "1940-10-09", "2026"),
    ("John Lennon", "1940-10-09", "2027"),
    ("Mary Lou Wyatt", "1969-11-02", "2030"),
    ("Ann", "1978-03-20", ""),
    ("Ann Lee", "1920-01-01", "2025"),
]

# Two people: a name and birth date each ("" for none).
COMPARISON_CASES = [
    ("John Lennon", "1940-10-09", "Yoko Ono", "1933-02-18"),
    ("Ann", "1978-03-20", "Bob", ""),
    ("Ann Lee", "1975-12-29", "Mary Smith", "1990-05-17"),
]

# The birth chart's digits by their places, 3-6-9 at the top.
CHART_ROWS = [[3, 6, 9], [2, 5, 8], [1, 4, 7]]


def set_person(page, name, born, year="", other="", other_born=""):
    page.set_checked("fold-accents", True)
    page.set_checked("grid-with-numbers", False)
    page.choose_order("")
    page.type("on-date", ON)
    page.type("forecast-year", year)
    page.type("other-name", other)
    page.type("other-birth-date", other_born)
    page.type("birth-date", born)
    page.type("name", name)


def forecast_shown(page):
    """The forecast as drawn: (label, number, working) of each number, and
    the twelve personal months."""
    return page.driver.execute_script("""
        const list = document.getElementById('forecast-numbers');
        const months = document.getElementById('forecast-months');
        return {
          entries: list ? [...list.querySelectorAll('.entry')].map(e => [
            e.querySelector('dt').textContent,
            e.querySelector('.number').textContent,
            e.querySelector('.working').textContent]) : [],
          months: months ? [...months.tBodies[0].rows[0].cells].slice(1)
            .map(c => c.textContent) : []};""")


def forecast_expected(forecast):
    """What the forecast's JSON object says each number of the view is:
    (label, number) and the figures its working must hold."""
    ordinals = ["First", "Second", "Third", "Fourth"]
    rows = [(["Personal year", str(forecast["personal_year"])],
             [str(forecast["year"])]),
            (["Age", ""], [str(forecast["age"]), str(forecast["year"])])]
    transits = forecast["transits"]
    if transits:
        kinds = ("physical", "mental", "spiritual")
        essence = forecast["essence"]
        rows.append((["Essence", str(essence["number"])],
                     [" + ".join(f"{transits[kind]['letter']} "
                                 f"{transits[kind]['worth']}" for kind in kinds),
                      f"= {essence['total']}"]))
        for kind in kinds:
            transit = transits[kind]
            years = (str(transit["from_year"])
                     if transit["from_year"] == transit["to_year"]
                     else f"{transit['from_year']}-{transit['to_year']}")
            rows.append(([f"{kind.capitalize()} transit", str(transit["worth"])],
                         [f"{transit['letter']}: {transit['worth']} year", years]))
    else:
        rows.append((["Essence", ""], []))
    def ages(part):
        return [str(part["from_age"])] + (
            [] if part["to_age"] is None else [str(part["to_age"])])
    pinnacle, challenge = forecast["pinnacle"], forecast["challenge"]
    cycle = forecast["period_cycle"]
    rows.append(([f"{ordinals[pinnacle['index'] - 1]} pinnacle",
                  str(pinnacle["number"])], ages(pinnacle)))
    rows.append(([f"{ordinals[challenge['index'] - 1]} challenge",
                  str(challenge["number"])], []))
    rows.append(([f"Period cycle {cycle['index']}", str(cycle["number"])],
                 ages(cycle)))
    return rows


def check_forecast(page, profile, today):
    """The year's forecast shows the numbers numerology-profile --forecast
    --json gives, each with its figures in its working; an empty year is
    this year; a year before the birth says so on its field."""
    for name, born, year in FORECAST_CASES:
        what = f"the forecast of {year or 'this year'} for {name!r} born {born}"
        set_person(page, name, born, year)
        status, out, err = run(profile, [name, born, "--forecast",
                                         year or today[:4], "--json"])
        equal(status, 0, f"numerology-profile for {what}: {err}")
        forecast = json.loads(out)
        shown = forecast_shown(page)
        expected = forecast_expected(forecast)
        equal([entry[:2] for entry in shown["entries"]],
              [row for row, _ in expected], what)
        for entry, (_, figures) in zip(shown["entries"], expected):
            for figure in figures:
                check(figure in entry[2],
                      f"{what}: {entry[0]}'s working {entry[2]!r} lacks {figure!r}")
        equal(shown["months"], [str(month) for month in
                                forecast["personal_months"]],
              f"the personal months of {what}")
        equal(page.text("forecast-year-message"), "", f"the year's message of {what}")
    set_person(page, "John Lennon", "1940-10-09", "1930")
    status, _, err = run(profile, ["John Lennon", "1940-10-09", "--forecast",
                                   "1930"])
    said = page.text("forecast-year-message")
    check(status == 1 and err.rstrip("\n").rsplit(": ", 1)[1] in said,
          f"a year before the birth: the page says {said!r}, the program {err!r}")
    equal(page.element("forecast-year").get_attribute("aria-invalid"), "true",
          "the year before the birth in error")
    check_words([said], "a year before the birth")
    equal(forecast_shown(page)["entries"], [], "a forecast before the birth")
    page.type("forecast-year", "")


def comparison_shown(page):
    """The comparison's rows as drawn, and the words above them."""
    return page.driver.execute_script("""
        const table = document.getElementById('comparison-pairs');
        return {
          said: document.getElementById('comparison').textContent,
          rows: table ? [...table.tBodies[0].rows].map(r =>
            [...r.cells].map(c => c.textContent)) : []};""")


def check_comparison(page, profile):
    """Two people compared show numerology-profile --with --json's pairs,
    each with the relation the named rule gives, and nothing else."""
    relations = {True: "a natural match", False: "not one group",
                 None: "not compared"}
    labels = {"life_path": "Life path", "expression": "Expression",
              "heart": "Heart's desire", "personality": "Personality",
              "birthday": "Birthday"}
    for name, born, other, other_born in COMPARISON_CASES:
        what = f"{name!r} born {born!r} with {other!r} born {other_born!r}"
        set_person(page, name, born, "", other, other_born)
        status, out, err = run(profile, ["--json", name, born, "--with", other,
                                         other_born])
        equal(status, 0, f"numerology-profile for {what}: {err}")
        compared = json.loads(out)
        shown = comparison_shown(page)
        check(compared["rule"] in shown["said"],
              f"{what}: the rule {compared['rule']!r} not named in {shown['said']!r}")
        def side(number, group):
            return "" if number is None else f"{number} ({group})"
        equal([row[:3] for row in shown["rows"]],
              [[labels[pair["number"]],
                side(pair["first"], pair["first_group"]),
                side(pair["second"], pair["second_group"])]
               for pair in compared["pairs"]], what)
        for row, pair in zip(shown["rows"], compared["pairs"]):
            check(row[3].startswith(relations[pair["natural_match"]]),
                  f"{what}: {row[0]} is {row[3]!r}, the rule gives "
                  f"{pair['natural_match']}")
    # A second birth date or name refused says so on its field, in the
    # program's words, and compares nothing.
    for other, other_born, field in (("Ann", "1990-02-30", "other-birth-date"),
                                     ("\u0414\u043c\u0438\u0442\u0440\u0438\u0439",
                                      "", "other-name")):
        set_person(page, "Ann", "1978-03-20", "", other, other_born)
        status, _, err = run(profile, ["Ann", "1978-03-20", "--with", other,
                                       other_born])
        said = page.text(f"{field}-message")
        check(status != 0 and err.split("\n")[0].split(": ", 2)[2] in said,
              f"the refusal of {other!r} born {other_born!r}: the page says "
              f"{said!r}, the program {err!r}")
        equal(page.element(field).get_attribute("aria-invalid"), "true",
              f"{field} in error")
        equal(comparison_shown(page)["rows"], [],
              f"a comparison with {other!r} born {other_born!r}")


def check_birth_chart(page, profile):
    """The birth chart of 1978-03-20 holds the date's digits in their
    places, its full arrows 1-2-3 and 7-8-9 drawn solid and its empty
    arrow dashed, as the JSON object names them."""
    set_person(page, "Ann", "1978-03-20")
    _, out, _ = run(profile, ["--json", "--on", ON, "Ann", "1978-03-20"])
    chart = json.loads(out)["birth_chart"]
    equal(sorted(chart["full_arrows"]), ["1-2-3", "7-8-9"],
          "the published example's full arrows")
    drawn = page.driver.execute_script("""
        const entry = [...document.querySelectorAll('#profile .entry')].find(
          e => (e.querySelector('dt summary') || e.querySelector('dt'))
            .textContent === 'Birth chart');
        if (!entry) return null;
        const end = (x, y) => [Math.round(Number(y) - 0.5),
                               Math.round(Number(x) - 0.5)];
        return {
          cells: [...entry.querySelector('table.grid').rows].map(r =>
            [...r.cells].map(c => c.textContent)),
          lines: [...entry.querySelectorAll('svg line')].map(l => [
            l.getAttribute('class'),
            end(l.getAttribute('x1'), l.getAttribute('y1')),
            end(l.getAttribute('x2'), l.getAttribute('y2'))])};""")
    check(drawn is not None, "no birth chart drawn for 1978-03-20")
    equal(drawn["cells"], [[str(digit) * chart["digits"][digit - 1]
                            for digit in row] for row in CHART_ROWS],
          "the birth chart's cells of 1978-03-20")
    arrows = {"full": set(), "empty-line": set()}
    for kind, start, stop in drawn["lines"]:
        ends = sorted([CHART_ROWS[start[0]][start[1]],
                       CHART_ROWS[stop[0]][stop[1]]])
        middle = CHART_ROWS[(start[0] + stop[0]) // 2][(start[1] + stop[1]) // 2]
        arrows[kind].add(f"{ends[0]}-{middle}-{ends[1]}")
    equal([sorted(arrows["full"]), sorted(arrows["empty-line"])],
          [sorted(chart["full_arrows"]), sorted(chart["empty_arrows"])],
          "the arrows drawn of 1978-03-20")


def check_time_address(page, profile):
    """An address with a forecast's year and a second person opens the
    same forecast and comparison in a fresh browser."""
    set_person(page, "John Lennon", "1940-10-09", "2030", "Yoko Ono",
               "1933-02-18")
    shown = [forecast_shown(page), comparison_shown(page)]
    check(shown[0]["entries"] and shown[1]["rows"],
          "no forecast or comparison to keep in the address")
    kept = ("name=John%20Lennon", "born=1940-10-09", "year=2030",
            "with=Yoko%20Ono", "with-born=1933-02-18")

    def kept_address():
        # The browser drops changes of the address made too often, as
        # typing makes them: the reading is written again until it holds.
        page.driver.execute_script("document.getElementById('name')"
                                   ".dispatchEvent(new Event('change'))")
        return all(part in page.driver.current_url for part in kept)
    wait_for(kept_address, f"the address to keep {kept}", timeout=30)
    address = page.driver.current_url
    downloads = os.path.normpath(os.path.join(page.downloads, "..", "fresh"))
    os.makedirs(downloads, exist_ok=True)
    fresh = start_browser(downloads)
    try:
        again = Page(fresh, address, downloads)
        equal([forecast_shown(again), comparison_shown(again)], shown,
              "the forecast and comparison of an address")
        equal([again.element(id_).get_attribute("value") for id_ in
               ("forecast-year", "other-name", "other-birth-date")],
              ["2030", "Yoko Ono", "1933-02-18"], "the fields of an address")
    finally:
        fresh.quit()
    set_person(page, "John Lennon", "1940-10-09")


# Markup that would run script or send the page's data, were it let in.
INJECTED = (
    b'<img src="x" onerror="document.title=\'handler ran\'">'
    b'<a id="injected-link" href="javascript:document.title=\'link ran\'">'
    b'a link</a>'
    b'<form id="injected-form" action="http://127.0.0.1:9/" method="get">'
    b'<input name="q" value="1"></form>'
    b"<script>document.title='script ran'</script>"
    b'<object data="x"></object><base href="http://127.0.0.1:9/">')


def check_policy(page_path, folder):
    """Markup got into a copy of the page runs nothing and sends nothing:
    its inline handler, script and javascript: link are refused, its form
    is not submitted; the page itself still works."""
    with open(page_path, "rb") as file:
        html = file.read()
    check(html.count(b"</body>") == 1, "the page's end")
    path = os.path.join(folder, "injected.html")
    with open(path, "wb") as file:
        file.write(html.replace(b"</body>", INJECTED + b"</body>"))
    # make_page.py --check refuses such a page, for its script and for a
    # handler alone.
    make_page = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                             "..", "web", "make_page.py")
    handler = os.path.join(folder, "handler.html")
    with open(handler, "wb") as file:
        file.write(html.replace(b"</body>", INJECTED.split(b"<a ")[0] + b"</body>"))
    for copy, reason in ((path, "more than one"), (handler, "handler")):
        checked = subprocess.run([sys.executable, make_page, "--check", copy,
                                  "--exports", ""], capture_output=True, text=True)
        check(checked.returncode == 1 and reason in checked.stderr,
              f"make_page.py --check on {os.path.basename(copy)}: "
              f"{checked.returncode} {checked.stderr!r}")
    downloads = os.path.join(folder, "injected-downloads")
    os.makedirs(downloads, exist_ok=True)
    driver = start_browser(downloads)
    try:
        url = "file://" + path
        page = Page(driver, url, downloads)
        title = driver.title
        page.element("injected-link").click()
        driver.execute_script(
            "document.getElementById('injected-form').submit()")
        time.sleep(0.5)
        equal(driver.current_url.split("#")[0], url, "the page after the form")
        equal(driver.title, title, "the title after the injected markup")
        refused = " ".join(entry["message"] for entry in
                           driver.get_log("browser"))
        for kind in ("inline event handler", "inline script",
                     "form data", "JavaScript URL"):
            check(kind in refused, f"the policy did not refuse the {kind}: "
                  f"{refused[:600]}")
        page.type("name", "Ann")
        check(page.text("chaldean-number") != "", "the page under injection")
    finally:
        driver.quit()


def check_axe(page, table, folder):
    """axe-core finds nothing on the empty page, a reading, errors and a
    list's result."""
    here = os.path.dirname(os.path.abspath(__file__))
    axe_path = os.path.join(here, "..", "build", "test-tools", "node_modules",
                            "axe-core", "axe.min.js")
    if not os.path.exists(axe_path):
        check(os.environ.get("CI") != "true",
              "axe-core is missing: tests/install_prerequisites.sh installs it")
        print("skipped the axe-core check: run tests/install_prerequisites.sh")
        return
    with open(axe_path, encoding="utf-8") as file:
        axe = file.read()

    def violations(state):
        page.driver.execute_script(axe + "\n;window.axe = axe;")
        found = page.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document).then(r => done(r.violations.map(v =>
              v.id + ': ' + v.nodes.map(n => n.target.join(' ')).join(', '))));""")
        equal(found, [], f"axe-core's findings on {state}")

    page.driver.get(page.driver.current_url.split("#")[0] + "#")
    page.driver.refresh()
    wait_for(lambda: page.driver.execute_script(
        "return document.body.dataset.ready === 'true'"), "the page")
    page.type("name", "")
    page.type("birth-date", "")
    violations("the empty page")
    page.type("name", "Mary Smith")
    page.type("birth-date", "1990-05-17")
    violations("a reading")
    page.type("name", "\u00e9" * 64)
    page.type("birth-date", "1990-02-30")
    violations("errors")
    path = os.path.join(folder, "axe.txt")
    with open(path, "wb") as file:
        file.write(("\n".join(LIST_NAMES) + "\n").encode())
    page.element("list-file").send_keys(path)
    wait_for(lambda: page.element("list-download").is_displayed(), "the list")
    violations("a list's result")
    path = os.path.join(folder, "axe.csv")
    with open(path, "wb") as file:
        file.write(b"Customer,Contact\nAnn,Bob\n")
    page.element("list-file").send_keys(path)
    wait_for(lambda: page.element("columns").is_displayed(), "the columns")
    violations("a sheet's columns to choose")
    from selenium.webdriver.support.select import Select
    Select(page.element("name-column")).select_by_value("1")
    wait_for(lambda: page.element("list-download").is_displayed(), "the sheet")
    violations("a sheet's result")
    page.type("name", "Mary Smith")
    page.type("birth-date", "1990-05-17")


# ------------------------------------------------------------- for people

def check_for_people(page):
    equal(page.driver.execute_script(
        "return document.documentElement.lang"), "en", "the page's language")
    unlabelled = page.driver.execute_script("""
        return [...document.querySelectorAll('input, select, textarea, button')]
          .filter(e => e.labels.length === 0 && !e.getAttribute('aria-label')
                       && !e.textContent.trim())
          .map(e => e.id);""")
    equal(unlabelled, [], "fields without a label")

    # Every control is reached with the Tab key alone.
    from selenium.webdriver.common.action_chains import ActionChains
    page.driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")
    reached = []
    # Each number's name opens its meaning: a stop of its own.
    for _ in range(200):
        ActionChains(page.driver).send_keys(page.keys.TAB).perform()
        reached.append(page.driver.execute_script(
            "return document.activeElement.id"))
    wanted = ["fold-accents", "date-order", "name", "birth-date",
              "birth-date-picker", "on-date", "on-date-picker",
              "grid-with-numbers", "copy-json", "copy-report", "save-reading",
              "print-reading", "forecast-year", "other-name",
              "other-birth-date", "list-json", "list-profile", "list-file", "list-text",
              "list-run"]
    missing = [id_ for id_ in wanted if id_ not in reached]
    equal(missing, [], "controls that the Tab key does not reach")

    # 320 px wide: nothing wider than the window.
    page.driver.set_window_size(320, 900)
    width = page.driver.execute_script(
        "return [document.documentElement.scrollWidth, window.innerWidth]")
    check(width[0] <= width[1],
          f"at {width[1]} px the page is {width[0]} px wide")

    # A dark scheme: light text on a dark page.
    def luminance(colour):
        red, green, blue = (int(part) for part in
                            re.findall(r"\d+", colour)[:3])
        return 0.2126 * red + 0.7152 * green + 0.0722 * blue

    def colours():
        return page.driver.execute_script("""
            const style = getComputedStyle(document.body);
            return [style.backgroundColor, style.color];""")
    light = colours()
    page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
        "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
    dark = colours()
    page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
    page.driver.set_window_size(1100, 1400)
    check(luminance(light[0]) > 200 and luminance(light[1]) < 60,
          f"the light scheme is {light}")
    check(luminance(dark[0]) < 60 and luminance(dark[1]) > 200,
          f"the dark scheme is {dark}")


def check_quiet(page, page_url):
    """No request left the computer; no error was logged."""
    requests = []
    for entry in page.driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            requests.append(message["params"]["request"]["url"])
    check(page_url in requests, "the performance log saw no request at all")
    outside = [url for url in requests
               if not (url == page_url or url.startswith(("blob:", "data:")))]
    equal(outside, [], "requests beyond the page's own file")
    errors = [entry["message"] for entry in page.driver.get_log("browser")
              if entry["level"] == "SEVERE"]
    equal(errors, [], "errors in the console")


def screenshot(page, path):
    page.set_checked("fold-accents", True)
    page.choose_order("")
    page.type("on-date", "")
    page.type("birth-date", "1940-10-09")
    page.type("name", "John Lennon")
    page.driver.set_window_size(1000, 1500)
    page.driver.execute_script("window.scrollTo(0, 0)")
    page.driver.save_screenshot(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("profile")
    parser.add_argument("table")
    parser.add_argument("--screenshot")
    arguments = parser.parse_args()
    try:
        import selenium  # noqa: F401
    except ImportError:
        print("skipped: python3-selenium is not installed")
        return SKIP
    for program in ("chromium", "chromedriver"):
        if not shutil.which(program):
            print(f"skipped: {program} is not installed")
            return SKIP

    from selenium.common.exceptions import WebDriverException
    page_url = "file://" + os.path.abspath(arguments.page)
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        downloads = os.path.join(folder, "downloads")
        os.mkdir(downloads)
        driver = start_browser(downloads)
        try:
            page = Page(driver, page_url, downloads)
            status, out, _ = run(arguments.profile, ["--json", "x"])
            today = json.loads(out)["on"] if status == 0 else ON
            seen = set()
            for case in PERSON_CASES:
                try:
                    check_person(page, arguments.profile, arguments.table,
                                 case, today, seen)
                except Failure as failure:
                    failures += 1
                    print(f"FAIL {failure}")
                except WebDriverException as error:
                    failures += 1
                    print(f"FAIL {case[0]!r}: {failure_of(error)}")
            page.choose_school({})
            check_markup_is_text(page)
            missing = {"master", "debt", "debt 13", "debt 14", "debt 16",
                       "debt 19"} - seen
            equal(sorted(missing), [], "kinds of numbers the cases never met")
            if arguments.screenshot:
                screenshot(page, arguments.screenshot)
            for check_part in (lambda: check_lists(page, arguments.table, folder),
                               lambda: check_written(page, arguments.table, folder),
                               lambda: check_cancel(page, arguments.table, folder),
                               lambda: check_files(page, arguments.table, folder),
                               lambda: check_sheets(page, arguments.table, folder),
                               lambda: check_workbooks(page, arguments.table, folder),
                               lambda: check_large_workbook(page, arguments.table, folder),
                               lambda: check_sheet_default(page_url, arguments.table, folder),
                               lambda: check_typing(page),
                               lambda: check_keep(page, arguments.profile),
                               lambda: check_addresses(page, today),
                               lambda: check_forecast(page, arguments.profile, today),
                               lambda: check_comparison(page, arguments.profile),
                               lambda: check_birth_chart(page, arguments.profile),
                               lambda: check_time_address(page, arguments.profile),
                               lambda: check_policy(arguments.page, folder),
                               lambda: check_axe(page, arguments.table, folder),
                               lambda: check_for_people(page),
                               lambda: check_quiet(page, page_url)):
                try:
                    check_part()
                except Failure as failure:
                    failures += 1
                    print(f"FAIL {failure}")
                except WebDriverException as error:
                    failures += 1
                    print(f"FAIL {failure_of(error)}")
        except Failure as failure:
            failures += 1
            print(f"FAIL {failure}")
        except WebDriverException as error:
            failures += 1
            print(f"FAIL {failure_of(error)}")
        finally:
            driver.quit()
    print(f"{failures} failure(s)" if failures else
          f"page: {len(PERSON_CASES)} people and the lists as the programs give them")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
