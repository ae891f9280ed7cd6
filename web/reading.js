// The reading of one person, drawn from the library's results: each number
// from the profile (Core.profileOf) and the JSON object (numerology_json),
// its keywords from numerology_keywords, its meaning from
// numerology_meaning, and its working from the JSON object's "working" (the
// report's text of each number, a line whole), wrapped by the page. The
// report's order and groups are kept.

// A number as the report shows it: a reduction of the five core numbers
// and the maturity as "13/4" where a karmic debt was met on the way, any
// other plain; 11 a master kept.
const reduced = (reduction) => ({ number: reduction.number, debt: reduction.karmicDebt });
const plain = (number) => ({ number, debt: 0 });
// A Chaldean number: "48/3" for a compound, its total.
// A master, which no planet rules, has no keywords.
const chaldeanOf = (number, total, keywords) => ({ number, compound: total >= 10 ? total : 0, keywords: keywords ?? "" });

// What each number of the JSON object's working is drawn from, by its key:
// its label; value(profile, json) gives { number, debt } (or a Chaldean
// number's { number, compound, keywords }); a number without a value is
// words, its working alone; `picture` draws its picture in place of the
// working's text; `also` is the page's own hint beside the label.
const ENTRIES = new Map([
  ["life_path", { label: "Life path", value: (p) => reduced(p.lifePath), core: true }],
  ["expression", { label: "Expression", value: (p) => reduced(p.expression), core: true }],
  ["heart", { label: "Heart's desire", value: (p) => reduced(p.heart), core: true }],
  ["personality", { label: "Personality", value: (p) => reduced(p.personality), core: true }],
  ["minor_expression", { label: "Minor expression", value: (p, json) => plain(json.minor.expression) }],
  ["minor_heart", { label: "Minor heart", value: (p, json) => plain(json.minor.heart) }],
  ["minor_personality", { label: "Minor personality", value: (p, json) => plain(json.minor.personality) }],
  ["birthday", { label: "Birthday", value: (p) => reduced(p.birthday), core: true }],
  ["maturity", { label: "Maturity", value: (p) => reduced(p.maturity) }],
  ["hidden_passion", { label: "Hidden passion" }],
  ["karmic_lessons", { label: "Karmic lessons" }],
  ["inclusion", { label: "Inclusion", picture: (reading) => inclusionGrid(reading.json.inclusion) }],
  ["karmic_debt", { label: "Karmic debt" }],
  ["balance", { label: "Balance", value: (p) => plain(p.balance.number) }],
  ["rational_thought", { label: "Rational thought", value: (p) => plain(p.rationalThought.number) }],
  ["subconscious_self", { label: "Subconscious self", value: (p) => plain(p.subconsciousSelf) }],
  ["cornerstone", { label: "Cornerstone", value: (p) => plain(p.cornerstone.worth) }],
  ["capstone", { label: "Capstone", value: (p) => plain(p.capstone.worth) }],
  ["first_vowel", { label: "First vowel", value: (p) => plain(p.firstVowel.worth) }],
  ["life_path_expression_bridge", { label: "Bridge", value: (p) => plain(p.lifePathExpressionBridge),
    also: "life path and expression" }],
  ["heart_personality_bridge", { label: "Bridge", value: (p) => plain(p.heartPersonalityBridge),
    also: "heart's desire and personality" }],
  ["name_number", { label: "Name number", core: true,
    // Beside it, its compound's reading where it has one.
    value: (p, json) => chaldeanOf(json.chaldean.number, json.chaldean.total,
      json.chaldean.reading ?? json.chaldean.number_keywords) }],
  ["birth_number", { label: "Birth number",
    value: (p, json) => chaldeanOf(json.chaldean.birth_number.number, 0, json.chaldean.birth_number.keywords) }],
  ["destiny_number", { label: "Destiny number",
    value: (p, json) => chaldeanOf(json.chaldean.destiny_number.number, json.chaldean.destiny_number.total,
      json.chaldean.destiny_number.number_keywords) }],
  ["grid", { label: "Lo Shu grid", picture: (reading) => loShuGrid(reading.core, reading.json.chaldean.grid) }],
  ...["First", "Second", "Third", "Fourth"].flatMap((nth, index) => [
    [`pinnacle_${index + 1}`, { label: `${nth} pinnacle`, value: (p) => plain(p.pinnacles[index].number.number),
      timeline: index === 0 }],
    [`challenge_${index + 1}`, { label: `${nth} challenge`, value: (p) => plain(p.challenges[index]),
 }],
  ]),
  ["personal_year", { label: "Personal year", value: (p) => plain(p.personalYear.number), cycle: true }],
  ["personal_month", { label: "Personal month", value: (p) => plain(p.personalMonth.number) }],
  ["personal_day", { label: "Personal day", value: (p) => plain(p.personalDay.number) }],
  ...[1, 2, 3].map((nth) => [`period_cycle_${nth}`, { label: `Period cycle ${nth}`,
    value: (p, json) => plain(json.period_cycles[nth - 1].number) }]),
  // The essence of a name without a first and a last name is words.
  ["essence", { label: "Essence", value: (p, json) => (json.essence ? plain(json.essence.number) : null) }],
  ...["physical", "mental", "spiritual"].map((plane) => [`${plane}_transit`, {
    label: `${plane[0].toUpperCase()}${plane.slice(1)} transit`, value: (p, json) => plain(json.transits[plane].worth) }]),
  ["transit_years", { label: "Transit years" }],
  ...CHART_ENTRIES,
  ["arrows_of_strength", { label: "Arrows of strength" }],
  ["arrows_of_weakness", { label: "Arrows of weakness" }],
]);

