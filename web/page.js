// The page's script, and the worker's: a list's table is worked out in a
// worker made from this same text, so that the page works from file://.
// Every number, message and byte of output comes from the C interface
// compiled to WebAssembly; this script reads fields and shows results.
"use strict";

// The C interface's results, flags and sizes, from numerology.h.
const N = /*@NUMBERS@*/ null;
// The layout of its structs, from numerology.h: each struct's size and each
// field's place ("at"), type and count.
const L = /*@LAYOUT@*/ null;

// The module's functions and memory, with the few helpers every call needs.
class Numerology {
  constructor(instance) {
    this.x = instance.exports;
    if (this.x._initialize) this.x._initialize();
  }

  // From the module compiled once (a WebAssembly.Module, which a worker is
  // handed without compiling it again).
  static async load(module) {
    return new Numerology(await WebAssembly.instantiate(module, {}));
  }

  bytes() {
    return new Uint8Array(this.x.memory.buffer);
  }

  view() {
    return new DataView(this.x.memory.buffer);
  }

  alloc(size) {
    const at = this.x.malloc(Math.max(size, 1));
    if (at === 0) throw new Error("out of memory");
    return at;
  }

  u32(at) {
    return this.view().getUint32(at, true);
  }

  i32(at) {
    return this.view().getInt32(at, true);
  }

  i64(at) {
    return Number(this.view().getBigInt64(at, true));
  }

  // The field `name` of the struct `type` at `at`, where numerology.h puts
  // it: an int32_t, or a zero-terminated string.
  field(type, at, name) {
    const field = L[type].fields[name];
    if (!field) throw new Error(`numerology.h's ${type} has no field ${name}`);
    return field.type === "char" ? this.string(at + field.at) : this.i32(at + field.at);
  }

  // The zero-terminated UTF-8 text at `at`.
  string(at) {
    const memory = this.bytes();
    let end = at;
    while (memory[end] !== 0) end++;
    return new TextDecoder().decode(memory.subarray(at, end));
  }

  text(at, size) {
    return new TextDecoder().decode(this.bytes().subarray(at, at + size));
  }

  message(result) {
    return this.string(this.x.numerology_message(result));
  }

  // Why the last call refused, in the library's words.
  lastMessage() {
    return this.string(this.x.numerology_last_message());
  }
}

const encoder = new TextEncoder();

// ---------------------------------------------------------------- worker

// Reads `source` (a Blob) a piece at a time into one buffer used again and
// again, where the browser can: a new buffer for every piece costs more in
// page faults than the reading itself.
function pieceReader(source) {
  const stream = source.stream();
  try {
    const reader = stream.getReader({ mode: "byob" });
    let buffer = new ArrayBuffer(1 << 20);
    return async () => {
      const { done, value } = await reader.read(new Uint8Array(buffer));
      if (done) return null;
      buffer = value.buffer;
      return value;
    };
  } catch {
    const reader = stream.getReader();
    return async () => (await reader.read()).value || null;
  }
}

const SHEETS = () => N.NUMEROLOGY_SHEET | N.NUMEROLOGY_TAB_SHEET;

// Hands a sheet's chosen columns (numbers or titles, "" for the titles'
// choice) to a table before its first feed.
function chooseColumns(numerology, table, flags, choice) {
  if ((flags & SHEETS()) === 0 || !choice || (!choice.name && !choice.date)) return;
  const name = encoder.encode(choice.name || "");
  const date = encoder.encode((flags & N.NUMEROLOGY_PROFILE) !== 0 ? choice.date || "" : "");
  const at = numerology.alloc(name.length + date.length);
  numerology.bytes().set(name, at);
  numerology.bytes().set(date, at + name.length);
  numerology.x.numerology_table_choose_columns(table, at, name.length, at + name.length, date.length);
  numerology.x.free(at);
}

// A sheet's columns once its titles are read: { title, role } for each.
function columnsOf(numerology, table) {
  const x = numerology.x;
  const out = numerology.alloc(16);
  x.numerology_table_column_count(table, out);
  const columns = [];
  const count = numerology.i64(out);
  const room = 8193;
  const title = numerology.alloc(room);
  for (let column = 1; column <= count; column++) {
    x.numerology_table_column(table, BigInt(column), title, room, out, out + 8);
    columns.push({ title: numerology.text(title, numerology.u32(out)), role: numerology.u32(out + 8) });
  }
  x.free(title);
  x.free(out);
  return columns;
}

// The pending fault of a table: its line, its row and person in a sheet
// (row 0 in a list), and the whole message.
function faultOf(numerology, table, out, text) {
  const x = numerology.x;
  x.numerology_table_fault_text(table, text, N.NUMEROLOGY_LONGEST_SHEET_FAULT, out);
  const message = numerology.text(text, numerology.u32(out));
  x.numerology_table_fault(table, out + 8, text);
  const line = numerology.i64(out + 8);
  x.numerology_table_fault_row(table, out + 8, text);
  const row = numerology.i64(out + 8);
  x.numerology_table_fault_code(table, out + 8);
  return { line, row, person: numerology.string(text), message, code: numerology.i32(out + 8) };
}

// A list into numerology-table's output, fed in blocks read from `source`
// (a Blob); posts progress and the refused lines, and returns the whole
// output as one Blob (a Blob of many small parts takes longer to make),
// without its first `dropLines` lines; or, `toPage`, posts the output to
// the page a piece at a time, to be written into a file, and keeps none.
async function makeTable(numerology, source, flags, dropLines, choice, toPage) {
  const x = numerology.x;
  const table = numerology.alloc(x.numerology_table_size());
  const input = numerology.alloc(N.NUMEROLOGY_TABLE_BLOCK);
  const outputSize = 1 << 20;
  const output = numerology.alloc(outputSize);
  // written and taken (size_t), rows and line (int64)
  const out = numerology.alloc(24);
  const fault = numerology.alloc(N.NUMEROLOGY_LONGEST_SHEET_FAULT);
  const sheet = (flags & SHEETS()) !== 0;
  const longestRow = sheet ? N.NUMEROLOGY_LONGEST_SHEET_ROW : N.NUMEROLOGY_LONGEST_ROW;
  let columnsTold = !sheet;
  const nextPiece = pieceReader(source);
  const chunkSize = 1 << 24;
  const chunks = [];
  let chunk = new Uint8Array(0);
  let chunkAt = 0;
  let filled = 0;
  const faults = [];
  let faultCount = 0;
  let rows = 0;
  let read = 0;
  let piece = new Uint8Array(0);
  let pieceAt = 0;
  let ended = source.size === 0;
  let posted = 0;
  const post = (final) => {
    postMessage({ kind: "progress", done: read, total: source.size, rows,
      faults: faults.splice(0), faultCount, final });
    posted = performance.now();
  };
  let dropping = dropLines;
  // Moves the rows written so far out of the module's memory.
  const keep = () => {
    const rowsWritten = numerology.bytes().subarray(output, output + filled);
    let at = 0;
    for (; dropping > 0 && at < filled; dropping--) {
      const end = rowsWritten.indexOf(10, at);
      at = end < 0 ? filled : end + 1;
      if (end < 0) break;
    }
    if (toPage && at < filled) {
      const piece = rowsWritten.slice(at, filled);
      postMessage({ kind: "piece", bytes: piece }, [piece.buffer]);
      at = filled;
    }
    for (; at < filled;) {
      if (chunkAt === chunk.length) {
        if (chunk.length > 0) chunks.push(chunk);
        chunk = new Uint8Array(chunkSize);
        chunkAt = 0;
      }
      const size = Math.min(filled - at, chunk.length - chunkAt);
      chunk.set(rowsWritten.subarray(at, at + size), chunkAt);
      chunkAt += size;
      at += size;
    }
    filled = 0;
  };
  let result = x.numerology_table_start(table, flags);
  if (result !== N.NUMEROLOGY_OK) throw new Error(numerology.message(result));
  chooseColumns(numerology, table, flags, choice);
  for (;;) {
    if (outputSize - filled < longestRow) keep();
    result = x.numerology_table_rows(table, output + filled, outputSize - filled, out, out + 8);
    filled += numerology.u32(out);
    rows += numerology.i64(out + 8);
    if (!columnsTold && result !== N.NUMEROLOGY_NEEDS_INPUT && result !== N.NUMEROLOGY_COLUMNS) {
      // The titles are read: the columns the library took, shown as choices.
      const columns = columnsOf(numerology, table);
      if (columns.length > 0) {
        postMessage({ kind: "columns", columns });
        columnsTold = true;
      }
    }
    if (result === N.NUMEROLOGY_END) break;
    if (result === N.NUMEROLOGY_NEEDS_INPUT) {
      while (pieceAt === piece.length && !ended) {
        const next = await nextPiece();
        if (next === null) {
          ended = true;
        } else {
          piece = next;
          pieceAt = 0;
          read += next.length;
        }
      }
      const size = Math.min(N.NUMEROLOGY_TABLE_BLOCK, piece.length - pieceAt);
      numerology.bytes().set(piece.subarray(pieceAt, pieceAt + size), input);
      // The stream tells its end only when asked for more.
      if (pieceAt + size === piece.length && read === source.size) ended = true;
      const last = ended && pieceAt + size === piece.length;
      result = x.numerology_table_feed(table, input, size, last ? 1 : 0, out + 4);
      if (result !== N.NUMEROLOGY_OK) throw new Error(numerology.message(result));
      pieceAt += numerology.u32(out + 4);
      if (performance.now() - posted > 100) post(false);
    } else if (result === N.NUMEROLOGY_BUFFER_FULL) {
      keep();
    } else if (result === N.NUMEROLOGY_NOT_TEXT) {
      // A picture, a PDF, an Office file: what it is, in the library's words.
      x.numerology_table_fault(table, out + 16, fault);
      return { notText: numerology.string(fault) };
    } else if (result === N.NUMEROLOGY_COLUMNS) {
      // The titles do not tell the columns: the person chooses.
      return { refused: faultOf(numerology, table, out, fault).message, columns: columnsOf(numerology, table) };
    } else if (result === N.NUMEROLOGY_LINE_FAULT) {
      faultCount++;
      // The page lists the first thousand; the count tells of the rest.
      if (faultCount <= 1000) faults.push(faultOf(numerology, table, out, fault));
    } else {
      throw new Error(numerology.message(result));
    }
  }
  keep();
  chunks.push(chunk.subarray(0, chunkAt));
  post(true);
  const json = (flags & N.NUMEROLOGY_JSON_LINES) !== 0;
  return { rows, blob: new Blob(chunks, { type: json ? "application/jsonl" : "text/csv" }) };
}

