"""numerology: the Chaldean and Pythagorean numbers of a name, a person's
profile and Chaldean reading, numerology-profile's and numerology-table's
texts, and columns of numbers for many names at once, from the numerology
library, which the package holds (its extension module links it). Every
number and message comes from the library; this package checks and turns
Python values into its arguments and its results into Python values.
python/README.md (the package's description) is its whole reference."""

from __future__ import annotations

import datetime
from dataclasses import dataclass
from typing import (IO, Any, Iterable, Iterator, Literal, Optional, Sequence,
                    Union, overload)

from . import _numerology
from ._numerology import (BAD_CALENDAR_DATE, BAD_DATE, BAD_RECORD,
                          BEFORE_BIRTH, COLUMNS, COUNTED_IN_PART,
                          DAMAGED_TEXT, MISUSE, NAME_TOO_LONG, NO_DATE,
                          NOT_TEXT, NOTHING_TO_COUNT, OTHER_SCRIPT,
                          SHEET_TITLES, TWO_WAY_DATE, Numbers,
                          library_version, numbers)

__version__: str = _numerology.__version__

__all__ = [
    "Error", "Numbers", "Reduction", "Letter", "Pinnacle", "Profile",
    "ChaldeanNumber", "GridLine", "Chaldean", "Fault", "Column", "Table",
    "numbers", "profile", "chaldean", "report", "to_json", "forecast",
    "comparison", "read_date",
    "table", "numbers_of", "profiles_of", "library_version",
    "BAD_CALENDAR_DATE", "BAD_DATE", "COLUMNS", "MISUSE", "NAME_TOO_LONG",
    "NO_DATE", "NOT_TEXT", "NOTHING_TO_COUNT", "TWO_WAY_DATE",
    "BEFORE_BIRTH", "OTHER_SCRIPT", "COUNTED_IN_PART", "SHEET_TITLES",
    "BAD_RECORD", "DAMAGED_TEXT",
]

Name = Union[str, bytes]
DateLike = Union[datetime.date, str, bytes]
Source = Union[str, bytes, bytearray, memoryview, IO[bytes], IO[str],
               Iterable[str], Iterable[bytes]]
# A sheet's column, by its title or its number from 1.
ColumnChoice = Union[str, int]
DateOrder = Optional[Literal["dmy", "mdy"]]
# The schools' choices, named as numerology-profile's options name them.
YVowel = Literal["neighbours", "always", "never"]
WVowel = Literal["never", "after-vowel"]
LifePath = Literal["parts", "digits"]
Expression = Literal["whole", "by-name"]
Masters = Literal["11,22,33", "11,22,33,44", "none"]
PersonalYear = Literal["calendar", "birthday"]
KarmicDebt = Literal["sums", "parts"]
ChaldeanMasters = Literal["none", "11,22"]
Planets = Literal["cheiro", "vedic"]
Sheet = Union[bool, Literal["tsv"], None]
Encoding = Literal["utf-8", "utf-16le", "utf-16be", "windows-1252", "cp437",
                   "cp850"]


# Each keyword argument of a school: its choices, the default first, and
# the library's flag of each.
_SCHOOLS: dict[str, dict[str, int]] = {
    "y_vowel": {"neighbours": 0, "always": _numerology.Y_ALWAYS_VOWEL,
                "never": _numerology.Y_NEVER_VOWEL},
    "w_vowel": {"never": 0, "after-vowel": _numerology.W_AFTER_VOWEL},
    "life_path": {"parts": 0, "digits": _numerology.LIFE_PATH_DIGITS},
    "expression": {"whole": 0, "by-name": _numerology.EXPRESSION_BY_NAME},
    "masters": {"11,22,33": 0, "11,22,33,44": _numerology.MASTERS_TO_44,
                "none": _numerology.NO_MASTERS},
    "personal_year": {"calendar": 0,
                      "birthday": _numerology.PERSONAL_YEAR_BIRTHDAY},
    "karmic_debt": {"sums": 0, "parts": _numerology.KARMIC_DEBT_PARTS},
    "chaldean_masters": {"none": 0, "11,22": _numerology.CHALDEAN_MASTERS},
    "planets": {"cheiro": 0, "vedic": _numerology.VEDIC_PLANETS},
}
_ENCODINGS: dict[str, int] = {
    "utf-8": _numerology.ENCODING_UTF8,
    "utf-16le": _numerology.ENCODING_UTF16LE,
    "utf-16be": _numerology.ENCODING_UTF16BE,
    "windows-1252": _numerology.ENCODING_WINDOWS_1252,
    "cp437": _numerology.ENCODING_CP437,
    "cp850": _numerology.ENCODING_CP850}


