// The declarations of numerology.js.

/** A refusal of the library: `code` is its result, the message its words.
 * A sheet refused with `codes.columns` has its columns to choose from. */
export declare class NumerologyError extends Error {
  readonly code: number;
  readonly columns: readonly Column[];
  constructor(code: number, message: string, columns?: readonly Column[]);
}

/** The library's result codes that a refusal carries. */
export declare const codes: Readonly<{
  nameTooLong: number;
  badDate: number;
  badCalendarDate: number;
  misuse: number;
  notText: number;
  columns: number;
  damagedText: number;
  noDate: number;
  nothingToCount: number;
  twoWayDate: number;
  beforeBirth: number;
  otherScript: number;
  countedInPart: number;
  sheetTitles: number;
  badRecord: number;
}>;

/** A name or a date: a string (encoded as UTF-8), or bytes as they are. */
export type Text = string | Uint8Array;

export type DateOrder = "dmy" | "mdy" | null;

export interface CalendarDate {
  readonly year: number;
  readonly month: number;
  readonly day: number;
}

/** A date as text, read as the programs read a birth date, its fields, or
 * a Date (its local calendar date). */
export type DateLike = Text | CalendarDate | Date;

export interface Options {
  /** Count a Latin letter with a diacritic as its base letter (default). */
  foldAccents?: boolean;
  /** How a date with slashes and the year last reads. */
  dateOrder?: DateOrder;
}

export interface ProfileOptions extends Options {
  /** The calendar date of the personal year, month and day. */
  on?: DateLike | null;
}

/** A sheet's column, by its title or its number from 1. */
export type ColumnChoice = string | number;

export type Encoding =
  "utf-8" | "utf-16le" | "utf-16be" | "windows-1252" | "cp437" | "cp850";

export interface TableOptions extends Options {
  /** Lines of NAME<TAB>DATE, or a sheet's date column, and a person's
   * numbers (--profile). */
  profile?: boolean;
  /** JSON Lines in place of CSV (--json). */
  json?: boolean;
  /** A sheet, titles first (--csv): true, its separator a comma or a
   * semicolon; "tsv", tabs; false, a list; by default a Node file stream
   * whose path ends in .csv or .tsv is such a sheet, anything else a list. */
  csv?: boolean | "tsv";
  /** A sheet's name column, or the columns of its parts (--name-column). */
  nameColumn?: ColumnChoice | readonly ColumnChoice[];
  /** A sheet's birth date column (--date-column). */
  dateColumn?: ColumnChoice;
  /** The input's encoding, nothing guessed (--encoding). */
  encoding?: Encoding;
  /** A byte-order mark before the CSV (--bom). */
  bom?: boolean;
}

export interface Numbers {
  readonly chaldeanTotal: number;
  readonly chaldeanNumber: number;
  readonly pythagorasTotal: number;
  readonly pythagorasNumber: number;
  /** Lower case; "" for the number 0. */
  readonly planet: string;
}

export interface Reduction {
  readonly total: number;
  /** 0, 1 to 9, 11, 22 or 33. */
  readonly number: number;
  /** 13, 14, 16 or 19 met on the way; else 0. */
  readonly karmicDebt: number;
  /** Each digit sum; the last is number. */
  readonly steps: readonly number[];
}

export interface Letter {
  readonly letter: string;
  readonly worth: number;
}

export interface Pinnacle {
  readonly number: Reduction;
  readonly fromAge: number;
  /** null for the rest of life. */
  readonly toAge: number | null;
}

/** A person's numbers; those that need a date not given are null. */
export interface Profile {
  readonly name: Numbers;
  readonly expression: Reduction;
  readonly heart: Reduction;
  readonly personality: Reduction;
  readonly lettersOfValue: readonly number[];
  readonly hiddenPassion: readonly number[];
  readonly karmicLessons: readonly number[];
  readonly karmicDebts: readonly number[];
  readonly cornerstone: Letter | null;
  readonly capstone: Letter | null;
  readonly firstVowel: Letter | null;
  readonly balance: Reduction | null;
  readonly subconsciousSelf: number | null;
  readonly heartPersonalityBridge: number;
  readonly birthDate: CalendarDate | null;
  readonly lifePath: Reduction | null;
  readonly birthday: Reduction | null;
  readonly maturity: Reduction | null;
  readonly rationalThought: Reduction | null;
  readonly lifePathExpressionBridge: number | null;
  readonly pinnacles: readonly Pinnacle[] | null;
  readonly challenges: readonly number[] | null;
  readonly calendarDate: CalendarDate | null;
  readonly personalYear: Reduction | null;
  readonly personalMonth: Reduction | null;
  readonly personalDay: Reduction | null;
}

/** A line of a table's list that numerology-table reports; it keeps its
 * row. A sheet's fault also has its row as a spreadsheet numbers it (the
 * titles are row 1; 0 for a list) and its person ("" when not known).
 * `code` is its reason, one of `codes`; where the program's message names
 * its option, this one names the package's (dateOrder, csv). */
export interface Fault {
  readonly line: number;
  readonly message: string;
  readonly row: number;
  readonly person: string;
  readonly code: number;
}

/** A sheet's column: its number from 1, its title, and what the table
 * takes it for. */
export interface Column {
  readonly number: number;
  readonly title: string;
  /** (A part of) the name. */
  readonly name: boolean;
  readonly birthDate: boolean;
  /** One of two columns that could both be the name's. */
  readonly nameRival: boolean;
  /** One of two columns that could both be the birth date's. */
  readonly dateRival: boolean;
}

/** A list: its text, its bytes, or pieces of either, as a stream gives them. */
/** What a table reads of a ReadableStream that it cannot iterate. */
export interface StreamReaderSource {
  getReader(): {
    read(): Promise<{ done: boolean; value?: Text }>;
    releaseLock(): void;
  };
}

export type ListSource =
  | Text
  | Iterable<Text>
  | AsyncIterable<Text>
  | StreamReaderSource;

export declare class Table implements AsyncIterable<string> {
  /** The lines reported so far. */
  readonly faults: Fault[];
  /** A sheet's columns, once its titles are read. */
  readonly columns: readonly Column[];
  /** The rows, each with its line end, the header first. */
  [Symbol.asyncIterator](): AsyncIterator<string>;
  /** The same bytes in large blocks of whole rows. */
  blocks(): AsyncGenerator<Uint8Array, void, undefined>;
}

/** The version of the library, as "1.0.0". */
export declare function version(): string;
export declare function readDate(text: Text, dateOrder?: DateOrder): CalendarDate;
export declare function numbers(name: Text, options?: Options): Numbers;
export declare function profile(name: Text, born?: DateLike | null,
                                options?: ProfileOptions): Profile;
export declare function report(name: Text, born?: DateLike | null,
                               options?: ProfileOptions): string;
export declare function toJSON(name: Text, born?: DateLike | null,
                               options?: ProfileOptions): string;
export declare function table(source: ListSource,
                              options?: TableOptions): Table;