// The count of rows of a short list's table.
async function tableRows(numerology, source, flags) {
  const x = numerology.x;
  const size = Math.min(source.size, N.NUMEROLOGY_TABLE_BLOCK);
  const table = numerology.alloc(x.numerology_table_size());
  const input = numerology.alloc(Math.max(size, 1));
  const output = numerology.alloc(N.NUMEROLOGY_LONGEST_ROW * 2);
  const out = numerology.alloc(24);
  numerology.bytes().set(new Uint8Array(await source.slice(0, size).arrayBuffer()), input);
  let rows = 0;
  let result = x.numerology_table_start(table, flags & ~N.NUMEROLOGY_BYTE_ORDER_MARK);
  while (result === N.NUMEROLOGY_OK) {
    result = x.numerology_table_rows(table, output, N.NUMEROLOGY_LONGEST_ROW * 2, out, out + 8);
    rows += numerology.i64(out + 8);
    if (result === N.NUMEROLOGY_NEEDS_INPUT) result = x.numerology_table_feed(table, input, size, 1, out + 4);
    else if (result === N.NUMEROLOGY_LINE_FAULT || result === N.NUMEROLOGY_BUFFER_FULL) result = N.NUMEROLOGY_OK;
  }
  for (const at of [table, input, output, out]) x.free(at);
  return rows;
}

// The first rows of the table, as objects: the same list's first bytes as
// JSON Lines, read back. A row whose line the cut may have split is left out.
async function firstRows(numerology, source, flags, choice, count) {
  const x = numerology.x;
  const size = Math.min(source.size, N.NUMEROLOGY_TABLE_BLOCK);
  const cut = size < source.size;
  const bytes = new Uint8Array(await source.slice(0, size).arrayBuffer());
  const table = numerology.alloc(x.numerology_table_size());
  const input = numerology.alloc(Math.max(size, 1));
  const outputSize = 1 << 20;
  const output = numerology.alloc(outputSize);
  const out = numerology.alloc(24);
  numerology.bytes().set(bytes, input);
  const jsonFlags = (flags | N.NUMEROLOGY_JSON_LINES) & ~N.NUMEROLOGY_BYTE_ORDER_MARK;
  let text = "";
  let fed = false;
  let result = x.numerology_table_start(table, jsonFlags);
  chooseColumns(numerology, table, jsonFlags, choice);
  while (result === N.NUMEROLOGY_OK && text.split("\n").length <= count + 1) {
    result = x.numerology_table_rows(table, output, outputSize, out, out + 8);
    text += numerology.text(output, numerology.u32(out));
    if (result === N.NUMEROLOGY_NEEDS_INPUT && !fed) {
      result = x.numerology_table_feed(table, input, size, 1, out + 4);
      fed = true;
    } else if (result === N.NUMEROLOGY_LINE_FAULT || result === N.NUMEROLOGY_BUFFER_FULL) {
      result = N.NUMEROLOGY_OK;
    }
  }
  const lines = text.split("\n").filter((line) => line !== "");
  if (cut) lines.pop();
  for (const at of [table, input, output, out]) x.free(at);
  return lines.slice(0, count).map((line) => JSON.parse(line));
}

// A worker is made before its list is chosen: the first message hands it the
// compiled module, the next its list.
function runWorker() {
  let loading = null;
  self.onmessage = async (event) => {
    const { module, source, flags } = event.data;
    try {
      if (module) {
        loading = Numerology.load(module);
        return;
      }
      const numerology = await loading;
      const { dropLines, firstLine, rowsWanted, choice, toPage } = event.data;
      // The download first: the first rows, a second small table, follow.
      const made = await makeTable(numerology, source, flags, dropLines, choice, toPage);
      if (made.notText) {
        postMessage({ kind: "not-text", message: made.notText });
        return;
      }
      if (made.refused) {
        postMessage({ kind: "refused", message: made.refused, columns: made.columns });
        return;
      }
      // The lines of the first part of a list made in two: its rows, and
      // its first line where that line reads as titles and has no row.
      const lines = firstLine > 0 ? made.rows +
        (await tableRows(numerology, source.slice(0, firstLine), flags) === 0 ? 1 : 0) : 0;
      postMessage({ kind: "done", blob: made.blob, lines });
      if (rowsWanted) {
        postMessage({ kind: "rows", rows: await firstRows(numerology, source, flags, choice, 20) });
      }
    } catch (error) {
      postMessage({ kind: "error", message: String(error && error.message || error) });
    }
  };
}

// ------------------------------------------------------------- workbooks
// An .xlsx or .ods file is a zip archive of XML: the page unzips the parts it
// needs and writes the first sheet's cells as the CSV text that LibreOffice
// saves (UTF-8, comma, dates as ISO), which the library's table then reads.

// The archive's entries by name: { method, size, local } from its central
// directory, found through the record that ends the archive.
function zipEntries(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let end = -1;
  for (let at = bytes.length - 22; at >= Math.max(0, bytes.length - 65557); at--) {
    if (view.getUint32(at, true) === 0x06054b50) {
      end = at;
      break;
    }
  }
  if (end < 0) throw new Error("the archive has no directory");
  const entries = new Map();
  const decoder = new TextDecoder();
  let at = view.getUint32(end + 16, true);
  for (let count = view.getUint16(end + 10, true); count > 0; count--) {
    if (at + 46 > bytes.length || view.getUint32(at, true) !== 0x02014b50) {
      throw new Error("the archive's directory is damaged");
    }
    const nameSize = view.getUint16(at + 28, true);
    const name = decoder.decode(bytes.subarray(at + 46, at + 46 + nameSize));
    entries.set(name, { method: view.getUint16(at + 10, true),
      size: view.getUint32(at + 20, true), local: view.getUint32(at + 42, true) });
    at += 46 + nameSize + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
  }
  return { bytes, view, entries };
}