@dataclass(frozen=True)
class Column:
    """A sheet's column: its number from 1, its title, and what the table
    takes it for: (a part of) the name, the birth date, or one of two
    columns that could both be the name's or the birth date's."""
    number: int
    title: str
    name: bool
    birth_date: bool
    name_rival: bool
    date_rival: bool


class Error(ValueError):
    """A refusal of the library: `code` is its result (numerology.h's
    NUMEROLOGY_*), `message` its words. A sheet refused with COLUMNS, whose
    titles do not tell the name's or the birth date's column, has its
    `columns`, to choose from; other refusals have none."""

    def __init__(self, code: int, message: str,
                 columns: Sequence[Column] = ()):
        super().__init__(code, message, tuple(columns))
        self.code = code
        self.message = message
        self.columns = tuple(columns)

    def __str__(self) -> str:
        return self.message


@dataclass(frozen=True)
class Reduction:
    """A total and how it reduces by digit sums, keeping the master
    numbers; karmic_debt is 13, 14, 16 or 19 met on the way, else 0."""
    total: int
    number: int
    karmic_debt: int
    steps: tuple[int, ...]


@dataclass(frozen=True)
class Letter:
    """A letter of a name ("a" to "z") and its Pythagorean worth."""
    letter: str
    worth: int


@dataclass(frozen=True)
class Pinnacle:
    """One of the four pinnacles of a life; to_age None for the rest of it."""
    number: Reduction
    from_age: int
    to_age: Optional[int]


@dataclass(frozen=True)
class Profile:
    """A person's numbers. Those that need the birth date are None without
    it; the personal year, month and day need the calendar date too."""
    name: Numbers
    expression: Reduction
    heart: Reduction
    personality: Reduction
    letters_of_value: tuple[int, ...]
    hidden_passion: tuple[int, ...]
    karmic_lessons: tuple[int, ...]
    karmic_debts: tuple[int, ...]
    cornerstone: Optional[Letter]
    capstone: Optional[Letter]
    first_vowel: Optional[Letter]
    balance: Optional[Reduction]
    subconscious_self: Optional[int]
    heart_personality_bridge: int
    birth_date: Optional[datetime.date]
    life_path: Optional[Reduction]
    birthday: Optional[Reduction]
    maturity: Optional[Reduction]
    rational_thought: Optional[Reduction]
    life_path_expression_bridge: Optional[int]
    pinnacles: Optional[tuple[Pinnacle, ...]]
    challenges: Optional[tuple[int, ...]]
    calendar_date: Optional[datetime.date]
    personal_year: Optional[Reduction]
    personal_month: Optional[Reduction]
    personal_day: Optional[Reduction]


@dataclass(frozen=True)
class ChaldeanNumber:
    """A Chaldean number and the compound it comes from: the total, the
    number it reduces to, the compound whose meaning it takes (read_as, 0
    for none), the number's planet and its keywords, and the compound's
    symbol and keywords ("" for none)."""
    total: int
    number: int
    read_as: int
    planet: str
    number_keywords: str
    symbol: str
    keywords: str


@dataclass(frozen=True)
class GridLine:
    """A line of the Lo Shu grid: its usual name and its three digits."""
    name: str
    digits: tuple[int, ...]


@dataclass(frozen=True)
class Chaldean:
    """The Chaldean reading: the name's compound number and, with a birth
    date (else None), the birth number, its planet and keywords, the
    destiny number, and the Lo Shu grid: grid[d - 1] is how often the
    digit d is in it, missing the digits it lacks, full_lines and
    empty_lines the lines that have all or none of their digits."""
    name: ChaldeanNumber
    birth: Optional[Reduction]
    birth_planet: Optional[str]
    birth_keywords: Optional[str]
    destiny: Optional[ChaldeanNumber]
    grid_with_numbers: bool
    grid: Optional[tuple[int, ...]]
    missing: Optional[tuple[int, ...]]
    full_lines: Optional[tuple[GridLine, ...]]
    empty_lines: Optional[tuple[GridLine, ...]]


