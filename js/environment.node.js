// Where Node finds the library's module: numerology.wasm beside the
// package's script, read from disk, at once on the first call or later for
// ready(). The package's numerology.node.js imports this file.

import { readFileSync } from "node:fs";
import { readFile } from "node:fs/promises";

// Its URL, asked only when it is read: a bundle may give the module itself.
export function moduleUrl() {
  if (!import.meta.url) {
    throw new Error("numerology: this script has no URL beside which to " +
      "find numerology.wasm (a bundle?): give ready() the module's bytes " +
      "or path");
  }
  return new URL("./numerology.wasm", import.meta.url);
}

// Its bytes, read now.
export function moduleNow() {
  return readFileSync(moduleUrl());
}

// The bytes at a path, a file: URL, or an http(s) URL.
export async function moduleAt(place) {
  const text = String(place);
  if (/^https?:/i.test(text)) {
    const response = await fetch(text);
    if (!response.ok) {
      throw new Error(`numerology: ${text}: ${response.status}`);
    }
    return response.arrayBuffer();
  }
  return readFile(/^file:/i.test(text) ? new URL(text) : text);
}