// The report's groups, each of the keys of its numbers, and the heading
// of the Chaldean one.
const GROUPS = [
  { keys: ["life_path", "expression", "heart", "personality", "minor_expression", "minor_heart", "minor_personality",
    "birthday", "maturity", "hidden_passion", "karmic_lessons", "inclusion", "karmic_debt"] },
  { keys: ["balance", "rational_thought", "subconscious_self", "cornerstone", "capstone", "first_vowel",
    "life_path_expression_bridge", "heart_personality_bridge"] },
  { heading: "Chaldean", keys: ["name_number", "birth_number", "destiny_number", "grid"] },
  { keys: [1, 2, 3, 4].map((nth) => `pinnacle_${nth}`) },
  { keys: [1, 2, 3, 4].map((nth) => `challenge_${nth}`) },
  { keys: ["personal_year", "personal_month", "personal_day"] },
  { keys: [1, 2, 3].map((nth) => `period_cycle_${nth}`) },
  { keys: ["essence", "physical_transit", "mental_transit", "spiritual_transit", "transit_years"] },
  { keys: ["physical_plane", "mental_plane", "emotional_plane", "intuitive_plane"] },
  { keys: ["birth_chart", "arrows_of_strength", "arrows_of_weakness"] },
];

// The numbers of the working in its order, as the groups they stand in,
// each { heading, keys }. A key the page does not know stays in its place,
// in the group before it, with its key as its label: never left out.
function workingGroups(working) {
  const groups = [];
  let at = -1;
  for (const key of Object.keys(working)) {
    const group = GROUPS.findIndex((each) => each.keys.includes(key));
    if (groups.length === 0 || (group >= 0 && group !== at)) {
      at = group;
      groups.push({ heading: GROUPS[group]?.heading || "", keys: [] });
    }
    groups[groups.length - 1].keys.push(key);
  }
  return groups;
}

function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

// The shown form of a value, and its mark: a karmic debt, a master number.
function valueText(value) {
  if (value.compound) return { text: `${value.compound}/${value.number}`, mark: "" };
  if (value.debt) return { text: `${value.debt}/${value.number}`, mark: "debt" };
  return { text: String(value.number), mark: value.number > 9 ? "master" : "" };
}

