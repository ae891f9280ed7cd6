#!/usr/bin/env python3
"""Makes numerology.html, one file that works opened from disk: the page's
markup and style, its script, and the WebAssembly module, gzipped (its
tables of numbers shrink to a fifth) and in base64; the page unpacks it with
the browser's DecompressionStream.

The module must import nothing (a browser gives it nothing to import) and
export every function the page calls. The page's one script is js/core.js
(the package's binding, its exports made plain names of the script) and
then the page's own scripts in their order; core.js gets the C interface's
numbers (results, flags, sizes) and its structs' layout from numerology.h,
so that they are written once; the script goes in without its lines of
comment and its indents. The page's Content-Security-Policy allows
that script by its hash, made here, and no other script, handler or
javascript: address. The page may not pass PAGE_LIMIT bytes.

usage: make_page.py --module WASM --interface NUMEROLOGY_H --html PAGE_HTML
                    --core CORE_JS --script JS [--script JS...]
                    --exports "NAME;NAME..." --output HTML
       make_page.py --check HTML --exports "NAME;NAME..."
"""

import argparse
import base64
import gzip
import hashlib
import json
import re
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "library"))
from struct_layout import LayoutError, read_layout, script_layout  # noqa: E402

PAGE_LIMIT = 256 * 1024

POLICY = ("default-src 'none'; script-src {script} 'wasm-unsafe-eval'; "
          "worker-src blob:; style-src 'unsafe-inline'; form-action 'none'; "
          "base-uri 'none'; object-src 'none'")

SCRIPT_PATTERN = re.compile(r"<script>(.*?)</script>", re.S)
# Markup that would run script outside the page's one script element.
RUNS_SCRIPT = re.compile(r"<[a-z][^>]*\son[a-z]+\s*=|javascript:", re.I)

MODULE_PATTERN = re.compile(
    r'<script type="application/gzip;base64" id="module">([A-Za-z0-9+/=]*)'
    r'</script>')


class PageError(Exception):
    pass


def leb128(data, at):
    """The unsigned LEB128 number at `at`, and where it ends."""
    value = shift = 0
    while True:
        if at >= len(data):
            raise PageError("the module ends inside a number")
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def name_at(data, at):
    size, at = leb128(data, at)
    return data[at:at + size].decode("utf-8"), at + size


def module_interface(data):
    """The module's imports ("module.name") and exports (names)."""
    if data[:8] != b"\0asm\1\0\0\0":
        raise PageError("not a WebAssembly module (version 1)")
    imports, exports = [], []
    at = 8
    while at < len(data):
        section = data[at]
        size, body = leb128(data, at + 1)
        at = body + size
        if section not in (2, 7):
            continue
        count, entry = leb128(data, body)
        for _ in range(count):
            if section == 2:
                module, entry = name_at(data, entry)
                field, entry = name_at(data, entry)
                imports.append(f"{module}.{field}")
                kind = data[entry]
                entry += 1
                # function: a type index; table: a type and limits; memory:
                # limits; global: a type and mutability.
                if kind == 0:
                    _, entry = leb128(data, entry)
                else:
                    if kind == 1:
                        entry += 1
                    if kind in (1, 2):
                        flags = data[entry]
                        _, entry = leb128(data, entry + 1)
                        if flags & 1:
                            _, entry = leb128(data, entry)
                    else:
                        entry += 2
            else:
                field, entry = name_at(data, entry)
                exports.append(field)
                _, entry = leb128(data, entry + 1)
    return imports, exports


def check_module(data, wanted):
    imports, exports = module_interface(data)
    if imports:
        raise PageError("the module imports " + ", ".join(imports) +
                        ": a page has nothing to give it")
    missing = [name for name in wanted if name not in exports]
    if missing:
        raise PageError("the module does not export " + ", ".join(missing))


def interface_numbers(header):
    """NUMEROLOGY_X -> value for each whole number that numerology.h defines."""
    return {name: int(value, 0) for name, value in re.findall(
        r"^#define (NUMEROLOGY_[A-Z0-9_]+) (0x[0-9A-Fa-f]+|\d+)u?\b", header,
        re.M)}


def put_once(text, marker, value):
    if text.count(marker) != 1:
        raise PageError(f"{marker} must stand once in the page's source")
    return text.replace(marker, value)


