// numerology for JavaScript: the Chaldean and Pythagorean numbers of a
// name, a person's profile, and numerology-profile's and numerology-table's
// texts, from the numerology library compiled to WebAssembly (the module
// the page runs). Every number, message and byte of output comes from the
// library; this module turns arguments into its arguments and its results
// into frozen objects.

import { Core, N } from "./core.js";
// In the package, the environment module is the environment's own: Node's
// reads the module's file, a browser's fetches it.
import { moduleAt, moduleNow, moduleUrl } from "./environment.js";

const encoder = new TextEncoder();
// A byte-order mark is text of its own: the table writes one for --bom.
const decoder = new TextDecoder("utf-8", { ignoreBOM: true });

// The module, instantiated on the first call, or by ready().
let core = null;
let loading = null;

function theCore() {
  if (core === null) core = Core.loadNow(moduleNow());
  return core;
}

// The module's bytes or the module from what ready() is given.
async function moduleFrom(source) {
  const given = await source;
  if (given instanceof WebAssembly.Module || given instanceof ArrayBuffer ||
      ArrayBuffer.isView(given)) {
    return given;
  }
  if (typeof Response !== "undefined" && given instanceof Response) {
    if (!given.ok) {
      throw new Error(`numerology: ${given.url}: ${given.status}`);
    }
    return given.arrayBuffer();
  }
  if (typeof given === "string" || given instanceof URL) {
    return moduleAt(given);
  }
  throw new TypeError("numerology: ready() takes the module's URL, path, " +
    "bytes, a Response or a WebAssembly.Module");
}

// Makes the library ready: with no source, from numerology.wasm beside
// this module; else from its URL or path, its bytes, a fetch's Response
// or a compiled WebAssembly.Module. Bytes and a module are made ready at
// once; the promise resolves when the calls can be made.
export function ready(source = undefined) {
  if (core !== null) return Promise.resolve();
  if (source instanceof WebAssembly.Module || source instanceof ArrayBuffer ||
      ArrayBuffer.isView(source)) {
    try {
      core = Core.loadNow(source);
    } catch (error) {
      return Promise.reject(error);
    }
    return Promise.resolve();
  }
  if (loading === null) {
    loading = Promise.resolve().then(() => moduleFrom(source ?? moduleUrl()))
      .then(Core.load).then((made) => {
        core ??= made;
      }, (error) => {
        loading = null;
        throw error;
      });
  }
  return loading;
}

// A refusal of the library: `code` is its result (numerology.h's
// NUMEROLOGY_*), the message its words.
// A sheet refused with codes.columns, whose titles do not tell the name's
// or the birth date's column, has its columns to choose from; other
// refusals have none.
export class NumerologyError extends Error {
  constructor(code, message, columns = Object.freeze([])) {
    super(message);
    this.name = "NumerologyError";
    this.code = code;
    this.columns = columns;
  }
}

// The library's result codes, by name.
export const codes = Object.freeze({
  nameTooLong: N.NUMEROLOGY_NAME_TOO_LONG,
  badDate: N.NUMEROLOGY_BAD_DATE,
  badCalendarDate: N.NUMEROLOGY_BAD_CALENDAR_DATE,
  misuse: N.NUMEROLOGY_MISUSE,
  notText: N.NUMEROLOGY_NOT_TEXT,
  columns: N.NUMEROLOGY_COLUMNS,
  damagedText: N.NUMEROLOGY_DAMAGED_TEXT,
  noDate: N.NUMEROLOGY_NO_DATE,
  nothingToCount: N.NUMEROLOGY_NOTHING_TO_COUNT,
  twoWayDate: N.NUMEROLOGY_TWO_WAY_DATE,
  beforeBirth: N.NUMEROLOGY_BEFORE_BIRTH,
  otherScript: N.NUMEROLOGY_OTHER_SCRIPT,
  countedInPart: N.NUMEROLOGY_COUNTED_IN_PART,
  sheetTitles: N.NUMEROLOGY_SHEET_TITLES,
  badRecord: N.NUMEROLOGY_BAD_RECORD,
});

// What the package adds to the library's words for a reason that one of
// its options mends.
const hints = Object.freeze({
  [N.NUMEROLOGY_TWO_WAY_DATE]: ': give dateOrder "dmy" or "mdy"',
  [N.NUMEROLOGY_SHEET_TITLES]: ": give csv: true to read the input as a " +
    "sheet",
});

