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

/** The rules on which schools differ, numerology-profile's options of the
 * same names; each default first. */
export interface SchoolOptions {
  yVowel?: "neighbours" | "always" | "never";
  wVowel?: "never" | "after-vowel";
  lifePath?: "parts" | "digits";
  expression?: "whole" | "by-name";
  masters?: "11,22,33" | "11,22,33,44" | "none";
  personalYear?: "calendar" | "birthday";
  karmicDebt?: "sums" | "parts";
  chaldeanMasters?: "none" | "11,22";
  planets?: "cheiro" | "vedic";
}

export interface ProfileOptions extends Options, SchoolOptions {
  /** The calendar date of the personal year, month and day. */
  on?: DateLike | null;
}

export interface ChaldeanOptions extends Options, SchoolOptions {
  /** The Lo Shu grid counts the birth and destiny numbers too. */
  gridWithNumbers?: boolean;
}

export interface JSONOptions extends ProfileOptions {
  /** The Lo Shu grid counts the birth and destiny numbers too. */
  gridWithNumbers?: boolean;
  /** The name one is known by, beside the full name at birth. */
  nameInUse?: Text | null;
}

export interface ReportOptions extends JSONOptions {
  /** Each line of a number's working on one line. */
  unwrapped?: boolean;
}

/** A sheet's column, by its title or its number from 1. */
export type ColumnChoice = string | number;

export type Encoding =
  "utf-8" | "utf-16le" | "utf-16be" | "windows-1252" | "cp437" | "cp850";

export interface TableOptions extends Options, SchoolOptions {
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
  /** A sheet's column of the name in use, with profile
   * (--name-in-use-column). */
  nameInUseColumn?: ColumnChoice;
  /** The input's encoding, nothing guessed (--encoding). */
  encoding?: Encoding;
  /** A byte-order mark before the CSV (--bom). */
  bom?: boolean;
  /** A line with a tab is cells copied from a sheet. */
  cells?: boolean;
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

/** A Chaldean number and the compound it comes from. */
export interface ChaldeanNumber {
  readonly total: number;
  readonly number: number;
  /** The compound whose meaning the total takes; 0 for none. */
  readonly readAs: number;
  /** "" for none. */
  readonly planet: string;
  /** Those of the number's planet. */
  readonly numberKeywords: string;
  /** The compound's, "" for none. */
  readonly symbol: string;
  readonly keywords: string;
}

export interface GridLine {
  readonly digits: readonly number[];
  readonly name: string;
}

/** The Chaldean reading; without a birth date birth, destiny and grid are
 * null. */
export interface Chaldean {
  readonly name: ChaldeanNumber;
  readonly birth: {
    readonly day: number;
    readonly number: number;
    readonly steps: readonly number[];
    readonly planet: string;
    readonly keywords: string;
  } | null;
  readonly destiny: ChaldeanNumber | null;
  readonly grid: {
    readonly withNumbers: boolean;
    /** [d]: how often the digit d, 1 to 9, is in the grid. */
    readonly counts: readonly number[];
    readonly missing: readonly number[];
    readonly fullLines: readonly GridLine[];
    readonly emptyLines: readonly GridLine[];
  } | null;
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
  /** The name in use (with profile). */
  readonly nameInUse: boolean;
  /** One of two columns that could both be the name in use's. */
  readonly nameInUseRival: boolean;
}

/** What a table reads of a ReadableStream that it cannot iterate. */
export interface StreamReaderSource {
  getReader(): {
    read(): Promise<{ done: boolean; value?: Text }>;
    releaseLock(): void;
  };
}

/** The text or its bytes; an iterable of lines, one an item; or the
 * pieces of a stream, cut anywhere. */
export type ListSource =
  | Text
  | Iterable<Text>
  | AsyncIterable<Text>
  | StreamReaderSource;

/** What ready() takes: the module's URL or path, its bytes, a Response,
 * or the module compiled. */
export type ModuleSource =
  | string
  | URL
  | ArrayBuffer
  | ArrayBufferView
  | Response
  | PromiseLike<Response>
  | WebAssembly.Module;

export declare class Table implements AsyncIterable<string> {
  /** The lines reported so far. */
  readonly faults: Fault[];
  /** A sheet's columns, once its titles are read. */
  readonly columns: readonly Column[];
  /** Once the table is read: how a profile sheet's birth dates were read
   * where the column told it, by the first date that reads one way alone
   * (its row); null where none told it. */
  readonly dateOrder: { readonly order: "dmy" | "mdy";
    readonly row: number } | null;
  /** The rows, each with its line end, the header first. */
  [Symbol.asyncIterator](): AsyncIterator<string>;
  /** The same bytes in large blocks of whole rows. */
  blocks(): AsyncGenerator<Uint8Array, void, undefined>;
}

/** Makes the library ready (in a browser, before the first call). */
export declare function ready(source?: ModuleSource): Promise<void>;
/** The version of the library, as "1.0.0". */
export declare function version(): string;
export declare function readDate(text: Text, dateOrder?: DateOrder): CalendarDate;
export declare function numbers(name: Text, options?: Options): Numbers;
export declare function profile(name: Text, born?: DateLike | null,
                                options?: ProfileOptions): Profile;
export declare function chaldean(name: Text, born?: DateLike | null,
                                 options?: ChaldeanOptions): Chaldean;
export declare function report(name: Text, born?: DateLike | null,
                               options?: ReportOptions): string;
export declare function toJSON(name: Text, born?: DateLike | null,
                               options?: JSONOptions): string;
/** The options of a forecast and of a comparison. */
export interface TextOptions extends Options, SchoolOptions {}
export declare function forecast(name: Text, born: DateLike, year: number,
                                 options?: TextOptions): string;
export declare function forecastJSON(name: Text, born: DateLike,
                                     year: number,
                                     options?: TextOptions): string;
export declare function comparison(name: Text, born: DateLike | null,
                                   otherName: Text,
                                   otherBorn?: DateLike | null,
                                   options?: TextOptions): string;
export declare function comparisonJSON(name: Text, born: DateLike | null,
                                       otherName: Text,
                                       otherBorn?: DateLike | null,
                                       options?: TextOptions): string;
export type KeywordKind = "number" | "karmicDebt" | "karmicLesson" |
  "gridMissing";
export declare function keywords(number: number, kind?: KeywordKind): string;
export declare function meaning(label: string): string;
export declare function table(source: ListSource,
                              options?: TableOptions): Table;
