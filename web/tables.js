// A list's table, made by the library's table (CoreTable of js/core.js)
// in one loop: in the workers for a list's download, its first rows and its
// count of lines, and on the page to tell whether text typed is a sheet.

// The flags of the two kinds of sheet.
const SHEETS = () => N.NUMEROLOGY_SHEET | N.NUMEROLOGY_TAB_SHEET;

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

// The table of `source` (a Blob), fed a piece at a time; a sheet's chosen
// columns (numbers or titles, "" for the titles' choice) are handed over
// first. Each of the calls in `on` is optional: output(bytes) takes the
// rows written so far (a view into the module's memory, to be copied
// before the next call), columns(columns) the sheet's columns once its
// titles are read, fault(fault) each line refused, progress(read, rows)
// every 100 ms, enough() stops the table early. Returns { ended, rows }:
// ended is the table's last result (NUMEROLOGY_END, or NUMEROLOGY_NOT_TEXT
// or NUMEROLOGY_COLUMNS with its fault, or NUMEROLOGY_OK where enough()
// stopped it), rows the count of rows made.
async function driveTable(core, source, flags, choice, on = {}) {
  const table = core.table(flags);
  const sheet = (flags & SHEETS()) !== 0;
  const nextPiece = pieceReader(source);
  let columnsTold = !sheet;
  let piece = new Uint8Array(0);
  let read = 0;
  let ended = source.size === 0;
  let posted = 0;
  const output = () => {
    if (on.output && table.filled > 0) {
      on.output(core.bytes().subarray(table.output, table.output + table.filled));
    }
    table.filled = 0;
  };
  try {
    if (table.result !== N.NUMEROLOGY_OK) throw new Error(core.message(table.result));
    if (sheet && choice && (choice.name || choice.date)) {
      table.chooseColumns(choice.name || "", (flags & N.NUMEROLOGY_PROFILE) !== 0 ? choice.date || "" : "");
    }
    for (;;) {
      if (table.full()) output();
      const result = table.rows();
      if (!columnsTold && result !== N.NUMEROLOGY_NEEDS_INPUT && result !== N.NUMEROLOGY_COLUMNS) {
        // The titles are read: the columns the library took.
        const columns = table.columns();
        if (columns.length > 0) {
          if (on.columns) on.columns(columns);
          columnsTold = true;
        }
      }
      if (on.enough && on.enough()) return { ended: N.NUMEROLOGY_OK, rows: table.rowCount };
      if (result === N.NUMEROLOGY_END) {
        output();
        return { ended: result, rows: table.rowCount };
      }
      if (result === N.NUMEROLOGY_NEEDS_INPUT) {
        while (piece.length === 0 && !ended) {
          const next = await nextPiece();
          if (next === null) {
            ended = true;
          } else {
            piece = next;
            read += next.length;
          }
        }
        // The stream tells its end only when asked for more.
        if (piece.length <= N.NUMEROLOGY_TABLE_BLOCK && read === source.size) ended = true;
        const { result: fed, taken } = table.feed(piece, ended && piece.length <= N.NUMEROLOGY_TABLE_BLOCK);
        if (fed !== N.NUMEROLOGY_OK) throw new Error(core.message(fed));
        piece = piece.subarray(taken);
        if (on.progress && performance.now() - posted > 100) {
          on.progress(read, table.rowCount);
          posted = performance.now();
        }
      } else if (result === N.NUMEROLOGY_BUFFER_FULL) {
        output();
      } else if (result === N.NUMEROLOGY_NOT_TEXT) {
        // A picture, a PDF, an Office file: what it is, in the library's words.
        return { ended: result, rows: 0, fault: table.fault(false) };
      } else if (result === N.NUMEROLOGY_COLUMNS) {
        // The titles do not tell the columns: the person chooses.
        return { ended: result, rows: 0, fault: table.fault(false), columns: table.columns() };
      } else if (result === N.NUMEROLOGY_LINE_FAULT) {
        if (on.fault) on.fault(table.fault(sheet));
      } else {
        throw new Error(core.message(result));
      }
    }
  } finally {
    table.free();
  }
}

// A list into numerology-table's output, read from `source` (a Blob);
// posts progress and the refused lines, and returns the whole output as
// one Blob (a Blob of many small parts takes longer to make), without its
// first `dropLines` lines; or, `toPage`, posts the output to the page a
// piece at a time, to be written into a file, and keeps none.
async function makeTable(core, source, flags, dropLines, choice, toPage) {
  const chunkSize = 1 << 24;
  const chunks = [];
  let chunk = new Uint8Array(0);
  let chunkAt = 0;
  const faults = [];
  let faultCount = 0;
  let dropping = dropLines;
  const post = (read, rows, final) => {
    postMessage({ kind: "progress", done: read, total: source.size, rows,
      faults: faults.splice(0), faultCount, final });
  };
  // Moves the rows written so far out of the module's memory.
  const keep = (rowsWritten) => {
    let at = 0;
    for (; dropping > 0 && at < rowsWritten.length; dropping--) {
      const end = rowsWritten.indexOf(10, at);
      at = end < 0 ? rowsWritten.length : end + 1;
      if (end < 0) break;
    }
    if (toPage && at < rowsWritten.length) {
      const piece = rowsWritten.slice(at);
      postMessage({ kind: "piece", bytes: piece }, [piece.buffer]);
      return;
    }
    while (at < rowsWritten.length) {
      if (chunkAt === chunk.length) {
        if (chunk.length > 0) chunks.push(chunk);
        chunk = new Uint8Array(chunkSize);
        chunkAt = 0;
      }
      const size = Math.min(rowsWritten.length - at, chunk.length - chunkAt);
      chunk.set(rowsWritten.subarray(at, at + size), chunkAt);
      chunkAt += size;
      at += size;
    }
  };
  const made = await driveTable(core, source, flags, choice, {
    output: keep,
    columns: (columns) => postMessage({ kind: "columns", columns }),
    fault: (fault) => {
      faultCount++;
      // The page lists the first thousand; the count tells of the rest.
      if (faultCount <= 1000) faults.push(fault);
    },
    progress: (read, rows) => post(read, rows, false),
  });
  if (made.ended === N.NUMEROLOGY_NOT_TEXT) return { notText: made.fault.message };
  if (made.ended === N.NUMEROLOGY_COLUMNS) return { refused: made.fault.message, columns: made.columns };
  chunks.push(chunk.subarray(0, chunkAt));
  post(source.size, made.rows, true);
  const json = (flags & N.NUMEROLOGY_JSON_LINES) !== 0;
  return { rows: made.rows, blob: new Blob(chunks, { type: json ? "application/jsonl" : "text/csv" }) };
}