function withHint(code, message) {
  return message + (hints[code] ?? "");
}

function check(result) {
  if (result !== N.NUMEROLOGY_OK) {
    throw new NumerologyError(result,
      withHint(result, theCore().message(result)));
  }
}

// Deeply frozen: results are values.
function frozen(value) {
  if (value && typeof value === "object") {
    for (const field of Object.values(value)) frozen(field);
    Object.freeze(value);
  }
  return value;
}

// A value as a refusal names it: a string quoted, an object by its kind.
function described(value) {
  if (typeof value === "string") return JSON.stringify(value);
  if (typeof value === "function") return "a function";
  if (value === null || typeof value !== "object") return String(value);
  if (Array.isArray(value)) return "an array";
  const kind = value.constructor?.name || "Object";
  return `${/^[AEIOU]/.test(kind) ? "an" : "a"} ${kind}`;
}

// A string that UTF-8 can encode: one with a lone surrogate is no text.
function wellFormed(text, what) {
  if (typeof text.isWellFormed === "function" && !text.isWellFormed()) {
    throw new TypeError(`numerology: ${what} holds a lone surrogate, ` +
      "which is no character");
  }
  return text;
}

// A name or a date for the library: a string, which it gets as UTF-8, or
// bytes, which it gets as they are.
function given(text, what) {
  if (typeof text === "string") return wellFormed(text, what);
  if (text instanceof Uint8Array) return text;
  throw new TypeError(`numerology: ${what} is a string or a Uint8Array, ` +
    `not ${described(text)}`);
}

// The options that set the library's flags: each by its values, a value's
// flags beside it. The schools' are numerology-profile's choices.
const BOOLEAN = (flag) => new Map([[true, flag], [false, 0]]);
const CHOICES = (choices) => new Map(Object.entries(choices));
const FLAG_OPTIONS = Object.freeze({
  foldAccents: new Map([[true, 0], [false, N.NUMEROLOGY_KEEP_ACCENTS]]),
  dateOrder: new Map([[null, 0], ["dmy", N.NUMEROLOGY_DAY_FIRST],
    ["mdy", N.NUMEROLOGY_MONTH_FIRST]]),
  gridWithNumbers: BOOLEAN(N.NUMEROLOGY_GRID_WITH_NUMBERS),
  unwrapped: BOOLEAN(N.NUMEROLOGY_UNWRAPPED),
  profile: BOOLEAN(N.NUMEROLOGY_PROFILE),
  json: BOOLEAN(N.NUMEROLOGY_JSON_LINES),
  bom: BOOLEAN(N.NUMEROLOGY_BYTE_ORDER_MARK),
  cells: BOOLEAN(N.NUMEROLOGY_CELLS),
  yVowel: CHOICES({ neighbours: 0, always: N.NUMEROLOGY_Y_ALWAYS_VOWEL,
    never: N.NUMEROLOGY_Y_NEVER_VOWEL }),
  wVowel: CHOICES({ never: 0, "after-vowel": N.NUMEROLOGY_W_AFTER_VOWEL }),
  lifePath: CHOICES({ parts: 0, digits: N.NUMEROLOGY_LIFE_PATH_DIGITS }),
  expression: CHOICES({ whole: 0,
    "by-name": N.NUMEROLOGY_EXPRESSION_BY_NAME }),
  masters: CHOICES({ "11,22,33": 0, "11,22,33,44": N.NUMEROLOGY_MASTERS_TO_44,
    none: N.NUMEROLOGY_NO_MASTERS }),
  personalYear: CHOICES({ calendar: 0,
    birthday: N.NUMEROLOGY_PERSONAL_YEAR_BIRTHDAY }),
  karmicDebt: CHOICES({ sums: 0, parts: N.NUMEROLOGY_KARMIC_DEBT_PARTS }),
  chaldeanMasters: CHOICES({ none: 0,
    "11,22": N.NUMEROLOGY_CHALDEAN_MASTERS }),
  planets: CHOICES({ cheiro: 0, vedic: N.NUMEROLOGY_VEDIC_PLANETS }),
  encoding: CHOICES({ "utf-8": N.NUMEROLOGY_ENCODING_UTF8,
    "utf-16le": N.NUMEROLOGY_ENCODING_UTF16LE,
    "utf-16be": N.NUMEROLOGY_ENCODING_UTF16BE,
    "windows-1252": N.NUMEROLOGY_ENCODING_WINDOWS_1252,
    cp437: N.NUMEROLOGY_ENCODING_CP437, cp850: N.NUMEROLOGY_ENCODING_CP850 }),
});
const SCHOOLS = ["yVowel", "wVowel", "lifePath", "expression", "masters",
  "personalYear", "karmicDebt", "chaldeanMasters", "planets"];

