// The page's helpers of every part: its elements, and its own words beside
// the library's, by each refusal's result code.

const $ = (id) => document.getElementById(id);

const isZip = (bytes) => bytes[0] === 0x50 && bytes[1] === 0x4b && bytes[2] === 0x03 && bytes[3] === 0x04;

function show(id, text) {
  $(id).textContent = text;
}

// The library words its reasons for every caller, naming no option; the
// page adds, by the reason's code, how its own controls mend the input, as
// the programs add their options.
const PAGE_HINTS = {
  [N.NUMEROLOGY_TWO_WAY_DATE]: ": choose which comes first under \u201cA date like 09/10/1940\u201d above",
  [N.NUMEROLOGY_SHEET_TITLES]: ": save it as a .csv file to read it as a sheet",
};

// A birth date after the personal numbers' date: said beside the field that
// mends it, the birth date where that date is today (`today`), else the
// personal numbers' date.
function beforeBirthHint(today) {
  return today ? ` (the personal numbers' date, today, ${today}): is the birth date right?`
    : ": give a date on or after the birth date";
}

// Where the library counts bytes, the page counts letters.
const PAGE_WORDS = {
  [N.NUMEROLOGY_NAME_TOO_LONG]: "the name is too long: at most 127 plain letters, digits and spaces, and an accented or other letter takes the room of two to four",
};

// The library's reason of result `code` in the page's words.
function forPeople(code, reason) {
  return (PAGE_WORDS[code] ?? reason) + (PAGE_HINTS[code] ?? "");
}

// What a file that is no text is, as the library names it, without its
// bytes.
function notTextForPeople(what) {
  return what.replace(" (it holds NUL bytes)", "");
}

// The text of a date field's refusal, as numerology-profile words it, in
// the page's words.
function dateMessage(text, read) {
  if (read.result !== N.NUMEROLOGY_BAD_DATE && read.result !== N.NUMEROLOGY_TWO_WAY_DATE) return "";
  return `'${text}': ${forPeople(read.result, read.reason)}`;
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