// The first block of `source`, as a Blob of its own, and whether it is cut.
function firstBlock(source) {
  const size = Math.min(source.size, N.NUMEROLOGY_TABLE_BLOCK);
  return { head: source.slice(0, size), cut: size < source.size };
}

// The count of rows of a short list's table.
async function tableRows(core, source, flags) {
  const { head } = firstBlock(source);
  return (await driveTable(core, head, flags & ~N.NUMEROLOGY_BYTE_ORDER_MARK, null)).rows;
}

// The first rows of the table, as objects: the same list's first bytes as
// JSON Lines, read back. A row whose line the cut may have split is left out.
async function firstRows(core, source, flags, choice, count) {
  const { head, cut } = firstBlock(source);
  const jsonFlags = (flags | N.NUMEROLOGY_JSON_LINES) & ~N.NUMEROLOGY_BYTE_ORDER_MARK;
  const decoder = new TextDecoder();
  let text = "";
  await driveTable(core, head, jsonFlags, choice, {
    output: (bytes) => {
      text += decoder.decode(bytes);
    },
    enough: () => text.split("\n").length > count + 1,
  });
  const lines = text.split("\n").filter((line) => line !== "");
  if (cut) lines.pop();
  return lines.slice(0, count).map((line) => JSON.parse(line));
}

// Whether text typed, pasted or dropped reads as a sheet: its first row
// titles with a separator, from which the library's sheet reading tells
// the name's column (or two that could be it). Its kind's flag; else its
// lines are cells copied from a sheet (NUMEROLOGY_CELLS: a row's cells up
// to its date are the name), which a file's lines never are.
async function sheetKindOf(core, blob) {
  let columns = [];
  const { head } = firstBlock(blob);
  const made = await driveTable(core, head, N.NUMEROLOGY_SHEET, null, {
    columns: (found) => {
      columns = found;
    },
    enough: () => columns.length > 0,
  });
  if (made.columns) columns = made.columns;
  const named = columns.some((column) => column.role & (N.NUMEROLOGY_COLUMN_NAME | N.NUMEROLOGY_COLUMN_NAME_RIVAL));
  return columns.length > 1 && named ? N.NUMEROLOGY_SHEET : N.NUMEROLOGY_CELLS;
}

// Whether the sheet `blob`, of the kind `kind`, has a column the library
// takes as the birth date, by its titles.
async function hasBirthDateColumn(core, blob, kind) {
  let columns = [];
  const { head } = firstBlock(blob);
  const made = await driveTable(core, head, kind | N.NUMEROLOGY_PROFILE, null, {
    columns: (found) => {
      columns = found;
    },
    enough: () => columns.length > 0,
  });
  if (made.columns) columns = made.columns;
  return columns.some((column) => column.role & N.NUMEROLOGY_COLUMN_BIRTH_DATE);
}

// A worker is made before its list is chosen: the first message hands it the
// compiled module, the next its list.
function runWorker() {
  let loading = null;
  self.onmessage = async (event) => {
    const { module, source, flags, workbook } = event.data;
    try {
      if (module) {
        loading = Core.load(module);
        return;
      }
      if (workbook) {
        // A workbook's first sheet as CSV, its rows told as they are read.
        let posted = 0;
        const read = await workbookCsv(workbook, (rows, part) => {
          if (performance.now() - posted < 100) return;
          posted = performance.now();
          postMessage({ kind: "workbook-progress", rows, part });
        });
        postMessage(read ? { kind: "workbook", csv: new Blob([read.csv], { type: "text/csv" }), workbookKind: read.kind }
          : { kind: "workbook", csv: null });
        return;
      }
      const core = await loading;
      const { dropLines, firstLine, rowsWanted, choice, toPage } = event.data;
      // The download first: the first rows, a second small table, follow.
      const made = await makeTable(core, source, flags, dropLines, choice, toPage);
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
        (await tableRows(core, source.slice(0, firstLine), flags) === 0 ? 1 : 0) : 0;
      postMessage({ kind: "done", blob: made.blob, lines });
      if (rowsWanted) {
        postMessage({ kind: "rows", rows: await firstRows(core, source, flags, choice, 20) });
      }
    } catch (error) {
      postMessage({ kind: "error", message: String(error && error.message || error) });
    }
  };
}