// An entry's text, inflated by the browser; null where there is none.
async function zipText(zip, name) {
  const entry = zip.entries.get(name);
  if (!entry) return null;
  const at = entry.local;
  if (zip.view.getUint32(at, true) !== 0x04034b50) throw new Error("the archive is damaged");
  const start = at + 30 + zip.view.getUint16(at + 26, true) + zip.view.getUint16(at + 28, true);
  const data = zip.bytes.subarray(start, start + entry.size);
  if (entry.method === 0) return new TextDecoder().decode(data);
  if (entry.method !== 8) throw new Error("the archive is packed in a way the page cannot unpack");
  const stream = new Blob([data]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
  return new Response(stream).text();
}

function xmlOf(text) {
  const document = new DOMParser().parseFromString(text, "application/xml");
  if (document.getElementsByTagName("parsererror").length > 0) throw new Error("a part of it is not XML");
  return document;
}

// Elements by local name, whatever their namespace's prefix.
const elements = (node, name) => [...node.getElementsByTagNameNS("*", name)];
const children = (node, name) => [...node.children].filter((child) => child.localName === name);

function isoDate(year, month, day) {
  return `${String(year).padStart(4, "0")}-${String(month).padStart(2, "0")}-${String(day).padStart(2, "0")}`;
}

// An Excel serial day as an ISO date: the 1900 system counts a 29 February
// 1900 that never was (serial 60); the 1904 system counts from 1904-01-01.
function serialDate(serial, from1904) {
  const days = Math.floor(serial);
  if (!from1904 && days === 60) return "1900-02-29";
  const base = from1904 ? Date.UTC(1904, 0, 1) : Date.UTC(1899, 11, days < 60 ? 31 : 30);
  const date = new Date(base + days * 86400000);
  return isoDate(date.getUTCFullYear(), date.getUTCMonth() + 1, date.getUTCDate());
}

// Excel's built-in number formats that show a date, and a format code that
// shows one: a day or a year outside quoted text and brackets.
const EXCEL_DATE_FORMATS = new Set([14, 15, 16, 17, 22, 27, 30, 36, 45, 46, 47, 50, 57]);
const isDateCode = (code) => /[dy]/i.test(code.replace(/"[^"]*"|\[[^\]]*\]|\\./g, ""));

// A number as a format shows it: its decimals, its grouping, a percentage.
function shownNumber(value, code) {
  if (!code || /^general$/i.test(code)) return String(Number(value.toPrecision(10)));
  const section = code.split(";")[0].replace(/"[^"]*"|\[[^\]]*\]|\\./g, "");
  const percent = section.includes("%");
  const decimals = (section.match(/\.(0+)/) || ["", ""])[1].length;
  const number = percent ? value * 100 : value;
  const text = section.includes(",")
    ? number.toLocaleString("en-US", { minimumFractionDigits: decimals, maximumFractionDigits: decimals })
    : number.toFixed(decimals);
  return percent ? text + "%" : text;
}

// The first sheet of an .xlsx workbook as rows of cell texts.
async function xlsxRows(zip) {
  const workbook = xmlOf(await zipText(zip, "xl/workbook.xml"));
  const from1904 = elements(workbook, "workbookPr").some((e) => /^(1|true)$/.test(e.getAttribute("date1904") || ""));
  const sheet = elements(workbook, "sheet")[0];
  if (!sheet) throw new Error("the workbook has no sheet");
  const id = [...sheet.attributes].find((a) => a.localName === "id").value;
  const relations = xmlOf(await zipText(zip, "xl/_rels/workbook.xml.rels"));
  const target = elements(relations, "Relationship").find((r) => r.getAttribute("Id") === id).getAttribute("Target");
  const path = target.startsWith("/") ? target.slice(1) : "xl/" + target;
  const shared = [];
  const strings = await zipText(zip, "xl/sharedStrings.xml");
  if (strings) {
    for (const item of elements(xmlOf(strings), "si")) {
      // The text runs, without the phonetic guides of East Asian text.
      shared.push(elements(item, "t").filter((t) => t.parentNode.localName !== "rPh").map((t) => t.textContent).join(""));
    }
  }
  const formats = new Map();
  const cellFormats = [];
  const styles = await zipText(zip, "xl/styles.xml");
  if (styles) {
    const document = xmlOf(styles);
    for (const format of elements(document, "numFmt")) formats.set(Number(format.getAttribute("numFmtId")), format.getAttribute("formatCode"));
    const xfs = elements(document, "cellXfs")[0];
    if (xfs) for (const xf of children(xfs, "xf")) cellFormats.push(Number(xf.getAttribute("numFmtId") || 0));
  }
  const BUILT_IN = { 1: "0", 2: "0.00", 3: "#,##0", 4: "#,##0.00", 9: "0%", 10: "0.00%" };
  const rows = [];
  for (const row of elements(xmlOf(await zipText(zip, path)), "row")) {
    const cells = [];
    const rowAt = Number(row.getAttribute("r") || rows.length + 1) - 1;
    for (const cell of children(row, "c")) {
      const reference = cell.getAttribute("r");
      let column = cells.length;
      if (reference) {
        column = 0;
        for (const letter of reference.match(/^[A-Z]+/)[0]) column = column * 26 + letter.charCodeAt(0) - 64;
        column--;
      }
      const type = cell.getAttribute("t") || "n";
      const value = (children(cell, "v")[0] || {}).textContent;
      let text = "";
      if (type === "s") text = textCell(shared[Number(value)] ?? "");
      else if (type === "inlineStr") text = textCell(elements(cell, "t").map((t) => t.textContent).join(""));
      else if (type === "b") text = value === "1" ? "TRUE" : "FALSE";
      else if (type === "str") text = textCell(value ?? "");
      else if (type === "e") text = value ?? "";
      else if (value !== undefined && value !== "") {
        const formatId = cellFormats[Number(cell.getAttribute("s") || 0)] || 0;
        const code = formats.get(formatId) ?? BUILT_IN[formatId];
        text = EXCEL_DATE_FORMATS.has(formatId) || (formatId >= 164 && code && isDateCode(code))
          ? serialDate(Number(value), from1904) : shownNumber(Number(value), code);
      }
      cells[column] = text;
    }
    rows[rowAt] = cells;
  }
  return rows;
}

// An ODF paragraph's text: its spaces, tabs and line breaks as written.
function odfText(node) {
  let text = "";
  for (const child of node.childNodes) {
    if (child.nodeType === Node.TEXT_NODE) text += child.nodeValue;
    else if (child.localName === "s") text += " ".repeat(Number(child.getAttributeNS(child.namespaceURI, "c") || child.getAttribute("text:c") || 1));
    else if (child.localName === "tab") text += "\t";
    else if (child.localName === "line-break") text += "\n";
    else if (child.localName !== "annotation") text += odfText(child);
  }
  return text;
}

// The first table of an .ods workbook as rows of cell texts: dates from
// office:date-value, every other cell as shown.
async function odsRows(zip) {
  const content = xmlOf(await zipText(zip, "content.xml"));
  const table = elements(content, "table")[0];
  if (!table) throw new Error("the workbook has no sheet");
  const rows = [];
  const attribute = (node, name) => [...node.attributes].find((a) => a.localName === name)?.value;
  // Empty cells and rows count only where something follows them: a sheet
  // ends in thousands of repeated empty ones.
  let emptyRows = 0;
  for (const row of elements(table, "table-row")) {
    const cells = [];
    let emptyCells = 0;
    for (const cell of [...row.children].filter((c) => c.localName === "table-cell" || c.localName === "covered-table-cell")) {
      const date = attribute(cell, "date-value");
      const kind = attribute(cell, "value-type") || "string";
      const shown = children(cell, "p").map(odfText).join("\n");
      const text = date && kind === "date" ? date.slice(0, 10)
        : kind === "string" ? textCell(shown) : shown;
      const repeat = Number(attribute(cell, "number-columns-repeated") || 1);
      if (text === "") {
        emptyCells += repeat;
        continue;
      }
      for (; emptyCells > 0; emptyCells--) cells.push("");
      for (let n = 0; n < repeat; n++) cells.push(text);
    }
    const repeat = Number(attribute(row, "number-rows-repeated") || 1);
    if (cells.length === 0) {
      emptyRows += repeat;
      continue;
    }
    for (; emptyRows > 0; emptyRows--) rows.push([]);
    for (let n = 0; n < repeat; n++) rows.push(cells);
  }
  return rows;
}

// A text cell, which LibreOffice's CSV quotes; other cells are strings.
const textCell = (text) => (text === "" ? "" : [text]);

// Rows as LibreOffice saves them as CSV: every row as wide as the widest,
// trailing empty rows left out, text cells quoted, and any other field
// where it holds a comma, a quote or a line end.
function csvOf(rows) {
  const kept = [];
  for (let at = 0; at < rows.length; at++) {
    const cells = Array.from(rows[at] || [], (cell) => cell ?? "");
    while (cells.length > 0 && cells[cells.length - 1] === "") cells.pop();
    kept.push(cells);
  }
  while (kept.length > 0 && kept[kept.length - 1].length === 0) kept.pop();
  const width = Math.max(0, ...kept.map((cells) => cells.length));
  return kept.map((cells) => Array.from({ length: width }, (_, at) => {
    const cell = cells[at] ?? "";
    const text = Array.isArray(cell) ? cell[0] : cell;
    return Array.isArray(cell) || /[",\n\r]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
  }).join(",") + "\n").join("");
}

// A workbook's first sheet as CSV text, or null where the archive holds no
// workbook the page reads.
async function workbookCsv(file) {
  const zip = zipEntries(new Uint8Array(await file.arrayBuffer()));
  if (zip.entries.has("xl/workbook.xml")) return csvOf(await xlsxRows(zip));
  if (zip.entries.has("content.xml")) return csvOf(await odsRows(zip));
  return null;
}

// ------------------------------------------------------------------ page

const $ = (id) => document.getElementById(id);

// Bytes from base64: the browser's own decoder where it has one, which is
// many times faster than a character at a time.
function fromBase64(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}

// The module, compiled as the browser unpacks it: base64 of gzip in the page.
// The packed bytes are handed to the unpacking as they are, in memory: a
// Blob's stream would fetch them back from the browser's blob store.
async function compiledModule() {
  const packed = fromBase64($("module").textContent.trim());
  if (typeof DecompressionStream === "undefined") {
    throw new Error("this browser cannot unpack the page's code (it lacks DecompressionStream)");
  }
  const stream = new ReadableStream({
    start(controller) {
      controller.enqueue(packed);
      controller.close();
    },
  }).pipeThrough(new DecompressionStream("gzip"));
  const wasm = new Response(stream, { headers: { "Content-Type": "application/wasm" } });
  if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(wasm);
  return WebAssembly.compile(await wasm.arrayBuffer());
}

// The flags that the two shared settings give.
function readingFlags() {
  let flags = $("fold-accents").checked ? 0 : N.NUMEROLOGY_KEEP_ACCENTS;
  const order = $("date-order").value;
  if (order === "day") flags |= N.NUMEROLOGY_DAY_FIRST;
  if (order === "month") flags |= N.NUMEROLOGY_MONTH_FIRST;
  return flags;
}

// Memory of the module for one person's calls, kept from call to call.
class PersonCalls {
  constructor(numerology) {
    this.n = numerology;
    this.nameRoom = 256;
    this.name = numerology.alloc(this.nameRoom);
    this.born = numerology.alloc(L.numerology_date.size);
    this.on = numerology.alloc(L.numerology_date.size);
    this.date = numerology.alloc(L.numerology_date.size);
    this.reason = numerology.alloc(N.NUMEROLOGY_LONGEST_REASON);
    this.numbers = numerology.alloc(L.numerology_numbers.size);
    this.size = numerology.alloc(4);
    this.textRoom = N.NUMEROLOGY_LONGEST_TEXT;
    this.textAt = numerology.alloc(this.textRoom);
    this.scratch = numerology.alloc(256);
    this.scratchRoom = 256;
  }

  // Puts `text` as UTF-8 at `at`, if it fits in `room`; returns its size.
  put(text, at, room) {
    const bytes = encoder.encode(text);
    if (bytes.length <= room) this.n.bytes().set(bytes, at);
    return bytes.length;
  }

  putName(name) {
    let size = this.put(name, this.name, this.nameRoom);
    if (size > this.nameRoom) {
      this.n.x.free(this.name);
      this.nameRoom = size;
      this.name = this.n.alloc(size);
      size = this.put(name, this.name, this.nameRoom);
    }
    return size;
  }

  // Reads a date field into the struct at `into`: { result, reason, date }.
  readDate(text, flags, into) {
    let size = this.put(text, this.scratch, this.scratchRoom);
    if (size > this.scratchRoom) {
      this.n.x.free(this.scratch);
      this.scratchRoom = size;
      this.scratch = this.n.alloc(size);
      size = this.put(text, this.scratch, this.scratchRoom);
    }
    const result = this.n.x.numerology_read_date(this.scratch, size, flags, into, this.reason);
    const read = { result, reason: "", date: null };
    if (result === N.NUMEROLOGY_BAD_DATE || result === N.NUMEROLOGY_TWO_WAY_DATE) {
      read.reason = this.n.string(this.reason);
    }
    if (result === N.NUMEROLOGY_OK) {
      read.date = ["year", "month", "day"].map((name) => this.n.field("numerology_date", into, name));
    }
    return read;
  }

  numbersOf(nameSize, flags) {
    const result = this.n.x.numerology_numbers_of(this.name, nameSize, flags, this.numbers);
    if (result !== N.NUMEROLOGY_OK) return { result, reason: this.n.lastMessage() };
    const at = this.numbers;
    return {
      result,
      chaldeanTotal: this.n.field("numerology_numbers", at, "chaldean_total"),
      pythagorasTotal: this.n.field("numerology_numbers", at, "pythagoras_total"),
      chaldeanNumber: this.n.field("numerology_numbers", at, "chaldean_number"),
      pythagorasNumber: this.n.field("numerology_numbers", at, "pythagoras_number"),
      planet: this.n.field("numerology_numbers", at, "planet"),
    };
  }

  // numerology_report or numerology_json: { result, text }.
  write(which, nameSize, born, flags) {
    const call = which === "json" ? this.n.x.numerology_json : this.n.x.numerology_report;
    const result = call(this.name, nameSize, born ? this.born : 0, this.on, flags,
      this.textAt, this.textRoom, this.size);
    return { result, text: result === N.NUMEROLOGY_OK ? this.n.text(this.textAt, this.n.u32(this.size)) : "" };
  }
}

// The library words its reasons for every caller, naming no option; the
// page adds, by the reason's code, how its own controls mend the input, as
// the programs add their options.
const PAGE_HINTS = {
  [N.NUMEROLOGY_TWO_WAY_DATE]: ": choose which comes first under \u201cDates like 14/05/1990\u201d above",
  [N.NUMEROLOGY_SHEET_TITLES]: ": save it as a .csv file to read it as a sheet",
};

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

const isZip = (bytes) => bytes[0] === 0x50 && bytes[1] === 0x4b && bytes[2] === 0x03 && bytes[3] === 0x04;

function show(id, text) {
  $(id).textContent = text;
}

// Sets out the report for reading: its head, then each group of numbers,
// each number with its label (which opens what the number means), value,
// keywords and working, after the group's heading if it has one (a line of
// a label alone, "Chaldean"). The report's columns: the label, the number
// from column 19, the rest from column 25. The marks are the report's own
// notation, as the legend reads it: 13/4 a karmic debt, 11 a master; under
// a heading, 48/3 is a Chaldean compound and its root.
function renderReport(report, meaningOf) {
  const profile = $("profile");
  profile.replaceChildren();
  const groups = report.replace(/\n$/, "").split("\n\n");
  for (const line of groups.shift().split("\n")) {
    const p = document.createElement("p");
    p.className = "profile-head";
    p.textContent = line;
    profile.append(p);
  }
  for (const group of groups) {
    const list = document.createElement("dl");
    list.className = "group";
    let working = null;
    let headed = false;
    for (const line of group.split("\n")) {
      if (!line.startsWith(" ") && line.length < 19) {
        const heading = document.createElement("h4");
        heading.className = "group-heading";
        heading.textContent = line;
        profile.append(heading);
        headed = true;
        continue;
      }
      if (line.startsWith(" ") && working) {
        working.textContent += (working.textContent ? "\n" : "") + line.trim();
        continue;
      }
      const entry = document.createElement("div");
      entry.className = "entry";
      const label = document.createElement("dt");
      const labelText = line.slice(0, 19).trim();
      const meaning = meaningOf(labelText);
      if (meaning) {
        const details = document.createElement("details");
        const summary = document.createElement("summary");
        summary.textContent = labelText;
        const said = document.createElement("p");
        said.className = "meaning";
        said.textContent = meaning;
        details.append(summary, said);
        label.append(details);
      } else {
        label.textContent = labelText;
      }
      const number = document.createElement("dd");
      const value = line.slice(19, 25).trim();
      number.className = "number";
      if (/^\d+\/\d+$/.test(value) && !headed) number.classList.add("debt");
      else if (/^\d+$/.test(value) && Number(value) > 9) number.classList.add("master");
      number.textContent = value;
      const keywords = document.createElement("dd");
      keywords.className = "keywords";
      keywords.textContent = line.slice(25);
      // Columns the report sets out with spaces, as the inclusion's grid,
      // keep their spacing and the working's font.
      if (/\S {2,}\S/.test(keywords.textContent)) keywords.classList.add("columns");
      working = document.createElement("dd");
      working.className = "working";
      entry.append(label, number, keywords, working);
      list.append(entry);
    }
    profile.append(list);
  }
}

// Runs `then` once the browser has painted what the page holds now; at once
// where the page is not shown, which gets no frames.
function afterNextPaint(then) {
  if (document.visibilityState === "hidden") then();
  else requestAnimationFrame(() => setTimeout(then, 0));
}

// Sets the page up once its markup is parsed; `numerologyModule` is the
// module's compilation, begun in the page's head.
function startPage(numerologyModule, ownScript) {
  let numerology = null;
  let person = null;
  let copied = { json: "", report: "", name: "" };
  // Fields left since they were last changed: their refusal is said even
  // when the date is not complete.
  const left = new Set();
  let announce = 0;

  // The meaning of a report's label, from the library's one table.
  function meaningOf(label) {
    const size = person.put(label, person.scratch, person.scratchRoom);
    if (size > person.scratchRoom) return "";
    return numerology.string(numerology.x.numerology_meaning(person.scratch, size));
  }

  // Shows a field's refusal beside it, and marks the field as in error.
  function fieldMessage(id, text) {
    show(`${id}-message`, text);
    if (text) $(id).setAttribute("aria-invalid", "true");
    else $(id).removeAttribute("aria-invalid");
  }

  // A date field's refusal, said once the date is complete or left.
  function dateFieldMessage(id, text, read) {
    const ready = left.has(id) || dateComplete(text);
    fieldMessage(id, ready ? dateMessage(text, read) : "");
    return ready;
  }

  function pickerValue(read) {
    return read.date.map((part, index) => String(part).padStart(index === 0 ? 4 : 2, "0")).join("-");
  }

  // The reading in the address, after #, which the browser never sends.
  function keepInAddress() {
    const fields = new URLSearchParams();
    fields.set("name", $("name").value);
    fields.set("born", $("birth-date").value);
    fields.set("on", $("on-date").value);
    const hash = "#" + fields.toString().replace(/\+/g, "%20");
    if (location.hash !== hash) history.replaceState(null, "", hash);
  }

  function readAddress() {
    if (!location.hash) return;
    const fields = new URLSearchParams(location.hash.slice(1));
    $("name").value = fields.get("name") || "";
    $("birth-date").value = fields.get("born") || "";
    $("on-date").value = fields.get("on") || "";
  }

  function update() {
    if (!person) return;
    const flags = readingFlags();
    const name = $("name").value;
    const nameSize = person.putName(name);
    // A name's calls take the accents' flag alone; the dates', the order.
    const nameFlags = flags & N.NUMEROLOGY_KEEP_ACCENTS;
    const dateFlags = flags & (N.NUMEROLOGY_DAY_FIRST | N.NUMEROLOGY_MONTH_FIRST);
    const numbers = person.numbersOf(nameSize, nameFlags);
    const shown = numbers.result === N.NUMEROLOGY_OK;
    show("chaldean-total", shown ? numbers.chaldeanTotal : "");
    show("chaldean-number", shown ? numbers.chaldeanNumber : "");
    show("pythagoras-total", shown ? numbers.pythagorasTotal : "");
    show("pythagoras-number", shown ? numbers.pythagorasNumber : "");
    show("planet", shown ? numbers.planet || "none (nothing counted)" : "");
    fieldMessage("name", shown ? "" : forPeople(numbers.result, numbers.reason));

    const bornText = $("birth-date").value;
    const born = person.readDate(bornText, dateFlags, person.born);
    const bornTold = dateFieldMessage("birth-date", bornText, born);
    if (born.date) $("birth-date-picker").value = pickerValue(born);
    else if (born.result === N.NUMEROLOGY_NO_DATE) $("birth-date-picker").value = "";
    const onText = $("on-date").value;
    let on = person.readDate(onText, dateFlags, person.on);
    const onTold = dateFieldMessage("on-date", onText, on);
    if (on.date) $("on-date-picker").value = pickerValue(on);
    else if (on.result === N.NUMEROLOGY_NO_DATE) $("on-date-picker").value = "";
    if (on.result === N.NUMEROLOGY_NO_DATE) {
      const today = new Date();
      const view = person.n.view();
      const date = L.numerology_date.fields;
      view.setInt32(person.on + date.year.at, today.getFullYear(), true);
      view.setInt32(person.on + date.month.at, today.getMonth() + 1, true);
      view.setInt32(person.on + date.day.at, today.getDate(), true);
      on = { result: N.NUMEROLOGY_OK };
    }

    let refusal = "";
    const bornRefused = born.result === N.NUMEROLOGY_BAD_DATE || born.result === N.NUMEROLOGY_TWO_WAY_DATE;
    if (!shown) refusal = "No reading: " + forPeople(numbers.result, numbers.reason) + ".";
    else if (bornRefused) refusal = bornTold ? "No reading: the birth date is not a date." : "";
    else if (on.result !== N.NUMEROLOGY_OK) refusal = onTold ? "No reading: the date of the personal numbers is not a date." : "";
    const ready = shown && !bornRefused && on.result === N.NUMEROLOGY_OK && name !== "";
    copied = { json: "", report: "", name };
    if (ready) {
      const hasBorn = born.result === N.NUMEROLOGY_OK;
      const textFlags = nameFlags |
        ($("grid-with-numbers").checked ? N.NUMEROLOGY_GRID_WITH_NUMBERS : 0);
      const report = person.write("report", nameSize, hasBorn, textFlags);
      const json = person.write("json", nameSize, hasBorn, textFlags);
      if (report.result !== N.NUMEROLOGY_OK || json.result !== N.NUMEROLOGY_OK) {
        const code = report.result !== N.NUMEROLOGY_OK ? report.result : json.result;
        refusal = "No reading: " + (code === N.NUMEROLOGY_NOTHING_TO_COUNT
          ? "only Latin letters (a to z, with or without accents) and digits count, and this name has none"
          : forPeople(code, numerology.lastMessage())) + ".";
      }
      else copied = { json: json.text, report: report.text, name };
    }
    show("profile-message", refusal);
    if (copied.report) renderReport(copied.report, meaningOf);
    else $("profile").replaceChildren();
    show("report-text", copied.report);
    show("json-text", copied.json);
    for (const id of ["copy-json", "copy-report", "save-reading"]) $(id).disabled = !copied.report;
    show("copy-status", "");
    keepInAddress();
    // Said once typing stops, not at every key.
    clearTimeout(announce);
    show("reading-status", "");
    announce = setTimeout(() => {
      show("reading-status", copied.report ? `The reading of ${name} is shown below.` : refusal);
    }, 1000);
  }

  async function copy(which, what) {
    const text = copied[which];
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      // Where the clipboard API is refused, the older way still copies.
      const area = document.createElement("textarea");
      area.value = text;
      area.setAttribute("readonly", "");
      area.style.position = "fixed";
      area.style.opacity = "0";
      document.body.append(area);
      area.select();
      const done = document.execCommand("copy");
      area.remove();
      if (!done) {
        show("copy-status", `The browser refused to copy; select the ${what} below instead.`);
        return;
      }
    }
    show("copy-status", `Copied the ${what}.`);
  }

  function save(text, fileName, type) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type }));
    link.download = fileName;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function saveReading() {
    const base = fileNameOf(copied.name, "reading") + "-reading";
    save(copied.report, `${base}.txt`, "text/plain");
    save(copied.json, `${base}.json`, "application/json");
    show("copy-status", `Saved ${base}.txt and ${base}.json.`);
  }

  for (const id of ["name", "birth-date", "on-date"]) {
    $(id).addEventListener("input", () => {
      left.delete(id);
      update();
    });
    $(id).addEventListener("change", () => {
      left.add(id);
      update();
    });
  }
  for (const id of ["birth-date", "on-date"]) {
    $(`${id}-picker`).addEventListener("change", () => {
      $(id).value = $(`${id}-picker`).value;
      left.add(id);
      update();
    });
  }
  $("grid-with-numbers").addEventListener("change", update);
  $("copy-json").addEventListener("click", () => copy("json", "JSON"));
  $("copy-report").addEventListener("click", () => copy("report", "report"));
  $("save-reading").addEventListener("click", saveReading);
  window.addEventListener("hashchange", () => {
    readAddress();
    update();
  });

  // ------------------------------------------------ the list, in workers
  let running = null; // the workers of the list being made, and their parts
  let spares = []; // workers made ahead, their module loaded
  let source = null; // the Blob of the last list run
  let sourceName = "";
  let rowsMade = 0;
  let download = null;
  let started = 0;
  let faultsShown = 0;
  let faultTotal = 0;

  // How the list being made is read: as lines (0), as copied cells
  // (NUMEROLOGY_CELLS), or as a sheet (its kind's flag) with the columns a
  // person chose ("" where the titles choose).
  let sheetKind = 0;
  let choice = { name: "", date: "" };

  function listFlags() {
    let flags = readingFlags() | sheetKind;
    if ($("list-json").checked) flags |= N.NUMEROLOGY_JSON_LINES;
    else if ($("list-bom").checked) flags |= N.NUMEROLOGY_BYTE_ORDER_MARK;
    if ($("list-profile").checked) flags |= N.NUMEROLOGY_PROFILE;
    return flags;
  }

  // A worker of this script, handed the compiled module to load.
  function readyWorker() {
    const script = URL.createObjectURL(new Blob([ownScript], { type: "text/javascript" }));
    const made = new Worker(script);
    numerologyModule.then((module) => made.postMessage({ module }));
    return { worker: made, script };
  }

  // Two workers ready for the next list (a long one is made in two parts).
  function readySpares() {
    while (spares.length < 2) spares.push(readyWorker());
  }

  function stopWorker() {
    // A file being written and not finished is left as the browser's
    // abandoned write: never a table cut short under the file's name.
    if (running && running.writable && !running.delivered) running.writable.abort().catch(() => {});
    if (running) {
      for (const part of running.parts) {
        part.worker.terminate();
        URL.revokeObjectURL(part.script);
      }
    }
    running = null;
    $("list-cancel").disabled = true;
    $("list-progress").hidden = true;
  }

  function showRows(rows) {
    const head = $("rows").tHead;
    const body = $("rows").tBodies[0];
    head.replaceChildren();
    body.replaceChildren();
    if (rows.length === 0) return;
    // A sheet's row holds its own fields by title: a column each.
    const columns = Object.keys(rows[0]).flatMap((key) => key === "fields" && rows[0].fields
      && typeof rows[0].fields === "object" ? Object.keys(rows[0].fields).map((title) => [key, title]) : [[key]]);
    const headRow = head.insertRow();
    for (const column of columns) {
      const cell = document.createElement("th");
      cell.scope = "col";
      cell.textContent = column[column.length - 1];
      headRow.append(cell);
    }
    for (const row of rows) {
      const line = body.insertRow();
      for (const column of columns) {
        const value = column.length === 1 ? row[column[0]] : (row[column[0]] || {})[column[1]];
        line.insertCell().textContent = value === null || value === undefined ? ""
          : Array.isArray(value) ? value.join(" ")
          : typeof value === "object" ? JSON.stringify(value) : String(value);
      }
    }
  }

  function addFaults(faults) {
    const list = $("faults");
    for (const fault of faults) {
      // The page lists the first thousand; the count tells of the rest.
      if (faultsShown >= 1000) break;
      const item = document.createElement("li");
      // A sheet's fault names its row as a spreadsheet numbers it, and the
      // person, as numerology-table does.
      const where = fault.row > 0
        ? `row ${fault.row}${fault.person ? ` ('${fault.person}')` : ""}` : `line ${fault.line}`;
      item.textContent = `${where}: ${forPeople(fault.code, fault.message)}`;
      list.append(item);
      faultsShown++;
    }
  }

  function showFaultCount(final) {
    const shown = faultsShown < faultTotal ? ` (the first ${faultsShown} are listed)` : "";
    show("faults-count", faultTotal === 0
      ? (final ? "None: every line got its row with all its numbers." : "None so far.")
      : `${faultTotal.toLocaleString("en")} line${faultTotal === 1 ? "" : "s"}${shown}.`);
  }

  // A list this long, of plain lines in one byte a character, is made in
  // two parts at once, cut at the end of a line near its middle.
  const CUT_FROM = 1 << 19;

  // Where to cut `blob`, and where its first line ends; null to make it whole.
  async function cutOf(blob, flags) {
    if (blob.size < CUT_FROM || (flags & SHEETS()) !== 0) return null;
    const head = new Uint8Array(await blob.slice(0, 4096).arrayBuffer());
    // UTF-16 (zero bytes, or its mark) is never cut.
    if (head.includes(0) || (head[0] === 0xff && head[1] === 0xfe) || (head[0] === 0xfe && head[1] === 0xff)) return null;
    const middle = Math.floor(blob.size / 2);
    const around = new Uint8Array(await blob.slice(middle, middle + 65536).arrayBuffer());
    const firstLine = head.indexOf(10) + 1;
    const lineEnd = around.indexOf(10);
    if (firstLine === 0 || lineEnd < 0 || middle + lineEnd + 1 >= blob.size) return null;
    return { at: middle + lineEnd + 1, firstLine };
  }

  // The parts of a list for its workers: the whole list, or its two halves.
  // The second half's table is given a first line of its own, "a", which is
  // never titles: its header and that line's row are left out, and its
  // lines are counted on from the first half's.
  function jobsOf(blob, flags, cut, toPage) {
    if (cut === null || toPage) return [{ source: blob, flags, dropLines: 0, firstLine: 0, rowsWanted: true, choice, toPage }];
    const json = (flags & N.NUMEROLOGY_JSON_LINES) !== 0;
    return [
      { source: blob.slice(0, cut.at), flags, dropLines: 0, firstLine: cut.firstLine, rowsWanted: true },
      { source: new Blob(["a\n", blob.slice(cut.at)]), flags, dropLines: json ? 1 : 2, firstLine: 0, rowsWanted: false },
    ];
  }

  // Runs a new list: `kind` says how it reads (0 as lines, NUMEROLOGY_CELLS
  // as copied cells, or a sheet's flag).
  function runNewList(blob, name, kind) {
    sheetKind = kind;
    $("list-write").disabled = false;
    choice = { name: "", date: "" };
    $("columns").hidden = true;
    runList(blob, name);
  }

  // Makes the table of `blob`: offered as a download, or, given a file's
  // writable stream, written into it as it is made.
  function runList(blob, name, writable = null) {
    stopWorker();
    if (download) URL.revokeObjectURL(download);
    download = null;
    source = blob;
    sourceName = name;
    faultsShown = 0;
    faultTotal = 0;
    $("list-download").hidden = true;
    $("faults").replaceChildren();
    showRows([]);
    show("faults-count", "");
    $("list-result").hidden = false;
    const progress = $("list-progress");
    progress.hidden = false;
    progress.value = 0;
    show("list-status", `Working on ${name}\u2026`);
    $("list-cancel").disabled = false;
    started = performance.now();
    performance.mark("numerology-list-start");
    const flags = listFlags();
    const thisRun = { parts: [], flags, writable, writing: Promise.resolve(), delivered: false };
    running = thisRun;
    cutOf(blob, flags).then((cut) => {
      if (running !== thisRun) return;
      thisRun.parts = jobsOf(blob, flags, cut, writable !== null).map((job, index) => {
        const made = spares.shift() || readyWorker();
        const part = { ...made, index, done: 0, total: job.source.size, rows: 0,
          faultCount: 0, final: false, blob: null, lines: 0, held: [] };
        made.worker.onmessage = (event) => partMessage(thisRun, part, event.data);
        made.worker.onerror = (event) => {
          event.preventDefault();
          if (running !== thisRun) return;
          stopWorker();
          show("list-status", `${name}: the table could not be made: ${event.message || "the worker stopped"}`);
        };
        // After the module, which a worker just made is handed first.
        numerologyModule.then(() => made.worker.postMessage(job));
        return part;
      });
    }).catch((error) => {
      // The file is gone or unreadable since it was chosen.
      if (running !== thisRun) return;
      stopWorker();
      show("list-status", `${name}: the table could not be made: ${error.message}`);
    });
  }

  // A message of a part's worker.
  function partMessage(thisRun, part, message) {
    // A cancelled run's last messages may still arrive.
    if (running !== thisRun) return;
    const parts = thisRun.parts;
    const first = parts[0];
    const name = sourceName;
    if (message.kind === "progress") {
      part.done = message.done;
      part.rows = message.rows;
      part.final = message.final;
      if (part.index === 0) {
        part.faultCount = message.faultCount;
        addFaults(message.faults);
      } else {
        // Its line 1 is the page's own; its lines follow the first part's.
        if (message.faults.some((fault) => fault.line === 1)) part.ownFault = 1;
        part.faultCount = message.faultCount - (part.ownFault || 0);
        part.held.push(...message.faults.filter((fault) => fault.line !== 1));
      }
      if (first.blob) passHeld(parts);
      const rows = parts.reduce((sum, each) => sum + each.rows, 0) - (parts.length - 1);
      const total = parts.reduce((sum, each) => sum + each.total, 0);
      $("list-progress").value = total === 0 ? 1 : parts.reduce((sum, each) => sum + each.done, 0) / total;
      faultTotal = parts.reduce((sum, each) => sum + each.faultCount, 0);
      const final = parts.every((each) => each.final);
      showFaultCount(final);
      show("list-status", `${name}: ${rows.toLocaleString("en")} rows so far\u2026`);
      if (final) finish(rows, thisRun.flags);
    } else if (message.kind === "piece") {
      thisRun.writing = thisRun.writing.then(() => thisRun.writable.write(message.bytes));
    } else if (message.kind === "done" && thisRun.writable) {
      thisRun.writing.then(() => thisRun.writable.close()).then(() => {
        thisRun.delivered = true;
        performance.mark("numerology-list-done");
        show("list-status", `${$("list-status").textContent} Written into ${thisRun.fileName}.`);
        if (running === thisRun && thisRun.rowsShown) {
          stopWorker();
          readySpares();
        }
      }).catch((error) => {
        if (running !== thisRun) return;
        stopWorker();
        show("list-status", `${name}: the table could not be written into ${thisRun.fileName}: ${error.message}`);
      });
    } else if (message.kind === "done") {
      part.blob = message.blob;
      part.lines = message.lines;
      if (first.blob) passHeld(parts);
      if (parts.every((each) => each.blob)) offer(parts.length === 1 ? first.blob : new Blob(parts.map((each) => each.blob),
        { type: first.blob.type }), thisRun.flags);
    } else if (message.kind === "rows") {
      showRows(message.rows);
      thisRun.rowsShown = true;
    } else if (message.kind === "columns") {
      showColumns(message.columns, "");
    } else if (message.kind === "refused") {
      stopWorker();
      $("list-result").hidden = true;
      showColumns(message.columns, message.message);
      show("list-status", `${name}: its titles do not say which column to read; choose below.`);
    } else if (message.kind === "not-text") {
      stopWorker();
      $("list-result").hidden = true;
      show("list-status", `${name} is ${notTextForPeople(message.message)}. Nothing was read: choose a text file of names, or save the sheet from your spreadsheet as \u201cCSV UTF-8\u201d and choose that.`);
    } else if (message.kind === "error") {
      stopWorker();
      show("list-status", `${name}: the table could not be made: ${message.message}`);
    }
    if (running === thisRun && thisRun.rowsShown && thisRun.delivered && parts.every((each) => each.final)) {
      stopWorker();
      readySpares();
    }
  }

  // The second part's refused lines, once the first part's lines are counted.
  function passHeld(parts) {
    for (const part of parts.slice(1)) {
      addFaults(part.held.splice(0).map((fault) => ({ ...fault, line: fault.line - 1 + parts[0].lines })));
    }
    showFaultCount(parts.every((each) => each.final));
  }

  function offer(blob, flags) {
    const json = (flags & N.NUMEROLOGY_JSON_LINES) !== 0;
    const base = source instanceof File ? fileNameOf(source.name.replace(/\.[^.]*$/, ""), "names") : "names";
    const fileName = `${base}-numbers.${json ? "jsonl" : "csv"}`;
    download = URL.createObjectURL(blob);
    const link = $("list-download");
    link.href = download;
    link.download = fileName;
    link.textContent = `Download ${fileName} (${rowsMade.toLocaleString("en")} row${rowsMade === 1 ? "" : "s"})`;
    link.hidden = false;
    running.delivered = true;
    performance.mark("numerology-list-done");
  }

  // Where the browser can write a file as it is made (the File System
  // Access API), the table of the last list is written into a file chosen
  // first, and never held whole in the page.
  function downloadName() {
    const json = (listFlags() & N.NUMEROLOGY_JSON_LINES) !== 0;
    const base = source instanceof File ? fileNameOf(source.name.replace(/\.[^.]*$/, ""), "names") : "names";
    return `${base}-numbers.${json ? "jsonl" : "csv"}`;
  }

  async function writeIntoFile() {
    if (!source) return;
    let handle = null;
    try {
      handle = await window.showSaveFilePicker({ suggestedName: downloadName() });
    } catch (error) {
      if (error.name !== "AbortError") show("list-status", `No file to write into: ${error.message}`);
      return;
    }
    const writable = await handle.createWritable();
    runList(source, sourceName, writable);
    if (running) running.fileName = handle.name;
  }

  if (typeof window.showSaveFilePicker === "function") {
    $("list-write").hidden = false;
    $("list-write").addEventListener("click", writeIntoFile);
  }

  function option(select, value, text) {
    const item = document.createElement("option");
    item.value = value;
    item.textContent = text;
    select.append(item);
  }

  // The sheet's columns as two lists of its titles: the name's column (or
  // columns, as first and last name) and the birth date's, as the library
  // chose them, or a choice to make where it could not.
  function showColumns(columns, refusal) {
    const numbered = columns.map((column, index) => ({ ...column, number: index + 1 }));
    const label = (column) => `${column.title || "(no title)"} (column ${column.number})`;
    const names = numbered.filter((column) => column.role & N.NUMEROLOGY_COLUMN_NAME);
    const nameSelect = $("name-column");
    nameSelect.replaceChildren();
    if (names.length === 0) option(nameSelect, "", "Choose the column of the name");
    if (names.length > 1) option(nameSelect, names.map((column) => column.number).join(","), names.map(label).join(" and "));
    for (const column of numbered) {
      option(nameSelect, String(column.number), label(column) +
        (column.role & N.NUMEROLOGY_COLUMN_NAME_RIVAL ? ": could be the name" : ""));
    }
    nameSelect.value = names.map((column) => column.number).join(",");
    const profile = $("list-profile").checked;
    $("date-column-field").hidden = !profile;
    const dates = numbered.filter((column) => column.role & N.NUMEROLOGY_COLUMN_BIRTH_DATE);
    const dateSelect = $("date-column");
    dateSelect.replaceChildren();
    if (dates.length === 0) option(dateSelect, "", "Choose the column of the birth date");
    for (const column of numbered) {
      option(dateSelect, String(column.number), label(column) +
        (column.role & N.NUMEROLOGY_COLUMN_DATE_RIVAL ? ": could be the birth date" : ""));
    }
    dateSelect.value = dates.length > 0 ? String(dates[0].number) : "";
    const nameDoubt = names.length === 0;
    const dateDoubt = profile && dates.length === 0;
    for (const [select, doubt] of [[nameSelect, nameDoubt], [dateSelect, dateDoubt]]) {
      if (doubt) select.setAttribute("aria-invalid", "true");
      else select.removeAttribute("aria-invalid");
    }
    const took = nameDoubt ? "" : `The name is read from ${names.map(label).join(" and ")}` +
      (profile ? (dateDoubt ? "; no column was taken for the birth date." : `, the birth date from ${label(dates[0])}.`) : ".");
    show("columns-said", refusal
      ? `Which column holds ${nameDoubt ? "the name" : "the birth date"}? The titles do not say: ${refusal}.`
      : `${took} Choose another below, and the table is made again.`);
    $("columns").hidden = false;
  }

  for (const id of ["name-column", "date-column"]) {
    $(id).addEventListener("change", () => {
      choice = { name: $("name-column").value, date: $("list-profile").checked ? $("date-column").value : "" };
      if (source) runList(source, sourceName);
    });
  }

  function finish(rows, flags) {
    rowsMade = rows;
    const seconds = ((performance.now() - started) / 1000).toFixed(1);
    const unit = (flags & N.NUMEROLOGY_JSON_LINES) !== 0 ? "JSON Lines (for programs)" : "CSV";
    show("list-status", `${sourceName}: ${rows.toLocaleString("en")} row${rows === 1 ? "" : "s"} of ${unit}, in ${seconds} s.`);
  }

  $("list-cancel").addEventListener("click", () => {
    stopWorker();
    show("list-status", `${sourceName}: cancelled.`);
  });
  // Whether text typed, pasted or dropped reads as a sheet: its first row
  // titles with a separator, from which the library's sheet reading tells
  // the name's column (or two that could be it). Its kind's flag; else its
  // lines are cells copied from a sheet (NUMEROLOGY_CELLS: a row's cells up
  // to its date are the name), which a file's lines never are.
  function sheetKindOf(text) {
    const x = numerology.x;
    const bytes = encoder.encode(text);
    const size = Math.min(bytes.length, N.NUMEROLOGY_TABLE_BLOCK);
    const table = numerology.alloc(x.numerology_table_size());
    const input = numerology.alloc(Math.max(size, 1));
    const outputSize = N.NUMEROLOGY_LONGEST_SHEET_ROW;
    const output = numerology.alloc(outputSize);
    const out = numerology.alloc(24);
    numerology.bytes().set(bytes.subarray(0, size), input);
    let fed = false;
    let result = x.numerology_table_start(table, N.NUMEROLOGY_SHEET);
    while (result === N.NUMEROLOGY_OK) {
      result = x.numerology_table_rows(table, output, outputSize, out, out + 8);
      if (result === N.NUMEROLOGY_NEEDS_INPUT && !fed) {
        result = x.numerology_table_feed(table, input, size, size === bytes.length ? 1 : 0, out + 4);
        fed = true;
      } else if (result === N.NUMEROLOGY_LINE_FAULT || result === N.NUMEROLOGY_BUFFER_FULL) {
        result = N.NUMEROLOGY_OK;
      }
    }
    const columns = columnsOf(numerology, table);
    for (const at of [table, input, output, out]) x.free(at);
    const named = columns.some((column) => column.role & (N.NUMEROLOGY_COLUMN_NAME | N.NUMEROLOGY_COLUMN_NAME_RIVAL));
    return columns.length > 1 && named ? N.NUMEROLOGY_SHEET : N.NUMEROLOGY_CELLS;
  }

  function runText(text, name) {
    runNewList(new Blob([text]), name, sheetKindOf(text));
  }

  $("list-run").addEventListener("click", () => runText($("list-text").value, "the names typed"));
  // A file chosen or dropped: run when it is text, else say what it is.
  async function runFile(files) {
    const file = files[0];
    if (!file) return;
    const others = files.length - 1;
    show("list-note", others > 0
      ? `${files.length} files were dropped; only the first, ${file.name}, was read: drop the others one at a time.`
      : "");
    // A zip archive may be a workbook, which the page reads itself; what
    // else is not text, the library's table says.
    const start = new Uint8Array(await file.slice(0, 4).arrayBuffer());
    let notText = "";
    let list = file;
    if (isZip(start)) {
      // A workbook's first sheet, as the CSV text LibreOffice saves.
      show("list-status", `Reading the workbook ${file.name}…`);
      let csv = null;
      let why = "";
      try {
        csv = await workbookCsv(file);
      } catch (error) {
        why = ` (${error.message})`;
      }
      if (csv === null) {
        notText = `${file.name} is a zip archive, but no workbook (.xlsx or .ods) could be read from it${why}: nothing was read. Save the sheet from your spreadsheet as \u201cCSV UTF-8\u201d and choose that.`;
      } else {
        list = new File([csv], file.name, { type: "text/csv" });
      }
    }
    if (notText) {
      stopWorker();
      source = null;
      $("list-download").hidden = true;
      $("list-result").hidden = true;
      show("list-status", notText);
      return;
    }
    // A sheet as numerology-table reads a file: by its name's ending.
    const kind = list !== file || /\.csv$/i.test(file.name) ? N.NUMEROLOGY_SHEET
      : /\.tsv$/i.test(file.name) ? N.NUMEROLOGY_TAB_SHEET : 0;
    runNewList(list, file.name, kind);
  }

  $("list-file").addEventListener("change", () => {
    const files = [...$("list-file").files];
    // Emptied, so that choosing the same file again runs it again.
    $("list-file").value = "";
    runFile(files);
  });
  // A file dropped anywhere on the page is a list, never a page to open.
  const dropZone = $("drop-zone");
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    dropZone.classList.add("over");
  });
  document.addEventListener("dragleave", (event) => {
    if (!event.relatedTarget) dropZone.classList.remove("over");
  });
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    dropZone.classList.remove("over");
    if (event.dataTransfer.files.length > 0) runFile([...event.dataTransfer.files]);
    else if (event.dataTransfer.getData("text/plain")) {
      // Text dragged from another program: into the box, and made.
      $("list-text").value = event.dataTransfer.getData("text/plain");
      runText($("list-text").value, "the text dropped");
    }
  });
  // Other options, the same list again.
  for (const id of ["list-json", "list-profile", "list-bom", "fold-accents", "date-order"]) {
    $(id).addEventListener("change", () => {
      $("list-bom").disabled = $("list-json").checked;
      if (id === "fold-accents" || id === "date-order") update();
      if (source) runList(source, sourceName);
    });
  }

  numerologyModule.then(async (module) => {
    numerology = await Numerology.load(module);
    person = new PersonCalls(numerology);
    show("version", `numerology ${numerology.string(numerology.x.numerology_version())}`);
    readAddress();
    update();
    // From the navigation's start to the first numbers shown.
    performance.mark("numerology-first-result");
    afterNextPaint(() => {
      // A date field with its calendar costs more to make than the rest of
      // the form together (20 to 40 ms on a slow machine), so the two are
      // made once the first numbers are painted, not while the page is read.
      for (const id of ["birth-date-picker", "on-date-picker"]) {
        $(id).type = "date";
        $(id).classList.remove("unmade");
      }
      document.body.dataset.ready = "true";
      if (!running) readySpares();
    });
  }).catch((error) => {
    show("load-message", `The page could not start: ${error.message}`);
  });
}

// The script stands in the page's head, after the module: the module is
// unpacked and compiled before the browser reads the page's body (in
// Chromium, as the script's first run ends), so that the first numbers are
// shown once the markup is read, before the page is first laid out and
// painted, not after a painting of the form that cannot answer yet.
if (typeof document === "undefined") {
  runWorker();
} else {
  const numerologyModule = compiledModule();
  const ownScript = document.currentScript.textContent;
  document.addEventListener("DOMContentLoaded", () => startPage(numerologyModule, ownScript));
}