// Draws the reading into #profile. `reading` holds the core, the profile,
// the JSON object parsed, and the name and the profile's flags it was
// made of.
function drawReading(reading) {
  const { core, profile: p, json } = reading;
  const into = $("profile");
  into.replaceChildren();
  for (const line of json.head) into.append(element("p", "profile-head", line));
  const cores = element("ul", "core-numbers");
  cores.setAttribute("aria-label", "The core numbers");
  into.append(cores);
  for (const group of workingGroups(json.working)) {
    if (group.heading) into.append(element("h4", "group-heading", group.heading));
    const first = ENTRIES.get(group.keys[0]) || {};
    if (first.timeline) into.append(timeline(p, json));
    if (first.cycle) into.append(yearCycle(reading));
    const list = element("dl", "group");
    for (const key of group.keys) {
      const kind = ENTRIES.get(key) || { label: key };
      const text = json.working[key];
      const row = element("div", "entry");
      const label = element("dt");
      const meaning = meaningOf(core, kind.label);
      if (meaning) {
        const details = element("details");
        details.append(element("summary", "", kind.label), element("p", "meaning", meaning));
        label.append(details);
      } else {
        label.textContent = kind.label;
      }
      if (kind.also) label.append(element("span", "also hint", kind.also));
      const number = element("dd", "number");
      const keywords = element("dd", "keywords");
      const working = element("dd", "working");
      const value = kind.value ? kind.value(p, json) : null;
      if (value) {
        const shown = valueText(value);
        number.textContent = shown.text;
        if (shown.mark) number.classList.add(shown.mark);
        keywords.textContent = value.keywords ?? core.keywords(N.NUMEROLOGY_KEYWORDS_NUMBER, value.number);
        working.textContent = text;
        if (kind.core) cores.append(coreCard(kind.label, shown, keywords.textContent));
      } else if (!kind.picture || kind.words) {
        working.textContent = text;
      }
      row.append(label, number, keywords, working);
      if (kind.picture) row.append(kind.picture(reading));
      list.append(row);
    }
    into.append(list);
  }
}

// A core number, large, with its name and keywords.
function coreCard(label, shown, keywords) {
  const card = element("li", "core-card");
  const number = element("span", "core-value", shown.text);
  if (shown.mark) number.classList.add(shown.mark);
  card.append(element("span", "core-label", label), number, element("span", "core-keywords", keywords));
  return card;
}

// The meanings by label, asked of the library once each.
const meanings = new Map();
function meaningOf(core, label) {
  if (!meanings.has(label)) meanings.set(label, core.meaning(label));
  return meanings.get(label);
}

// A 3x3 grid as a table of `cells` (rows of { text, empty }), with its
// caption; `lines` ({ from, to, kind } in cells' rows and columns) are
// drawn across it, and said in the caption's words below.
function gridPicture(caption, cells, lines = []) {
  const picture = element("dd", "picture");
  const frame = element("div", "grid-frame");
  const table = element("table", "grid");
  table.append(element("caption", "visually-hidden", caption));
  const body = element("tbody");
  for (const row of cells) {
    const line = body.insertRow();
    for (const cell of row) {
      const shown = element("td", cell.empty ? "empty" : "", cell.text);
      if (cell.label) shown.setAttribute("aria-label", cell.label);
      line.append(shown);
    }
  }
  table.append(body);
  frame.append(table);
  if (lines.length > 0) {
    const svg = document.createElementNS("http://www.w3.org/2000/svg", "svg");
    svg.setAttribute("viewBox", "0 0 3 3");
    svg.setAttribute("preserveAspectRatio", "none");
    svg.setAttribute("aria-hidden", "true");
    for (const { from, to, kind } of lines) {
      const drawn = document.createElementNS("http://www.w3.org/2000/svg", "line");
      // From the first cell's centre to the last's, a little beyond.
      const dx = Math.sign(to[1] - from[1]) * 0.3;
      const dy = Math.sign(to[0] - from[0]) * 0.3;
      drawn.setAttribute("x1", from[1] + 0.5 - dx);
      drawn.setAttribute("y1", from[0] + 0.5 - dy);
      drawn.setAttribute("x2", to[1] + 0.5 + dx);
      drawn.setAttribute("y2", to[0] + 0.5 + dy);
      drawn.setAttribute("class", kind);
      svg.append(drawn);
    }
    frame.append(svg);
  }
  picture.append(frame);
  return picture;
}