// Each call's options: those of FLAG_OPTIONS, and the others, which the
// call reads itself (on, nameInUse, csv, nameColumn, dateColumn).
const READING = ["foldAccents", "dateOrder"];
const CALL_OPTIONS = Object.freeze({
  numbers: READING,
  profile: [...READING, "on", ...SCHOOLS],
  chaldean: [...READING, "gridWithNumbers", ...SCHOOLS],
  report: [...READING, "on", "gridWithNumbers", "unwrapped", "nameInUse",
    ...SCHOOLS],
  toJSON: [...READING, "on", "gridWithNumbers", "nameInUse", ...SCHOOLS],
  forecast: [...READING, ...SCHOOLS],
  forecastJSON: [...READING, ...SCHOOLS],
  comparison: [...READING, ...SCHOOLS],
  comparisonJSON: [...READING, ...SCHOOLS],
  table: [...READING, "profile", "json", "bom", "cells", "csv", "nameColumn",
    "dateColumn", "nameInUseColumn", "encoding", ...SCHOOLS],
});

// The call's options checked, and their flags: an option the call does not
// take, or a value that the option does not, is a TypeError. An option
// given as undefined is not given.
function flagsOf(call, options) {
  if (options === undefined || options === null) {
    return { flags: 0, options: {} };
  }
  if (typeof options !== "object" || Array.isArray(options)) {
    throw new TypeError(`numerology: ${call}'s options are an object, not ` +
      described(options));
  }
  const taken = CALL_OPTIONS[call];
  let flags = 0;
  for (const [name, value] of Object.entries(options)) {
    if (!taken.includes(name)) {
      throw new TypeError(`numerology: ${call} has no option ${name}; its ` +
        `options are ${taken.join(", ")}`);
    }
    const values = FLAG_OPTIONS[name];
    if (value === undefined || !values) continue;
    if (!values.has(value)) {
      const choices = [...values.keys()].map((choice) =>
        typeof choice === "string" ? JSON.stringify(choice) : String(choice));
      throw new TypeError(`numerology: ${name} is ` +
        `${choices.slice(0, -1).join(", ")} or ${choices.at(-1)}, not ` +
        described(value));
    }
    flags |= values.get(value);
  }
  return { flags, options };
}

// What the library reads of a date: the reading flags alone.
const DATE_FLAGS = N.NUMEROLOGY_DAY_FIRST | N.NUMEROLOGY_MONTH_FIRST;

// A date's text, at most as long as the longest name, so that no text of
// any size is copied into the module's memory.
function shortText(text, what) {
  if (text?.length > N.NUMEROLOGY_LONGEST_NAME) {
    throw new RangeError(`numerology: ${what} as text is at most ` +
      `${N.NUMEROLOGY_LONGEST_NAME} ` +
      `${typeof text === "string" ? "characters" : "bytes"} long`);
  }
  return text;
}

// A date given as text (read as the programs read it), a Date or { year,
// month, day }; null for none, and for blank text, as the programs take a
// blank BIRTH-DATE. Text is at most as long as the longest name.
function dateOf(value, flags, what) {
  if (value === null || value === undefined) return null;
  if (typeof value === "string" || value instanceof Uint8Array) {
    try {
      return readDateWith(shortText(value, what), flags & DATE_FLAGS, what);
    } catch (error) {
      if (error.code === N.NUMEROLOGY_NO_DATE) return null;
      throw error;
    }
  }
  if (value instanceof Date) {
    if (Number.isNaN(value.getTime())) {
      throw new TypeError(`numerology: ${what} is an invalid Date`);
    }
    // The calendar date where the program runs, as a person reads it.
    return { year: value.getFullYear(), month: value.getMonth() + 1,
      day: value.getDate() };
  }
  if (value && typeof value === "object" &&
      [value.year, value.month, value.day].every(Number.isSafeInteger)) {
    const { year, month, day } = value;
    return { year, month, day };
  }
  throw new TypeError(`numerology: ${what} is text, a Date or { year, ` +
    `month, day } of whole numbers, not ${described(value)}`);
}

