// The C interface of the numerology library (numerology.h) as the
// WebAssembly module exports it: loading the module, lending it memory, and
// each call with its arguments laid out and its results read back. The rest
// of the package calls the library through this module only.

// The C interface's results, flags and sizes, from numerology.h (filled in
// when the package is made).
export const N = Object.freeze(/*@NUMBERS@*/ null);

const encoder = new TextEncoder();
// A byte-order mark is text of its own: the table writes one for --bom.
const decoder = new TextDecoder("utf-8", { ignoreBOM: true });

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

// The layout of numerology.h's structs, read from the header when the
// package is made: each struct's size, and each field's place ("at"), type
// and count.
const L = Object.freeze(/*@LAYOUT@*/ null);

// A struct of numerology.h at `at`, read by its fields' names at the places
// the header gives them, so that a field added in C moves no other; a name
// or type that the header does not give is an error, never a wrong number.
class Fields {
  constructor(core, type, at, view = core.view(), bytes = core.bytes()) {
    this.core = core;
    this.view = view;
    this.bytes = bytes;
    this.type = type;
    this.fields = L[type].fields;
    this.at = at;
  }

  place(name, type) {
    const field = this.fields[name];
    if (!field || (type && field.type !== type)) {
      throw new Error(`numerology: numerology.h's ${this.type} has no ` +
        `${type || "field"} ${name}`);
    }
    return field;
  }

  i32(name) {
    return this.view.getInt32(this.at + this.place(name, "int32_t").at, true);
  }

  array(name) {
    const field = this.place(name, "int32_t");
    const values = new Array(field.count);
    for (let i = 0; i < field.count; i++) {
      values[i] = this.view.getInt32(this.at + field.at + 4 * i, true);
    }
    return values;
  }

  // The `index`th struct of the field `name`.
  struct(name, index = 0) {
    const field = this.fields[name];
    if (!field || !L[field.type] || index >= field.count) {
      throw new Error(`numerology: numerology.h's ${this.type} has no ` +
        `struct ${name}[${index}]`);
    }
    return new Fields(this.core, field.type,
      this.at + field.at + index * L[field.type].size, this.view, this.bytes);
  }

  count(name) {
    return this.place(name).count;
  }

  // A zero-terminated string: a planet's name, ASCII, read without a
  // TextDecoder, which costs more than the call.
  chars(name) {
    const field = this.place(name, "char");
    const start = this.at + field.at;
    const end = start + field.count;
    let text = "";
    for (let at = start; at < end && this.bytes[at] !== 0; at++) {
      if (this.bytes[at] >= 0x80) {
        const zero = this.bytes.indexOf(0, start);
        return decoder.decode(this.bytes.subarray(start,
          zero < 0 || zero > end ? end : zero));
      }
      text += String.fromCharCode(this.bytes[at]);
    }
    return text;
  }
}

// numerology_numbers: the two totals and numbers, and the planet.
function readNumbers(f) {
  return { chaldeanTotal: f.i32("chaldean_total"),
    pythagorasTotal: f.i32("pythagoras_total"),
    chaldeanNumber: f.i32("chaldean_number"),
    pythagorasNumber: f.i32("pythagoras_number"), planet: f.chars("planet") };
}

// numerology_reduction, its steps cut to step_count.
function readReduction(f) {
  return { total: f.i32("total"), number: f.i32("number"),
    karmicDebt: f.i32("karmic_debt"),
    steps: f.array("steps").slice(0, f.i32("step_count")) };
}

function readDateFields(f) {
  return { year: f.i32("year"), month: f.i32("month"), day: f.i32("day") };
}

function readLetter(f) {
  return { letter: f.i32("letter"), worth: f.i32("worth") };
}

function readPinnacle(f) {
  return { number: readReduction(f.struct("number")),
    fromAge: f.i32("from_age"), toAge: f.i32("to_age") };
}