@dataclass(frozen=True)
class Fault:
    """A line of a table's list that numerology-table reports: its number,
    from 1, and the message it prints after "FILE:LINE: ", but that where
    the program names its option (--date-order, --csv) the message names
    this package's keyword argument (date_order, csv). For a sheet: the
    record's first line, the message printed after "FILE: row N ('person'):
    ", the row as a spreadsheet numbers it (the titles are row 1; 0 for a
    list) and the person ("" when not known). `code` is the reason's code
    (TWO_WAY_DATE, OTHER_SCRIPT...). In numbers_of and profiles_of, line is
    the name's place among the names, from 1."""
    line: int
    message: str
    row: int = 0
    person: str = ""
    code: int = 0


# What the package adds to the library's words for a reason that one of
# its keyword arguments mends.
_numerology._register(Error, Fault, {
    TWO_WAY_DATE: ': give date_order="dmy" or "mdy"',
    SHEET_TITLES: ": give csv=True to read the input as a sheet"})


def _switch(argument: str, value: object) -> bool:
    if not isinstance(value, bool):
        raise TypeError(f"{argument} must be True or False, not "
                        f"{type(value).__name__}")
    return value


def _chosen(argument: str, value: object, choices: dict[str, int]) -> int:
    if not isinstance(value, str):
        raise TypeError(f"{argument} must be str, not {type(value).__name__}")
    if value not in choices:
        raise ValueError(f"{argument} is one of "
                         f"{', '.join(map(repr, choices))}, not {value!r}")
    return choices[value]


def _flags(fold_accents: bool, date_order: Optional[str],
           **schools: str) -> int:
    flags = (0 if _switch("fold_accents", fold_accents)
             else _numerology.KEEP_ACCENTS)
    if date_order is not None:
        flags |= _chosen("date_order", date_order,
                         {"dmy": _numerology.DAY_FIRST,
                          "mdy": _numerology.MONTH_FIRST})
    for argument, value in schools.items():
        flags |= _chosen(argument, value, _SCHOOLS[argument])
    return flags


def _date(d: tuple[int, int, int]) -> datetime.date:
    return datetime.date(*d)


def read_date(text: Name, date_order: DateOrder = None) -> datetime.date:
    """The date in text, read as the programs read a birth date:
    YYYY-MM-DD, YYYY/MM/DD, YYYYMMDD, DD.MM.YYYY, and with date_order "dmy"
    or "mdy" DD/MM/YYYY or MM/DD/YYYY. Raises Error when it is no date
    (NO_DATE for blank text), TypeError unless text is str or bytes."""
    date: datetime.date = _numerology._read_date(text,
                                                 _flags(True, date_order))
    return date


def _reduction(r: dict[str, Any]) -> Reduction:
    return Reduction(r["total"], r["number"], r["karmic_debt"], r["steps"])


def _letter(letter: dict[str, int]) -> Optional[Letter]:
    return (Letter(chr(letter["letter"]), letter["worth"])
            if letter["letter"] else None)


def _profile(p: dict[str, Any]) -> Profile:
    born = bool(p["has_birth_date"])
    personal = born and bool(p["has_calendar_date"])
    letters = bool(p["has_letters"])

    def dated(field: str) -> Optional[Reduction]:
        return _reduction(p[field]) if born else None

    return Profile(
        name=p["name"],
        expression=_reduction(p["expression"]),
        heart=_reduction(p["heart"]),
        personality=_reduction(p["personality"]),
        letters_of_value=p["letters_of_value"],
        hidden_passion=p["hidden_passion"],
        karmic_lessons=p["karmic_lessons"],
        karmic_debts=p["karmic_debts"],
        cornerstone=_letter(p["cornerstone"]),
        capstone=_letter(p["capstone"]),
        first_vowel=_letter(p["first_vowel"]),
        balance=_reduction(p["balance"]) if letters else None,
        subconscious_self=p["subconscious_self"] if letters else None,
        heart_personality_bridge=p["heart_personality_bridge"],
        birth_date=_date(p["birth_date"]) if born else None,
        life_path=dated("life_path"),
        birthday=dated("birthday"),
        maturity=dated("maturity"),
        rational_thought=dated("rational_thought"),
        life_path_expression_bridge=(p["life_path_expression_bridge"]
                                     if born else None),
        pinnacles=tuple(
            Pinnacle(_reduction(x["number"]), x["from_age"],
                     None if x["to_age"] < 0 else x["to_age"])
            for x in p["pinnacles"]) if born else None,
        challenges=p["challenges"] if born else None,
        calendar_date=(_date(p["calendar_date"]) if p["has_calendar_date"]
                       else None),
        personal_year=_reduction(p["personal_year"]) if personal else None,
        personal_month=_reduction(p["personal_month"]) if personal else None,
        personal_day=_reduction(p["personal_day"]) if personal else None)