// The version of the library, as "1.0.0".
export function version() {
  return theCore().version();
}

function readDateWith(text, flags, what) {
  const { result, date, reason } = theCore().readDate(given(text, what),
    flags);
  if (result === N.NUMEROLOGY_BAD_DATE ||
      result === N.NUMEROLOGY_TWO_WAY_DATE) {
    throw new NumerologyError(result, withHint(result, reason));
  }
  check(result);
  return frozen(date);
}

// The date in text, read as the programs read a birth date.
export function readDate(text, dateOrder = null) {
  const values = FLAG_OPTIONS.dateOrder;
  if (!values.has(dateOrder ?? null)) {
    throw new TypeError(`numerology: dateOrder is "dmy", "mdy" or null, ` +
      `not ${described(dateOrder)}`);
  }
  return readDateWith(shortText(text, "the date"),
    values.get(dateOrder ?? null), "the date");
}

// The Chaldean and Pythagorean numbers of a name; a name with letters of a
// script without a letter table is refused (codes.otherScript, or
// codes.countedInPart where other letters or digits of it count).
export function numbers(name, options = {}) {
  const { flags } = flagsOf("numbers", options);
  const { result, numbers: found } = theCore().numbersOf(
    given(name, "the name"), flags);
  check(result);
  return frozen(found);
}

const KEYWORD_KINDS = CHOICES({ number: N.NUMEROLOGY_KEYWORDS_NUMBER,
  karmicDebt: N.NUMEROLOGY_KEYWORDS_KARMIC_DEBT,
  karmicLesson: N.NUMEROLOGY_KEYWORDS_KARMIC_LESSON,
  gridMissing: N.NUMEROLOGY_KEYWORDS_GRID_MISSING });

// The common keywords of a number as the report prints them, of a kind:
// "number" (1 to 9, 11, 22, 33), "karmicDebt" (13, 14, 16, 19),
// "karmicLesson" (a worth no letter has) or "gridMissing" (a digit the Lo
// Shu grid lacks); "" for a number that has none of that kind.
export function keywords(number, kind = "number") {
  if (!Number.isSafeInteger(number)) {
    throw new TypeError("numerology: keywords' number is a whole number, " +
      `not ${described(number)}`);
  }
  if (!KEYWORD_KINDS.has(kind)) {
    throw new TypeError(`numerology: keywords' kind is ` +
      `${[...KEYWORD_KINDS.keys()].map((name) => JSON.stringify(name))
        .join(", ")}, not ${described(kind)}`);
  }
  return theCore().keywords(KEYWORD_KINDS.get(kind), number);
}

// What the number that the report labels `label` ("Life path", "First
// pinnacle") is worked out from and traditionally stands for; "" for a
// label the report does not use.
export function meaning(label) {
  if (typeof label !== "string") {
    throw new TypeError(`numerology: a label is a string, not ` +
      described(label));
  }
  return theCore().meaning(wellFormed(label, "the label"));
}

function letterOf({ letter, worth }) {
  return letter ? { letter: String.fromCharCode(letter), worth } : null;
}