// numerology_profile, field by field, in the header's names.
function readProfile(f) {
  const reduction = (name) => readReduction(f.struct(name));
  const letter = (name) => readLetter(f.struct(name));
  const p = {};
  p.name = readNumbers(f.struct("name"));
  p.expression = reduction("expression");
  p.heart = reduction("heart");
  p.personality = reduction("personality");
  p.lettersOfValue = f.array("letters_of_value");
  p.hiddenPassion = f.array("hidden_passion")
    .slice(0, f.i32("hidden_passion_count"));
  p.karmicLessons = f.array("karmic_lessons")
    .slice(0, f.i32("karmic_lesson_count"));
  p.hasBirthDate = f.i32("has_birth_date");
  p.birthDate = readDateFields(f.struct("birth_date"));
  p.lifePath = reduction("life_path");
  p.birthday = reduction("birthday");
  p.maturity = reduction("maturity");
  p.karmicDebts = f.array("karmic_debts").slice(0, f.i32("karmic_debt_count"));
  p.pinnacles = Array.from({ length: f.count("pinnacles") },
    (_, index) => readPinnacle(f.struct("pinnacles", index)));
  p.challenges = f.array("challenges");
  p.hasCalendarDate = f.i32("has_calendar_date");
  p.calendarDate = readDateFields(f.struct("calendar_date"));
  p.personalYear = reduction("personal_year");
  p.personalMonth = reduction("personal_month");
  p.personalDay = reduction("personal_day");
  p.cornerstone = letter("cornerstone");
  p.capstone = letter("capstone");
  p.firstVowel = letter("first_vowel");
  p.hasLetters = f.i32("has_letters");
  p.balance = reduction("balance");
  p.subconsciousSelf = f.i32("subconscious_self");
  p.rationalThought = reduction("rational_thought");
  p.lifePathExpressionBridge = f.i32("life_path_expression_bridge");
  p.heartPersonalityBridge = f.i32("heart_personality_bridge");
  return p;
}

// Bytes of the largest struct the module fills.
const RESULT_SIZE = Math.max(...Object.values(L).map((struct) => struct.size));
const DATE_SIZE = L.numerology_date.size;

export class Core {
  constructor(instance) {
    this.x = instance.exports;
    if (this.x._initialize) this.x._initialize();
    this.scratchSize = 0;
    this.scratch = 0;
    this.remap();
  }

  static async load() {
    const { instance } = await WebAssembly.instantiate(await moduleBytes(),
      {});
    return new Core(instance);
  }

  // The module's memory as bytes and as a DataView, made anew only when
  // the memory has grown.
  bytes() {
    if (this.memory !== this.x.memory.buffer) this.remap();
    return this.u8;
  }

  view() {
    if (this.memory !== this.x.memory.buffer) this.remap();
    return this.dataView;
  }

  remap() {
    this.memory = this.x.memory.buffer;
    this.u8 = new Uint8Array(this.memory);
    this.dataView = new DataView(this.memory);
  }

  alloc(size) {
    const at = this.x.malloc(Math.max(size, 1));
    if (at === 0) throw new Error("numerology: out of memory");
    return at;
  }

  free(at) {
    this.x.free(at);
  }

  // The zero-terminated text at `at`.
  string(at) {
    const memory = this.bytes();
    return decoder.decode(memory.subarray(at, memory.indexOf(0, at)));
  }

  // Why the last call refused, in the library's words.
  message(result) {
    return this.string(this.x.numerology_last_message()) ||
      this.string(this.x.numerology_message(result));
  }

  version() {
    return this.string(this.x.numerology_version());
  }

  // Scratch memory for one call, kept for the next: the result's struct
  // or text, two dates, a size, and then the text given; returns where each
  // lies.
  // A string is encoded there as UTF-8; `length` is its size in bytes.
  lend(given, resultSize = RESULT_SIZE) {
    const most = typeof given === "string" ? 3 * given.length : given.length;
    const size = resultSize + 2 * DATE_SIZE + 8 + most;
    if (size > this.scratchSize) {
      if (this.scratch) this.free(this.scratch);
      this.scratchSize = Math.max(size, 2 * this.scratchSize, 4096);
      this.scratch = this.alloc(this.scratchSize);
    }
    const result = this.scratch;
    const birth = result + resultSize;
    const on = birth + DATE_SIZE;
    const sizeAt = on + DATE_SIZE;
    const text = sizeAt + 8;
    let length = given.length;
    if (typeof given === "string") {
      length = encoder.encodeInto(given,
        this.bytes().subarray(text, text + most)).written;
    } else {
      this.bytes().set(given, text);
    }
    return { result, birth, on, size: sizeAt, text, length };
  }

