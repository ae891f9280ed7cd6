// The package against the programs: each number, text, row and refusal is
// the one numerology, numerology-table or numerology-profile gives for the
// same name, date or list. NUMEROLOGY_PROGRAMS names the folder of the
// programs; "numerology-reading" is the package as installed from its tarball.

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import {
  createReadStream, existsSync, mkdtempSync, readFileSync, writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { test } from "node:test";
import * as numerology from "numerology-reading";
import {
  chaldean, numbers, profile, readDate, report, table, toJSON,
} from "numerology-reading";

const programs = process.env.NUMEROLOGY_PROGRAMS ?? "";
const ON = "2024-03-15";

assert.ok(existsSync(join(programs, "numerology-table")),
  "NUMEROLOGY_PROGRAMS must name the programs' folder");

function program(name, args, input = "") {
  const run = spawnSync(join(programs, name), args,
    { input, maxBuffer: 1 << 28 });
  return { stdout: run.stdout, stderr: run.stderr, status: run.status };
}

// numerology's two numbers and planet for one argument; its planet line
// spells Neptune with a capital, the library in lower case.
function consoleNumbers(name) {
  const out = program("numerology", [name]).stdout.toString();
  const planet = /\d+ is the chaldean number of (\w+)/.exec(out);
  return [Number(/the chaldean number is (\d+)/.exec(out)[1]),
    Number(/the pythagoras number is (\d+)/.exec(out)[1]),
    planet ? planet[1].toLowerCase() : ""];
}

// The numbers of each row of numerology-table's CSV, by its fields (no
// name of these holds a comma or a quote).
function tableNumbers(csv) {
  return csv.split("\n").slice(1, -1).map((row) => {
    const f = row.split(",").slice(-5);
    return { chaldeanTotal: Number(f[0]), pythagorasTotal: Number(f[2]),
      chaldeanNumber: Number(f[1]), pythagorasNumber: Number(f[3]),
      planet: f[4] };
  });
}

async function text(table) {
  let out = "";
  for await (const row of table) out += row;
  return out;
}

const JOSE = ["Jos\u00e9", "Jose\u0301"];
const NAMES = ["John Lennon", ...JOSE, "z".repeat(127),
  "\u00e9".repeat(63) + "a", "Master Eleven", "\u00c6r\u00f8 \u00df\u0141",
  "0000", ""];

test("the package's version and the library's", () => {
  assert.match(numerology.version(), /^\d+\.\d+\.\d+$/);
});

test("numbers are the table's, and without folding the console's", () => {
  for (const name of NAMES) {
    const rows = program("numerology-table", [], name + "\n").stdout;
    assert.deepEqual([{ ...numerology.numbers(name) }],
      tableNumbers(rows.toString()), name);
    // numerology reads the argument's first word, counting A to Z and 1
    // to 9.
    for (const word of name.split(" ").filter(Boolean).slice(0, 1)) {
      const plain = numerology.numbers(word, { foldAccents: false });
      assert.deepEqual([plain.chaldeanNumber, plain.pythagorasNumber,
        plain.planet], consoleNumbers(word), word);
    }
  }
});

test("report and toJSON are numerology-profile's", () => {
  const cases = [["John Lennon", "1940-10-09"],
    ["John Lennon", { year: 1940, month: 10, day: 9 }],
    ["John Lennon", new Date(1940, 9, 9)],
    [JOSE[0], "2000-02-29"], [JOSE[1], null], ["z".repeat(127), "09.10.1940"],
    ["Master Eleven", "1990/05/14 08:30"], ["Ann", "  "]];
  for (const [name, born] of cases) {
    for (const foldAccents of [true, false]) {
      const options = ["--on", ON, ...(foldAccents ? [] : ["--no-fold-accents"])];
      const date = born === null ? [] : [typeof born === "string" ? born :
        "1940-10-09"];
      const expected = program("numerology-profile", [...options, name, ...date]);
      const json = program("numerology-profile", ["--json", ...options, name, ...date]);
      assert.equal(numerology.report(name, born, { on: ON, foldAccents }),
        expected.stdout.toString(), name);
      assert.equal(numerology.toJSON(name, born, { on: ON, foldAccents }),
        json.stdout.toString(), name);
    }
  }
});

// The table gives every line's fault; numerology-table says the first of
// each kind in full, in the same words and order, and counts the rest in a
// closing line of each kind.
function assertSaidAsTheProgram(faults, stderr) {
  const said = faults.map((fault) =>
    `numerology-table: -:${fault.line}: ${fault.message}`);
  const counted = /^numerology-table: -: and (\d+) more /;
  const lines = stderr.split("\n").filter((line) => line !== "");
  const full = lines.filter((line) => !counted.test(line));
  const more = lines.reduce((sum, line) =>
    sum + Number((line.match(counted) || [0, 0])[1]), 0);
  let at = 0;
  for (const line of full) {
    at = said.indexOf(line, at);
    assert.ok(at >= 0, `said in another order: ${line}`);
    at++;
  }
  assert.equal(said.length, full.length + more);
}

test("John Lennon's profile holds numerology-profile's numbers", () => {
  const person = numerology.profile("John Lennon", "1940-10-09", { on: ON });
  const json = JSON.parse(program("numerology-profile",
    ["--json", "--on", ON, "John Lennon", "1940-10-09"]).stdout.toString());
  assert.deepEqual(person.birthDate, { year: 1940, month: 10, day: 9 });
  assert.equal(person.lifePath.number, json.life_path);
  assert.equal(person.expression.number, json.expression);
  assert.equal(person.personalYear.number, json.personal_year);
  assert.equal(person.name.planet, json.planet);
  assert.deepEqual(person.karmicLessons, json.karmic_lessons);
  assert.equal(person.pinnacles[3].toAge, null);
  assert.ok(Object.isFrozen(person) && Object.isFrozen(person.lifePath));
  const bare = numerology.profile("Jos\u00e9");
  assert.equal(bare.lifePath, null);
  assert.equal(bare.personalYear, null);
});

test("a name of 128 bytes is refused, as the programs refuse it", () => {
  for (const name of ["z".repeat(128), "\u00e9".repeat(64)]) {
    assert.equal(program("numerology", [name]).status, 1);
    assert.equal(program("numerology-profile", [name]).status, 1);
    for (const call of [numerology.numbers, numerology.profile,
      numerology.report]) {
      assert.throws(() => call(name), (error) => error instanceof Error &&
        error.code === numerology.codes.nameTooLong &&
        /longer than 127 bytes/.test(error.message));
    }
  }
});

test("a name with nothing to count has no report", () => {
  const refused = program("numerology-profile", ["--", "-+-"]);
  assert.equal(refused.status, 1);
  assert.throws(() => numerology.report("-+-"), (error) =>
    error.code === numerology.codes.nothingToCount &&
    refused.stderr.toString().includes(error.message));
});

test("a Windows-1252 name", async () => {
  const name = Uint8Array.from(Buffer.from("Jos\xe9 M\xfcller", "latin1"));
  const plain = numerology.numbers(name.subarray(0, 4), { foldAccents: false });
  assert.deepEqual([plain.chaldeanNumber, plain.pythagorasNumber, plain.planet],
    consoleNumbers(Buffer.from(name.subarray(0, 4))));
  const line = Buffer.concat([name, Buffer.from("\n")]);
  const rows = program("numerology-table", [], line).stdout.toString();
  assert.equal(await text(numerology.table(line)), rows);
  // The table reads the line as Windows-1252: é and ü count as e and u.
  assert.deepEqual(tableNumbers(rows), [{ ...numerology.numbers("Jos\u00e9 M\u00fcller") }]);
});

test("bad dates are refused with the programs' reason", () => {
  for (const date of ["1990-02-30", "1990-02-3x", "09/10/1940", "1990-13-01",
    "0000-01-01", "2001-02-29", "31.04.2020"]) {
    const refused = program("numerology-profile", ["Ann", date]);
    assert.equal(refused.status, 2);
    const reason = refused.stderr.toString().split("\n")[0];
    // The library's words, and after them each front end's own hint: the
    // package names its option, the program its command line's.
    const twoWays = date === "09/10/1940";
    const hint = twoWays ? ': give dateOrder "dmy" or "mdy"' : "";
    const said = (error) => `numerology-profile: '${date}': ` +
      error.message.slice(0, error.message.length - hint.length) +
      (twoWays ? ": say --date-order dmy or mdy" : "");
    assert.throws(() => numerology.readDate(date), (error) =>
      error.code === (twoWays ? numerology.codes.twoWayDate :
        numerology.codes.badDate) &&
      error.message.endsWith(hint) && reason === said(error), date);
    assert.throws(() => numerology.profile("Ann", date), numerology.NumerologyError);
  }
  assert.throws(() => numerology.readDate(" "), (error) =>
    error.code === numerology.codes.noDate);
});

test("a calendar date before the birth date has its code", () => {
  assert.throws(() => numerology.profile("Ann", "1990-05-14",
    { on: "1990-05-13" }), (error) =>
    error.code === numerology.codes.beforeBirth &&
    error.message === "the calendar date is before the birth date");
});

const CYRILLIC = "\u0414\u043c\u0438\u0442\u0440\u0438\u0439";  // Dmitry

test("a name with letters of another script is refused, as the programs refuse it", async () => {
  for (const [name, code] of [[`${CYRILLIC} 1`, numerology.codes.countedInPart],
    [`Jose ${CYRILLIC}`, numerology.codes.countedInPart],
    [`${CYRILLIC} 0`, numerology.codes.otherScript]]) {
    const refused = program("numerology-profile", [name]);
    assert.equal(refused.status, 1);
    for (const call of [() => numerology.numbers(name),
      () => numerology.profile(name), () => numerology.report(name)]) {
      assert.throws(call, (error) => error.code === code &&
        error.message === "only the letters a to z (accented or not) and " +
          `the digits count: '${name}' holds Cyrillic letters` &&
        refused.stderr.toString() ===
          `numerology-profile: ${error.message}\n`, name);
    }
    const listed = numerology.table(`${name}\n---\n`);
    const rows = await text(listed);
    assert.equal(rows, program("numerology-table", [], `${name}\n---\n`)
      .stdout.toString());
    assert.deepEqual(listed.faults.map((fault) => [fault.line, fault.code]),
      [[1, code]]);
  }
});

test("each fault of a table has its code and the package's hint", async () => {
  const listed = numerology.table("Name,Birth date\nAnn,1990-05-14\n");
  await text(listed);
  assert.deepEqual(listed.faults.map(({ code, message }) => [code, message]),
    [[numerology.codes.sheetTitles, "'Name,Birth date' reads as a sheet's " +
      "titles, and has no row: give csv: true to read the input as a sheet"]]);
  const dated = numerology.table("Ann\t1990-02-30\nBo\t09/10/1940\n" +
    "\u00e9\t1990-01-01\n", { profile: true, foldAccents: false });
  await text(dated);
  assert.deepEqual(dated.faults.map(({ line, code }) => [line, code]),
    [[1, numerology.codes.badDate], [2, numerology.codes.twoWayDate],
      [3, numerology.codes.nothingToCount]]);
  assert.equal(dated.faults[1].message, "'09/10/1940': the day and the " +
    'month could be either way round: give dateOrder "dmy" or "mdy"');
  assert.equal(dated.faults[2].message, "only the letters a to z without " +
    "accents and the digits count: '\u00e9' has none");
  const sheet = numerology.table('Name,DOB\n"Ann,1\n', { csv: true });
  await text(sheet);
  assert.deepEqual(sheet.faults.map(({ code }) => code),
    [numerology.codes.badRecord]);
  for (const fault of [...listed.faults, ...dated.faults]) {
    assert.ok(!fault.message.includes("--"), fault.message);
  }
});

test("dates in the programs' forms", () => {
  for (const [date, dateOrder] of [["14/05/1990", "dmy"], ["5/14/1990", "mdy"],
    ["19401009", null], ["  1940-10-09 23:59 ", null]]) {
    const options = dateOrder ? ["--date-order", dateOrder] : [];
    assert.equal(numerology.report("Ann", date, { on: ON, dateOrder }),
      program("numerology-profile", ["--on", ON, ...options, "Ann", date])
        .stdout.toString());
  }
  assert.deepEqual(numerology.readDate("14/05/1990", "dmy"),
    { year: 1990, month: 5, day: 14 });
});

function tenThousandLines() {
  const lines = [];
  for (let number = 0; number < 10000; number++) {
    let name = "";
    for (let k = 0; k < 4; k++) {
      name += String.fromCharCode(97 + Math.floor(number / 26 ** k) % 26);
    }
    let line = `${name[0].toUpperCase()}${name.slice(1)} \u00c9l\u00e8ve` +
      `${"y".repeat(number % 3)}\t${1900 + number % 120}-` +
      `${String(1 + number % 12).padStart(2, "0")}-` +
      `${String(1 + number % 29).padStart(2, "0")}`;
    if (number % 97 === 5) line = "x".repeat(130);
    else if (number % 89 === 7) line = "Bad Date\t1990-02-30";
    lines.push(line);
  }
  return lines;
}

const LIST = tenThousandLines().join("\n");

test("a table of 10,000 lines is numerology-table's", async () => {
  const file = join(tmpdir(), `numerology-list-${process.pid}.txt`);
  writeFileSync(file, LIST);
  for (const options of [[], ["--json"], ["--profile"], ["--profile", "--json"],
    ["--bom"], ["--no-fold-accents"]]) {
    const expected = program("numerology-table", options, LIST);
    const keywords = { json: options.includes("--json"),
      profile: options.includes("--profile"), bom: options.includes("--bom"),
      foldAccents: !options.includes("--no-fold-accents") };
    const bytes = new TextEncoder().encode(LIST);
    // Pieces as a stream gives them, one empty; and the lines one an item.
    const pieces = (async function* () {
      yield* [bytes.subarray(0, 100001), bytes.subarray(100001, 100001),
        bytes.subarray(100001)];
    })();
    const lines = LIST.split("\n");
    // A ReadableStream through its reader alone, as in a browser that
    // cannot iterate one.
    const reader = { getReader: () => new Blob([LIST]).stream().getReader() };
    for (const source of [LIST, bytes, pieces, lines, lines.values(),
      lines.map((line) => new TextEncoder().encode(line)), reader,
      createReadStream(file),
      createReadStream(file, { encoding: "utf8", highWaterMark: 4099 })]) {
      const table = numerology.table(source, keywords);
      assert.equal(await text(table), expected.stdout.toString(), options.join(" "));
      assertSaidAsTheProgram(table.faults, expected.stderr.toString());
    }
    const blocks = [];
    for await (const block of numerology.table(LIST, keywords).blocks()) {
      blocks.push(block);
    }
    assert.deepEqual(Buffer.concat(blocks), expected.stdout);
  }
});

test("a table left after its first row closes its stream", async () => {
  // Its first block of rows comes long before the list's end.
  const file = join(tmpdir(), `numerology-list-${process.pid}-early.txt`);
  writeFileSync(file, Array(8).fill(LIST).join("\n"));
  const stream = createReadStream(file, { highWaterMark: 4096 });
  for await (const row of numerology.table(stream)) {
    assert.match(row, /^name,/);
    break;
  }
  assert.ok(stream.destroyed);
});

test("an iterable's items are its lines, one row each, in their place", async () => {
  const latin1 = Uint8Array.from(Buffer.from("Jos\xe9", "latin1"));
  for (const [items, lines] of [
    [["John Lennon", "Ann", "Bob"], "John Lennon\nAnn\nBob\n"],
    [new Set(["Ann", "", " ", "x".repeat(30000), "Bo"]),
      `Ann\n\n \n${"x".repeat(30000)}\nBo\n`],
    [["Ann", latin1, "\u00e9l\u00e8ve"], Buffer.concat([Buffer.from("Ann\n"),
      latin1, Buffer.from("\n\u00e9l\u00e8ve\n")])],
    [Array(30000).fill("\u00c9milie Z\u00f6e"), "\u00c9milie Z\u00f6e\n".repeat(30000)]]) {
    for (const options of [{}, { json: true }]) {
      const expected = program("numerology-table", options.json ? ["--json"] : [],
        lines);
      const listed = numerology.table(items, options);
      assert.equal(await text(listed), expected.stdout.toString());
      assertSaidAsTheProgram(listed.faults, expected.stderr.toString());
    }
  }
  // What would make more rows than items, or is no text, is refused.
  for (const [items, said] of [
    [["Ann", "Bob\nCy"], /item 1 of the list holds a line break/],
    [["Ann\r"], /item 0 of the list holds a line break/],
    [[Uint8Array.of(65, 10, 66)], /item 0 of the list holds a line break/],
    [["Ann", 42], /item 1 of the list is a string or a Uint8Array, not 42/],
    [["Ann", null], /item 1 .* not null/],
    [["\ud800"], /item 0 of the list holds a lone surrogate/]]) {
    await assert.rejects(text(numerology.table(items)), (error) =>
      error instanceof TypeError && said.test(error.message), said);
  }
});

test("options that a call does not take, or values it does not, throw", () => {
  const refused = [
    [() => numbers("Ann", { gridWithNumbers: true }), /numbers has no option gridWithNumbers/],
    [() => numbers("Ann", { foldAcents: false }), /numbers has no option foldAcents/],
    [() => numbers("Ann", { foldAccents: "no" }), /foldAccents is true or false, not "no"/],
    [() => numbers("Ann", "dmy"), /numbers's options are an object/],
    [() => profile("Ann", null, { dateOrder: "ymd" }), /dateOrder is null, "dmy" or "mdy"/],
    [() => profile("Ann", null, { masters: 44 }), /masters is "11,22,33", "11,22,33,44" or "none", not 44/],
    [() => profile("Ann", null, { gridWithNumbers: true }), /profile has no option gridWithNumbers/],
    [() => profile("Ann", 1940), /the birth date is text, a Date or/],
    [() => profile("Ann", { year: "1940", month: 10, day: 9 }), /the birth date is text/],
    [() => profile("Ann", new Date(NaN)), /invalid Date/],
    [() => profile("Ann", "1".repeat(128)), /the birth date as text is at most 127/],
    [() => report("Ann", null, { on: 5 }), /the calendar date \(on\) is text/],
    [() => report("Ann", null, { nameInUse: 5 }), /nameInUse\) is a string/],
    [() => toJSON("Ann", null, { unwrapped: true }), /toJSON has no option unwrapped/],
    [() => chaldean("Ann", null, { on: "2000-01-01" }), /chaldean has no option on/],
    [() => numbers(42), /the name is a string or a Uint8Array, not 42/],
    [() => numbers(["Ann"]), /not an array/],
    [() => numbers("\udc00"), /lone surrogate/],
    [() => readDate("2000-01-01", "ymd"), /dateOrder is "dmy", "mdy" or null/],
    [() => table("Ann", { sheet: true }), /table has no option sheet/],
    [() => table("Ann", { profile: 1 }), /profile is true or false, not 1/],
    [() => table("Ann", { encoding: "latin1" }), /encoding is "utf-8",/],
    [() => table(42), /a table's list is a string/],
  ];
  for (const [call, said] of refused) {
    assert.throws(call, (error) => (error instanceof TypeError ||
      error instanceof RangeError) && said.test(error.message), String(said));
  }
  // An option given as undefined is not given.
  assert.deepEqual(numbers("Ann", { foldAccents: undefined }), numbers("Ann"));
});

test("a name of any size is refused without growing the module's memory", () => {
  numbers("Ann");
  const names = ["\u00e9".repeat(20_000_000), "z".repeat(60_000_000)];
  // The strings made before the memory is measured.
  names.forEach((name) => name.charCodeAt(1));
  const before = process.memoryUsage().rss;
  for (const name of names) {
    for (const call of [numbers, profile, report, toJSON, chaldean]) {
      assert.throws(() => call(name), (error) =>
        error.code === numerology.codes.nameTooLong);
    }
    assert.throws(() => report("Ann", null, { nameInUse: name }), (error) =>
      error.code === numerology.codes.nameTooLong);
  }
  // Lent whole, the names would take the module 60 MB or more.
  const grown = process.memoryUsage().rss - before;
  assert.ok(grown < 16e6, `${grown} bytes more`);
});

// Each library option as numerology-profile's option, the report's and the
// JSON object's bytes alike.
const SCHOOL_RUNS = [
  [["--y-vowel", "always"], { yVowel: "always" }],
  [["--y-vowel", "never"], { yVowel: "never" }],
  [["--w-vowel", "after-vowel"], { wVowel: "after-vowel" }],
  [["--life-path", "digits"], { lifePath: "digits" }],
  [["--expression", "by-name"], { expression: "by-name" }],
  [["--masters", "11,22,33,44"], { masters: "11,22,33,44" }],
  [["--masters", "none"], { masters: "none" }],
  [["--personal-year", "birthday"], { personalYear: "birthday" }],
  [["--karmic-debt", "parts"], { karmicDebt: "parts" }],
  [["--chaldean-masters", "11,22"], { chaldeanMasters: "11,22" }],
  [["--planets", "vedic"], { planets: "vedic" }],
  [["--grid-with-numbers"], { gridWithNumbers: true }],
  [["--name-in-use", "Johnny Brown"], { nameInUse: "Johnny Brown" }],
  [["--y-vowel", "always", "--masters", "none", "--planets", "vedic"],
    { yVowel: "always", masters: "none", planets: "vedic" }],
];

test("each school's option is numerology-profile's", () => {
  for (const [name, born] of [["Bryan Rowling", "1970-08-15"],
    ["John Lennon", "1940-10-09"], ["Wayne Gretzky", "1961-01-26"]]) {
    for (const [args, options] of SCHOOL_RUNS) {
      const what = `${name} ${args.join(" ")}`;
      const all = ["--on", ON, ...args, name, born];
      assert.equal(report(name, born, { on: ON, ...options }),
        program("numerology-profile", all).stdout.toString(), what);
      const json = program("numerology-profile", ["--json", ...all]).stdout;
      assert.equal(toJSON(name, born, { on: ON, ...options }), json.toString(),
        what);
      if (options.nameInUse) continue;
      const { gridWithNumbers, ...schools } = options;
      const wanted = JSON.parse(json);
      const person = profile(name, born, { on: ON, ...schools });
      assert.deepEqual([person.lifePath.number, person.expression.number,
        person.heart.number, person.personalYear.number, person.name.planet],
      [wanted.life_path, wanted.expression, wanted.heart, wanted.personal_year,
        wanted.planet ?? ""], what);
      const reading = chaldean(name, born, options);
      assert.deepEqual(reading.destiny.number,
        wanted.chaldean.destiny_number.number, what);
      assert.equal(reading.name.planet, wanted.chaldean.planet ?? "", what);
      assert.deepEqual(reading.grid.counts.slice(1), wanted.chaldean.grid.counts,
        what);
    }
  }
  assert.equal(report("John Lennon", "1940-10-09", { on: ON, unwrapped: true })
    .split("\n").length < report("John Lennon", "1940-10-09", { on: ON })
    .split("\n").length, true);
});

test("the Chaldean reading holds numerology-profile's", () => {
  for (const [name, born, options, args] of [
    ["John Lennon", "1940-10-09", {}, []],
    ["Ann Lee", "1999-09-09", { gridWithNumbers: true }, ["--grid-with-numbers"]],
    ["Ann Lee", { year: 2004, month: 11, day: 29 }, {}, []],
    ["Jos\u00e9", null, {}, []]]) {
    const dates = born === null ? [] : [typeof born === "string" ? born :
      `${born.year}-${born.month}-${born.day}`];
    const wanted = JSON.parse(program("numerology-profile",
      ["--json", ...args, name, ...dates]).stdout).chaldean;
    const got = chaldean(name, born, options);
    assert.ok(Object.isFrozen(got.name));
    const named = (number) => ({ total: number.total, number: number.number,
      planet: number.planet || null, keywords: number.keywords || null,
      symbol: number.symbol || null, numberKeywords: number.numberKeywords });
    assert.deepEqual(named(got.name), { total: wanted.total,
      number: wanted.number, planet: wanted.planet, keywords: wanted.keywords,
      symbol: wanted.symbol, numberKeywords: wanted.number_keywords }, name);
    if (born === null) {
      assert.deepEqual([got.birth, got.destiny, got.grid], [null, null, null]);
      continue;
    }
    assert.deepEqual({ day: got.birth.day, number: got.birth.number,
      planet: got.birth.planet, keywords: got.birth.keywords },
    wanted.birth_number);
    assert.deepEqual(named(got.destiny), { total: wanted.destiny_number.total,
      number: wanted.destiny_number.number,
      planet: wanted.destiny_number.planet,
      keywords: wanted.destiny_number.keywords,
      symbol: wanted.destiny_number.symbol,
      numberKeywords: wanted.destiny_number.number_keywords });
    const lines = (list) => list.map((line) =>
      ({ line: line.digits.join("-"), name: line.name }));
    assert.deepEqual({ with_numbers: got.grid.withNumbers,
      counts: got.grid.counts.slice(1), missing: got.grid.missing,
      full_lines: lines(got.grid.fullLines),
      empty_lines: lines(got.grid.emptyLines) }, wanted.grid);
  }
});

test("forecasts and comparisons are numerology-profile's", () => {
  const cases = [
    [["--forecast", "2027"], () => numerology.forecast("John Lennon",
      "1940-10-09", 2027), ["John Lennon", "1940-10-09"]],
    [["--forecast", "1990", "--masters", "none"], () => numerology.forecast(
      "Ann Lee", { year: 1975, month: 12, day: 29 }, 1990,
      { masters: "none" }), ["Ann Lee", "1975-12-29"]],
    [["--forecast", "2000", "--json"], () => numerology.forecastJSON("Jos\u00e9",
      "1990-05-17", 2000), ["Jos\u00e9", "1990-05-17"]],
    [["--with", "Yoko Ono", "1933-02-18"], () => numerology.comparison(
      "John Lennon", "1940-10-09", "Yoko Ono", "1933-02-18"),
    ["John Lennon", "1940-10-09"]],
    [["--with", "Yoko Ono", "", "--json", "--y-vowel", "always"], () =>
      numerology.comparisonJSON("John Lennon", "1940-10-09", "Yoko Ono", null,
        { yVowel: "always" }), ["John Lennon", "1940-10-09"]],
    [["--with", "Bo", "1990-01-02"], () => numerology.comparison("Ann", null,
      "Bo", "1990-01-02"), ["Ann"]],
  ];
  for (const [args, call, person] of cases) {
    const expected = program("numerology-profile", [...args, ...person]);
    assert.equal(expected.status, 0, args.join(" "));
    assert.equal(call(), expected.stdout.toString(), args.join(" "));
  }
  // A year before the birth year is the library's refusal; no birth date,
  // or a year that is no whole number, the call's.
  const before = program("numerology-profile", ["--forecast", "1939",
    "John Lennon", "1940-10-09"]);
  assert.throws(() => numerology.forecast("John Lennon", "1940-10-09", 1939),
    (error) => error.code === numerology.codes.beforeBirth &&
      before.stderr.toString().includes(error.message));
  assert.throws(() => numerology.forecast("Ann", null, 2000), TypeError);
  assert.throws(() => numerology.forecast("Ann", "1990-01-01", "2000"),
    TypeError);
  assert.throws(() => numerology.comparison("Ann", null, 42), TypeError);
  assert.throws(() => numerology.forecast("Ann", "1990-01-01", 2000,
    { gridWithNumbers: true }), TypeError);
});

test("keywords and meanings are the report's", () => {
  const run = program("numerology-profile", ["--on", ON, "John Lennon",
    "1940-10-09"]).stdout.toString();
  const person = profile("John Lennon", "1940-10-09");
  const lines = run.split("\n").map((line) => line.trim());
  const said = (text) => assert.ok(lines.includes(text) ||
    lines.some((line) => line.endsWith(`  ${text}`)), text);
  said(numerology.keywords(person.lifePath.number));
  for (const lesson of person.karmicLessons) {
    said(`${lesson}: ${numerology.keywords(lesson, "karmicLesson")}`);
  }
  for (const debt of person.karmicDebts) {
    said(`${debt}/${debt % 9 || 9}: ${numerology.keywords(debt, "karmicDebt")}`);
  }
  for (const digit of chaldean("John Lennon", "1940-10-09").grid.missing) {
    said(`${digit}: ${numerology.keywords(digit, "gridMissing")}`);
  }
  assert.equal(numerology.keywords(10), "");
  assert.ok(numerology.meaning("Life path").length > 20);
  assert.equal(numerology.meaning("Life path " + "x".repeat(200)), "");
  assert.equal(numerology.meaning("nothing"), "");
  assert.throws(() => numerology.keywords(6, "planet"), TypeError);
  assert.throws(() => numerology.keywords("6"), TypeError);
  assert.throws(() => numerology.meaning(6), TypeError);
});

test("a table's profile columns follow the schools' options", async () => {
  const list = "Bryan Rowling\t1970-08-15\nJohn Lennon\t1940-10-09\n";
  for (const [args, options] of SCHOOL_RUNS.filter(([args]) =>
    !args.includes("--grid-with-numbers") && !args.includes("--name-in-use"))) {
    const expected = program("numerology-table", ["--profile", ...args], list);
    assert.equal(await text(table(list, { profile: true, ...options })),
      expected.stdout.toString(), args.join(" "));
  }
});

test("ready() takes the module as it is given, and refuses what is not", () => {
  const wasm = join(dirname(fileURLToPath(
    import.meta.resolve("numerology-reading"))), "numerology.wasm");
  const script = `
    import { readFileSync } from "node:fs";
    import { numbers, ready } from "numerology-reading";
    const said = [];
    await ready(42).catch((error) => said.push(error.constructor.name));
    await ready("/nowhere/numerology.wasm").catch((error) => said.push(error.code));
    await ready(Promise.resolve(new Response(readFileSync(${JSON.stringify(wasm)}))));
    said.push(numbers("John Lennon").planet);
    await ready();
    console.log(said.join(" "));`;
  const run = spawnSync(process.execPath, ["--input-type=module", "-e", script]);
  assert.equal(run.stderr.toString(), "");
  assert.equal(run.stdout.toString(),
    `TypeError ENOENT ${numbers("John Lennon").planet}\n`);
});

test("require() gives the same package, made ready on its first call", () => {
  const run = spawnSync(process.execPath, ["-e",
    "const n = require('numerology-reading');" +
    "console.log(JSON.stringify(n.numbers('John Lennon')));" +
    "n.ready().then(() => console.log('ready'))"]);
  assert.equal(run.stderr.toString(), "");
  assert.equal(run.stdout.toString(),
    JSON.stringify(numbers("John Lennon")) + "\nready\n");
});

test("an empty list has the header alone, as numerology-table writes it", async () => {
  for (const source of ["", [], new Uint8Array(0)]) {
    assert.equal(await text(numerology.table(source)),
      program("numerology-table", [], "").stdout.toString());
  }
});

// Sheets as spreadsheets save them: each file's name and bytes, and runs of
// numerology-table on that file, each with the table's options alike.
const SHEETS = [
  ["customers.csv", "ID,Name,DOB\n7,Ann Lee,1980-01-02\n8,Bob,31/12/1925\n" +
    "9,Cy,09/10/1940\n10,Di,1990-02-30\n",
  [[[], {}], [["--json"], { json: true }],
    [["--profile", "--date-order", "dmy"], { profile: true, dateOrder: "dmy" }]]],
  ["clients.csv", "Pr\u00e9nom;Nom;Date de naissance;Notes (appels, " +
    "visites)\r\nJean;Dupont;14/05/1990;vu, rappel\r\n\"Ren\u00e9e\";" +
    "\"Le; Gall\";1931-03-04;\r\n",
  [[["--profile"], { profile: true }], [[], {}]]],
  ["people.tsv", "Name\tBirth date\nJohn Lennon\t1940-10-09\n" +
    "Yoko Ono\tunknown\n",
  [[["--profile"], { profile: true }], [["--json"], { json: true }]]],
  ["ids.csv", "ID,Code,DOB\n1001,Ann Lee,1980-01-02\n1002,Bo,13/13/1990\n",
    [[["--name-column", "Code"], { nameColumn: "Code" }],
      [["--name-column", "2", "--profile", "--date-column", "3"],
        { nameColumn: 2, profile: true, dateColumn: 3 }]]],
  ["parts.csv", "Code,First,Last,Date\nA1,Ann,Lee,1980-01-02\n",
    [[["--name-column", "First,Last", "--profile", "--date-column", "date"],
      { nameColumn: ["First", "Last"], profile: true, dateColumn: "date" }]]],
  // The name in use, by its title or chosen.
  ["known.csv", "Full name,Alias,Known as,Born\nJohn Winston Lennon,JL," +
    "John Lennon,1940-10-09\nAnn Lee,A,,1990-02-30\n",
  [[["--profile"], { profile: true }],
    [["--profile", "--name-in-use-column", "Alias"],
      { profile: true, nameInUseColumn: "Alias" }],
    [["--profile", "--json", "--name-in-use-column", "3"],
      { profile: true, json: true, nameInUseColumn: 3 }]]],
  // No date column: said once, at the titles, and every row still comes.
  ["cities.csv", "Name,City\nAnn,Paris\nBob,Rome\n",
    [[["--profile"], { profile: true }]]],
];

// numerology-table on a file of that name and text, in a folder of its own.
function programOnFile(file, data, options) {
  const folder = mkdtempSync(join(tmpdir(), "numerology-sheet-"));
  writeFileSync(join(folder, file), data);
  const run = spawnSync(join(programs, "numerology-table"), [...options, file],
    { cwd: folder });
  return { folder, stdout: run.stdout, stderr: run.stderr.toString(),
    status: run.status };
}

// What numerology-table says of a sheet's fault, or of its titles' columns
// (row 1): the start and the end of its line, between which it adds how to
// choose them.
function saidByProgram(file, fault) {
  const prefix = `numerology-table: ${file}`;
  if (fault.row === 1) {
    const [lead, columns] = fault.message.split("; the columns are:");
    return [`${prefix}: ${lead}`, `; the columns are:${columns}`];
  }
  const person = fault.person ? ` ('${fault.person}')` : "";
  return [`${prefix}: row ${fault.row}${person}: ${fault.message}`, ""];
}

test("sheets are numerology-table's: CSV, semicolons, tabs, chosen columns", async () => {
  for (const [file, data, runs] of SHEETS) {
    for (const [options, keywords] of runs) {
      const what = `${file} ${options.join(" ")}`;
      const expected = programOnFile(file, data, options);
      assert.ok(expected.status === 0 || expected.status === 1, what);
      const csv = file.endsWith(".tsv") ? "tsv" : true;
      // Read as a sheet by the stream's file name, as the program reads
      // the file, or told.
      const byName = numerology.table(
        createReadStream(join(expected.folder, file)), keywords);
      const blocks = [];
      for await (const block of byName.blocks()) blocks.push(block);
      assert.deepEqual(Buffer.concat(blocks), expected.stdout, what);
      const told = numerology.table(data, { csv, ...keywords });
      assert.equal(await text(told), expected.stdout.toString(), what);
      assert.deepEqual(told.faults, byName.faults, what);
      // The program's note of the order a column's dates told is no fault.
      const errors = expected.stderr.split("\n").filter((line) =>
        line && !line.includes(": the birth dates are read "));
      assert.equal(told.faults.length, errors.length, what);
      told.faults.forEach((fault, at) => {
        const [start, end] = saidByProgram(file, fault);
        assert.ok(errors[at].startsWith(start) && errors[at].endsWith(end),
          `${what}: ${errors[at]}`);
      });
      const titles = data.split(/\r?\n/)[0];
      const separator = csv === "tsv" ? "\t" : titles.includes(";") ? ";" : ",";
      assert.deepEqual(told.columns.map((column) => column.title),
        titles.split(separator), what);
    }
  }
});

test("a sheet's birth dates read in the order their column tells", async () => {
  for (const [data, said] of [
    ["Name,DOB\nAnn,01/02/1990\nBo,21/04/1955\n", { order: "dmy", row: 3 }],
    ["Name,DOB\nAnn,01/02/1990\nBo,04/21/1955\n", { order: "mdy", row: 3 }],
    ["Name,DOB\nAnn,1990-01-02\n", null]]) {
    const expected = programOnFile("order.csv", data, ["--profile"]);
    const sheet = numerology.table(data, { csv: true, profile: true });
    assert.equal(await text(sheet), expected.stdout.toString());
    assert.deepEqual(sheet.dateOrder, said);
    const told = said && expected.stderr.includes(`read ${said.order === "dmy" ?
      "day" : "month"} first, as the one in row ${said.row} reads`);
    assert.ok(said === null ? !expected.stderr.includes("first, as the one") :
      told, expected.stderr);
  }
});

test("a sheet's fault has its row and person", async () => {
  const table = numerology.table(SHEETS[0][1],
    { csv: true, profile: true, dateOrder: "dmy" });
  assert.equal((await text(table)).split("\n").length, 6);
  assert.equal(table.faults.length, 1);
  const [fault] = table.faults;
  assert.deepEqual([fault.row, fault.person, fault.line], [5, "Di", 5]);
  assert.ok(fault.message.startsWith("'1990-02-30'"));
  // A list's line has no row of a spreadsheet.
  const list = numerology.table("Ann\n" + "x".repeat(130) + "\n");
  await text(list);
  assert.deepEqual(list.faults.map(({ line, row, person }) => [line, row, person]),
    [[2, 0, ""]]);
});

test("a row whose field holds a line break is one row", async () => {
  // In CSV within the field's quotes, in JSON escaped.
  const data = 'Name,DOB,Note\r\nAnn,1990-01-01,"said ""hi"""\r\n"Lee\r\nAnn",' +
    '1990-01-02,"a\nb"\r\nBo,1990-01-03,\r\n';
  for (const json of [false, true]) {
    const expected = programOnFile("notes.csv", data, json ? ["--json"] : []);
    const rows = [];
    for await (const row of numerology.table(data, { csv: true, json })) {
      rows.push(row);
    }
    assert.equal(rows.join(""), expected.stdout.toString());
    if (json) {
      assert.equal(rows.length, 3);
      assert.ok(rows.every((row) => row.startsWith("{") && row.endsWith("}\n")));
    } else {
      assert.deepEqual(rows.map((row) => row.split(",")[0]),
        ["Name", "Ann", '"Lee\r\nAnn"', "Bo"]);
    }
  }
});

test("a sheet whose columns are not told is refused with them", async () => {
  const cases = [
    // No column's title says it holds the name.
    ["ID,Code,DOB\n1001,Ann Lee,1980-01-02\n", [], {},
      [["ID", false, false], ["Code", false, false], ["DOB", false, false]]],
    // Two say it equally well.
    ["Name,Full name,DOB\nAnn,Ann Lee,1980-01-02\n", [], {},
      [["Name", false, true], ["Full name", false, true], ["DOB", false, false]]],
    // A column chosen that the sheet does not have.
    ["ID,Code,DOB\n1001,Ann Lee,1980-01-02\n", ["--name-column", "Nope"],
      { nameColumn: "Nope" }, null],
  ];
  for (const [data, options, keywords, roles] of cases) {
    const refused = programOnFile("sheet.csv", data, options);
    assert.equal(refused.status, 2);
    assert.equal(refused.stdout.length, 0);
    const table = numerology.table(data, { csv: true, ...keywords });
    const error = await text(table).then(() => null, (thrown) => thrown);
    assert.ok(error instanceof numerology.NumerologyError, data);
    assert.equal(error.code, numerology.codes.columns);
    const [lead, listed] = error.message.split("; the columns are:");
    const said = refused.stderr.split("\n")[0];
    assert.ok(said.startsWith(`numerology-table: sheet.csv: ${lead}`), said);
    assert.ok(said.endsWith(listed), said);
    assert.deepEqual(error.columns, table.columns);
    assert.deepEqual(error.columns.map((column) => column.title),
      data.split("\n")[0].split(","));
    assert.deepEqual(error.columns.map((column) => column.number), [1, 2, 3]);
    if (roles) {
      assert.deepEqual(error.columns.map((column) =>
        [column.title, column.name, column.nameRival]), roles);
    }
  }
});

test("an encoding named is read as numerology-table reads it", async () => {
  const cases = [
    ["windows-1252", Buffer.from("Jos\xe9\n\x80uro\n", "latin1")],
    ["cp850", Buffer.from("Jos\x82\n", "latin1")],
    ["cp437", Buffer.from("M\x81ller\n", "latin1")],
    ["utf-16le", Buffer.from("Ann\nJos\u00e9\n", "utf16le")],
    ["utf-8", Buffer.from("Jos\u00e9\n")]];
  for (const [encoding, data] of cases) {
    const expected = program("numerology-table", ["--encoding", encoding], data);
    const blocks = [];
    for await (const block of numerology.table(data, { encoding }).blocks()) {
      blocks.push(block);
    }
    assert.deepEqual(Buffer.concat(blocks), expected.stdout, encoding);
  }
  assert.throws(() => numerology.table("Ann\n", { encoding: "latin1" }), TypeError);
});

test("chosen columns have their roles; a list has none to choose", async () => {
  const table = numerology.table("Code,First,Last,Date\nA1,Ann,Lee,1980-01-02\n",
    { csv: true, profile: true, nameColumn: ["First", 3] });
  await text(table);
  assert.deepEqual(table.columns.map((column) =>
    [column.title, column.name, column.birthDate]),
  [["Code", false, false], ["First", true, false], ["Last", true, false],
    ["Date", false, true]]);
  const known = numerology.table("Name,Alias,Known as,Born\nAnn,A,Bo,1990-01-02\n",
    { csv: true, profile: true, nameInUseColumn: "alias" });
  await text(known);
  assert.deepEqual(known.columns.map((column) =>
    [column.title, column.name, column.nameInUse, column.birthDate]),
  [["Name", true, false, false], ["Alias", false, true, false],
    ["Known as", false, false, false], ["Born", false, false, true]]);
  const title = "Notes " + "\u00e9".repeat(3000);
  const long = numerology.table(`Name,${title}\nAnn,x\n`, { csv: true });
  await text(long);
  assert.deepEqual(long.columns.map((column) => column.title), ["Name", title]);
  await assert.rejects(text(numerology.table("Ann\n", { nameColumn: "Name" })),
    (error) => error.code === numerology.codes.misuse);
  assert.throws(() => numerology.table("Ann\n", { csv: "xlsx" }), TypeError);
});

test("JSON Lines have no byte-order mark", async () => {
  for (const csv of [false, true]) {
    await assert.rejects(
      text(numerology.table("Name\nAnn\n", { json: true, bom: true, csv })),
      (error) => error.code === numerology.codes.misuse &&
        error.message.includes("BYTE_ORDER_MARK"));
  }
});

// The package's README, as installed: its examples.
const README = readFileSync(join(dirname(fileURLToPath(
  import.meta.resolve("numerology-reading"))), "README.md"), "utf8");
const EXAMPLES = [...README.matchAll(/```js\n([\s\S]*?)```/g)]
  .map((block) => block[1]);

// An example's lines "EXPRESSION;  // VALUE" (the value maybe on comment
// lines after it) as checks that the expression gives the value.
function checked(example) {
  const lines = example.split("\n");
  const out = [];
  for (let at = 0; at < lines.length; at++) {
    if (/^import /.test(lines[at])) continue;
    let found = /^(\s*)(.+?);\s+\/\/ (.+)$/.exec(lines[at]);
    if (!found && /;$/.test(lines[at]) && /^\/\/ /.test(lines[at + 1] ?? "")) {
      found = /^(\s*)(.+);$/.exec(lines[at]);
      let value = "";
      while (/^\/\/ /.test(lines[at + 1] ?? "")) value += lines[++at].slice(3);
      found[3] = value;
    }
    out.push(found ? `${found[1]}said(${found[2]}, ${found[3]}, ` +
      `${JSON.stringify(found[2])});` : lines[at]);
  }
  return out.join("\n");
}

test("the README's examples give what they say", async () => {
  const AsyncFunction = (async () => {}).constructor;
  const names = Object.keys(numerology);
  const written = [];
  const quiet = { ...process, stdout: { write: (text) => written.push(text) } };
  let checks = 0;
  const said = (got, wanted, what) => {
    assert.deepStrictEqual(got, wanted, what);
    checks++;
  };
  for (const example of EXAMPLES.filter((block) => !block.startsWith("// "))) {
    await new AsyncFunction(...names, "said", "process", checked(example))(
      ...names.map((name) => numerology[name]), said, quiet);
  }
  assert.ok(checks >= 15, `${checks} checks`);
  assert.equal(written.join(""), program("numerology-table", [],
    "John Lennon\nAnn\nBob\n").stdout.toString());
});

test("the README's example prints the programs' numbers", async () => {
  const [code] = EXAMPLES.filter((block) => block.startsWith("// demo.mjs"));
  const example = join(process.cwd(), "demo.mjs");
  writeFileSync(example, code);
  for (const [name, born] of [["John Lennon", "1940-10-09"], ["Jos\u00e9", null],
    ["", null]]) {
    const dates = born ? [born] : [];
    const run = spawnSync(process.execPath, [example, name, ...dates]);
    const row = tableNumbers(program("numerology-table", [], name + "\n")
      .stdout.toString())[0];
    const numbers = `chaldean ${row.chaldeanNumber} (total ${row.chaldeanTotal}), ` +
      `pythagoras ${row.pythagorasNumber} (total ${row.pythagorasTotal}), ` +
      `planet ${row.planet || "none"}\n`;
    const json = program("numerology-profile", ["--json", name, ...dates]);
    if (json.status !== 0) {
      assert.equal(run.status, 1);
      assert.equal(run.stdout.toString(), numbers);
      assert.ok(json.stderr.toString().includes(run.stderr.toString().trim()));
      continue;
    }
    const lifePath = born ? `life path ${JSON.parse(json.stdout).life_path}\n` : "";
    // The example gives no calendar date: its personal numbers, the age and
    // the transits of that day are null.
    const withoutToday = json.stdout.toString().replace(
      /,"on":"[^"]*","personal_year":\w+,"personal_month":\w+,"personal_day":\w+,/,
      ',"on":null,"personal_year":null,"personal_month":null,"personal_day":null,')
      .replace(/,"age":\d+,"transits":(\{("\w+":\{[^}]*\},?)+\}|null),"essence":(\{[^}]*\}|null)/,
        ',"age":null,"transits":null,"essence":null')
      // nor the words of them in the head and the working.
      .replace(/; personal numbers for \d{4}-\d\d-\d\d"/, '"')
      .replace(/"working":\{.*/, (working) => working.replace(
        /,"(personal_(year|month|day)|essence|\w+_transit|transit_years)":"(\\.|[^"\\])*"/g, ""));
    assert.equal(run.stdout.toString(), numbers + lifePath + withoutToday);
    assert.equal(run.status, 0);
  }
});

test("the README's sheet example says what numerology-table says", async () => {
  const [code] = EXAMPLES.filter((block) => block.startsWith("// sheet.mjs"));
  // A birth date that cannot be, a name too long; and a sheet whose titles
  // do not tell the name's column.
  for (const [file, data, chosen] of [
    ["customers.csv", "ID,Name,DOB\n7,Ann Lee,1980-01-02\n8,Bo,1990-02-30\n" +
      `9,${"x".repeat(130)},1970-01-01\n`, []],
    ["codes.csv", "ID,Code,DOB\n7,Ann Lee,1980-01-02\n", ["Code"]]]) {
    const options = ["--profile", ...(chosen.length ? ["--name-column", ...chosen] : [])];
    const expected = programOnFile(file, data, options);
    // The example runs beside the package, which it imports.
    const example = join(process.cwd(), "sheet.mjs");
    writeFileSync(example, code);
    const run = spawnSync(process.execPath, [example, file, ...chosen],
      { cwd: expected.folder });
    assert.deepEqual(run.stdout, expected.stdout, file);
    assert.equal(run.status, expected.status, file);
    assert.equal(run.stderr.toString(),
      expected.stderr.replaceAll("numerology-table: ", ""), file);
    if (chosen.length) {
      const refused = spawnSync(process.execPath, [example, file],
        { cwd: expected.folder });
      assert.equal(refused.status, 1);
      assert.equal(refused.stdout.length, 0);
      assert.equal(refused.stderr.toString(),
        `${file}: choose the name's column: 1 'ID', 2 'Code', 3 'DOB'\n`);
    }
  }
});

test("8 threads give the table's numbers", async () => {
  const { Worker } = await import("node:worker_threads");
  const names = LIST.split("\n").map((line) => line.split("\t")[0])
    .filter((name) => Buffer.byteLength(name) <= 127);
  const expected = tableNumbers(program("numerology-table", [],
    names.join("\n")).stdout.toString());
  const worker = join(process.cwd(), "numbers-worker.mjs");
  writeFileSync(worker, `
    import { parentPort, workerData } from "node:worker_threads";
    import { numbers } from "numerology-reading";
    const { names, start } = workerData;
    parentPort.postMessage(names.filter((_, i) => i % 8 === start)
      .map((name) => ({ ...numbers(name) })));`);
  const results = await Promise.all([0, 1, 2, 3, 4, 5, 6, 7].map((start) =>
    new Promise((resolve, reject) => {
      const thread = new Worker(worker, { workerData: { names, start } });
      thread.once("message", resolve);
      thread.once("error", reject);
    })));
  results.forEach((got, start) => {
    assert.deepEqual(got, expected.filter((_, i) => i % 8 === start));
  });
});