// A person's numbers from the name and, if given, the birth date and
// options.on, the calendar date of the personal numbers. Numbers that need
// a date not given are null.
export function profile(name, born = null, options = {}) {
  const { flags, options: o } = flagsOf("profile", options);
  const text = given(name, "the name");
  const { result, profile: p } = theCore().profileOf(text,
    dateOf(born, flags, "the birth date"),
    dateOf(o.on, flags, "the calendar date (on)"), flags);
  check(result);
  const dated = p.hasBirthDate === 1;
  const personal = dated && p.hasCalendarDate === 1;
  const letters = p.hasLetters === 1;
  const ifDated = (value) => (dated ? value : null);
  const ifPersonal = (value) => (personal ? value : null);
  return frozen({
    name: p.name,
    expression: p.expression,
    heart: p.heart,
    personality: p.personality,
    lettersOfValue: p.lettersOfValue,
    hiddenPassion: p.hiddenPassion,
    karmicLessons: p.karmicLessons,
    karmicDebts: p.karmicDebts,
    cornerstone: letterOf(p.cornerstone),
    capstone: letterOf(p.capstone),
    firstVowel: letterOf(p.firstVowel),
    balance: letters ? p.balance : null,
    subconsciousSelf: letters ? p.subconsciousSelf : null,
    heartPersonalityBridge: p.heartPersonalityBridge,
    birthDate: ifDated(p.birthDate),
    lifePath: ifDated(p.lifePath),
    birthday: ifDated(p.birthday),
    maturity: ifDated(p.maturity),
    rationalThought: ifDated(p.rationalThought),
    lifePathExpressionBridge: ifDated(p.lifePathExpressionBridge),
    pinnacles: ifDated(p.pinnacles.map(({ number, fromAge, toAge }) =>
      ({ number, fromAge, toAge: toAge < 0 ? null : toAge }))),
    challenges: ifDated(p.challenges),
    calendarDate: p.hasCalendarDate === 1 ? p.calendarDate : null,
    personalYear: ifPersonal(p.personalYear),
    personalMonth: ifPersonal(p.personalMonth),
    personalDay: ifPersonal(p.personalDay),
  });
}

// The Lo Shu grid's lines of `bits` (numerology_grid_line's numbering),
// each { digits, name }.
function gridLinesOf(bits) {
  const lines = [];
  for (let line = 0; line < 32; line++) {
    if (bits & (1 << line)) lines.push(theCore().gridLine(line));
  }
  return lines;
}

// The Chaldean reading of a name and, if given, a birth date: the name's
// number, and with a birth date the birth and destiny numbers and the Lo
// Shu grid (null without one).
export function chaldean(name, born = null, options = {}) {
  const { flags } = flagsOf("chaldean", options);
  const text = given(name, "the name");
  const { result, chaldean: c } = theCore().chaldeanOf(text,
    dateOf(born, flags, "the birth date"), flags);
  check(result);
  const dated = c.hasBirthDate === 1;
  return frozen({
    name: c.name,
    birth: dated ? { day: c.birth.total, number: c.birth.number,
      steps: c.birth.steps, planet: c.birthPlanet,
      keywords: c.birthKeywords } : null,
    destiny: dated ? c.destiny : null,
    grid: dated ? { withNumbers: c.gridWithNumbers === 1, counts: c.grid,
      missing: c.missing, fullLines: gridLinesOf(c.fullLines),
      emptyLines: gridLinesOf(c.emptyLines) } : null,
  });
}

function textOf(json, name, born, options) {
  const { flags, options: o } = flagsOf(json ? "toJSON" : "report", options);
  const text = given(name, "the name");
  const inUse = o.nameInUse === undefined || o.nameInUse === null ? "" :
    given(o.nameInUse, "the name in use (nameInUse)");
  const { result, text: written } = theCore().text(json, text,
    dateOf(born, flags, "the birth date"),
    dateOf(o.on, flags, "the calendar date (on)"), flags, inUse);
  check(result);
  return written;
}

// numerology-profile's report, as it prints it (options.on as its --on).
export function report(name, born = null, options = {}) {
  return textOf(false, name, born, options);
}

// numerology-profile --json's object, its line end included.
export function toJSON(name, born = null, options = {}) {
  return textOf(true, name, born, options);
}

// numerology-profile --forecast YEAR's text (json false) or its --json
// object: a birth date is needed, the year a whole number.
function forecastOf(json, name, born, year, options) {
  const { flags } = flagsOf(json ? "forecastJSON" : "forecast", options);
  const text = given(name, "the name");
  const birth = dateOf(born, flags, "the birth date");
  if (birth === null) {
    throw new TypeError("numerology: a forecast needs the birth date");
  }
  if (!Number.isSafeInteger(year)) {
    throw new TypeError("numerology: a forecast's year is a whole number, " +
      `not ${described(year)}`);
  }
  const { result, text: written } = theCore().forecast(json, text, birth,
    year, flags);
  check(result);
  return written;
}

// The forecast of one year, as numerology-profile --forecast YEAR prints
// it.
export function forecast(name, born, year, options = {}) {
  return forecastOf(false, name, born, year, options);
}

