// The page's script, and the worker's: a list's table is worked out in a
// worker made from this same text, so that the page works from file://.
// Every number, message and byte of output comes from the C interface
// compiled to WebAssembly; this script reads fields and shows results.
"use strict";

// The C interface's results, flags and sizes, from numerology.h.
const N = /*@NUMBERS@*/ null;

// The module's functions and memory, with the few helpers every call needs.
class Numerology {
  constructor(instance) {
    this.x = instance.exports;
    if (this.x._initialize) this.x._initialize();
  }

  static async load(bytes) {
    const { instance } = await WebAssembly.instantiate(bytes, {});
    return new Numerology(instance);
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

// A list into numerology-table's output, fed in blocks read from `source`
// (a Blob); posts progress and the refused lines, and returns the whole
// output as one Blob (a Blob of many small parts takes longer to make).
async function makeTable(numerology, source, flags) {
  const x = numerology.x;
  const table = numerology.alloc(x.numerology_table_size());
  const input = numerology.alloc(N.NUMEROLOGY_TABLE_BLOCK);
  const outputSize = 1 << 20;
  const output = numerology.alloc(outputSize);
  // written and taken (size_t), rows and line (int64)
  const out = numerology.alloc(24);
  const fault = numerology.alloc(N.NUMEROLOGY_LONGEST_FAULT);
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
  // Moves the rows written so far out of the module's memory.
  const keep = () => {
    const rowsWritten = numerology.bytes().subarray(output, output + filled);
    for (let at = 0; at < filled;) {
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
  for (;;) {
    if (outputSize - filled < N.NUMEROLOGY_LONGEST_ROW) keep();
    result = x.numerology_table_rows(table, output + filled, outputSize - filled, out, out + 8);
    filled += numerology.u32(out);
    rows += numerology.i64(out + 8);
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
    } else if (result === N.NUMEROLOGY_LINE_FAULT) {
      x.numerology_table_fault(table, out + 16, fault);
      faultCount++;
      // The page lists the first thousand; the count tells of the rest.
      if (faultCount <= 1000) {
        faults.push({ line: numerology.i64(out + 16), message: numerology.string(fault) });
      }
    } else {
      throw new Error(numerology.message(result));
    }
  }
  keep();
  chunks.push(chunk.subarray(0, chunkAt));
  post(true);
  const json = (flags & N.NUMEROLOGY_JSON_LINES) !== 0;
  return new Blob(chunks, { type: json ? "application/jsonl" : "text/csv" });
}

// The first rows of the table, as objects: the same list's first bytes as
// JSON Lines, read back. A row whose line the cut may have split is left out.
async function firstRows(numerology, source, flags, count) {
  const x = numerology.x;
  const size = Math.min(source.size, N.NUMEROLOGY_TABLE_BLOCK);
  const cut = size < source.size;
  const bytes = new Uint8Array(await source.slice(0, size).arrayBuffer());
  const table = numerology.alloc(x.numerology_table_size());
  const input = numerology.alloc(Math.max(size, 1));
  const outputSize = 1 << 20;
  const output = numerology.alloc(outputSize);
  const out = numerology.alloc(24);
  const fault = numerology.alloc(N.NUMEROLOGY_LONGEST_FAULT);
  numerology.bytes().set(bytes, input);
  const jsonFlags = (flags | N.NUMEROLOGY_JSON_LINES) & ~N.NUMEROLOGY_BYTE_ORDER_MARK;
  let text = "";
  let fed = false;
  let result = x.numerology_table_start(table, jsonFlags);
  while (result === N.NUMEROLOGY_OK && text.split("\n").length <= count + 1) {
    result = x.numerology_table_rows(table, output, outputSize, out, out + 8);
    text += numerology.text(output, numerology.u32(out));
    if (result === N.NUMEROLOGY_NEEDS_INPUT && !fed) {
      result = x.numerology_table_feed(table, input, size, 1, out + 4);
      fed = true;
    } else if (result === N.NUMEROLOGY_LINE_FAULT) {
      result = x.numerology_table_fault(table, out + 16, fault);
    } else if (result === N.NUMEROLOGY_BUFFER_FULL) {
      result = N.NUMEROLOGY_OK;
    }
  }
  const lines = text.split("\n").filter((line) => line !== "");
  if (cut) lines.pop();
  for (const at of [table, input, output, out, fault]) x.free(at);
  return lines.slice(0, count).map((line) => JSON.parse(line));
}

function runWorker() {
  self.onmessage = async (event) => {
    const { module, source, flags } = event.data;
    try {
      const numerology = await Numerology.load(module);
      postMessage({ kind: "rows", rows: await firstRows(numerology, source, flags, 20) });
      const blob = await makeTable(numerology, source, flags);
      postMessage({ kind: "done", blob });
    } catch (error) {
      postMessage({ kind: "error", message: String(error && error.message || error) });
    }
  };
}

// ------------------------------------------------------------------ page

const $ = (id) => document.getElementById(id);

// The module's bytes: base64 of gzip in the page, unpacked by the browser.
async function moduleBytes() {
  const packed = Uint8Array.from(atob($("module").textContent.trim()), (c) => c.charCodeAt(0));
  if (typeof DecompressionStream === "undefined") {
    throw new Error("this browser cannot unpack the page's code (it lacks DecompressionStream)");
  }
  const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Response(stream).arrayBuffer();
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
    this.born = numerology.alloc(12);
    this.on = numerology.alloc(12);
    this.date = numerology.alloc(12);
    this.reason = numerology.alloc(N.NUMEROLOGY_LONGEST_REASON);
    this.numbers = numerology.alloc(24);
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
    if (result === N.NUMEROLOGY_BAD_DATE) read.reason = this.n.string(this.reason);
    if (result === N.NUMEROLOGY_OK) {
      read.date = [this.n.i32(into), this.n.i32(into + 4), this.n.i32(into + 8)];
    }
    return read;
  }

  numbersOf(nameSize, flags) {
    const result = this.n.x.numerology_numbers_of(this.name, nameSize, flags, this.numbers);
    if (result !== N.NUMEROLOGY_OK) return { result };
    const at = this.numbers;
    return {
      result,
      chaldeanTotal: this.n.i32(at),
      pythagorasTotal: this.n.i32(at + 4),
      chaldeanNumber: this.n.i32(at + 8),
      pythagorasNumber: this.n.i32(at + 12),
      planet: this.n.string(at + 16),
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

// The library's reason for a date that needs an order, after which the
// page, like the programs, names the setting that gives one.
const EITHER_WAY = "the day and the month could be either way round";

// The text of a date field's refusal, as numerology-profile words it.
function dateMessage(text, read) {
  if (read.result !== N.NUMEROLOGY_BAD_DATE) return "";
  const hint = read.reason === EITHER_WAY ? ": say --date-order dmy or mdy" : "";
  return `'${text}': ${read.reason}${hint}`;
}

function show(id, text) {
  $(id).textContent = text;
}

// The report's labels of the numbers whose karmic debt the JSON names.
const DEBT_LABELS = { life_path: "Life path", expression: "Expression",
  heart: "Heart's desire", personality: "Personality", birthday: "Birthday" };

// Sets out the report for reading: its head, then each group of numbers,
// each number with its label, value, keywords and working, after the
// group's heading if it has one (a line of a label alone, "Chaldean"). The
// report's columns: the label, the number from column 19, the rest from
// column 25. The JSON object tells which numbers carry a karmic debt.
function renderReport(report, json) {
  const debtsOf = JSON.parse(json).karmic_debt;
  const debts = new Set(Object.keys(DEBT_LABELS).filter((key) => debtsOf[key])
    .map((key) => DEBT_LABELS[key]));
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
    for (const line of group.split("\n")) {
      if (!line.startsWith(" ") && line.length < 19) {
        const heading = document.createElement("h4");
        heading.className = "group-heading";
        heading.textContent = line;
        profile.append(heading);
        continue;
      }
      if (line.startsWith(" ") && working) {
        working.textContent += (working.textContent ? "\n" : "") + line.trim();
        continue;
      }
      const entry = document.createElement("div");
      entry.className = "entry";
      const label = document.createElement("dt");
      label.textContent = line.slice(0, 19).trim();
      const number = document.createElement("dd");
      const value = line.slice(19, 25).trim();
      number.className = "number";
      if (debts.has(label.textContent)) number.classList.add("debt");
      // A reduced number stays above 9 only as a master.
      else if (/^\d+$/.test(value) && Number(value) > 9) number.classList.add("master");
      number.textContent = value;
      const keywords = document.createElement("dd");
      keywords.className = "keywords";
      keywords.textContent = line.slice(25);
      working = document.createElement("dd");
      working.className = "working";
      entry.append(label, number, keywords, working);
      list.append(entry);
    }
    profile.append(list);
  }
}

function startPage() {
  const ownScript = document.currentScript.textContent;
  let numerology = null;
  let person = null;
  let copied = { json: "", report: "" };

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
    show("name-message", shown ? "" : numerology.message(numbers.result));

    const bornText = $("birth-date").value;
    const born = person.readDate(bornText, dateFlags, person.born);
    show("birth-date-message", dateMessage(bornText, born));
    if (born.date) $("birth-date-picker").value = born.date.map((part, index) =>
      String(part).padStart(index === 0 ? 4 : 2, "0")).join("-");
    else if (born.result === N.NUMEROLOGY_NO_DATE) $("birth-date-picker").value = "";
    const onText = $("on-date").value;
    let on = person.readDate(onText, dateFlags, person.on);
    show("on-date-message", dateMessage(onText, on));
    if (on.result === N.NUMEROLOGY_NO_DATE) {
      const today = new Date();
      const view = person.n.view();
      view.setInt32(person.on, today.getFullYear(), true);
      view.setInt32(person.on + 4, today.getMonth() + 1, true);
      view.setInt32(person.on + 8, today.getDate(), true);
      on = { result: N.NUMEROLOGY_OK };
    }

    let refusal = "";
    if (!shown) refusal = "no profile: " + numerology.message(numbers.result);
    else if (born.result === N.NUMEROLOGY_BAD_DATE) refusal = "no profile: the birth date is not a date";
    else if (on.result !== N.NUMEROLOGY_OK) refusal = "no profile: the date of the personal numbers is not a date";
    const ready = refusal === "" && name !== "";
    copied = { json: "", report: "" };
    if (ready) {
      const hasBorn = born.result === N.NUMEROLOGY_OK;
      const textFlags = nameFlags |
        ($("grid-with-numbers").checked ? N.NUMEROLOGY_GRID_WITH_NUMBERS : 0);
      const report = person.write("report", nameSize, hasBorn, textFlags);
      const json = person.write("json", nameSize, hasBorn, textFlags);
      if (report.result !== N.NUMEROLOGY_OK || json.result !== N.NUMEROLOGY_OK) {
        refusal = numerology.lastMessage();
      }
      else copied = { json: json.text, report: report.text };
    }
    show("profile-message", refusal);
    if (copied.report) renderReport(copied.report, copied.json);
    else $("profile").replaceChildren();
    show("report-text", copied.report);
    show("json-text", copied.json);
    $("copy-json").disabled = !copied.json;
    $("copy-report").disabled = !copied.report;
    show("copy-status", "");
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

  for (const id of ["name", "birth-date", "on-date"]) $(id).addEventListener("input", update);
  $("grid-with-numbers").addEventListener("change", update);
  $("birth-date-picker").addEventListener("change", () => {
    $("birth-date").value = $("birth-date-picker").value;
    update();
  });
  $("copy-json").addEventListener("click", () => copy("json", "JSON"));
  $("copy-report").addEventListener("click", () => copy("report", "report"));

  // ------------------------------------------------ the list, in a worker
  let worker = null;
  let workerScript = null;
  let source = null; // the Blob of the last list run
  let sourceName = "";
  let download = null;
  let started = 0;
  let faultsShown = 0;
  let faultTotal = 0;

  function listFlags() {
    let flags = readingFlags();
    if ($("list-json").checked) flags |= N.NUMEROLOGY_JSON_LINES;
    else if ($("list-bom").checked) flags |= N.NUMEROLOGY_BYTE_ORDER_MARK;
    if ($("list-profile").checked) flags |= N.NUMEROLOGY_PROFILE;
    return flags;
  }

  function stopWorker() {
    if (worker) worker.terminate();
    if (workerScript) URL.revokeObjectURL(workerScript);
    worker = null;
    workerScript = null;
    $("list-cancel").disabled = true;
    $("list-progress").hidden = true;
  }

  function showRows(rows) {
    const head = $("rows").tHead;
    const body = $("rows").tBodies[0];
    head.replaceChildren();
    body.replaceChildren();
    if (rows.length === 0) return;
    const columns = Object.keys(rows[0]);
    const headRow = head.insertRow();
    for (const column of columns) {
      const cell = document.createElement("th");
      cell.scope = "col";
      cell.textContent = column;
      headRow.append(cell);
    }
    for (const row of rows) {
      const line = body.insertRow();
      for (const column of columns) {
        const value = row[column];
        line.insertCell().textContent = value === null || value === undefined ? ""
          : Array.isArray(value) ? value.join(" ")
          : typeof value === "object" ? JSON.stringify(value) : String(value);
      }
    }
  }

  function addFaults(faults) {
    const list = $("faults");
    for (const fault of faults) {
      const item = document.createElement("li");
      item.textContent = `line ${fault.line}: ${fault.message}`;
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

  function runList(blob, name) {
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
    show("list-status", `Working on ${name}…`);
    $("list-cancel").disabled = false;
    started = performance.now();
    performance.mark("numerology-list-start");
    const flags = listFlags();
    workerScript = URL.createObjectURL(new Blob([ownScript], { type: "text/javascript" }));
    const thisWorker = new Worker(workerScript);
    worker = thisWorker;
    worker.onmessage = (event) => {
      // A cancelled run's last messages may still arrive.
      if (worker !== thisWorker) return;
      const message = event.data;
      if (message.kind === "rows") {
        showRows(message.rows);
      } else if (message.kind === "progress") {
        progress.value = message.total === 0 ? 1 : message.done / message.total;
        faultTotal = message.faultCount;
        addFaults(message.faults);
        showFaultCount(message.final);
        show("list-status", `${name}: ${message.rows.toLocaleString("en")} rows so far…`);
        if (message.final) finish(message.rows, flags);
      } else if (message.kind === "done") {
        const json = (flags & N.NUMEROLOGY_JSON_LINES) !== 0;
        const fileName = json ? "names.jsonl" : "names.csv";
        download = URL.createObjectURL(message.blob);
        const link = $("list-download");
        link.href = download;
        link.download = fileName;
        link.textContent = `Download ${fileName} (${message.blob.size.toLocaleString("en")} bytes)`;
        link.hidden = false;
        performance.mark("numerology-list-done");
        stopWorker();
      } else if (message.kind === "error") {
        stopWorker();
        show("list-status", `${name}: the table could not be made: ${message.message}`);
      }
    };
    worker.onerror = (event) => {
      event.preventDefault();
      if (worker !== thisWorker) return;
      stopWorker();
      show("list-status", `${name}: the table could not be made: ${event.message || "the worker stopped"}`);
    };
    numerologyModule.then((module) => {
      if (worker) worker.postMessage({ module, source: blob, flags });
    });
  }

  function finish(rows, flags) {
    const seconds = ((performance.now() - started) / 1000).toFixed(1);
    const unit = (flags & N.NUMEROLOGY_JSON_LINES) !== 0 ? "JSON Lines" : "CSV";
    show("list-status", `${sourceName}: ${rows.toLocaleString("en")} row${rows === 1 ? "" : "s"} of ${unit}, in ${seconds} s.`);
  }

  $("list-cancel").addEventListener("click", () => {
    stopWorker();
    show("list-status", `${sourceName}: cancelled.`);
  });
  $("list-run").addEventListener("click", () =>
    runList(new Blob([$("list-text").value]), "the names typed"));
  $("list-file").addEventListener("change", () => {
    const file = $("list-file").files[0];
    if (file) runList(file, file.name);
  });
  const dropZone = $("drop-zone");
  dropZone.addEventListener("dragover", (event) => {
    event.preventDefault();
    dropZone.classList.add("over");
  });
  dropZone.addEventListener("dragleave", () => dropZone.classList.remove("over"));
  dropZone.addEventListener("drop", (event) => {
    event.preventDefault();
    dropZone.classList.remove("over");
    const file = event.dataTransfer.files[0];
    if (file) runList(file, file.name);
  });
  // Other options, the same list again.
  for (const id of ["list-json", "list-profile", "list-bom", "fold-accents", "date-order"]) {
    $(id).addEventListener("change", () => {
      $("list-bom").disabled = $("list-json").checked;
      if (id === "fold-accents" || id === "date-order") update();
      if (source) runList(source, sourceName);
    });
  }

  const numerologyModule = moduleBytes();
  numerologyModule.then(async (bytes) => {
    numerology = await Numerology.load(bytes);
    person = new PersonCalls(numerology);
    show("version", `numerology ${numerology.string(numerology.x.numerology_version())}`);
    update();
    document.body.dataset.ready = "true";
    // From the navigation's start to the first numbers shown.
    performance.mark("numerology-first-result");
  }).catch((error) => {
    show("load-message", `The page could not start: ${error.message}`);
  });
}

if (typeof document === "undefined") runWorker();
else startPage();
