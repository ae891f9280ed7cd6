// numerology for JavaScript: the Chaldean and Pythagorean numbers of a
// name, a person's profile, and numerology-profile's and numerology-table's
// texts, from the numerology library compiled to WebAssembly (the module
// the page runs). Every number, message and byte of output comes from the
// library; this module turns arguments into its arguments and its results
// into frozen objects.

import { Core, N } from "./core.js";

// The module's bytes: beside this file, read from disk in Node and fetched
// in a browser.
async function moduleBytes() {
  const url = new URL("./numerology.wasm", import.meta.url);
  if (typeof process !== "undefined" && process.versions?.node) {
    const { readFile } = await import("node:fs/promises");
    return readFile(url);
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`numerology: ${url}: ${response.status}`);
  return response.arrayBuffer();
}

const core = await Core.load(await moduleBytes());
const encoder = new TextEncoder();
// A byte-order mark is text of its own: the table writes one for --bom.
const decoder = new TextDecoder("utf-8", { ignoreBOM: true });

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
    throw new NumerologyError(result, withHint(result, core.message(result)));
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

// A name or a date for the library: a string, which it gets as UTF-8, or
// bytes, which it gets as they are.
function given(text, what) {
  if (typeof text === "string" || text instanceof Uint8Array) return text;
  throw new TypeError(`numerology: ${what} is a string or a Uint8Array`);
}

// A piece of a list as bytes: a string is encoded as UTF-8.
function bytesOf(text, what) {
  if (typeof text === "string") return encoder.encode(text);
  if (text instanceof Uint8Array) return text;
  throw new TypeError(`numerology: ${what} is a string or a Uint8Array`);
}

function flagsOf({ foldAccents = true, dateOrder = null } = {}) {
  let flags = foldAccents ? 0 : N.NUMEROLOGY_KEEP_ACCENTS;
  if (dateOrder === "dmy") flags |= N.NUMEROLOGY_DAY_FIRST;
  else if (dateOrder === "mdy") flags |= N.NUMEROLOGY_MONTH_FIRST;
  else if (dateOrder !== null && dateOrder !== undefined) {
    throw new TypeError(`numerology: dateOrder is "dmy", "mdy" or null, ` +
      `not ${JSON.stringify(dateOrder)}`);
  }
  return flags;
}

// A date given as text (read as the programs read it), a Date or { year,
// month, day }; null for none, and for blank text, as the programs take a blank
// BIRTH-DATE.
function dateOf(value, dateOrder) {
  if (value === null || value === undefined) return null;
  if (typeof value === "string" || value instanceof Uint8Array) {
    try {
      return readDate(value, dateOrder);
    } catch (error) {
      if (error.code === N.NUMEROLOGY_NO_DATE) return null;
      throw error;
    }
  }
  if (value instanceof Date) {
    // The calendar date where the program runs, as a person reads it.
    return { year: value.getFullYear(), month: value.getMonth() + 1,
      day: value.getDate() };
  }
  const { year, month, day } = value;
  return { year, month, day };
}

// The version of the library, as "1.0.0".
export function version() {
  return core.version();
}

// The date in text, read as the programs read a birth date.
export function readDate(text, dateOrder = null) {
  const { result, date, reason } = core.readDate(given(text, "the date"),
    flagsOf({ dateOrder }));
  if (result === N.NUMEROLOGY_BAD_DATE ||
      result === N.NUMEROLOGY_TWO_WAY_DATE) {
    throw new NumerologyError(result, withHint(result, reason));
  }
  check(result);
  return frozen(date);
}

// The Chaldean and Pythagorean numbers of a name; a name with letters of a
// script without a letter table is refused (codes.otherScript, or
// codes.countedInPart where other letters or digits of it count).
export function numbers(name, options = {}) {
  const { result, numbers: found } = core.numbersOf(given(name, "the name"),
    flagsOf(options));
  check(result);
  return frozen(found);
}

function letterOf({ letter, worth }) {
  return letter ? { letter: String.fromCharCode(letter), worth } : null;
}