def profile(name: Name, born: Optional[DateLike] = None, *,
            on: Optional[DateLike] = None, fold_accents: bool = True,
            date_order: DateOrder = None, y_vowel: YVowel = "neighbours",
            w_vowel: WVowel = "never", life_path: LifePath = "parts",
            expression: Expression = "whole", masters: Masters = "11,22,33",
            personal_year: PersonalYear = "calendar",
            karmic_debt: KarmicDebt = "sums") -> Profile:
    """A person's numbers from the name and, if given, the birth date and
    the calendar date of the personal numbers (on). Dates are
    datetime.date or text that read_date reads; blank text is none. The
    schools' keyword arguments are numerology-profile's options of those
    names."""
    flags = _flags(fold_accents, date_order, y_vowel=y_vowel,
                   w_vowel=w_vowel, life_path=life_path,
                   expression=expression, masters=masters,
                   personal_year=personal_year, karmic_debt=karmic_debt)
    return _profile(_numerology._profile(name, born, on, flags))


def _chaldean_number(n: dict[str, Any]) -> ChaldeanNumber:
    return ChaldeanNumber(n["total"], n["number"], n["read_as"], n["planet"],
                          n["number_keywords"], n["symbol"], n["keywords"])


def _grid_lines() -> tuple[GridLine, ...]:
    lines: list[GridLine] = []
    while (line := _numerology._grid_line(len(lines))) is not None:
        lines.append(GridLine(line[0], line[1]))
    return tuple(lines)


_GRID_LINES = _grid_lines()


def _lines(bits: int) -> tuple[GridLine, ...]:
    return tuple(line for index, line in enumerate(_GRID_LINES)
                 if bits >> index & 1)


def chaldean(name: Name, born: Optional[DateLike] = None, *,
             fold_accents: bool = True, date_order: DateOrder = None,
             grid_with_numbers: bool = False,
             chaldean_masters: ChaldeanMasters = "none",
             planets: Planets = "cheiro") -> Chaldean:
    """The Chaldean reading of a name and, if given, a birth date, as
    numerology-profile shows it; grid_with_numbers counts the birth and
    destiny numbers in the Lo Shu grid too."""
    flags = _flags(fold_accents, date_order,
                   chaldean_masters=chaldean_masters, planets=planets)
    if _switch("grid_with_numbers", grid_with_numbers):
        flags |= _numerology.GRID_WITH_NUMBERS
    c = _numerology._chaldean(name, born, None, flags)
    born_ = bool(c["has_birth_date"])
    return Chaldean(
        name=_chaldean_number(c["name"]),
        birth=_reduction(c["birth"]) if born_ else None,
        birth_planet=c["birth_planet"] if born_ else None,
        birth_keywords=c["birth_keywords"] if born_ else None,
        destiny=_chaldean_number(c["destiny"]) if born_ else None,
        grid_with_numbers=bool(c["grid_with_numbers"]),
        grid=c["grid"][1:10] if born_ else None,
        missing=c["missing"] if born_ else None,
        full_lines=_lines(c["full_lines"]) if born_ else None,
        empty_lines=_lines(c["empty_lines"]) if born_ else None)


def _text(json: bool, name: Name, born: Optional[DateLike],
          on: Optional[DateLike], name_in_use: Optional[Name],
          flags: int) -> str:
    text: str = _numerology._text(name, born, on, flags, name_in_use, json)
    return text


def report(name: Name, born: Optional[DateLike] = None, *,
           on: Optional[DateLike] = None, name_in_use: Optional[Name] = None,
           fold_accents: bool = True, date_order: DateOrder = None,
           grid_with_numbers: bool = False, unwrapped: bool = False,
           y_vowel: YVowel = "neighbours", w_vowel: WVowel = "never",
           life_path: LifePath = "parts", expression: Expression = "whole",
           masters: Masters = "11,22,33",
           personal_year: PersonalYear = "calendar",
           karmic_debt: KarmicDebt = "sums",
           chaldean_masters: ChaldeanMasters = "none",
           planets: Planets = "cheiro") -> str:
    """numerology-profile's report, as it prints it with its options of
    these names (on is its --on). A name that is not UTF-8 is echoed as
    given: bytes(text, "utf-8", "surrogateescape") gives its bytes back.
    unwrapped writes each line of a number's working as one line. Raises
    Error for a name of which nothing counts."""
    flags = _flags(fold_accents, date_order, y_vowel=y_vowel,
                   w_vowel=w_vowel, life_path=life_path,
                   expression=expression, masters=masters,
                   personal_year=personal_year, karmic_debt=karmic_debt,
                   chaldean_masters=chaldean_masters, planets=planets)
    if _switch("grid_with_numbers", grid_with_numbers):
        flags |= _numerology.GRID_WITH_NUMBERS
    if _switch("unwrapped", unwrapped):
        flags |= _numerology.UNWRAPPED
    return _text(False, name, born, on, name_in_use, flags)


