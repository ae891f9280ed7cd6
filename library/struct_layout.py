#!/usr/bin/env python3
"""The layout of the structs that numerology.h declares, read from the
header itself, so that the bindings' descriptions of it are written once:

  struct_layout.py HEADER --json            the layout as the npm package's
                                            and the page's scripts read their
                                            fields by (script_layout)
  struct_layout.py HEADER --c-check FILE    writes a C file that asserts each
                                            offset and size, compiled with
                                            the library: the layout read here
                                            is the compiler's

The header's structs hold 32-bit integers, chars, arrays of them and the
structs declared before, each field on a line of its own.
"""

import argparse
import json
import re
import sys

# Each scalar type the header uses: its size, which is its alignment.
SCALARS = {"int32_t": 4, "uint32_t": 4, "char": 1}


class LayoutError(Exception):
    pass


def without_comments(text):
    return re.sub(r"/\*.*?\*/|//[^\n]*", " ", text, flags=re.S)


def read_layout(header):
    """{struct: {"size", "align", "fields": [{"name", "type", "count",
    "offset"}]}} in the header's order."""
    text = without_comments(header)
    numbers = {name: int(value, 0) for name, value in re.findall(
        r"^\s*#define (NUMEROLOGY_[A-Z0-9_]+) (0x[0-9A-Fa-f]+|\d+)u?\s*$",
        text, re.M)}
    structs = {}
    for name, body, closing in re.findall(
            r"typedef struct (\w+) \{(.*?)\} (\w+);", text, re.S):
        if closing != name:
            raise LayoutError(f"struct {name} is typedef'd as {closing}")
        fields, offset, align = [], 0, 1
        for declaration in filter(None, (part.strip()
                                         for part in body.split(";"))):
            found = re.fullmatch(r"(\w+)\s+(\w+)(?:\s*\[\s*(\w+)\s*\])?",
                                 declaration)
            if not found:
                raise LayoutError(f"struct {name}: cannot read the field "
                                  f"{' '.join(declaration.split())!r}")
            kind, field, count = found.groups()
            if kind in SCALARS:
                size = field_align = SCALARS[kind]
            elif kind in structs:
                size = structs[kind]["size"]
                field_align = structs[kind]["align"]
            else:
                raise LayoutError(f"struct {name}: the field {field} is of "
                                  f"the unknown type {kind}")
            if count is None:
                count = 1
            elif count.isdigit():
                count = int(count)
            elif count in numbers:
                count = numbers[count]
            else:
                raise LayoutError(f"struct {name}: {field}[{count}] has no "
                                  "number of elements that the header gives")
            offset = -(-offset // field_align) * field_align
            fields.append({"name": field, "type": kind, "count": count,
                           "offset": offset})
            offset += size * count
            align = max(align, field_align)
        structs[name] = {"size": -(-offset // align) * align, "align": align,
                         "fields": fields}
    if not structs:
        raise LayoutError("the header declares no struct")
    return structs


def script_layout(layout):
    """The layout as the scripts read it: {struct: {"size", "fields":
    {name: {"at", "type", "count"}}}}."""
    return {name: {"size": struct["size"], "fields": {
        field["name"]: {"at": field["offset"], "type": field["type"],
                        "count": field["count"]}
        for field in struct["fields"]}} for name, struct in layout.items()}


def c_check(layout):
    """A C file that fails to compile where the compiler lays out a struct
    otherwise than read_layout."""
    lines = ["/* Made by library/struct_layout.py from numerology.h. */",
             "#include <stddef.h>", "", '#include "numerology/numerology.h"',
             ""]
    for name, struct in layout.items():
        lines.append(f"_Static_assert(sizeof({name}) == {struct['size']}, "
                     f'"the size of {name}");')
        for field in struct["fields"]:
            lines.append(
                f"_Static_assert(offsetof({name}, {field['name']}) == "
                f"{field['offset']}, \"the place of {name}.{field['name']}\");")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("header")
    what = parser.add_mutually_exclusive_group(required=True)
    what.add_argument("--json", action="store_true")
    what.add_argument("--c-check", metavar="FILE")
    arguments = parser.parse_args()
    try:
        with open(arguments.header, encoding="utf-8") as file:
            header = file.read()
        layout = read_layout(header)
    except (LayoutError, OSError) as error:
        print(f"struct_layout.py: {arguments.header}: {error}",
              file=sys.stderr)
        return 1
    if arguments.json:
        print(json.dumps(script_layout(layout), indent=1))
    else:
        text = c_check(layout)
        try:
            with open(arguments.c_check, encoding="utf-8") as file:
                if file.read() == text:
                    return 0
        except OSError:
            pass
        with open(arguments.c_check, "w", encoding="utf-8") as file:
            file.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