  // A date given as { year, month, day } written at `at`; 0 for none.
  putDate(at, date) {
    if (!date) return 0;
    const view = this.view();
    const fields = L.numerology_date.fields;
    view.setInt32(at + fields.year.at, date.year, true);
    view.setInt32(at + fields.month.at, date.month, true);
    view.setInt32(at + fields.day.at, date.day, true);
    return at;
  }

  // numerology_read_date: { result, date, reason }.
  readDate(text, flags) {
    const at = this.lend(text);
    const reason = at.result + DATE_SIZE;
    const result = this.x.numerology_read_date(at.text, at.length, flags,
      at.result, reason);
    return { result,
      date: readDateFields(new Fields(this, "numerology_date", at.result)),
      reason: this.string(reason) };
  }

  // numerology_numbers_of: { result, numbers }.
  numbersOf(name, flags) {
    const at = this.lend(name);
    const result = this.x.numerology_numbers_of(at.text, at.length, flags,
      at.result);
    return { result,
      numbers: readNumbers(new Fields(this, "numerology_numbers", at.result)) };
  }

  // numerology_profile_of: { result, profile }.
  profileOf(name, birth, on, flags) {
    const at = this.lend(name);
    const result = this.x.numerology_profile_of(at.text, at.length,
      this.putDate(at.birth, birth), this.putDate(at.on, on), flags,
      at.result);
    return { result,
      profile: readProfile(new Fields(this, "numerology_profile", at.result)) };
  }

  // numerology_report (json false) or numerology_json: { result, text }.
  text(json, name, birth, on, flags) {
    const write = json ? this.x.numerology_json : this.x.numerology_report;
    let capacity = N.NUMEROLOGY_LONGEST_TEXT;
    for (;;) {
      const at = this.lend(name, capacity);
      const result = write(at.text, at.length, this.putDate(at.birth, birth),
        this.putDate(at.on, on), flags, at.result, capacity, at.size);
      const size = this.view().getUint32(at.size, true);
      if (result === N.NUMEROLOGY_BUFFER_TOO_SMALL && size >= capacity) {
        capacity = size + 1;
        continue;
      }
      const text = result === N.NUMEROLOGY_OK ?
        decoder.decode(this.bytes().subarray(at.result, at.result + size)) :
        "";
      return { result, text };
    }
  }

  table(flags) {
    return new CoreTable(this, flags);
  }
}

// A numerology_table in the module's memory, with its input block, its
// output buffer and its out-parameters; free() gives them back.
class CoreTable {
  static OUTPUT = 1 << 20;

  constructor(core, flags) {
    this.core = core;
    const x = core.x;
    this.state = core.alloc(x.numerology_table_size());
    this.input = core.alloc(N.NUMEROLOGY_TABLE_BLOCK);
    this.output = core.alloc(CoreTable.OUTPUT);
    // written and taken (size_t), rows and line (int64), a role (uint32)
    this.out = core.alloc(32);
    // A sheet's fault may quote its fields, its title up to 8192 bytes.
    this.message = core.alloc(N.NUMEROLOGY_LONGEST_SHEET_FAULT);
    this.person = core.alloc(N.NUMEROLOGY_LONGEST_NAME + 1);
    this.filled = 0;
    // A sheet's row holds its record's fields: it needs more room.
    this.room = flags & (N.NUMEROLOGY_SHEET | N.NUMEROLOGY_TAB_SHEET) ?
      N.NUMEROLOGY_LONGEST_SHEET_ROW : N.NUMEROLOGY_LONGEST_ROW;
    this.result = x.numerology_table_start(this.state, flags);
  }

