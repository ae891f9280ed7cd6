#!/usr/bin/env python3
"""Prints COUNT names, one a line, the same every time (fixed seed): a first
name and a surname of lengths and letters like real names.

With --accented, about one letter in six carries an accent, as in lists of
French, Spanish, German or Polish names. With --dates, each name is followed
by a tab and a birth date, YYYY-MM-DD. With --sheet, a CSV sheet of COUNT
customers instead: an id, the name, an ISO birth date and an e-mail.

usage: make_names.py COUNT [--accented] [--dates | --sheet]"""

import random
import sys

LETTERS = "abcdefghijklmnopqrstuvwxyz"
# How often each letter stands in English text, in percent.
WEIGHTS = [8.2, 1.5, 2.8, 4.3, 12.7, 2.2, 2.0, 6.1, 7.0, 0.2, 0.8, 4.0, 2.4,
           6.7, 7.5, 1.9, 0.1, 6.0, 6.3, 9.1, 2.8, 1.0, 2.4, 0.2, 2.0, 0.1]


# Accented forms of the letters that carry accents most.
ACCENTED = {"a": "\u00e1\u00e0\u00e4\u00e2\u0105", "e": "\u00e9\u00e8\u00ea\u00eb\u0119",
            "i": "\u00ed\u00ef", "o": "\u00f3\u00f6\u00f4\u00f8",
            "u": "\u00fa\u00fc\u00f9", "n": "\u00f1\u0144", "c": "\u00e7\u0107",
            "s": "\u00df\u015b", "l": "\u0142", "z": "\u017c\u017a"}


def main():
    rng = random.Random(20261213)
    accented = "--accented" in sys.argv[2:]
    dates = "--dates" in sys.argv[2:]

    def letter(plain):
        if accented and plain in ACCENTED and rng.random() < 0.3:
            return rng.choice(ACCENTED[plain])
        return plain

    word = lambda low, high: "".join(letter(plain) for plain in rng.choices(
        LETTERS, WEIGHTS, k=rng.randint(low, high))).capitalize()
    out = sys.stdout
    if "--sheet" in sys.argv[2:]:
        out.write("Id,Name,Birth date,E-mail\n")
        for number in range(1, int(sys.argv[1]) + 1):
            first, last = word(3, 8), word(4, 10)
            date = (f"{rng.randint(1930, 2010)}-{rng.randint(1, 12):02}-"
                    f"{rng.randint(1, 28):02}")
            out.write(f"{number},{first} {last},{date},"
                      f"{first.lower()}.{last.lower()}@example.com\n")
        return
    for _ in range(int(sys.argv[1])):
        date = ""
        if dates:
            date = (f"\t{rng.randint(1900, 2025)}-{rng.randint(1, 12):02}-"
                    f"{rng.randint(1, 28):02}")
        out.write(f"{word(3, 8)} {word(4, 10)}{date}\n")


if __name__ == "__main__":
    main()
