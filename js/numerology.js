// numerology for JavaScript: the Chaldean and Pythagorean numbers of a
// name, a person's profile, and numerology-profile's and numerology-table's
// texts, from the numerology library compiled to WebAssembly (the module
// the page runs). Every number, message and byte of output comes from the
// library; this module turns arguments into its arguments and its results
// into frozen objects.

import { Core, N } from "./core.js";

const core = await Core.load();
const encoder = new TextEncoder();
// A byte-order mark is text of its own: the table writes one for --bom.
const decoder = new TextDecoder("utf-8", { ignoreBOM: true });

// A refusal of the library: `code` is its result (numerology.h's
// NUMEROLOGY_*), the message its words.
export class NumerologyError extends Error {
  constructor(code, message) {
    super(message);
    this.name = "NumerologyError";
    this.code = code;
  }
}

// The library's result codes, by name.
export const codes = Object.freeze({
  nameTooLong: N.NUMEROLOGY_NAME_TOO_LONG,
  badDate: N.NUMEROLOGY_BAD_DATE,
  badCalendarDate: N.NUMEROLOGY_BAD_CALENDAR_DATE,
  misuse: N.NUMEROLOGY_MISUSE,
  notText: N.NUMEROLOGY_NOT_TEXT,
  noDate: N.NUMEROLOGY_NO_DATE,
  nothingToCount: N.NUMEROLOGY_NOTHING_TO_COUNT,
});

function check(result) {
  if (result !== N.NUMEROLOGY_OK) {
    throw new NumerologyError(result, core.message(result));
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
  if (result === N.NUMEROLOGY_BAD_DATE) {
    throw new NumerologyError(result, reason);
  }
  check(result);
  return frozen(date);
}

// The Chaldean and Pythagorean numbers of a name.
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

// numerology-table's output for a list, made as the list is read: iterate
// (for await) for its rows, each a string with its line end, the header
// first; or blocks() for the same bytes in large blocks of whole rows.
// faults lists the lines reported so far; each still has its row.
export class Table {
  constructor(source, flags) {
    this.faults = [];
    this.source = source;
    this.flags = flags;
    this.started = false;
  }

  async* [Symbol.asyncIterator]() {
    for await (const block of this.blocks()) {
      const rows = decoder.decode(block).split("\n");
      rows.pop();
      for (const row of rows) yield row + "\n";
    }
  }

  // The table's bytes in Uint8Arrays, each of whole rows.
  async* blocks() {
    if (this.started) throw new Error("numerology: a table is read once");
    this.started = true;
    const table = core.table(this.flags);
    const pieces = piecesOf(this.source)[Symbol.asyncIterator]();
    try {
      check(table.result);
      let piece = new Uint8Array(0);
      let ahead = await pieces.next();
      for (;;) {
        const result = table.rows();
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
          this.faults.push(Object.freeze(table.fault()));
        } else if (result === N.NUMEROLOGY_NOT_TEXT) {
          // A workbook, a PDF, an image: the fault says which.
          throw new NumerologyError(result, table.fault().message);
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

// numerology-table's output for a list, as the program writes it for that
// list on its standard input, with options profile, json, bom, foldAccents
// and dateOrder as its --profile, --json, --bom, --no-fold-accents and
// --date-order.
export function table(source, options = {}) {
  let flags = flagsOf(options);
  if (options.profile) flags |= N.NUMEROLOGY_PROFILE;
  if (options.json) flags |= N.NUMEROLOGY_JSON_LINES;
  if (options.bom) flags |= N.NUMEROLOGY_BYTE_ORDER_MARK;
  return new Table(source, flags);
}
