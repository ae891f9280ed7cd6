// A list of names, a file, a sheet or cells typed: its table made in
// workers (web/tables.js), offered as a download, its first rows and its
// refused lines shown.

// Sets up the list's part of the page: `page` holds the module's
// compilation (numerologyModule), the script's own text for the workers
// (ownScript) and the page's Core once loaded (core, a promise).
function startList(page) {
  const { numerologyModule, ownScript } = page;
  let running = null; // the workers of the list being made, and their parts
  let spares = []; // workers made ahead, their module loaded
  let source = null; // the Blob of the last list run
  let sourceName = "";
  let sourceWhat = ""; // what the list is, in the status's words
  let profileChosen = false; // the profile's columns ticked or cleared by the person
  let sourceBegan = 0; // when its reading began, a workbook's included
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
    // The school's rules change the profile's columns alone.
    if ($("list-profile").checked) flags |= N.NUMEROLOGY_PROFILE | schoolFlags();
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
    if (running && running.cancelled) running.cancelled();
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

  // The preview's titles for the table's columns, in the page's words.
  const ROW_TITLES = {
    name: "Name", chaldean_total: "Chaldean total", chaldean_number: "Chaldean number",
    pythagoras_total: "Pythagorean total", pythagoras_number: "Pythagorean number", planet: "Planet",
    expression: "Expression", heart: "Heart's desire", personality: "Personality",
    hidden_passion: "Hidden passion", karmic_lessons: "Karmic lessons", karmic_debt: "Karmic debt",
    birth_date: "Birth date", life_path: "Life path", birthday: "Birthday", maturity: "Maturity",
    birth_number: "Birth number", destiny_number: "Destiny number", line: "Line", row: "Row",
  };

  // The first rows: the person's name and numbers first, then a sheet's
  // own columns by their titles, then the line and row they came from.
  function showRows(rows) {
    const head = $("rows").tHead;
    const body = $("rows").tBodies[0];
    head.replaceChildren();
    body.replaceChildren();
    if (rows.length === 0) return;
    const keys = Object.keys(rows[0]);
    const where = keys.filter((key) => key === "line" || key === "row");
    const fields = rows[0].fields && typeof rows[0].fields === "object" ? Object.keys(rows[0].fields) : [];
    const columns = [
      ...keys.filter((key) => !where.includes(key) && key !== "fields").map((key) => ({ title: ROW_TITLES[key] ?? key, of: (row) => row[key] })),
      ...fields.map((title) => ({ title, of: (row) => (row.fields || {})[title], own: true })),
      ...where.map((key) => ({ title: ROW_TITLES[key], of: (row) => row[key] })),
    ];
    const headRow = head.insertRow();
    for (const column of columns) {
      const cell = document.createElement("th");
      cell.scope = "col";
      cell.textContent = column.title;
      if (column.own) cell.className = "own";
      headRow.append(cell);
    }
    for (const row of rows) {
      const line = body.insertRow();
      for (const column of columns) {
        const value = column.of(row);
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
    // A row without a birth date has no numbers of the date, and is no
    // fault: said where the table has the date's columns.
    const dated = (running ? running.flags : listFlags()) & N.NUMEROLOGY_PROFILE
      ? " A row without a birth date has none of the date's numbers." : "";
    show("faults-count", faultTotal === 0
      ? (final ? `None: every line got its row, none refused.${dated}` : "None so far.")
      : `${faultTotal.toLocaleString("en")} line${faultTotal === 1 ? "" : "s"} got ${faultTotal === 1 ? "its row" : "their rows"} with fewer numbers or none, each for the reason listed${shown}.${dated}`);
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
  async function runNewList(blob, name, kind, what, began = performance.now()) {
    // A sheet with a birth date's column gets the date's numbers, unless
    // the person chose otherwise.
    if (!profileChosen) {
      $("list-profile").checked = (kind & SHEETS()) !== 0 && await hasBirthDateColumn(await page.core, blob, kind);
    }
    sheetKind = kind;
    sourceWhat = what;
    sourceBegan = began;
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
    // The time said is the whole reading's: a workbook's reading, once,
    // and the table's.
    started = sourceBegan || performance.now();
    sourceBegan = 0;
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
    link.hidden = rowsMade === 0;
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
    if (rows === 0) {
      // Nothing to offer: said in a sentence, with no table of no rows.
      show("list-status", source.size === 0 ? `${sourceName} is empty: there are no names in it to make a table of.`
        : sheetKind & SHEETS() ? `${sourceName} has its titles but no rows under them: there are no names to make a table of.`
          : `${sourceName} holds no names: there is nothing to make a table of.`);
      $("list-result").hidden = true;
      return;
    }
    const unit = (flags & N.NUMEROLOGY_JSON_LINES) !== 0 ? "JSON Lines (for programs)" : "CSV";
    show("list-status", `${sourceName}, ${sourceWhat}: ${rows.toLocaleString("en")} row${rows === 1 ? "" : "s"} of ${unit}, in ${seconds} s.`);
  }

  $("list-cancel").addEventListener("click", () => {
    stopWorker();
    show("list-status", `${sourceName}: cancelled.`);
  });
  async function runText(text, name) {
    const blob = new Blob([text]);
    const kind = await sheetKindOf(await page.core, blob);
    runNewList(blob, name, kind, kind === N.NUMEROLOGY_SHEET ? "a sheet with its titles"
      : text.includes("\t") ? "cells pasted from a sheet" : "a list");
  }

  $("list-run").addEventListener("click", () => runText($("list-text").value, "the names typed"));
  // A file chosen or dropped: run when it is text, else say what it is.
  async function runFile(files) {
    const file = files[0];
    if (!file) return;
    show("list-file-name", file.name);
    const others = files.length - 1;
    show("list-note", others > 0
      ? `${files.length} files were dropped; only the first, ${file.name}, was read: drop the others one at a time.`
      : "");
    // A zip archive may be a workbook, which the page reads itself; what
    // else is not text, the library's table says.
    const start = new Uint8Array(await file.slice(0, 4).arrayBuffer());
    let list = file;
    let what = /\.csv$/i.test(file.name) ? "a CSV sheet" : /\.tsv$/i.test(file.name) ? "a sheet of tab-separated values"
      : "a list";
    const began = performance.now();
    if (isZip(start)) {
      // A workbook's first sheet, as the CSV text LibreOffice saves, read
      // in a worker: the page answers while it is read.
      const read = await readWorkbook(file);
      if (read === undefined) return; // cancelled, or another file chosen
      if (read.csv === null) {
        stopWorker();
        source = null;
        $("list-download").hidden = true;
        $("list-result").hidden = true;
        show("list-status", `${file.name} is a zip archive, but no workbook (.xlsx or .ods) could be read from it${read.why}: nothing was read. Save the sheet from your spreadsheet as \u201cCSV UTF-8\u201d and choose that.`);
        return;
      }
      list = new File([read.csv], file.name, { type: "text/csv" });
      what = `a workbook (.${read.kind})`;
    }
    // A sheet as numerology-table reads a file: by its name's ending.
    const kind = list !== file || /\.csv$/i.test(file.name) ? N.NUMEROLOGY_SHEET
      : /\.tsv$/i.test(file.name) ? N.NUMEROLOGY_TAB_SHEET : 0;
    runNewList(list, file.name, kind, what, began);
  }

  // Reads a workbook's first sheet in a worker, its progress shown by rows
  // and Cancel ready: { csv, kind }, { csv: null, why } where it holds no
  // workbook the page reads, or undefined where it was cancelled.
  function readWorkbook(file) {
    stopWorker();
    source = null;
    sourceName = file.name;
    $("list-download").hidden = true;
    $("list-result").hidden = true;
    const progress = $("list-progress");
    progress.hidden = false;
    progress.value = 0;
    $("list-cancel").disabled = false;
    show("list-status", `Reading the workbook ${file.name}\u2026`);
    const made = spares.shift() || readyWorker();
    const thisRun = { parts: [{ ...made }], flags: 0, writable: null, delivered: true };
    running = thisRun;
    return new Promise((resolve) => {
      thisRun.cancelled = () => resolve(undefined);
      made.worker.onmessage = (event) => {
        if (running !== thisRun) return;
        const message = event.data;
        if (message.kind === "workbook-progress") {
          progress.value = message.part;
          show("list-status", `Reading the workbook ${file.name}: ${message.rows.toLocaleString("en")} rows so far\u2026`);
          return;
        }
        thisRun.cancelled = null;
        stopWorker();
        if (message.kind === "workbook") resolve({ csv: message.csv, kind: message.workbookKind, why: "" });
        else resolve({ csv: null, why: ` (${message.message})` });
      };
      made.worker.onerror = (event) => {
        event.preventDefault();
        if (running !== thisRun) return;
        thisRun.cancelled = null;
        stopWorker();
        resolve({ csv: null, why: ` (${event.message || "the worker stopped"})` });
      };
      numerologyModule.then(() => made.worker.postMessage({ workbook: file }));
    });
  }

  $("list-file").addEventListener("change", () => {
    const files = [...$("list-file").files];
    // Emptied, so that choosing the same file again runs it again; the
    // browser's own words would then say no file is chosen, so the page
    // names the file read beside it instead.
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
  $("list-profile").addEventListener("change", () => {
    profileChosen = true;
  });
  // Other options, the same list again.
  for (const id of ["list-json", "list-profile", "list-bom", "fold-accents", "date-order",
    ...SCHOOL_CONTROLS.map(([control]) => control)]) {
    $(id).addEventListener("change", () => {
      $("list-bom").disabled = $("list-json").checked;
      if (source) runList(source, sourceName);
    });
  }

  return { readySpares, busy: () => running !== null };
}
