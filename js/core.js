// The C interface of the numerology library (numerology.h) as the
// WebAssembly module exports it: instantiating the module, lending it
// memory, and each call with its arguments laid out and its results read
// back. The rest of the package, and the page (into which this file is
// inlined, its exports as plain names), call the library through it only;
// so it imports nothing and fetches nothing.

// The C interface's results, flags and sizes, from numerology.h (filled in
// when the package is made).
export const N = Object.freeze(/*@NUMBERS@*/ null);

const encoder = new TextEncoder();
// A byte-order mark is text of its own: the table writes one for --bom.
const decoder = new TextDecoder("utf-8", { ignoreBOM: true });

// The layout of numerology.h's structs, read from the header when the
// package is made: each struct's size, and each field's place ("at"), type
// and count.
const L = Object.freeze(/*@LAYOUT@*/ null);

// The fields of `type` that a reader below reads, by name and type, looked
// up once, when the module loads: a field added in C moves none of them,
// and one that the header no longer gives fails the load, never reads a
// wrong number.
function placesOf(type, wanted) {
  const places = {};
  for (const [name, fieldType] of Object.entries(wanted)) {
    const field = L[type].fields[name];
    if (!field || field.type !== fieldType) {
      throw new Error(`numerology: numerology.h's ${type} has no ` +
        `${fieldType} ${name}`);
    }
    places[name] = field;
  }
  return Object.freeze(places);
}

const I32 = "int32_t";
const DATE = placesOf("numerology_date", { year: I32, month: I32, day: I32 });
const NUMBERS = placesOf("numerology_numbers", { chaldean_total: I32,
  pythagoras_total: I32, chaldean_number: I32, pythagoras_number: I32,
  planet: "char" });
const REDUCTION = placesOf("numerology_reduction", { total: I32, number: I32,
  karmic_debt: I32, step_count: I32, steps: I32 });
const LETTER = placesOf("numerology_letter", { letter: I32, worth: I32 });
const PINNACLE = placesOf("numerology_pinnacle", {
  number: "numerology_reduction", from_age: I32, to_age: I32 });
const REDUCED = "numerology_reduction";
const LETTERED = "numerology_letter";
const PROFILE = placesOf("numerology_profile", {
  name: "numerology_numbers", expression: REDUCED, heart: REDUCED,
  personality: REDUCED, letters_of_value: I32, hidden_passion_count: I32,
  hidden_passion: I32, karmic_lesson_count: I32, karmic_lessons: I32,
  has_birth_date: I32, birth_date: "numerology_date", life_path: REDUCED,
  birthday: REDUCED, maturity: REDUCED, karmic_debt_count: I32,
  karmic_debts: I32, pinnacles: "numerology_pinnacle", challenges: I32,
  has_calendar_date: I32, calendar_date: "numerology_date",
  personal_year: REDUCED, personal_month: REDUCED, personal_day: REDUCED,
  cornerstone: LETTERED, capstone: LETTERED, first_vowel: LETTERED,
  has_letters: I32, balance: REDUCED, subconscious_self: I32,
  rational_thought: REDUCED, life_path_expression_bridge: I32,
  heart_personality_bridge: I32 });
const PINNACLE_SIZE = L.numerology_pinnacle.size;
const WORDS = "char";
const CHALDEAN_NUMBER = placesOf("numerology_chaldean_number", {
  total: I32, number: I32, read_as: I32, planet: WORDS,
  number_keywords: WORDS, symbol: WORDS, keywords: WORDS });
const CHALDEAN = placesOf("numerology_chaldean", {
  name: "numerology_chaldean_number", has_birth_date: I32, birth: REDUCED,
  birth_planet: WORDS, birth_keywords: WORDS,
  destiny: "numerology_chaldean_number", grid_with_numbers: I32, grid: I32,
  missing_count: I32, missing: I32, full_lines: "uint32_t",
  empty_lines: "uint32_t" });

// The module's memory, read at the places above.
class Fields {
  constructor(core) {
    this.view = core.view();
    this.bytes = core.bytes();
  }

  i32(at) {
    return this.view.getInt32(at, true);
  }