// A person's numbers from the name and, if given, the birth date and
// options.on, the calendar date of the personal numbers. Numbers that need
// a date not given are null.
export function profile(name, born = null, options = {}) {
  const { result, profile: p } = core.profileOf(given(name, "the name"),
    dateOf(born, options.dateOrder), dateOf(options.on, options.dateOrder),
    flagsOf(options));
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

function textOf(json, name, born, options) {
  const { result, text } = core.text(json, given(name, "the name"),
    dateOf(born, options.dateOrder), dateOf(options.on, options.dateOrder),
    flagsOf(options));
  check(result);
  return text;
}

// numerology-profile's report, as it prints it (options.on as its --on).
export function report(name, born = null, options = {}) {
  return textOf(false, name, born, options);
}

// numerology-profile --json's object, its line end included.
export function toJSON(name, born = null, options = {}) {
  return textOf(true, name, born, options);
}

// The list's bytes, piece by piece, from a string, a Uint8Array, or an
// iterable or async iterable (a Node stream, a ReadableStream) of either.
async function* piecesOf(source) {
  if (typeof source === "string" || source instanceof Uint8Array) {
    yield bytesOf(source, "the list");
  } else if (source && (source[Symbol.asyncIterator] ||
                        source[Symbol.iterator])) {
    for await (const piece of source) yield bytesOf(piece, "a piece of the list");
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
    throw new TypeError("numerology: a table's list is a string, a " +
      "Uint8Array, or an iterable or a stream of them");
  }
}

// A sheet's column as the library tells it: its number from 1, its title,
// and what the table takes it for.
function columnOf({ number, title, role }) {
  return Object.freeze({ number, title,
    name: (role & N.NUMEROLOGY_COLUMN_NAME) !== 0,
    birthDate: (role & N.NUMEROLOGY_COLUMN_BIRTH_DATE) !== 0,
    nameRival: (role & N.NUMEROLOGY_COLUMN_NAME_RIVAL) !== 0,
    dateRival: (role & N.NUMEROLOGY_COLUMN_DATE_RIVAL) !== 0 });
}

// numerology-table's output for a list or a sheet, made as it is read:
// iterate (for await) for its rows, each a string with its line end, the
// header first; or blocks() for the same bytes in large blocks of whole
// rows. faults lists the lines reported so far; each still has its row.
// columns, once a sheet's titles are read, are its columns.
export class Table {
  constructor(source, flags, nameColumn = "", dateColumn = "") {
    this.faults = [];
    this.columns = Object.freeze([]);
    this.source = source;
    this.flags = flags;
    this.choice = [nameColumn, dateColumn];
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
    const table = core.table(this.flags);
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
      let piece = new Uint8Array(0);
      let ahead = await pieces.next();
      for (;;) {
        const result = table.rows();
        if (sheet && this.columns.length === 0) {
          this.columns = Object.freeze(table.columns().map(columnOf));
        }
        if (result === N.NUMEROLOGY_END) break;
        if (result === N.NUMEROLOGY_NEEDS_INPUT) {
          // An empty piece is no piece; the last is known by looking ahead.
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
      const rest = table.take();
      if (rest.length > 0) yield rest;
    } finally {
      table.free();
      // A reader that stops early closes the source (a stream) too.
      await pieces.return();
    }
  }
}

// The encodings as numerology-table's --encoding names them.
const ENCODINGS = Object.freeze({
  "utf-8": N.NUMEROLOGY_ENCODING_UTF8,
  "utf-16le": N.NUMEROLOGY_ENCODING_UTF16LE,
  "utf-16be": N.NUMEROLOGY_ENCODING_UTF16BE,
  "windows-1252": N.NUMEROLOGY_ENCODING_WINDOWS_1252,
  cp437: N.NUMEROLOGY_ENCODING_CP437,
  cp850: N.NUMEROLOGY_ENCODING_CP850,
});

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
    JSON.stringify(csv));
}

// A choice of columns as --name-column takes it: a title, a number from
// 1, or an array of them, between commas.
function choiceOf(columns, what, several) {
  if (columns === undefined || columns === null) return "";
  const each = several && Array.isArray(columns) ? columns : [columns];
  for (const column of each) {
    if (typeof column !== "string" && !Number.isInteger(column)) {
      throw new TypeError(`numerology: ${what} is a title or a number, not ` +
        JSON.stringify(column));
    }
  }
  return each.join(",");
}

// numerology-table's output for a list or a sheet, as the program writes it
// for that input on its standard input, with options profile, json, csv,
// nameColumn, dateColumn, encoding, bom, foldAccents and dateOrder as its
// --profile, --json, --csv, --name-column, --date-column, --encoding,
// --bom, --no-fold-accents and --date-order.
export function table(source, options = {}) {
  let flags = flagsOf(options);
  if (options.profile) flags |= N.NUMEROLOGY_PROFILE;
  if (options.json) flags |= N.NUMEROLOGY_JSON_LINES;
  if (options.bom) flags |= N.NUMEROLOGY_BYTE_ORDER_MARK;
  flags |= sheetFlags(options.csv, source);
  if (options.encoding !== undefined && options.encoding !== null) {
    if (!Object.hasOwn(ENCODINGS, options.encoding)) {
      throw new TypeError(`numerology: encoding is one of ` +
        `${Object.keys(ENCODINGS).join(", ")}, not ` +
        JSON.stringify(options.encoding));
    }
    flags |= ENCODINGS[options.encoding];
  }
  return new Table(source, flags,
    choiceOf(options.nameColumn, "nameColumn", true),
    choiceOf(options.dateColumn, "dateColumn", false));
}