  // numerology_table_choose_columns: the name's columns and the birth
  // date's, "" for the titles' choice; each text in half of the message's
  // room, which holds far more than the library takes, so that the
  // library's own refusal tells one too long.
  chooseColumns(name, date) {
    const half = N.NUMEROLOGY_LONGEST_SHEET_FAULT / 2;
    const bytes = this.core.bytes();
    const sizes = [name, date].map((text, index) => {
      const at = this.message + index * half;
      const { read, written } = encoder.encodeInto(text,
        bytes.subarray(at, at + half));
      if (read < text.length) {
        throw new TypeError("numerology: a choice of columns is at most " +
          `${N.NUMEROLOGY_LONGEST_COLUMN_CHOICE} bytes`);
      }
      return written;
    });
    return this.core.x.numerology_table_choose_columns(this.state,
      this.message, sizes[0], this.message + half, sizes[1]);
  }

  // numerology_table_rows into what is left of the output buffer.
  rows() {
    const result = this.core.x.numerology_table_rows(this.state,
      this.output + this.filled, CoreTable.OUTPUT - this.filled, this.out,
      this.out + 8);
    this.filled += this.core.view().getUint32(this.out, true);
    return result;
  }

  // Whether the output buffer may not hold the next row.
  full() {
    return CoreTable.OUTPUT - this.filled < this.room;
  }

  // The rows written so far, copied out of the module's memory.
  take() {
    const rows = this.core.bytes().slice(this.output,
      this.output + this.filled);
    this.filled = 0;
    return rows;
  }

  // numerology_table_feed of up to a block of `bytes`: { result, taken }.
  feed(bytes, last) {
    const size = Math.min(bytes.length, N.NUMEROLOGY_TABLE_BLOCK);
    this.core.bytes().set(bytes.subarray(0, size), this.input);
    const result = this.core.x.numerology_table_feed(this.state, this.input,
      size, last ? 1 : 0, this.out + 4);
    return { result, taken: this.core.view().getUint32(this.out + 4, true) };
  }

  // numerology_table_fault, its message whole, and for a sheet
  // numerology_table_fault_row: { result, line, message, row, person }.
  fault(sheet) {
    const x = this.core.x;
    let result = x.numerology_table_fault(this.state, this.out + 16,
      this.message);
    if (result === N.NUMEROLOGY_BUFFER_TOO_SMALL) {
      result = x.numerology_table_fault_text(this.state, this.message,
        N.NUMEROLOGY_LONGEST_SHEET_FAULT, this.out);
    }
    const fault = { result,
      line: Number(this.core.view().getBigInt64(this.out + 16, true)),
      message: this.core.string(this.message), row: 0, person: "" };
    if (result === N.NUMEROLOGY_OK && sheet) {
      fault.result = x.numerology_table_fault_row(this.state, this.out + 8,
        this.person);
      fault.row = Number(this.core.view().getBigInt64(this.out + 8, true));
      fault.person = this.core.string(this.person);
    }
    return fault;
  }

  // A sheet's columns once its titles are read, each { number, title,
  // role } (role's bits NUMEROLOGY_COLUMN_...); [] before.
  columns() {
    const x = this.core.x;
    x.numerology_table_column_count(this.state, this.out + 8);
    const count = Number(this.core.view().getBigInt64(this.out + 8, true));
    const columns = [];
    for (let number = 1; number <= count; number++) {
      x.numerology_table_column(this.state, BigInt(number), this.message,
        N.NUMEROLOGY_LONGEST_SHEET_FAULT, this.out, this.out + 24);
      const view = this.core.view();
      const size = view.getUint32(this.out, true);
      columns.push({ number, title: decoder.decode(this.core.bytes()
        .subarray(this.message, this.message + size)),
      role: view.getUint32(this.out + 24, true) });
    }
    return columns;
  }

  free() {
    for (const at of [this.state, this.input, this.output, this.out,
      this.message, this.person]) {
      this.core.free(at);
    }
  }
}