  // The field's values, the first `count` of them.
  array(at, field, count = field.count) {
    const values = new Array(count);
    for (let i = 0; i < count; i++) {
      values[i] = this.view.getInt32(at + field.at + 4 * i, true);
    }
    return values;
  }

  // A zero-terminated string: a planet's name, ASCII, read without a
  // TextDecoder, which costs more than the call.
  chars(at, field) {
    const start = at + field.at;
    const end = start + field.count;
    let text = "";
    for (let i = start; i < end && this.bytes[i] !== 0; i++) {
      if (this.bytes[i] >= 0x80) {
        const zero = this.bytes.indexOf(0, start);
        return decoder.decode(this.bytes.subarray(start,
          zero < 0 || zero > end ? end : zero));
      }
      text += String.fromCharCode(this.bytes[i]);
    }
    return text;
  }
}

// numerology_numbers: the two totals and numbers, and the planet.
function readNumbers(f, at) {
  return { chaldeanTotal: f.i32(at + NUMBERS.chaldean_total.at),
    pythagorasTotal: f.i32(at + NUMBERS.pythagoras_total.at),
    chaldeanNumber: f.i32(at + NUMBERS.chaldean_number.at),
    pythagorasNumber: f.i32(at + NUMBERS.pythagoras_number.at),
    planet: f.chars(at, NUMBERS.planet) };
}

// numerology_reduction, its steps cut to step_count.
function readReduction(f, at) {
  return { total: f.i32(at + REDUCTION.total.at),
    number: f.i32(at + REDUCTION.number.at),
    karmicDebt: f.i32(at + REDUCTION.karmic_debt.at),
    steps: f.array(at, REDUCTION.steps,
      Math.min(f.i32(at + REDUCTION.step_count.at), REDUCTION.steps.count)) };
}

function readDateFields(f, at) {
  return { year: f.i32(at + DATE.year.at), month: f.i32(at + DATE.month.at),
    day: f.i32(at + DATE.day.at) };
}

function readLetter(f, at) {
  return { letter: f.i32(at + LETTER.letter.at),
    worth: f.i32(at + LETTER.worth.at) };
}

function readPinnacle(f, at) {
  return { number: readReduction(f, at + PINNACLE.number.at),
    fromAge: f.i32(at + PINNACLE.from_age.at),
    toAge: f.i32(at + PINNACLE.to_age.at) };
}

// A list of up to its field's count, cut to the count in `countField`.
function readList(f, at, field, countField) {
  return f.array(at, field, Math.min(f.i32(at + countField.at), field.count));
}

// numerology_profile, field by field, in the header's names.
function readProfile(f, at) {
  const P = PROFILE;
  const reduction = (field) => readReduction(f, at + field.at);
  const letter = (field) => readLetter(f, at + field.at);
  const p = {};
  p.name = readNumbers(f, at + P.name.at);
  p.expression = reduction(P.expression);
  p.heart = reduction(P.heart);
  p.personality = reduction(P.personality);
  p.lettersOfValue = f.array(at, P.letters_of_value);
  p.hiddenPassion = readList(f, at, P.hidden_passion, P.hidden_passion_count);
  p.karmicLessons = readList(f, at, P.karmic_lessons, P.karmic_lesson_count);
  p.hasBirthDate = f.i32(at + P.has_birth_date.at);
  p.birthDate = readDateFields(f, at + P.birth_date.at);
  p.lifePath = reduction(P.life_path);
  p.birthday = reduction(P.birthday);
  p.maturity = reduction(P.maturity);
  p.karmicDebts = readList(f, at, P.karmic_debts, P.karmic_debt_count);
  p.pinnacles = [];
  for (let index = 0; index < P.pinnacles.count; index++) {
    p.pinnacles.push(readPinnacle(f, at + P.pinnacles.at +
      index * PINNACLE_SIZE));
  }
  p.challenges = f.array(at, P.challenges);
  p.hasCalendarDate = f.i32(at + P.has_calendar_date.at);
  p.calendarDate = readDateFields(f, at + P.calendar_date.at);
  p.personalYear = reduction(P.personal_year);
  p.personalMonth = reduction(P.personal_month);
  p.personalDay = reduction(P.personal_day);
  p.cornerstone = letter(P.cornerstone);
  p.capstone = letter(P.capstone);
  p.firstVowel = letter(P.first_vowel);
  p.hasLetters = f.i32(at + P.has_letters.at);
  p.balance = reduction(P.balance);
  p.subconsciousSelf = f.i32(at + P.subconscious_self.at);
  p.rationalThought = reduction(P.rational_thought);
  p.lifePathExpressionBridge = f.i32(at + P.life_path_expression_bridge.at);
  p.heartPersonalityBridge = f.i32(at + P.heart_personality_bridge.at);
  return p;
}

