#!/usr/bin/env python3
"""Prints COUNT names, one a line, the same every time (fixed seed): a first
name and a surname of lengths and letters like real names.

usage: make_names.py COUNT"""

import random
import sys

LETTERS = "abcdefghijklmnopqrstuvwxyz"
# How often each letter stands in English text, in percent.
WEIGHTS = [8.2, 1.5, 2.8, 4.3, 12.7, 2.2, 2.0, 6.1, 7.0, 0.2, 0.8, 4.0, 2.4,
           6.7, 7.5, 1.9, 0.1, 6.0, 6.3, 9.1, 2.8, 1.0, 2.4, 0.2, 2.0, 0.1]


def main():
    rng = random.Random(20261213)
    word = lambda low, high: "".join(rng.choices(
        LETTERS, WEIGHTS, k=rng.randint(low, high))).capitalize()
    out = sys.stdout
    for _ in range(int(sys.argv[1])):
        out.write(f"{word(3, 8)} {word(4, 10)}\n")


if __name__ == "__main__":
    main()