// The inclusion: how many letters are worth each of 1 to 9.
function inclusionGrid(inclusion) {
  const cells = [0, 1, 2].map((row) => [1, 2, 3].map((column) => {
    const worth = row * 3 + column;
    const count = inclusion[worth - 1];
    return { text: `${worth}: ${count}`, empty: count === 0,
      label: `${count} letter${count === 1 ? "" : "s"} worth ${worth}` };
  }));
  return gridPicture("Inclusion: how many letters are worth each number", cells);
}

// The Lo Shu grid in the library's arrangement (its lines 0 to 2 are the
// rows), each digit as often as it is counted, the full lines drawn solid
// and the empty ones dashed, and said below.
function loShuGrid(core, grid) {
  const rows = [0, 1, 2].map((line) => core.gridLine(line).digits);
  const place = new Map();
  rows.forEach((digits, row) => digits.forEach((digit, column) => place.set(digit, [row, column])));
  const cells = rows.map((digits) => digits.map((digit) => {
    const count = grid.counts[digit - 1];
    return { text: String(digit).repeat(count), empty: count === 0,
      label: count === 0 ? `no ${digit}` : `${digit}, ${count === 1 ? "once" : `${count} times`}` };
  }));
  const lines = [];
  for (let line = 0; ; line++) {
    const found = core.gridLine(line);
    if (found === null) break;
    const key = found.digits.join("-");
    const kind = grid.full_lines.some((each) => each.line === key) ? "full"
      : grid.empty_lines.some((each) => each.line === key) ? "empty-line" : "";
    if (kind) lines.push({ from: place.get(found.digits[0]), to: place.get(found.digits[2]), kind });
  }
  const picture = gridPicture("Lo Shu grid of the birth date", cells, lines);
  const said = element("ul", "grid-said");
  const named = (each) => `${each.line} ${each.name}`;
  for (const [what, text] of [
    ["Missing", grid.missing.join(" ") || "none"],
    ["Full lines (solid)", grid.full_lines.map(named).join(", ") || "none"],
    ["Empty lines (dashed)", grid.empty_lines.map(named).join(", ") || "none"],
  ]) {
    const item = element("li");
    item.append(element("strong", "", `${what}: `), text);
    said.append(item);
  }
  picture.append(said);
  return picture;
}

// Whole years from the birth date to `on`.
function ageOn(born, on) {
  const before = on.month < born.month || (on.month === born.month && on.day < born.day);
  return on.year - born.year - (before ? 1 : 0);
}

// The pinnacles and challenges on one line of ages, with the years each
// period begins, and the age at the personal numbers' date marked. The
// challenges stand under the periods their meanings name: the first under
// the first, the second under the middle two, the fourth under the last,
// and the third, the main one, under the whole.
function timeline(p, json) {
  const picture = element("div", "timeline scroll");
  picture.tabIndex = 0;
  picture.setAttribute("role", "region");
  picture.setAttribute("aria-label", "Pinnacles and challenges by age");
  const table = element("table", "timeline-table");
  const age = p.hasCalendarDate ? ageOn(p.birthDate, p.calendarDate) : -1;
  table.append(element("caption", "", age >= 0 ? `Pinnacles and challenges by age; on ${json.on} the age is ${age}` : "Pinnacles and challenges by age"));
  const head = table.createTHead().insertRow();
  head.append(element("td"));
  const years = (one) => (one.toAge < 0 ? 9 : one.toAge - one.fromAge + 1);
  const now = p.pinnacles.findIndex((one) => age >= one.fromAge && (one.toAge < 0 || age <= one.toAge));
  p.pinnacles.forEach((one, index) => {
    const cell = element("th", index === now ? "now" : "",
      `${one.toAge < 0 ? `${one.fromAge} on` : `${one.fromAge} to ${one.toAge}`}, from ${p.birthDate.year + one.fromAge}`);
    cell.scope = "col";
    // The periods' widths by their years; the last, open, as nine.
    cell.style.width = `${Math.round(70 * years(one) / p.pinnacles.reduce((sum, each) => sum + years(each), 0))}%`;
    if (index === now) cell.append(element("span", "now-mark", ` (age ${age} now)`));
    head.append(cell);
  });
  const body = table.createTBody();
  const row = (title, cells, marked = true) => {
    const line = body.insertRow();
    const header = element("th", "", title);
    header.scope = "row";
    line.append(header);
    for (const [text, span, at] of cells) {
      const cell = element("td", marked && at.includes(now) ? "now" : "", text);
      cell.colSpan = span;
      line.append(cell);
    }
  };
  const shown = (reduction) => valueText(plain(reduction.number)).text;
  row("Pinnacle", p.pinnacles.map((one, index) => [shown(one.number), 1, [index]]));
  row("Challenge", [[String(p.challenges[0]), 1, [0]], [String(p.challenges[1]), 2, [1, 2]],
    [String(p.challenges[3]), 1, [3]]]);
  row("Main challenge", [[String(p.challenges[2]), 4, [0, 1, 2, 3]]], false);
  picture.append(table);
  return picture;
}