// numerology_chaldean_number: a Chaldean number, its compound and words.
function readChaldeanNumber(f, at) {
  const C = CHALDEAN_NUMBER;
  return { total: f.i32(at + C.total.at), number: f.i32(at + C.number.at),
    readAs: f.i32(at + C.read_as.at), planet: f.chars(at, C.planet),
    numberKeywords: f.chars(at, C.number_keywords),
    symbol: f.chars(at, C.symbol), keywords: f.chars(at, C.keywords) };
}

// numerology_chaldean, field by field, in the header's names; the lines'
// bits as they are.
function readChaldean(f, at) {
  const C = CHALDEAN;
  return { name: readChaldeanNumber(f, at + C.name.at),
    hasBirthDate: f.i32(at + C.has_birth_date.at),
    birth: readReduction(f, at + C.birth.at),
    birthPlanet: f.chars(at, C.birth_planet),
    birthKeywords: f.chars(at, C.birth_keywords),
    destiny: readChaldeanNumber(f, at + C.destiny.at),
    gridWithNumbers: f.i32(at + C.grid_with_numbers.at),
    grid: f.array(at, C.grid),
    missing: readList(f, at, C.missing, C.missing_count),
    fullLines: f.view.getUint32(at + C.full_lines.at, true),
    emptyLines: f.view.getUint32(at + C.empty_lines.at, true) };
}

// Bytes of the largest struct the module fills.
const RESULT_SIZE = Math.max(...Object.values(L).map((struct) => struct.size));
const DATE_SIZE = L.numerology_date.size;
// The most bytes of a name that are lent to the module: any more and the
// library refuses the name as too long, as it would refuse it whole (it
// tells the length before anything else), so a name of any size costs no
// more memory than this. A string is encoded whole characters at a time,
// so a cut leaves at least NUMEROLOGY_LONGEST_NAME + 1 bytes.
const NAME_ROOM = N.NUMEROLOGY_LONGEST_NAME + 4;

export class Core {
  constructor(instance) {
    this.x = instance.exports;
    if (this.x._initialize) this.x._initialize();
    this.scratchSize = 0;
    this.scratch = 0;
    this.remap();
  }

  // From the module's bytes, or the module compiled (which a worker is
  // handed without compiling it again).
  static async load(module) {
    const made = await WebAssembly.instantiate(module, {});
    return new Core(made.instance || made);
  }

