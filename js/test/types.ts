// The declarations, checked by tsc --noEmit --strict: the calls of the
// library's guide type-check, and wrong calls do not.
import {
  codes, numbers, NumerologyError, profile, readDate, report, table, toJSON,
  version,
  type CalendarDate, type Fault, type Numbers, type Profile,
} from "numerology";

const found: Numbers = numbers("John Lennon", { foldAccents: false });
const person: Profile = profile("John Lennon", "1940-10-09",
  { on: { year: 2024, month: 3, day: 15 }, dateOrder: "dmy" });
const lifePath: number | undefined = person.lifePath?.number;
const born: CalendarDate = readDate(new Uint8Array([49]), "mdy");
const texts: string[] = [report("Ann"), toJSON("Ann", born), version()];
const code: number = codes.badDate;

async function rows(source: AsyncIterable<Uint8Array>): Promise<string[]> {
  const list = table(source, { json: true, profile: true });
  const out: string[] = [];
  for await (const row of list) out.push(row);
  for await (const block of table(["a\n", "b"]).blocks()) out.push(String(block.length));
  const stream = new Blob(["a\nb"]).stream();
  for await (const row of table({ getReader: () => stream.getReader() })) out.push(row);
  const faults: Fault[] = list.faults;
  return out.concat(faults.map((fault) => `${fault.line}: ${fault.message}`));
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
table("a", { csv: true });

export { lifePath, texts, code, rows, missing };
