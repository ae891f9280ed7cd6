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