def to_json(name: Name, born: Optional[DateLike] = None, *,
            on: Optional[DateLike] = None, name_in_use: Optional[Name] = None,
            fold_accents: bool = True, date_order: DateOrder = None,
            grid_with_numbers: bool = False, y_vowel: YVowel = "neighbours",
            w_vowel: WVowel = "never", life_path: LifePath = "parts",
            expression: Expression = "whole", masters: Masters = "11,22,33",
            personal_year: PersonalYear = "calendar",
            karmic_debt: KarmicDebt = "sums",
            chaldean_masters: ChaldeanMasters = "none",
            planets: Planets = "cheiro") -> str:
    """numerology-profile --json's object, its line end included, with the
    options of report but unwrapped."""
    flags = _flags(fold_accents, date_order, y_vowel=y_vowel,
                   w_vowel=w_vowel, life_path=life_path,
                   expression=expression, masters=masters,
                   personal_year=personal_year, karmic_debt=karmic_debt,
                   chaldean_masters=chaldean_masters, planets=planets)
    if _switch("grid_with_numbers", grid_with_numbers):
        flags |= _numerology.GRID_WITH_NUMBERS
    return _text(True, name, born, on, name_in_use, flags)


def forecast(name: Name, born: DateLike, year: int, *, json: bool = False,
             fold_accents: bool = True, date_order: DateOrder = None,
             y_vowel: YVowel = "neighbours", w_vowel: WVowel = "never",
             life_path: LifePath = "parts", expression: Expression = "whole",
             masters: Masters = "11,22,33",
             personal_year: PersonalYear = "calendar",
             karmic_debt: KarmicDebt = "sums",
             chaldean_masters: ChaldeanMasters = "none",
             planets: Planets = "cheiro") -> str:
    """numerology-profile --forecast YEAR's text (json=True: its JSON
    object): the age reached in year, its personal year and months,
    essence and transits, and the pinnacle, challenge and period cycle in
    effect. The birth date is needed; a year before the birth year raises
    Error with BEFORE_BIRTH."""
    if isinstance(year, bool) or not isinstance(year, int):
        raise TypeError(f"year must be int, not {type(year).__name__}")
    flags = _flags(fold_accents, date_order, y_vowel=y_vowel,
                   w_vowel=w_vowel, life_path=life_path,
                   expression=expression, masters=masters,
                   personal_year=personal_year, karmic_debt=karmic_debt,
                   chaldean_masters=chaldean_masters, planets=planets)
    text: str = _numerology._forecast(name, born, year, flags,
                                      _switch("json", json))
    return text


def comparison(name: Name, born: Optional[DateLike], other_name: Name,
               other_born: Optional[DateLike], *, json: bool = False,
               fold_accents: bool = True, date_order: DateOrder = None,
               y_vowel: YVowel = "neighbours", w_vowel: WVowel = "never",
               life_path: LifePath = "parts",
               expression: Expression = "whole",
               masters: Masters = "11,22,33",
               personal_year: PersonalYear = "calendar",
               karmic_debt: KarmicDebt = "sums",
               chaldean_masters: ChaldeanMasters = "none",
               planets: Planets = "cheiro") -> str:
    """numerology-profile NAME DATE --with NAME2 DATE2's text (json=True:
    its JSON object): two people's core numbers side by side, each pair
    with its relation by the natural-match groups. Either birth date may be
    None: the life paths and birthdays are then not compared."""
    flags = _flags(fold_accents, date_order, y_vowel=y_vowel,
                   w_vowel=w_vowel, life_path=life_path,
                   expression=expression, masters=masters,
                   personal_year=personal_year, karmic_debt=karmic_debt,
                   chaldean_masters=chaldean_masters, planets=planets)
    text: str = _numerology._comparison(name, born, other_name, other_born,
                                        flags, _switch("json", json))
    return text


