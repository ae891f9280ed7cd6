// The page's helpers of every part: its elements, and its own words where
// the library's name a program's option or count bytes.

const $ = (id) => document.getElementById(id);

const isZip = (bytes) => bytes[0] === 0x50 && bytes[1] === 0x4b && bytes[2] === 0x03 && bytes[3] === 0x04;

function show(id, text) {
  $(id).textContent = text;
}

// The library's reason for a date that needs an order, after which the
// page, like the programs, names the setting that gives one.
const EITHER_WAY = "the day and the month could be either way round";

// The library words its messages for every caller; where one names a
// program's option or counts bytes, the page says it with its own controls.
const FOR_PEOPLE = [
  [/say --date-order dmy or mdy/, "choose which comes first under \u201cDates like 14/05/1990\u201d above"],
  [/(the )?name is longer than 127 bytes/, "the name is too long: at most 127 plain letters, digits and spaces, and an accented or other letter takes the room of two to four"],
  [/the name has no letter or digit to count/, "only Latin letters (a to z, with or without accents) and digits count, and this name has none"],
  [/ \(it holds NUL bytes\)/, ""],
  [/--[a-z-]+ ?/g, ""],
];

function forPeople(message) {
  return FOR_PEOPLE.reduce((text, [from, to]) => text.replace(from, to), message);
}

// The text of a date field's refusal, as numerology-profile words it, in
// the page's words.
function dateMessage(text, read) {
  if (read.result !== N.NUMEROLOGY_BAD_DATE) return "";
  const hint = read.reason === EITHER_WAY ? ": say --date-order dmy or mdy" : "";
  return forPeople(`'${text}': ${read.reason}${hint}`);
}

// A date is complete, and its refusal worth saying while it is typed, once
// it has three parts and a year of four digits, or eight digits in a row.
function dateComplete(text) {
  return /\d{4}\D+\d{1,2}\D+\d{2}|\d{1,2}\D+\d{1,2}\D+\d{4}|\d{8}/.test(text);
}

// A name in a file name: its letters and digits, words joined by "-".
function fileNameOf(text, otherwise) {
  const name = text.normalize("NFC").replace(/[^\p{L}\p{N}]+/gu, "-").replace(/^-+|-+$/g, "");
  return name.slice(0, 60) || otherwise;
}
