// The declarations, checked by tsc --noEmit --strict: the calls of the
// library's guide type-check, and wrong calls do not.
import {
  chaldean, codes, comparisonJSON, forecast, numbers, NumerologyError,
  profile, readDate, ready, report, table, toJSON, version,
  type CalendarDate, type Chaldean, type Column, type Fault, type Numbers,
  type Profile,
} from "numerology-reading";

const found: Numbers = numbers("John Lennon", { foldAccents: false });
const person: Profile = profile("John Lennon", "1940-10-09",
  { on: { year: 2024, month: 3, day: 15 }, dateOrder: "dmy" });
const lifePath: number | undefined = person.lifePath?.number;
const born: CalendarDate = readDate(new Uint8Array([49]), "mdy");
const texts: string[] = [report("Ann"), toJSON("Ann", born), version()];
const code: number = codes.badDate;
const reading: Chaldean = chaldean("Ann", "1990-05-14",
  { gridWithNumbers: true, chaldeanMasters: "11,22", planets: "vedic" });
const lines: string[] = reading.grid?.fullLines.map((line) => line.name) ?? [];
const schooled = report("Bryan", null, { yVowel: "always", masters: "none",
  nameInUse: "Bry", unwrapped: true });
const started: Promise<void> = ready(new Uint8Array(0));
const year: string = forecast("Ann", "1990-05-14", 2027, { masters: "none" }) +
  comparisonJSON("Ann", null, "Bo");

async function rows(source: AsyncIterable<Uint8Array>): Promise<string[]> {
  const list = table(source, { json: true, profile: true });
  const out: string[] = [];
  for await (const row of list) out.push(row);
  for await (const block of table(["a", "b"]).blocks()) out.push(String(block.length));
  const stream = new Blob(["a\nb"]).stream();
  for await (const row of table({ getReader: () => stream.getReader() })) out.push(row);
  const faults: Fault[] = list.faults;
  const sheet = table("Name;DOB\nAnn;1990-01-01\n", { csv: true, profile: true,
    nameColumn: ["Name", 1], dateColumn: 2, encoding: "utf-8" });
  try {
    for await (const row of sheet) out.push(row);
  } catch (error) {
    if (error instanceof NumerologyError && error.code === codes.columns) {
      const choices: readonly Column[] = error.columns;
      out.push(...choices.map((column) => `${column.number} ${column.title}`));
    }
  }
  const roles = sheet.columns.map((column) => column.name || column.birthDate);
  for await (const row of table("Name\tDOB\n", { csv: "tsv" })) out.push(row);
  return out.concat(faults.map((fault) => `${fault.line}: ${fault.message}` +
    ` ${fault.row} ${fault.person}` +
    (fault.code === codes.twoWayDate ? " (two ways)" : "")),
  roles.map(String));
}

try {
  numbers("x".repeat(128));
} catch (error) {
  if (error instanceof NumerologyError) console.log(error.code, error.message);
}

// @ts-expect-error: a name is text
numbers(42);
// @ts-expect-error: the date orders are dmy and mdy
readDate("1/2/2000", "ymd");
// @ts-expect-error: results are read-only
found.planet = "mars";
// @ts-expect-error: a reduction may be null without a birth date
const missing: number = person.lifePath.number;
// @ts-expect-error: no such option
table("a", { sheet: true });
// @ts-expect-error: the grid is the Chaldean reading's
numbers("Ann", { gridWithNumbers: true });
// @ts-expect-error: a misspelt option
numbers("Ann", { foldAcents: false });
// @ts-expect-error: the schools' choices are numerology-profile's
profile("Ann", null, { masters: "44" });
// @ts-expect-error: a forecast needs the birth date
forecast("Ann", null, 2027);
// @ts-expect-error: the JSON object is not unwrapped
toJSON("Ann", null, { unwrapped: true });
// @ts-expect-error: without a birth date there is no grid
const counts: readonly number[] = reading.grid.counts;
// @ts-expect-error: a sheet is CSV or TSV
table("a", { csv: "xlsx" });
// @ts-expect-error: one birth date column
table("a", { csv: true, dateColumn: ["DOB", "Born"] });
// @ts-expect-error: the encodings are numerology-table's
table("a", { encoding: "latin1" });

export { lifePath, texts, code, rows, missing, lines, schooled, started, counts,
  year };
