// One person's reading: the fields read, the name's numbers shown, the
// reading drawn (web/reading.js), the report and JSON kept to copy and save.

// The flags that the two shared settings give.
function readingFlags() {
  let flags = $("fold-accents").checked ? 0 : N.NUMEROLOGY_KEEP_ACCENTS;
  const order = $("date-order").value;
  if (order === "day") flags |= N.NUMEROLOGY_DAY_FIRST;
  if (order === "month") flags |= N.NUMEROLOGY_MONTH_FIRST;
  return flags;
}

// The school's rules as the page's controls choose them: each control's
// id, its address key, and the library's flag of each choice but the
// first, the programs' own.
const SCHOOL_CONTROLS = [
  ["school-y", "y", { always: "NUMEROLOGY_Y_ALWAYS_VOWEL", never: "NUMEROLOGY_Y_NEVER_VOWEL" }],
  ["school-w", "w", { "after-vowel": "NUMEROLOGY_W_AFTER_VOWEL" }],
  ["school-life-path", "life-path", { digits: "NUMEROLOGY_LIFE_PATH_DIGITS" }],
  ["school-expression", "expression", { "by-name": "NUMEROLOGY_EXPRESSION_BY_NAME" }],
  ["school-masters", "masters", { "11,22,33,44": "NUMEROLOGY_MASTERS_TO_44", none: "NUMEROLOGY_NO_MASTERS" }],
  ["school-personal-year", "personal-year", { birthday: "NUMEROLOGY_PERSONAL_YEAR_BIRTHDAY" }],
  ["school-karmic-debt", "karmic-debt", { parts: "NUMEROLOGY_KARMIC_DEBT_PARTS" }],
  ["school-chaldean-masters", "chaldean-masters", { "11,22": "NUMEROLOGY_CHALDEAN_MASTERS" }],
  ["school-planets", "planets", { vedic: "NUMEROLOGY_VEDIC_PLANETS" }],
];

// The flags of the school's rules chosen.
function schoolFlags() {
  let flags = 0;
  for (const [id, , choices] of SCHOOL_CONTROLS) {
    const flag = choices[$(id).value];
    if (flag) flags |= N[flag];
  }
  return flags;
}

// A date as YYYY-MM-DD, as a calendar field and the address take it.
function isoOf(date) {
  return [date.year, date.month, date.day].map((part, index) => String(part).padStart(index === 0 ? 4 : 2, "0")).join("-");
}