// numerology-profile --forecast YEAR --json's object, its line end
// included.
export function forecastJSON(name, born, year, options = {}) {
  return forecastOf(true, name, born, year, options);
}

function comparisonOf(json, name, born, otherName, otherBorn, options) {
  const { flags } = flagsOf(json ? "comparisonJSON" : "comparison", options);
  const text = given(name, "the name");
  const other = given(otherName, "the other name");
  const { result, text: written } = theCore().comparison(json, text,
    dateOf(born, flags, "the birth date"), other,
    dateOf(otherBorn, flags, "the other birth date"), flags);
  check(result);
  return written;
}

// Two people's core numbers side by side, as numerology-profile --with
// NAME2 DATE2 prints them; a birth date may be null.
export function comparison(name, born, otherName, otherBorn = null,
  options = {}) {
  return comparisonOf(false, name, born, otherName, otherBorn, options);
}

// numerology-profile --with NAME2 DATE2 --json's object, its line end
// included.
export function comparisonJSON(name, born, otherName, otherBorn = null,
  options = {}) {
  return comparisonOf(true, name, born, otherName, otherBorn, options);
}

// The list's bytes, piece by piece, from a string, a Uint8Array, or an
// async iterable (a Node stream, a ReadableStream) of either; a
// synchronous iterable (an array, a Set, a generator) is lines, one an
// item.
async function* piecesOf(source) {
  if (typeof source === "string" || source instanceof Uint8Array) {
    yield bytesOf(source, "the list");
  } else if (source && source[Symbol.asyncIterator]) {
    for await (const piece of source) yield bytesOf(piece, "a piece of the list");
  } else if (source && source[Symbol.iterator]) {
    yield* linesOf(source);
  } else if (source && typeof source.getReader === "function") {
    // A ReadableStream of a browser that cannot iterate one.
    const reader = source.getReader();
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        yield bytesOf(value, "a piece of the list");
      }
    } finally {
      reader.releaseLock();
    }
  } else {
    listRefused(source);
  }
}

function listRefused(source) {
  throw new TypeError("numerology: a table's list is a string, a " +
    "Uint8Array, an iterable of lines, or a stream of pieces, not " +
    described(source));
}

// A piece of a stream as bytes: a string is encoded as UTF-8.
function bytesOf(text, what) {
  if (typeof text === "string") return encoder.encode(wellFormed(text, what));
  if (text instanceof Uint8Array) return text;
  throw new TypeError(`numerology: ${what} is a string or a Uint8Array, ` +
    `not ${described(text)}`);
}

const LINE_END = new Uint8Array([10]);

// The items of an iterable as the list's lines, one an item, each ended by
// a line feed, in blocks of whole lines: an ASCII string copied byte by
// byte (which costs less than encoding it), another encoded as UTF-8; a
// line longer than a block as its bytes. An item that holds a line break
// would be two rows, and so is refused, as is one that is not text.
function* linesOf(items) {
  const BLOCK = N.NUMEROLOGY_TABLE_BLOCK;
  // Blocks used in turn, not made anew, which would make the collector
  // walk the caller's items each time: the table copies a block when it is
  // fed, and holds one more, looked ahead to, so three never meet.
  const blocks = [0, 1, 2].map(() => new Uint8Array(BLOCK));
  let turn = 0;
  let block = blocks[0];
  let at = 0;
  let index = 0;
  const what = () => `item ${index} of the list`;
  const twoLines = () => new TypeError(`numerology: ${what()} holds a line ` +
    "break: an item is one line");
  // The block so far, and the next to fill.
  const taken = () => {
    const lines = block.subarray(0, at);
    turn = (turn + 1) % blocks.length;
    block = blocks[turn];
    at = 0;
    return lines;
  };
  for (const item of items) {
    if (typeof item === "string") {
      const length = item.length;
      if (at + 3 * length + 1 > BLOCK && at > 0) yield taken();
      let copied = 0;
      if (3 * length + 1 <= BLOCK) {
        // Locals, not the closures' variables, in the loop of every byte.
        const bytes = block;
        const start = at;
        for (; copied < length; copied++) {
          const code = item.charCodeAt(copied);
          if (code >= 0x80 || code === 10 || code === 13) break;
          bytes[start + copied] = code;
        }
      }
      if (copied < length) {
        if (item.indexOf("\n") >= 0 || item.indexOf("\r") >= 0) {
          throw twoLines();
        }
        if (3 * length + 1 > BLOCK) {
          yield bytesOf(item, what());
          yield LINE_END;
          index++;
          continue;
        }
        copied = encoder.encodeInto(wellFormed(item, what()),
          block.subarray(at)).written;
      }
      at += copied;
      block[at++] = 10;
    } else if (item instanceof Uint8Array) {
      if (item.includes(10) || item.includes(13)) throw twoLines();
      if (at + item.length + 1 > BLOCK && at > 0) yield taken();
      if (item.length + 1 > BLOCK) {
        yield item;
        yield LINE_END;
      } else {
        block.set(item, at);
        at += item.length;
        block[at++] = 10;
      }
    } else {
      throw new TypeError(`numerology: ${what()} is a string or a ` +
        `Uint8Array, not ${described(item)}`);
    }
    index++;
  }
  if (at > 0) yield taken();
}

