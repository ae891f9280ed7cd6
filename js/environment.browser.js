// Where a browser (or any environment but Node) finds the library's
// module: numerology.wasm beside the package's script, or where ready() is
// told, fetched. The package's numerology.js imports this file; nothing of
// Node's is reached from it.

// Its URL, asked only when it is fetched: a bundle may give another.
export function moduleUrl() {
  return new URL("./numerology.wasm", import.meta.url);
}

// Fetching takes time: the calls wait for ready().
export function moduleNow() {
  throw new Error("numerology: here the library's module is fetched: " +
    "await ready() before the first call");
}

// The bytes at a URL, fetched.
export async function moduleAt(place) {
  const response = await fetch(place);
  if (!response.ok) throw new Error(`numerology: ${place}: ${response.status}`);
  return response.arrayBuffer();
}
