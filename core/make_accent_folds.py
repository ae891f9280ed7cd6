#!/usr/bin/env python3
"""Writes core/accent_folds.cc from Unicode's UnicodeData.txt.

usage: make_accent_folds.py [--check FILE] [UNICODE_DATA] > core/accent_folds.cc

With --check, writes nothing and fails unless FILE holds what it would write.

A character folds to the ASCII letter that its full canonical decomposition
begins with, when it begins with one: é is e + U+0301, ễ is e + U+0302 +
U+0303. The letters that have no decomposition but a conventional ASCII
spelling are listed here by hand.
"""

import io
import sys

SPELLED = {
    0x00DF: "ss", 0x1E9E: "ss",  # ß ẞ
    0x00E6: "ae", 0x00C6: "ae",  # æ Æ
    0x0153: "oe", 0x0152: "oe",  # œ Œ
    0x00F8: "o", 0x00D8: "o",  # ø Ø
    0x0142: "l", 0x0141: "l",  # ł Ł
    0x0111: "d", 0x0110: "d",  # đ Đ
    0x00F0: "d", 0x00D0: "d",  # ð Ð
    0x00FE: "th", 0x00DE: "th",  # þ Þ
    0x0131: "i",  # ı
}

LOOKUP = """
}  // namespace

// Most accented Latin letters take two bytes of UTF-8: they are looked up by
// their number, without a search.
constexpr std::array<fold_letters, short_fold_count> short_folds = [] {
  std::array<fold_letters, short_fold_count> table{};
  for (const accent_fold& fold : folds) {
    if (fold.character < short_fold_count) {
      table[fold.character] = {{fold.letters[0], fold.letters[1]}};
    }
  }
  return table;
}();

std::string_view ascii_fold(char32_t character) {
  if (character < short_fold_count) {
    const char* const letters = short_folds[character].letters;
    return {letters, letters[0] == '\\0' ? 0u : letters[1] == '\\0' ? 1u : 2u};
  }
  const accent_fold* const end = folds + sizeof folds / sizeof folds[0];
  const accent_fold* const fold = std::lower_bound(
      folds, end, character, [](const accent_fold& entry, char32_t wanted) {
        return entry.character < wanted;
      });
  if (fold == end || fold->character != character) return {};
  return {fold->letters, fold->letters[1] == '\\0' ? 1u : 2u};
}
"""


def canonical_decompositions(path):
    """Maps each character with a canonical decomposition to it."""
    decompositions = {}
    with open(path, encoding="ascii") as data:
        for line in data:
            fields = line.split(";")
            if fields[5] and not fields[5].startswith("<"):
                decompositions[int(fields[0], 16)] = [
                    int(part, 16) for part in fields[5].split()]
    return decompositions


def first_of_full_decomposition(character, decompositions):
    while character in decompositions:
        character = decompositions[character][0]
    return character


def folds(path):
    decompositions = canonical_decompositions(path)
    table = dict(SPELLED)
    for character in decompositions:
        first = chr(first_of_full_decomposition(character, decompositions))
        if first.isascii() and first.isalpha():
            table[character] = first.lower()
    return sorted(table.items())


def main():
    arguments = sys.argv[1:]
    check = arguments[1] if arguments[:1] == ["--check"] else None
    if check:
        arguments = arguments[2:]
    path = arguments[0] if arguments else "/usr/share/unicode/UnicodeData.txt"
    out = io.StringIO()
    write_source(path, out)
    if not check:
        sys.stdout.write(out.getvalue())
        return 0
    with open(check, encoding="ascii") as committed:
        if committed.read() == out.getvalue():
            return 0
    print(f"{check} differs from what {path} gives: run\n"
          f"  python3 core/make_accent_folds.py > {check}")
    return 1


def write_source(path, out):
    out.write("// Made by core/make_accent_folds.py from Unicode's "
              "UnicodeData.txt:\n// do not edit.\n")
    out.write('#include "core/accent_folds.h"\n\n'
              "#include <algorithm>\n#include <array>\n\n"
              "namespace numerology::internal {\n\n"
              "namespace {\n\n"
              "struct accent_fold {\n"
              "  char32_t character;\n"
              "  char letters[2];  // one letter and a zero, or two\n"
              "};\n\n"
              "// Sorted by character, for a binary search; one a line.\n"
              "// clang-format off\n"
              "constexpr accent_fold folds[] = {\n")
    for character, letters in folds(path):
        quoted = "'" + "', '".join(letters) + "'"
        out.write(f"    {{0x{character:04X}, {{{quoted}}}}},\n")
    out.write("};\n// clang-format on\n")
    out.write(LOOKUP)
    out.write("\n}  // namespace numerology::internal\n")


if __name__ == "__main__":
    sys.exit(main())