  // The same at once, where the module's bytes are at hand (Node).
  static loadNow(module) {
    const compiled = module instanceof WebAssembly.Module ? module :
      new WebAssembly.Module(module);
    return new Core(new WebAssembly.Instance(compiled, {}));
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

  // numerology_meaning: what the number the report labels `label` is
  // worked out from and stands for; "" for another label.
  meaning(label) {
    // No label is near a name's length: a longer one is lent cut, and is
    // none.
    const at = this.lend(label, RESULT_SIZE, NAME_ROOM);
    return this.string(this.x.numerology_meaning(at.text, at.length));
  }

  // numerology_keywords of `number` as `kind` (N.NUMEROLOGY_KEYWORDS_...).
  keywords(kind, number) {
    return this.string(this.x.numerology_keywords(kind, number));
  }

  // numerology_grid_line: { digits, name } of the Lo Shu grid's line
  // `line`, 0 to 7; null for another.
  gridLine(line) {
    const at = this.lend("");
    const name = this.x.numerology_grid_line(line, at.result);
    if (name === 0) return null;
    const digits = [0, 1, 2].map((index) =>
      this.view().getInt32(at.result + 4 * index, true));
    return { digits, name: this.string(name) };
  }

  // Scratch memory for one call, kept for the next: the result's struct
  // or text, two dates, a size, and then the text given and the second
  // text (a name in use); returns where each lies. A string is encoded
  // there as UTF-8; `length` and `alsoLength` are their sizes in bytes.
  // A name (`room` NAME_ROOM) is lent its first NAME_ROOM bytes at most.
  lend(given, resultSize = RESULT_SIZE, room = Infinity, also = "") {
    const roomOf = (text) => Math.min(room,
      typeof text === "string" ? 3 * text.length : text.length);
    const most = roomOf(given);
    const size = resultSize + 2 * DATE_SIZE + 8 + most + roomOf(also);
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
    const put = (value, at, bytes) => {
      if (typeof value === "string") {
        return encoder.encodeInto(value,
          this.bytes().subarray(at, at + bytes)).written;
      }
      this.bytes().set(value.subarray(0, bytes), at);
      return bytes;
    };
    const length = put(given, text, most);
    const alsoText = text + length;
    const alsoLength = put(also, alsoText, roomOf(also));
    return { result, birth, on, size: sizeAt, text, length, alsoText,
      alsoLength };
  }

  // A date given as { year, month, day } written at `at`; 0 for none.
  putDate(at, date) {
    if (!date) return 0;
    const view = this.view();
    view.setInt32(at + DATE.year.at, date.year, true);
    view.setInt32(at + DATE.month.at, date.month, true);
    view.setInt32(at + DATE.day.at, date.day, true);
    return at;
  }

  // numerology_read_date: { result, date, reason }.
  readDate(text, flags) {
    const at = this.lend(text);
    const reason = at.result + DATE_SIZE;
    const result = this.x.numerology_read_date(at.text, at.length, flags,
      at.result, reason);
    return { result,
      date: readDateFields(new Fields(this), at.result),
      reason: this.string(reason) };
  }

  // numerology_numbers_of: { result, numbers }.
  numbersOf(name, flags) {
    const at = this.lend(name, RESULT_SIZE, NAME_ROOM);
    const result = this.x.numerology_numbers_of(at.text, at.length, flags,
      at.result);
    return { result,
      numbers: readNumbers(new Fields(this), at.result) };
  }

  // numerology_profile_of: { result, profile }.
  profileOf(name, birth, on, flags) {
    const at = this.lend(name, RESULT_SIZE, NAME_ROOM);
    const result = this.x.numerology_profile_of(at.text, at.length,
      this.putDate(at.birth, birth), this.putDate(at.on, on), flags,
      at.result);
    return { result,
      profile: readProfile(new Fields(this), at.result) };
  }

  // numerology_chaldean_of: { result, chaldean }.
  chaldeanOf(name, birth, flags) {
    const at = this.lend(name, RESULT_SIZE, NAME_ROOM);
    const result = this.x.numerology_chaldean_of(at.text, at.length,
      this.putDate(at.birth, birth), flags, at.result);
    return { result,
      chaldean: readChaldean(new Fields(this), at.result) };
  }

  // numerology_report (json false) or numerology_json, and with a name in
  // use ("" for none) their _with_name_in_use: { result, text }.
  text(json, name, birth, on, flags, nameInUse = "") {
    const x = this.x;
    const write = nameInUse.length === 0 ?
      (json ? x.numerology_json : x.numerology_report) :
      (json ? x.numerology_json_with_name_in_use :
        x.numerology_report_with_name_in_use);
    return this.written(name, nameInUse, (at, capacity) => {
      const names = nameInUse.length === 0 ? [at.text, at.length] :
        [at.text, at.length, at.alsoText, at.alsoLength];
      return write(...names, this.putDate(at.birth, birth),
        this.putDate(at.on, on), flags, at.result, capacity, at.size);
    });
  }

  // numerology_forecast (json false) or numerology_forecast_json of
  // `year`: { result, text }.
  forecast(json, name, birth, year, flags) {
    const write = json ? this.x.numerology_forecast_json :
      this.x.numerology_forecast;
    return this.written(name, "", (at, capacity) => write(at.text,
      at.length, this.putDate(at.birth, birth), year, flags, at.result,
      capacity, at.size));
  }

  // numerology_comparison (json false) or numerology_comparison_json of
  // two people: { result, text }.
  comparison(json, name, birth, other, otherBirth, flags) {
    const write = json ? this.x.numerology_comparison_json :
      this.x.numerology_comparison;
    return this.written(name, other, (at, capacity) => write(at.text,
      at.length, this.putDate(at.birth, birth), at.alsoText, at.alsoLength,
      this.putDate(at.on, otherBirth), flags, at.result, capacity, at.size));
  }

  // The text that `write(at, capacity)` writes as numerology_report does,
  // the names lent as lend() lends them, the room grown as it asks:
  // { result, text }.
  written(name, also, write) {
    let capacity = N.NUMEROLOGY_LONGEST_TEXT;
    for (;;) {
      const at = this.lend(name, capacity, NAME_ROOM, also);
      const result = write(at, capacity);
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
    // written and taken (size_t), rows and line (int64), a role (uint32),
    // a fault's code (int)
    this.out = core.alloc(32);
    // A sheet's fault may quote its fields, its title up to 8192 bytes.
    this.message = core.alloc(N.NUMEROLOGY_LONGEST_SHEET_FAULT);
    this.person = core.alloc(N.NUMEROLOGY_LONGEST_NAME + 1);
    this.filled = 0;
    this.rowCount = 0;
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

  // numerology_table_choose_name_in_use: the name in use's column, a
  // title or a number, in the message's room as chooseColumns lays it.
  chooseNameInUse(column) {
    const half = N.NUMEROLOGY_LONGEST_SHEET_FAULT / 2;
    const { read, written } = encoder.encodeInto(column,
      this.core.bytes().subarray(this.message, this.message + half));
    if (read < column.length) {
      throw new TypeError("numerology: a choice of columns is at most " +
        `${N.NUMEROLOGY_LONGEST_COLUMN_CHOICE} bytes`);
    }
    return this.core.x.numerology_table_choose_name_in_use(this.state,
      this.message, written);
  }

  // numerology_table_rows into what is left of the output buffer; counts
  // the rows made in rowCount.
  rows() {
    const result = this.core.x.numerology_table_rows(this.state,
      this.output + this.filled, CoreTable.OUTPUT - this.filled, this.out,
      this.out + 8);
    const view = this.core.view();
    this.filled += view.getUint32(this.out, true);
    this.rowCount += Number(view.getBigInt64(this.out + 8, true));
    return result;
  }

  // Whether the output buffer may not hold the next row.
  full() {
    return CoreTable.OUTPUT - this.filled < this.room;
  }

  // The rows written so far, copied out of the module's memory.
  take() {
    // Made and set: V8's slice of a module's memory copies far slower.
    const rows = new Uint8Array(this.filled);
    rows.set(this.core.bytes().subarray(this.output,
      this.output + this.filled));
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

  // numerology_table_fault, its message whole, for a sheet
  // numerology_table_fault_row, and numerology_table_fault_code:
  // { result, line, message, row, person, code }.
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
    if (fault.result === N.NUMEROLOGY_OK) {
      fault.result = x.numerology_table_fault_code(this.state, this.out + 28);
      fault.code = this.core.view().getInt32(this.out + 28, true);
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

  // numerology_table_date_order: { order, row }, order
  // N.NUMEROLOGY_DAY_FIRST, N.NUMEROLOGY_MONTH_FIRST or 0 where no date
  // has told it.
  dateOrder() {
    this.core.x.numerology_table_date_order(this.state, this.out + 24,
      this.out + 8);
    const view = this.core.view();
    return { order: view.getUint32(this.out + 24, true),
      row: Number(view.getBigInt64(this.out + 8, true)) };
  }

  free() {
    for (const at of [this.state, this.input, this.output, this.out,
      this.message, this.person]) {
      this.core.free(at);
    }
  }
}