Columns = dict[str, list[Any]]
Rows = list[dict[str, Any]]


@overload
def numbers_of(names: Iterable[str], *, fold_accents: bool = True,
               rows: Literal[False] = False) -> Columns: ...


@overload
def numbers_of(names: Iterable[str], *, fold_accents: bool = True,
               rows: Literal[True]) -> Rows: ...


def numbers_of(names: Iterable[str], *, fold_accents: bool = True,
               rows: bool = False) -> Union[Columns, Rows]:
    """The numbers of each name of an iterable of str (a list, a
    generator, a pandas Series), from one pass of the library's table: a
    dict of one list per field (chaldean_total, chaldean_number,
    pythagoras_total, pythagoras_number, planet, and fault), each in the
    names' order, or with rows=True a list of one dict per name. A name
    that cannot be counted has None in each field and its Fault."""
    flags = _flags(fold_accents, None)
    result: Union[Columns, Rows] = _numerology._table_of_names(
        names, None, flags, _switch("rows", rows))
    return result


@overload
def profiles_of(names: Iterable[str],
                births: Iterable[Optional[DateLike]], *,
                fold_accents: bool = True, date_order: DateOrder = None,
                y_vowel: YVowel = "neighbours", w_vowel: WVowel = "never",
                life_path: LifePath = "parts",
                expression: Expression = "whole",
                masters: Masters = "11,22,33",
                personal_year: PersonalYear = "calendar",
                karmic_debt: KarmicDebt = "sums",
                chaldean_masters: ChaldeanMasters = "none",
                planets: Planets = "cheiro",
                rows: Literal[False] = False) -> Columns: ...


@overload
def profiles_of(names: Iterable[str],
                births: Iterable[Optional[DateLike]], *,
                fold_accents: bool = True, date_order: DateOrder = None,
                y_vowel: YVowel = "neighbours", w_vowel: WVowel = "never",
                life_path: LifePath = "parts",
                expression: Expression = "whole",
                masters: Masters = "11,22,33",
                personal_year: PersonalYear = "calendar",
                karmic_debt: KarmicDebt = "sums",
                chaldean_masters: ChaldeanMasters = "none",
                planets: Planets = "cheiro",
                rows: Literal[True]) -> Rows: ...


def profiles_of(names: Iterable[str],
                births: Iterable[Optional[DateLike]], *,
                fold_accents: bool = True, date_order: DateOrder = None,
                y_vowel: YVowel = "neighbours", w_vowel: WVowel = "never",
                life_path: LifePath = "parts",
                expression: Expression = "whole",
                masters: Masters = "11,22,33",
                personal_year: PersonalYear = "calendar",
                karmic_debt: KarmicDebt = "sums",
                chaldean_masters: ChaldeanMasters = "none",
                planets: Planets = "cheiro",
                rows: bool = False) -> Union[Columns, Rows]:
    """The columns of numerology-table --profile for each name and birth
    date (a datetime.date, text, or None for none) of two iterables of the
    same length, from one pass of the library's table: a dict of one list
    per column of the table, and fault, or with rows=True a list of one
    dict per name. A birth date that cannot be read leaves its row without
    the date's numbers, and gives its Fault."""
    flags = _flags(fold_accents, date_order, y_vowel=y_vowel,
                   w_vowel=w_vowel, life_path=life_path,
                   expression=expression, masters=masters,
                   personal_year=personal_year, karmic_debt=karmic_debt,
                   chaldean_masters=chaldean_masters, planets=planets)
    result: Union[Columns, Rows] = _numerology._table_of_names(
        names, births, flags, _switch("rows", rows))
    return result


def _blocks_of(source: Source) -> Iterator[bytes]:
    """The list's bytes, a block at a time."""
    if isinstance(source, str):
        yield source.encode()
    elif isinstance(source, (bytes, bytearray, memoryview)):
        yield bytes(source)
    elif hasattr(source, "read"):
        while block := source.read(1 << 20):
            yield block.encode() if isinstance(block, str) else block
    else:
        for index, line in enumerate(source):
            if not isinstance(line, (str, bytes)):
                raise TypeError(f"a line of the list must be str or bytes, "
                                f"not {type(line).__name__} (item {index})")
            data = line.encode() if isinstance(line, str) else bytes(line)
            if data.endswith(b"\n"):
                data = data[:-2] if data.endswith(b"\r\n") else data[:-1]
            if b"\n" in data or b"\r" in data:
                raise ValueError("a line of the list holds a line end: "
                                 f"{line!r}")
            yield data + b"\n"