def script_hash(script):
    digest = hashlib.sha256(script.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def inline_core(core):
    """core.js as plain script: its exports become names of one scope, of
    which Core and N are the page's."""
    core = re.sub(r"^export ", "", core, flags=re.M)
    if re.search(r"^\s*(import|export)\b|import\.meta", core, re.M):
        raise PageError("core.js imports or exports what a plain script "
                        "cannot")
    return ("const { Core, N } = (() => {\n" + core +
            "\nreturn { Core, N };\n})();\n")


def without_comments(script):
    """The script without its lines of comment and its indents, which the
    browser does not need (a fifth of its size): outside template strings,
    a line that is a // comment alone is left out, and a line's leading
    spaces. A template string's lines are kept as they are."""
    kept = []
    in_template = False
    for line in script.split("\n"):
        if not in_template:
            if re.match(r"\s*//", line):
                continue
            line = line.lstrip(" ")
        kept.append(line)
        if line.count("`") % 2 == 1:
            in_template = not in_template
    if in_template:
        raise PageError("a template string of the page's script is not closed")
    return "\n".join(kept)


def make_page(arguments, wanted):
    with open(arguments.module, "rb") as file:
        module = file.read()
    check_module(module, wanted)
    with open(arguments.interface, encoding="utf-8") as file:
        header = file.read()
    numbers = interface_numbers(header)
    with open(arguments.core, encoding="utf-8") as file:
        script = '"use strict";\n' + inline_core(file.read())
    for path in arguments.script:
        with open(path, encoding="utf-8") as file:
            script += "\n" + file.read()
    with open(arguments.html, encoding="utf-8") as file:
        html = file.read()
    script = without_comments(script)
    # The script is the page's, and the worker's as a Blob of its text:
    # nothing in it may end the element early.
    if re.search(r"</script|<!--", script, re.I):
        raise PageError("the page's script holds text that would end its "
                        "<script>")
    script = put_once(script, "/*@NUMBERS@*/ null",
                      json.dumps(numbers, sort_keys=True))
    script = put_once(script, "/*@LAYOUT@*/ null",
                      json.dumps(script_layout(read_layout(header))))
    html = put_once(html, "@SCRIPT@", script)
    html = put_once(html, "@POLICY@",
                    POLICY.format(script=script_hash(script)))
    # No time in the gzip header: the same sources make the same page.
    packed = gzip.compress(module, compresslevel=9, mtime=0)
    html = put_once(html, "@MODULE@", base64.b64encode(packed).decode("ascii"))
    check_page(html, wanted)
    with open(arguments.output, "w", encoding="utf-8", newline="\n") as file:
        file.write(html)
    return len(html.encode("utf-8"))


def check_page(html, wanted):
    size = len(html.encode("utf-8"))
    if size > PAGE_LIMIT:
        raise PageError(f"numerology.html is {size} bytes, "
                        f"over its limit of {PAGE_LIMIT}")
    scripts = SCRIPT_PATTERN.findall(html)
    if len(scripts) != 1:
        raise PageError("the page holds no script, or more than one")
    meta = ('<meta http-equiv="Content-Security-Policy" content="'
            + POLICY.format(script=script_hash(scripts[0])) + '">')
    if html.count(meta) != 1:
        raise PageError("the page lacks its Content-Security-Policy: " + meta)
    outside = SCRIPT_PATTERN.sub("", MODULE_PATTERN.sub("", html))
    if RUNS_SCRIPT.search(outside):
        raise PageError("the page's markup holds a handler or a javascript: "
                        "address, which its policy refuses: "
                        + RUNS_SCRIPT.search(outside).group(0))
    modules = MODULE_PATTERN.findall(html)
    if len(modules) != 1:
        raise PageError("the page holds no module, or more than one")
    check_module(gzip.decompress(base64.b64decode(modules[0], validate=True)),
                 wanted)
    return size


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--module")
    parser.add_argument("--interface")
    parser.add_argument("--html")
    parser.add_argument("--core")
    parser.add_argument("--script", action="append", default=[])
    parser.add_argument("--output")
    parser.add_argument("--check")
    parser.add_argument("--exports", required=True)
    arguments = parser.parse_args()
    wanted = [name for name in arguments.exports.split(";") if name]
    try:
        if arguments.check:
            with open(arguments.check, encoding="utf-8") as file:
                size = check_page(file.read(), wanted)
            print(f"{arguments.check}: {size} bytes, within {PAGE_LIMIT}; "
                  f"the module imports nothing and exports {len(wanted)} "
                  "functions")
        else:
            size = make_page(arguments, wanted)
            print(f"numerology.html: {size} bytes ({size / 1024:.1f} KiB of "
                  f"{PAGE_LIMIT // 1024} KiB)")
    except (PageError, LayoutError, OSError, ValueError, EOFError) as error:
        print(f"make_page.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
