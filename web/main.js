// The page starts: the module unpacked and compiled from the page's head, the
// person's and the list's parts set up, the first numbers shown.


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

// Runs `then` once the browser has painted what the page holds now; at once
// where the page is not shown, which gets no frames.
function afterNextPaint(then) {
  if (document.visibilityState === "hidden") then();
  else requestAnimationFrame(() => setTimeout(then, 0));
}

// Sets the page up once its markup is parsed; `numerologyModule` is the
// module's compilation, begun in the page's head.
function startPage(numerologyModule, ownScript) {
  const core = numerologyModule.then((module) => Core.load(module));
  const list = startList({ numerologyModule, ownScript, core });
  core.then((loaded) => {
    const update = startPerson(loaded);
    startTime(update);
    show("version", `numerology ${loaded.version()}`);
    readAddress();
    // The name's numbers first; the reading, which takes longer to draw,
    // once they are painted.
    update.numbersOnly();
    // From the navigation's start to the first numbers shown.
    performance.mark("numerology-first-result");
    afterNextPaint(() => {
      update();
      // A date field with its calendar costs more to make than the rest of
      // the form together (20 to 40 ms on a slow machine), so the two are
      // made once the first numbers are painted, not while the page is read.
      for (const id of ["birth-date-picker", "on-date-picker"]) {
        $(id).type = "date";
        $(id).classList.remove("unmade");
      }
      document.body.dataset.ready = "true";
      if (!list.busy()) list.readySpares();
    });
  }).catch((error) => {
    show("load-message", `The page could not start: ${error.message}`);
  });
}

// The script stands in the page's head, after the module: the module is
// unpacked and compiled before the browser reads the page's body (in
// Chromium, as the script's first run ends), so that the first numbers are
// shown once the markup is read, before the page is first laid out and
// painted, not after a painting of the form that cannot answer yet. In a
// worker, made from the script's own text, it makes tables.
if (typeof document === "undefined") {
  runWorker();
} else {
  const numerologyModule = compiledModule();
  const ownScript = document.currentScript.textContent;
  document.addEventListener("DOMContentLoaded", () => startPage(numerologyModule, ownScript));
}