// A sheet's column as the library tells it: its number from 1, its title,
// and what the table takes it for.
function columnOf({ number, title, role }) {
  return Object.freeze({ number, title,
    name: (role & N.NUMEROLOGY_COLUMN_NAME) !== 0,
    birthDate: (role & N.NUMEROLOGY_COLUMN_BIRTH_DATE) !== 0,
    nameRival: (role & N.NUMEROLOGY_COLUMN_NAME_RIVAL) !== 0,
    dateRival: (role & N.NUMEROLOGY_COLUMN_DATE_RIVAL) !== 0,
    nameInUse: (role & N.NUMEROLOGY_COLUMN_NAME_IN_USE) !== 0,
    nameInUseRival: (role & N.NUMEROLOGY_COLUMN_NAME_IN_USE_RIVAL) !== 0 });
}

const EMPTY = new Uint8Array(0);

// numerology-table's output for a list or a sheet, made as it is read:
// iterate (for await) for its rows, each a string with its line end, the
// header first; or blocks() for the same bytes in large blocks of whole
// rows. faults lists the lines reported so far; each still has its row.
// columns, once a sheet's titles are read, are its columns; dateOrder, once
// it is read, how a profile sheet's birth dates were read where the column
// told it ({ order: "dmy" or "mdy", row }), else null.
export class Table {
  constructor(source, flags, nameColumn = "", dateColumn = "",
    nameInUseColumn = "") {
    this.faults = [];
    this.columns = Object.freeze([]);
    this.source = source;
    this.flags = flags;
    this.choice = [nameColumn, dateColumn];
    this.inUse = nameInUseColumn;
    this.dateOrder = null;
    this.started = false;
  }

  async* [Symbol.asyncIterator]() {
    // A sheet's field may hold a line break within its quotes: a CSV row
    // ends at a line end after an even number of quotes.
    const quoted = (this.flags & N.NUMEROLOGY_JSON_LINES) === 0;
    let inside = false;
    let held = "";
    for await (const block of this.blocks()) {
      const lines = decoder.decode(block).split("\n");
      lines.pop();
      for (const line of lines) {
        if (quoted && line.includes('"') && line.split('"').length % 2 === 0) {
          inside = !inside;
        }
        if (inside) {
          held += line + "\n";
        } else {
          yield held + line + "\n";
          held = "";
        }
      }
    }
  }

