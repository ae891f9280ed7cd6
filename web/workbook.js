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

// XML as a tree of elements { name, attributes, kids, parent }: `name`
// and the attributes' names without their namespace's prefix, `kids` the
// elements and the texts (strings) in order. A worker has no DOMParser:
// the page reads the few parts of a workbook it needs itself. Each element
// named in `detach` is handed to `taken` once it is whole, and left out of
// the tree, so that a sheet's rows are read one at a time; `taken` is
// also given how far into the text the reading is.
const XML_TOKEN = /<!\[CDATA\[([\s\S]*?)\]\]>|<!-{2}[\s\S]*?-{2}>|<\?[\s\S]*?\?>|<!DOCTYPE[^>]*>|<(\/?)([^\s/>]+)((?:[^>"']|"[^"]*"|'[^']*')*?)(\/?)>|([^<]+)/g;
const XML_ATTRIBUTE = /([^\s=]+)\s*=\s*(?:"([^"]*)"|'([^']*)')/g;
const XML_ENTITY = /&(?:#x([0-9a-fA-F]+)|#(\d+)|(lt|gt|amp|quot|apos));/g;
const XML_NAMED = { lt: "<", gt: ">", amp: "&", quot: "\"", apos: "'" };
const localName = (name) => name.slice(name.indexOf(":") + 1);
const unescapeXml = (text) => (text.includes("&") ? text.replace(XML_ENTITY, (_, hex, decimal, named) =>
  (named ? XML_NAMED[named] : String.fromCodePoint(parseInt(hex ?? decimal, hex ? 16 : 10)))) : text);

function xmlOf(text, detach = new Set(), taken = () => {}) {
  const root = { name: "", attributes: {}, kids: [], parent: null };
  let node = root;
  XML_TOKEN.lastIndex = 0;
  for (let match; (match = XML_TOKEN.exec(text)) !== null;) {
    const [, cdata, closing, tag, attributeText, empty, chars] = match;
    if (chars !== undefined) {
      // Line ends as an XML reader gives them: a carriage return and line
      // feed, or a carriage return alone, as one line feed.
      if (node !== root) node.kids.push(unescapeXml(chars.replace(/\r\n?/g, "\n")));
    } else if (cdata !== undefined) {
      node.kids.push(cdata);
    } else if (tag === undefined) {
      continue; // a comment, a declaration
    } else if (closing) {
      if (node === root || node.name !== localName(tag)) throw new Error("a part of it is not XML");
      const whole = node;
      node = node.parent;
      if (detach.has(whole.name)) taken(whole, XML_TOKEN.lastIndex);
      else node.kids.push(whole);
    } else {
      const attributes = {};
      XML_ATTRIBUTE.lastIndex = 0;
      for (let pair; (pair = XML_ATTRIBUTE.exec(attributeText)) !== null;) {
        attributes[localName(pair[1])] = unescapeXml((pair[2] ?? pair[3]).replace(/\r\n?|[\t\n]/g, " "));
      }
      const made = { name: localName(tag), attributes, kids: [], parent: node };
      if (empty) {
        if (detach.has(made.name)) taken(made, XML_TOKEN.lastIndex);
        else node.kids.push(made);
      } else {
        node = made;
      }
    }
  }
  if (node !== root) throw new Error("a part of it is not XML");
  return root;
}

// Elements by name, among all below `node` or among its children alone.
function elements(node, name, found = []) {
  for (const kid of node.kids) {
    if (typeof kid === "string") continue;
    if (kid.name === name) found.push(kid);
    elements(kid, name, found);
  }
  return found;
}
const children = (node, name) => node.kids.filter((kid) => typeof kid !== "string" && kid.name === name);
const textOf = (node) => node.kids.map((kid) => (typeof kid === "string" ? kid : textOf(kid))).join("");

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
async function xlsxRows(zip, progress) {
  const workbook = xmlOf(await zipText(zip, "xl/workbook.xml"));
  const from1904 = elements(workbook, "workbookPr").some((e) => /^(1|true)$/.test(e.attributes.date1904 || ""));
  const sheet = elements(workbook, "sheet")[0];
  if (!sheet) throw new Error("the workbook has no sheet");
  const id = sheet.attributes.id;
  const relations = xmlOf(await zipText(zip, "xl/_rels/workbook.xml.rels"));
  const relation = elements(relations, "Relationship").find((r) => r.attributes.Id === id);
  if (!relation) throw new Error("the workbook does not say where its first sheet is");
  const target = relation.attributes.Target;
  const path = target.startsWith("/") ? target.slice(1) : "xl/" + target;
  const shared = [];
  const strings = await zipText(zip, "xl/sharedStrings.xml");
  // The text runs, without the phonetic guides of East Asian text.
  const runs = (node) => node.kids.map((kid) => (typeof kid === "string" ? ""
    : kid.name === "t" ? textOf(kid) : kid.name === "rPh" ? "" : runs(kid))).join("");
  if (strings) xmlOf(strings, new Set(["si"]), (item) => shared.push(runs(item)));
  const formats = new Map();
  const cellFormats = [];
  const styles = await zipText(zip, "xl/styles.xml");
  if (styles) {
    const document = xmlOf(styles);
    for (const format of elements(document, "numFmt")) formats.set(Number(format.attributes.numFmtId), format.attributes.formatCode);
    const xfs = elements(document, "cellXfs")[0];
    if (xfs) for (const xf of children(xfs, "xf")) cellFormats.push(Number(xf.attributes.numFmtId || 0));
  }
  const BUILT_IN = { 1: "0", 2: "0.00", 3: "#,##0", 4: "#,##0.00", 9: "0%", 10: "0.00%" };
  const rows = [];
  const sheetText = await zipText(zip, path);
  if (sheetText === null) throw new Error("the workbook lacks its first sheet");
  xmlOf(sheetText, new Set(["row"]), (row, at) => {
    const cells = [];
    const rowAt = Number(row.attributes.r || rows.length + 1) - 1;
    for (const cell of children(row, "c")) {
      const reference = cell.attributes.r;
      let column = cells.length;
      if (reference) {
        column = 0;
        for (const letter of reference.match(/^[A-Z]+/)[0]) column = column * 26 + letter.charCodeAt(0) - 64;
        column--;
      }
      const type = cell.attributes.t || "n";
      const valueNode = children(cell, "v")[0];
      const value = valueNode ? textOf(valueNode) : undefined;
      let text = "";
      if (type === "s") text = textCell(shared[Number(value)] ?? "");
      else if (type === "inlineStr") text = textCell(elements(cell, "t").map(textOf).join(""));
      else if (type === "b") text = value === "1" ? "TRUE" : "FALSE";
      else if (type === "str") text = textCell(value ?? "");
      else if (type === "e") text = value ?? "";
      else if (value !== undefined && value !== "") {
        const formatId = cellFormats[Number(cell.attributes.s || 0)] || 0;
        const code = formats.get(formatId) ?? BUILT_IN[formatId];
        text = EXCEL_DATE_FORMATS.has(formatId) || (formatId >= 164 && code && isDateCode(code))
          ? serialDate(Number(value), from1904) : shownNumber(Number(value), code);
      }
      cells[column] = text;
    }
    rows[rowAt] = cells;
    progress(rows.length, at / sheetText.length);
  });
  return rows;
}

// An ODF paragraph's text: its spaces, tabs and line breaks as written.
function odfText(node) {
  let text = "";
  for (const child of node.kids) {
    if (typeof child === "string") text += child;
    else if (child.name === "s") text += " ".repeat(Number(child.attributes.c || 1));
    else if (child.name === "tab") text += "\t";
    else if (child.name === "line-break") text += "\n";
    else if (child.name !== "annotation") text += odfText(child);
  }
  return text;
}

// The first table of an .ods workbook as rows of cell texts: dates from
// office:date-value, every other cell as shown.
async function odsRows(zip, progress) {
  const text = await zipText(zip, "content.xml");
  if (text === null) throw new Error("the workbook has no sheet");
  const rows = [];
  const attribute = (node, name) => node.attributes[name];
  // Empty cells and rows count only where something follows them: a sheet
  // ends in thousands of repeated empty ones.
  let emptyRows = 0;
  let first = null; // the first table, whose rows are the sheet's
  const inFirst = (row) => {
    for (let node = row.parent; node; node = node.parent) {
      if (node.name === "table") {
        first ??= node;
        return node === first;
      }
    }
    return false;
  };
  xmlOf(text, new Set(["table-row"]), (row, at) => {
    if (!inFirst(row)) return;
    const cells = [];
    let emptyCells = 0;
    for (const cell of row.kids.filter((c) => typeof c !== "string" && (c.name === "table-cell" || c.name === "covered-table-cell"))) {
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
      return;
    }
    for (; emptyRows > 0; emptyRows--) rows.push([]);
    for (let n = 0; n < repeat; n++) rows.push(cells);
    progress(rows.length, at / text.length);
  });
  if (first === null) throw new Error("the workbook has no sheet");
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

// A workbook's first sheet as CSV text, and its kind ("xlsx", "ods"), or
// null where the archive holds no workbook the page reads; progress(rows,
// part) is told of the rows read and the part of the sheet read so far.
async function workbookCsv(file, progress = () => {}) {
  const zip = zipEntries(new Uint8Array(await file.arrayBuffer()));
  if (zip.entries.has("xl/workbook.xml")) return { csv: csvOf(await xlsxRows(zip, progress)), kind: "xlsx" };
  if (zip.entries.has("content.xml")) return { csv: csvOf(await odsRows(zip, progress)), kind: "ods" };
  return null;
}