// Sets up the person's part of the page over `core`; returns its update.
function startPerson(core) {
  let copied = { json: "", report: "", name: "" };
  // Fields left since they were last changed: their refusal is said even
  // when the date is not complete.
  const left = new Set();
  // Fields where typing paused: their refusal is said too.
  const paused = new Set();
  const pauses = {};
  let announce = 0;

  // Shows a field's refusal beside it, and marks the field as in error.
  function fieldMessage(id, text) {
    show(`${id}-message`, text);
    if (text) $(id).setAttribute("aria-invalid", "true");
    else $(id).removeAttribute("aria-invalid");
  }

  // A date field's refusal, said once the date is complete or left.
  function dateFieldMessage(id, text, read) {
    const ready = left.has(id) || paused.has(id) || dateComplete(text);
    fieldMessage(id, ready ? dateMessage(text, read) : "");
    return ready;
  }

  // Reads a date field, and sets its calendar to the date read.
  function readDateField(id, flags) {
    const text = $(id).value;
    const read = core.readDate(text, flags);
    const told = dateFieldMessage(id, text, read);
    if (read.result === N.NUMEROLOGY_OK) $(`${id}-picker`).value = isoOf(read.date);
    else if (read.result === N.NUMEROLOGY_NO_DATE) $(`${id}-picker`).value = "";
    return { ...read, told };
  }

  // Shows what the fields give; `numbersOnly`, the name's numbers alone, as
  // the page opens, its reading drawn once they are painted.
  function refresh(numbersOnly) {
    const flags = readingFlags();
    const name = $("name").value;
    // A name's calls take the accents' flag alone; the dates', the order.
    const nameFlags = flags & N.NUMEROLOGY_KEEP_ACCENTS;
    const dateFlags = flags & (N.NUMEROLOGY_DAY_FIRST | N.NUMEROLOGY_MONTH_FIRST);
    const numbers = core.numbersOf(name, nameFlags);
    const shown = numbers.result === N.NUMEROLOGY_OK;
    const found = numbers.numbers;
    show("chaldean-total", shown ? found.chaldeanTotal : "");
    show("chaldean-number", shown ? found.chaldeanNumber : "");
    show("pythagoras-total", shown ? found.pythagorasTotal : "");
    show("pythagoras-number", shown ? found.pythagorasNumber : "");
    show("planet", shown ? found.planet || "none (nothing counted)" : "");
    const nameRefusal = shown ? "" : forPeople(numbers.result, core.string(core.x.numerology_last_message()));
    fieldMessage("name", nameRefusal);
    if (numbersOnly) return;

    const born = readDateField("birth-date", dateFlags);
    let on = readDateField("on-date", dateFlags);
    if (on.result === N.NUMEROLOGY_NO_DATE) {
      // Today, as the programs take it; the address keeps the day.
      const today = new Date();
      on = { result: N.NUMEROLOGY_OK, date: { year: today.getFullYear(), month: today.getMonth() + 1, day: today.getDate() } };
    }

    let refusal = "";
    const bornRefused = born.result === N.NUMEROLOGY_BAD_DATE || born.result === N.NUMEROLOGY_TWO_WAY_DATE;
    // The reading's refusal names the field that mends it, whose own
    // message says how.
    if (!shown) refusal = `No reading: ${nameRefusal}.`;
    else if (bornRefused) refusal = born.told ? "No reading: the birth date above cannot be read (see beside it)." : "";
    else if (on.result !== N.NUMEROLOGY_OK) {
      refusal = on.told ? "No reading: the date of the personal numbers above cannot be read (see beside it)." : "";
    } else if (name === "" && $("birth-date").value.trim() !== "") refusal = "No reading: type a name; the profile is of a name and its birth date.";
    const ready = shown && !bornRefused && on.result === N.NUMEROLOGY_OK && name !== "";
    copied = { json: "", report: "", name };
    let drawn = null;
    if (ready) {
      const birth = born.result === N.NUMEROLOGY_OK ? born.date : null;
      const profileFlags = nameFlags | schoolFlags();
      const textFlags = profileFlags | ($("grid-with-numbers").checked ? N.NUMEROLOGY_GRID_WITH_NUMBERS : 0);
      const report = core.text(false, name, birth, on.date, textFlags);
      const json = core.text(true, name, birth, on.date, textFlags);
      const profile = core.profileOf(name, birth, on.date, profileFlags);
      const code = report.result !== N.NUMEROLOGY_OK ? report.result : json.result;
      if (code === N.NUMEROLOGY_BEFORE_BIRTH) {
        // Beside the field that mends it: the personal numbers' date, or
        // the birth date where that date is today.
        const today = $("on-date").value.trim() === "" ? isoOf(on.date) : "";
        const field = today ? "birth-date" : "on-date";
        fieldMessage(field, `'${$(field).value.trim()}': ${core.string(core.x.numerology_last_message())}${beforeBirthHint(today)}`);
        refusal = `No reading: the ${today ? "birth date" : "date of the personal numbers"} above cannot be taken (see beside it).`;
      } else if (code !== N.NUMEROLOGY_OK) {
        refusal = `No reading: ${code === N.NUMEROLOGY_NOTHING_TO_COUNT
          ? "only Latin letters (a to z, with or without accents) and digits count, and this name has none"
          : forPeople(code, core.string(core.x.numerology_last_message()))}.`;
      } else {
        copied = { json: json.text, report: report.text, name };
        drawn = { core, name, profileFlags, profile: profile.profile, json: JSON.parse(json.text) };
      }
    }
    show("profile-message", refusal);
    if (drawn) drawReading(drawn);
    else $("profile").replaceChildren();
    drawTime({ core, name, born, nameFlags, profileFlags: nameFlags | schoolFlags(), dateFlags, ready: drawn !== null });
    show("report-text", copied.report);
    show("json-text", copied.json);
    for (const id of ["copy-json", "copy-report", "save-reading"]) $(id).disabled = !copied.report;
    show("copy-status", "");
    keepInAddress(on.result === N.NUMEROLOGY_OK ? isoOf(on.date) : "");
    // Said once typing stops, not at every key.
    clearTimeout(announce);
    show("reading-status", "");
    announce = setTimeout(() => {
      show("reading-status", copied.report ? `The reading of ${name} is shown below.` : refusal);
    }, 1000);
  }

  function update() {
    refresh(false);
  }

  async function copy(which, what) {
    const text = copied[which];
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      // Where the clipboard API is refused, the older way still copies.
      const area = document.createElement("textarea");
      area.value = text;
      area.setAttribute("readonly", "");
      area.style.position = "fixed";
      area.style.opacity = "0";
      document.body.append(area);
      area.select();
      const done = document.execCommand("copy");
      area.remove();
      if (!done) {
        show("copy-status", `The browser refused to copy; select the ${what} below instead.`);
        return;
      }
    }
    show("copy-status", `Copied the ${what}.`);
  }

  function save(text, fileName, type) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type }));
    link.download = fileName;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function saveReading() {
    const base = fileNameOf(copied.name, "reading") + "-reading";
    save(copied.report, `${base}.txt`, "text/plain");
    save(copied.json, `${base}.json`, "application/json");
    show("copy-status", `Saved ${base}.txt and ${base}.json.`);
  }

  for (const id of ["name", "birth-date", "on-date"]) {
    $(id).addEventListener("input", () => {
      left.delete(id);
      paused.delete(id);
      update();
      // A pause in typing a date: what is wrong is said without leaving
      // the field, where it was not said yet.
      clearTimeout(pauses[id]);
      if (id === "name" || dateComplete($(id).value)) return;
      pauses[id] = setTimeout(() => {
        paused.add(id);
        update();
      }, 800);
    });
    $(id).addEventListener("change", () => {
      left.add(id);
      update();
    });
  }
  for (const id of ["birth-date", "on-date"]) {
    $(`${id}-picker`).addEventListener("change", () => {
      $(id).value = $(`${id}-picker`).value;
      left.add(id);
      update();
    });
  }
  for (const id of ["grid-with-numbers", "fold-accents", "date-order", ...SCHOOL_CONTROLS.map(([control]) => control)]) {
    $(id).addEventListener("change", update);
  }
  $("copy-json").addEventListener("click", () => copy("json", "JSON"));
  $("copy-report").addEventListener("click", () => copy("report", "report"));
  $("save-reading").addEventListener("click", saveReading);
  $("print-reading").addEventListener("click", () => window.print());
  window.addEventListener("hashchange", () => {
    readAddress();
    update();
  });
  update.numbersOnly = () => refresh(true);
  return update;
}