  // The table's bytes in Uint8Arrays, each of whole rows.
  async* blocks() {
    if (this.started) throw new Error("numerology: a table is read once");
    this.started = true;
    const table = theCore().table(this.flags);
    const sheet = (this.flags &
      (N.NUMEROLOGY_SHEET | N.NUMEROLOGY_TAB_SHEET)) !== 0;
    const pieces = piecesOf(this.source)[Symbol.asyncIterator]();
    const fault = () => {
      const { result, line, message, row, person, code } =
        table.fault(sheet);
      check(result);
      return Object.freeze({ line, message: withHint(code, message), row,
        person, code });
    };
    try {
      check(table.result);
      if (this.choice[0] || this.choice[1]) {
        check(table.chooseColumns(...this.choice));
      }
      if (this.inUse) check(table.chooseNameInUse(this.inUse));
      let piece = EMPTY;
      let ahead = await pieces.next();
      for (;;) {
        const result = table.rows();
        if (sheet && this.columns.length === 0) {
          this.columns = Object.freeze(table.columns().map(columnOf));
        }
        if (result === N.NUMEROLOGY_END) break;
        if (result === N.NUMEROLOGY_NEEDS_INPUT) {
          // An empty piece is no piece; the last is known by looking ahead,
          // one piece ahead, and each is fed whole before the next but one
          // is asked for (linesOf's blocks count on it).
          while (piece.length === 0 && !ahead.done) {
            piece = ahead.value;
            ahead = await pieces.next();
          }
          while (!ahead.done && ahead.value.length === 0) {
            ahead = await pieces.next();
          }
          const last = ahead.done &&
            piece.length <= N.NUMEROLOGY_TABLE_BLOCK;
          const { result: fed, taken } = table.feed(piece, last);
          check(fed);
          piece = piece.subarray(taken);
        } else if (result === N.NUMEROLOGY_LINE_FAULT) {
          this.faults.push(fault());
        } else if (result === N.NUMEROLOGY_NOT_TEXT ||
                   result === N.NUMEROLOGY_COLUMNS) {
          // A workbook, a PDF, an image; or a sheet whose titles do not
          // tell its columns: the fault says which.
          throw new NumerologyError(result, fault().message,
            result === N.NUMEROLOGY_COLUMNS ? this.columns : []);
        } else if (result !== N.NUMEROLOGY_BUFFER_FULL) {
          check(result);
        }
        if (result === N.NUMEROLOGY_BUFFER_FULL || table.full()) {
          yield table.take();
        }
      }
      const { order, row } = table.dateOrder();
      if (order !== 0) {
        this.dateOrder = Object.freeze({ row,
          order: order === N.NUMEROLOGY_DAY_FIRST ? "dmy" : "mdy" });
      }
      const rest = table.take();
      if (rest.length > 0) yield rest;
    } finally {
      table.free();
      // A reader that stops early closes the source (a stream) too.
      await pieces.return();
    }
  }
}

// options.csv: true, a sheet (its separator a comma or a semicolon); "tsv",
// a sheet of tabs; false, a list; undefined, as numerology-table reads a
// file of the stream's name (a Node file stream's path ending in .csv or
// .tsv), else a list.
function sheetFlags(csv, source) {
  if (csv === undefined || csv === null) {
    const path = typeof source?.path === "string" ?
      source.path.toLowerCase() : "";
    csv = path.endsWith(".tsv") ? "tsv" : path.endsWith(".csv");
  }
  if (csv === "tsv") return N.NUMEROLOGY_TAB_SHEET;
  if (csv === true) return N.NUMEROLOGY_SHEET;
  if (csv === false) return 0;
  throw new TypeError(`numerology: csv is true, "tsv" or false, not ` +
    described(csv));
}

// A choice of columns as --name-column takes it: a title, a number from
// 1, or an array of them, between commas.
function choiceOf(columns, what, several) {
  if (columns === undefined || columns === null) return "";
  const each = several && Array.isArray(columns) ? columns : [columns];
  for (const column of each) {
    if (typeof column !== "string" && !Number.isInteger(column)) {
      throw new TypeError(`numerology: ${what} is a title or a number` +
        `${several ? ", or an array of them" : ""}, not ` +
        described(column));
    }
  }
  return each.join(",");
}

// numerology-table's output for a list or a sheet, as the program writes it
// for that input on its standard input, with options profile, json, csv,
// nameColumn, dateColumn, nameInUseColumn, encoding, bom, foldAccents,
// dateOrder and the schools' as its --profile, --json, --csv,
// --name-column, --date-column, --name-in-use-column, --encoding, --bom,
// --no-fold-accents, --date-order and theirs; cells as the library's
// NUMEROLOGY_CELLS.
export function table(source, options = {}) {
  const { flags, options: o } = flagsOf("table", options);
  if (typeof source !== "string" && !(source instanceof Uint8Array) &&
      !source?.[Symbol.asyncIterator] && !source?.[Symbol.iterator] &&
      typeof source?.getReader !== "function") {
    listRefused(source);
  }
  return new Table(source, flags | sheetFlags(o.csv, source),
    choiceOf(o.nameColumn, "nameColumn", true),
    choiceOf(o.dateColumn, "dateColumn", false),
    choiceOf(o.nameInUseColumn, "nameInUseColumn", false));
}