def _with_last(blocks: Iterator[bytes]) -> Iterator[tuple[bytes, bool]]:
    """Each non-empty block, and whether it is the last; an empty last one
    for an empty list."""
    held = None
    for block in blocks:
        if block:
            if held is not None:
                yield held, False
            held = block
    yield (held if held is not None else b""), True


class Table:
    """numerology-table's output for a list or a sheet, made as it is read:
    iterate for its rows (str, each with its line end, the header first),
    or call blocks() for the same bytes in large blocks of whole rows.
    faults lists the lines reported so far; each still has its row.
    columns, once a sheet's titles are read, are its columns. date_order,
    where a profile sheet's column of birth dates told the order its dates
    read in (its first date that reads one way alone), is "dmy" or "mdy",
    and date_order_row that date's row; else None and 0."""

    _OUTPUT = 1 << 20

    def __init__(self, source: Source, flags: int,
                 name_column: Optional[str] = None,
                 date_column: Optional[str] = None,
                 name_in_use_column: Optional[str] = None):
        self.faults: list[Fault] = []
        self.columns: tuple[Column, ...] = ()
        self.date_order: DateOrder = None
        self.date_order_row = 0
        self._in_use = name_in_use_column
        self._source = _blocks_of(source)
        self._flags = flags
        self._choice = (name_column, date_column)
        self._started = False

    def __iter__(self) -> Iterator[str]:
        # A sheet's field may hold a line break within its quotes: a CSV
        # row ends at a line end after an even number of quotes.
        quoted = not self._flags & _numerology.JSON_LINES
        inside, held = False, ""
        for block in self.blocks():
            lines = block.decode("utf-8", "surrogateescape").split("\n")
            lines.pop()
            for line in lines:
                if quoted and line.count('"') % 2:
                    inside = not inside
                if inside:
                    held += line + "\n"
                else:
                    yield held + line + "\n"
                    held = ""

    def blocks(self) -> Iterator[bytes]:
        """The table's bytes in blocks, each of whole rows."""
        if self._started:
            raise RuntimeError("a table is read once")
        self._started = True
        state = _numerology._Table(self._flags)
        if self._choice != (None, None):
            name, date = (text.encode() if text is not None else None
                          for text in self._choice)
            state.choose_columns(name, date)
        if self._in_use is not None:
            state.choose_name_in_use(self._in_use.encode())
        sheet = bool(self._flags & (_numerology.SHEET | _numerology.TAB_SHEET))
        # A sheet's row may be long: its record's own fields come first.
        room = (_numerology.LONGEST_SHEET_ROW if sheet
                else _numerology.LONGEST_ROW)
        feeder = _with_last(self._source)
        pending, pending_last, at = b"", False, 0
        while True:
            code, filled = state.rows()
            if sheet and not self.columns:
                self.columns = _columns(state)
            if sheet and self.date_order is None:
                order, self.date_order_row = state.date_order()
                self.date_order = ("dmy" if order == _numerology.DAY_FIRST
                                   else "mdy" if order ==
                                   _numerology.MONTH_FIRST else None)
            if code == _numerology.END:
                break
            if code == _numerology.NEEDS_INPUT:
                if at == len(pending) and not pending_last:
                    (pending, pending_last), at = next(feeder), 0
                piece = pending[at:at + _numerology.TABLE_BLOCK]
                last = pending_last and at + len(piece) == len(pending)
                at += state.feed(piece, last)
            elif code == _numerology.LINE_FAULT:
                self.faults.append(state.fault(sheet))
            elif code in (_numerology.NOT_TEXT, _numerology.COLUMNS):
                # A workbook, a PDF, an image; or a sheet whose titles do
                # not tell its columns: the fault says which.
                raise Error(code, state.fault(sheet).message,
                            self.columns if code == _numerology.COLUMNS
                            else ())
            elif code == _numerology.BUFFER_FULL:
                yield state.take()
                filled = 0
            if self._OUTPUT - filled < room:
                yield state.take()
        last_block = state.take()
        if last_block:
            yield last_block


def _columns(state: Any) -> tuple[Column, ...]:
    """A sheet's columns, once its titles are read; () before."""
    return tuple(Column(number, title, bool(role & _numerology.COLUMN_NAME),
                        bool(role & _numerology.COLUMN_BIRTH_DATE),
                        bool(role & _numerology.COLUMN_NAME_RIVAL),
                        bool(role & _numerology.COLUMN_DATE_RIVAL))
                 for number, title, role in state.columns())