// A picture that scrolls on its own, named `label` for a screen reader.
function scrollPicture(label) {
  const picture = element("div", "cycle scroll");
  picture.tabIndex = 0;
  picture.setAttribute("role", "region");
  picture.setAttribute("aria-label", label);
  return picture;
}

// A table of two rows under `caption`, each titled by `rowTitles`: the
// columns' titles, then their values; `columns` are { title, value,
// current }, the current one marked.
function rowTable(caption, rowTitles, columns) {
  const table = element("table", "cycle-table");
  table.append(element("caption", "", caption));
  const rows = [table.createTHead().insertRow(), table.createTBody().insertRow()];
  rowTitles.forEach((title, at) => {
    const cell = element("th", "", title);
    cell.scope = "row";
    rows[at].append(cell);
  });
  for (const column of columns) {
    const mark = column.current ? "now" : "";
    const head = element("th", mark, column.title);
    head.scope = "col";
    rows[0].append(head);
    rows[1].append(element("td", mark, column.value));
  }
  return table;
}

// The personal year's place in its cycle of nine years, each year's
// number from the library, and the personal month of each month of the
// year. Each is the library's on the personal numbers' day of its year or
// month (the last day of a shorter month), so that whichever day a school
// begins the personal year on, the number shown now is the reading's.
function yearCycle(reading) {
  const { core, profile: p } = reading;
  const on = p.calendarDate;
  const year = on.year;
  const number = p.personalYear.number;
  // A master year stands at its digits' sum.
  const place = number > 9 ? number % 9 || 9 : number;
  const personalOf = (shownYear, month) => {
    if (shownYear < 1 || shownYear > 9999) return null;
    const last = new Date(0);
    last.setUTCFullYear(shownYear, month, 0);
    const day = Math.min(on.day, last.getUTCDate());
    const made = core.profileOf(reading.name, p.birthDate, { year: shownYear, month, day }, reading.profileFlags);
    return made.result === N.NUMEROLOGY_OK ? made.profile : null;
  };
  const picture = scrollPicture("The personal year in its cycle");
  const cycleYears = [];
  for (let at = 1; at <= 9; at++) {
    const shownYear = year - place + at;
    const made = personalOf(shownYear, on.month);
    cycleYears.push({ title: String(shownYear), current: shownYear === year,
      value: made ? valueText(plain(made.personalYear.number)).text : "" });
  }
  const years = rowTable(`${year} in its cycle of nine years`, ["Year", "Personal year"], cycleYears);
  const names = new Intl.DateTimeFormat("en", { month: "short", timeZone: "UTC" });
  const yearMonths = [];
  for (let month = 1; month <= 12; month++) {
    const made = personalOf(year, month);
    yearMonths.push({ title: names.format(Date.UTC(2000, month - 1, 1)), current: month === p.calendarDate.month,
      value: made ? valueText(plain(made.personalMonth.number)).text : "" });
  }
  const months = rowTable(`The personal months of ${year}`, ["Month", "Personal month"], yearMonths);
  picture.append(years, months);
  return picture;
}