def _choice(columns: Union[ColumnChoice, Sequence[ColumnChoice], None],
            argument: str, several: bool = True) -> Optional[str]:
    """A choice of columns as numerology-table's --name-column takes it:
    titles or numbers from 1, between commas."""
    if columns is None:
        return None
    if isinstance(columns, (str, int)) or not several:
        columns = [columns]  # type: ignore[list-item]
    for column in columns:
        if isinstance(column, bool) or not isinstance(column, (str, int)):
            raise TypeError(f"{argument}: a column is a title or a number, "
                            f"not {column!r}")
    return ",".join(str(column) for column in columns)


def _sheet_flags(csv: Sheet, source: Source) -> int:
    """csv=True: a sheet, its separator a comma, a semicolon or a tab, as
    numerology-table chooses it; "tsv": a sheet of tabs; False: a list;
    None: as numerology-table reads a file of that name (.csv, .tsv), else a
    list."""
    if csv is None:
        name = getattr(source, "name", None)
        name = name.lower() if isinstance(name, str) else ""
        csv = "tsv" if name.endswith(".tsv") else name.endswith(".csv")
    if csv == "tsv":
        return int(_numerology.TAB_SHEET)
    if csv is True:
        return int(_numerology.SHEET)
    if csv is False:
        return 0
    raise ValueError(f"csv is True, 'tsv', False or None, not {csv!r}")


def table(source: Source, *, profile: bool = False, json: bool = False,
          csv: Sheet = None,
          name_column: Union[ColumnChoice, Sequence[ColumnChoice],
                             None] = None,
          date_column: Optional[ColumnChoice] = None,
          name_in_use_column: Optional[ColumnChoice] = None,
          encoding: Optional[Encoding] = None, bom: bool = False,
          cells: bool = False, fold_accents: bool = True,
          date_order: DateOrder = None,
          y_vowel: YVowel = "neighbours", w_vowel: WVowel = "never",
          life_path: LifePath = "parts", expression: Expression = "whole",
          masters: Masters = "11,22,33",
          personal_year: PersonalYear = "calendar",
          karmic_debt: KarmicDebt = "sums",
          chaldean_masters: ChaldeanMasters = "none",
          planets: Planets = "cheiro") -> Table:
    """numerology-table's output for a list or a sheet, as the program
    writes it for that input on its standard input, with its options of
    these names (the schools' with profile=True). source is the list's text
    (str, UTF-8), its bytes (UTF-8, UTF-16 or Windows-1252, as the program
    reads them), a file opened for reading, or an iterable of lines.

    csv=True reads a sheet (titles first, its separator a comma or a
    semicolon), csv="tsv" a sheet of tabs, csv=False a list; by default a
    file whose name ends in .csv or .tsv is read as such a sheet, as
    numerology-table reads it, and anything else as a list. name_column (a
    title, a number from 1, or several of them for the parts of the name)
    and date_column choose a sheet's columns when its titles do not. A
    sheet whose titles do not tell them raises Error with code COLUMNS and
    the sheet's columns. name_in_use_column (with profile=True) chooses the
    column of the name one is known by, whose name gives the minor numbers
    and the Chaldean ones. cells=True reads a list's line with tabs as cells
    copied from a sheet: the cells before the first date make the name,
    joined by a space ("John<TAB>Lennon" counts John Lennon), and with
    profile=True that date is the birth date."""
    flags = _flags(fold_accents, date_order, y_vowel=y_vowel,
                   w_vowel=w_vowel, life_path=life_path,
                   expression=expression, masters=masters,
                   personal_year=personal_year, karmic_debt=karmic_debt,
                   chaldean_masters=chaldean_masters, planets=planets)
    flags |= _numerology.PROFILE if _switch("profile", profile) else 0
    flags |= _numerology.JSON_LINES if _switch("json", json) else 0
    flags |= _numerology.BYTE_ORDER_MARK if _switch("bom", bom) else 0
    flags |= _numerology.CELLS if _switch("cells", cells) else 0
    flags |= _sheet_flags(csv, source)
    if encoding is not None:
        flags |= _chosen("encoding", encoding, _ENCODINGS)
    return Table(source, flags, _choice(name_column, "name_column"),
                 _choice(date_column, "date_column", several=False),
                 _choice(name_in_use_column, "name_in_use_column",
                         several=False))
