"""numerology: the Chaldean and Pythagorean numbers of a name, a person's
profile, and numerology-profile's and numerology-table's texts, from the
numerology library (libnumerology.so.1). Every number and message comes
from the library; this package turns Python values into its arguments and
its results into frozen dataclasses."""

from __future__ import annotations

import ctypes
import datetime
from dataclasses import dataclass
from typing import IO, Iterable, Iterator, Optional, Sequence, Union

from . import _library as c
# The library's result codes that an Error carries.
from ._library import (BAD_CALENDAR_DATE, BAD_DATE, BAD_RECORD,
                       BEFORE_BIRTH, COLUMNS, COUNTED_IN_PART, DAMAGED_TEXT,
                       MISUSE,
                       NAME_TOO_LONG, NO_DATE, NOT_TEXT, NOTHING_TO_COUNT,
                       OTHER_SCRIPT, SHEET_TITLES, TWO_WAY_DATE)
# Made by the build from the project's version.
from ._version import __version__

__all__ = [
    "Error", "Numbers", "Reduction", "Letter", "Pinnacle", "Profile",
    "Fault", "Column", "Table", "numbers", "profile", "report", "to_json",
    "read_date", "table", "library_version", "BAD_CALENDAR_DATE", "BAD_DATE",
    "COLUMNS", "MISUSE", "NAME_TOO_LONG", "NO_DATE", "NOT_TEXT",
    "NOTHING_TO_COUNT", "TWO_WAY_DATE", "BEFORE_BIRTH", "OTHER_SCRIPT",
    "COUNTED_IN_PART", "SHEET_TITLES", "BAD_RECORD", "DAMAGED_TEXT",
]


Name = Union[str, bytes]
DateLike = Union[datetime.date, str, bytes]
Source = Union[str, bytes, bytearray, memoryview, IO[bytes], IO[str],
               Iterable[str], Iterable[bytes]]
# A sheet's column, by its title or its number from 1.
ColumnChoice = Union[str, int]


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
        super().__init__(code, message)
        self.code = code
        self.message = message
        self.columns = tuple(columns)

    def __str__(self) -> str:
        return self.message


@dataclass(frozen=True)
class Numbers:
    """The two numbers of a name and the planet of its Chaldean number
    ("" for 0)."""
    chaldean_total: int
    chaldean_number: int
    pythagoras_total: int
    pythagoras_number: int
    planet: str


@dataclass(frozen=True)
class Reduction:
    """A total and how it reduces by digit sums, keeping 11, 22 and 33;
    karmic_debt is 13, 14, 16 or 19 met on the way, else 0."""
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
class Fault:
    """A line of a table's list that numerology-table reports: its number,
    from 1, and the message it prints after "FILE:LINE: ", but that where
    the program names its option (--date-order, --csv) the message names
    this package's keyword argument (date_order, csv). For a sheet: the
    record's first line, the message printed after "FILE: row N ('person'):
    ", the row as a spreadsheet numbers it (the titles are row 1; 0 for a
    list) and the person ("" when not known). `code` is the reason's code."""
    line: int
    message: str
    row: int = 0
    person: str = ""
    # Since 1.2: the library's code of the reason (TWO_WAY_DATE,
    # OTHER_SCRIPT...), to tell faults apart without reading their words.
    code: int = 0


def library_version() -> str:
    """The version of the loaded library, as "1.0.0"."""
    return c.lib.numerology_version().decode()


def _message(code: int) -> str:
    """Why the library's last call on this thread refused, in its words."""
    return (c.lib.numerology_last_message() or
            c.lib.numerology_message(code)).decode()


# What the package adds to the library's words for a reason that one of
# its keyword arguments mends.
_HINTS = {c.TWO_WAY_DATE: ': give date_order="dmy" or "mdy"',
          c.SHEET_TITLES: ": give csv=True to read the input as a sheet"}


def _with_hint(code: int, message: str) -> str:
    return message + _HINTS.get(code, "")


def _check(code: int) -> None:
    if code != c.OK:
        raise Error(code, _with_hint(code, _message(code)))


def _name_bytes(name: Name) -> bytes:
    return name.encode() if isinstance(name, str) else bytes(name)


def _flags(fold_accents: bool, date_order: Optional[str]) -> int:
    flags = 0 if fold_accents else c.KEEP_ACCENTS
    if date_order == "dmy":
        flags |= c.DAY_FIRST
    elif date_order == "mdy":
        flags |= c.MONTH_FIRST
    elif date_order is not None:
        raise ValueError(f"date_order is 'dmy', 'mdy' or None, not "
                         f"{date_order!r}")
    return flags


def _c_date(value: Optional[DateLike], date_order: Optional[str]):
    if value is None:
        return None
    if not isinstance(value, datetime.date):
        try:
            value = read_date(value, date_order)
        except Error as refusal:
            # Blank text is no date, as the programs take a blank
            # BIRTH-DATE.
            if refusal.code == c.NO_DATE:
                return None
            raise
    return c.Date(value.year, value.month, value.day)


def _date(d: c.Date) -> datetime.date:
    return datetime.date(d.year, d.month, d.day)


def read_date(text: Union[str, bytes],
              date_order: Optional[str] = None) -> datetime.date:
    """The date in text, read as the programs read a birth date:
    YYYY-MM-DD, YYYY/MM/DD, YYYYMMDD, DD.MM.YYYY, and with date_order "dmy"
    or "mdy" DD/MM/YYYY or MM/DD/YYYY. Raises Error when it is no date."""
    data = text.encode() if isinstance(text, str) else bytes(text)
    date = c.Date()
    reason = ctypes.create_string_buffer(c.LONGEST_REASON)
    code = c.lib.numerology_read_date(data, len(data),
                                      _flags(True, date_order),
                                      ctypes.byref(date), reason)
    if code in (c.BAD_DATE, c.TWO_WAY_DATE):
        raise Error(code, _with_hint(code, reason.value.decode()))
    _check(code)
    return _date(date)


def _numbers(n: c.Numbers) -> Numbers:
    return Numbers(n.chaldean_total, n.chaldean_number, n.pythagoras_total,
                   n.pythagoras_number, n.planet.decode())


def numbers(name: Name, *, fold_accents: bool = True) -> Numbers:
    """The Chaldean and Pythagorean numbers of a name, as numerology prints
    them. A str is given as UTF-8; bytes as they are. A name with letters of
    a script without a letter table raises Error with OTHER_SCRIPT, or
    COUNTED_IN_PART where other letters or digits of it count."""
    data = _name_bytes(name)
    result = c.Numbers()
    _check(c.lib.numerology_numbers_of(
        data, len(data), 0 if fold_accents else c.KEEP_ACCENTS,
        ctypes.byref(result)))
    return _numbers(result)


def _reduction(r: c.Reduction) -> Reduction:
    return Reduction(r.total, r.number, r.karmic_debt,
                     tuple(r.steps[:r.step_count]))


def _letter(letter: c.Letter) -> Optional[Letter]:
    return Letter(chr(letter.letter), letter.worth) if letter.letter else None


def _profile(p: c.Profile) -> Profile:
    born = bool(p.has_birth_date)
    personal = born and bool(p.has_calendar_date)
    letters = bool(p.has_letters)

    return Profile(
        name=_numbers(p.name),
        expression=_reduction(p.expression),
        heart=_reduction(p.heart),
        personality=_reduction(p.personality),
        letters_of_value=tuple(p.letters_of_value),
        hidden_passion=tuple(p.hidden_passion[:p.hidden_passion_count]),
        karmic_lessons=tuple(p.karmic_lessons[:p.karmic_lesson_count]),
        karmic_debts=tuple(p.karmic_debts[:p.karmic_debt_count]),
        cornerstone=_letter(p.cornerstone),
        capstone=_letter(p.capstone),
        first_vowel=_letter(p.first_vowel),
        balance=_reduction(p.balance) if letters else None,
        subconscious_self=p.subconscious_self if letters else None,
        heart_personality_bridge=p.heart_personality_bridge,
        birth_date=_date(p.birth_date) if born else None,
        life_path=_reduction(p.life_path) if born else None,
        birthday=_reduction(p.birthday) if born else None,
        maturity=_reduction(p.maturity) if born else None,
        rational_thought=_reduction(p.rational_thought) if born else None,
        life_path_expression_bridge=(p.life_path_expression_bridge
                                     if born else None),
        pinnacles=tuple(
            Pinnacle(_reduction(x.number), x.from_age,
                     None if x.to_age < 0 else x.to_age)
            for x in p.pinnacles) if born else None,
        challenges=tuple(p.challenges) if born else None,
        calendar_date=_date(p.calendar_date) if p.has_calendar_date else None,
        personal_year=_reduction(p.personal_year) if personal else None,
        personal_month=_reduction(p.personal_month) if personal else None,
        personal_day=_reduction(p.personal_day) if personal else None)


def profile(name: Name, born: Optional[DateLike] = None, *,
            on: Optional[DateLike] = None, fold_accents: bool = True,
            date_order: Optional[str] = None) -> Profile:
    """A person's numbers from the name and, if given, the birth date and
    the calendar date of the personal numbers (on). Dates are
    datetime.date or text that read_date reads; blank text is none."""
    data = _name_bytes(name)
    birth, calendar = _c_date(born, date_order), _c_date(on, date_order)
    result = c.Profile()
    _check(c.lib.numerology_profile_of(
        data, len(data), birth, calendar, _flags(fold_accents, date_order),
        ctypes.byref(result)))
    return _profile(result)


def _text(writer, name: Name, born, on, fold_accents, date_order) -> str:
    data = _name_bytes(name)
    birth, calendar = _c_date(born, date_order), _c_date(on, date_order)
    flags = _flags(fold_accents, date_order)
    size = ctypes.c_size_t()
    capacity = c.LONGEST_TEXT
    while True:
        buffer = ctypes.create_string_buffer(capacity)
        code = writer(data, len(data), birth, calendar, flags, buffer,
                      capacity, ctypes.byref(size))
        if code != c.BUFFER_TOO_SMALL:
            break
        capacity = size.value + 1
    _check(code)
    # A name that is not UTF-8 is echoed as given: its bytes come back
    # with bytes(text, "utf-8", "surrogateescape").
    return buffer.raw[:size.value].decode("utf-8", "surrogateescape")


def report(name: Name, born: Optional[DateLike] = None, *,
           on: Optional[DateLike] = None, fold_accents: bool = True,
           date_order: Optional[str] = None) -> str:
    """numerology-profile's report, as it prints it (with --on for on).
    Raises Error for a name of which nothing counts."""
    return _text(c.lib.numerology_report, name, born, on, fold_accents,
                 date_order)


def to_json(name: Name, born: Optional[DateLike] = None, *,
            on: Optional[DateLike] = None, fold_accents: bool = True,
            date_order: Optional[str] = None) -> str:
    """numerology-profile --json's object, its line end included."""
    return _text(c.lib.numerology_json, name, born, on, fold_accents,
                 date_order)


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
        for line in source:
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
    columns, once a sheet's titles are read, are its columns."""

    _OUTPUT = 1 << 20

    def __init__(self, source: Source, flags: int,
                 name_column: Optional[str] = None,
                 date_column: Optional[str] = None):
        self.faults: list[Fault] = []
        self.columns: tuple[Column, ...] = ()
        self._source = _blocks_of(source)
        self._flags = flags
        self._choice = (name_column, date_column)
        self._started = False

    def __iter__(self) -> Iterator[str]:
        # A sheet's field may hold a line break within its quotes: a CSV
        # row ends at a line end after an even number of quotes.
        quoted = not self._flags & c.JSON_LINES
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
        lib = c.lib
        # The table's state is aligned to 8, as the library asks.
        state = (ctypes.c_uint64 * -(-lib.numerology_table_size() // 8))()
        _check(lib.numerology_table_start(state, self._flags))
        if self._choice != (None, None):
            name, date = (text.encode() if text is not None else None
                          for text in self._choice)
            _check(lib.numerology_table_choose_columns(
                state, name, len(name or b""), date, len(date or b"")))
        sheet = bool(self._flags & (c.SHEET | c.TAB_SHEET))
        # A sheet's row may be long: its record's own fields come first.
        room = c.LONGEST_SHEET_ROW if sheet else c.LONGEST_ROW
        output = ctypes.create_string_buffer(self._OUTPUT)
        written, rows = ctypes.c_size_t(), ctypes.c_int64()
        taken = ctypes.c_size_t()
        feeder = _with_last(self._source)
        pending, pending_last, at = b"", False, 0
        filled = 0
        while True:
            code = lib.numerology_table_rows(
                state, ctypes.byref(output, filled), self._OUTPUT - filled,
                ctypes.byref(written), ctypes.byref(rows))
            filled += written.value
            if sheet and not self.columns:
                self.columns = _columns(state)
            if code == c.END:
                break
            if code == c.NEEDS_INPUT:
                if at == len(pending) and not pending_last:
                    (pending, pending_last), at = next(feeder), 0
                piece = pending[at:at + c.TABLE_BLOCK]
                last = pending_last and at + len(piece) == len(pending)
                _check(lib.numerology_table_feed(state, piece, len(piece),
                                                 int(last),
                                                 ctypes.byref(taken)))
                at += taken.value
            elif code == c.LINE_FAULT:
                self.faults.append(_fault(state, sheet))
            elif code in (c.NOT_TEXT, c.COLUMNS):
                # A workbook, a PDF, an image; or a sheet whose titles do
                # not tell its columns: the fault says which.
                raise Error(code, _fault(state, sheet).message,
                            self.columns if code == c.COLUMNS else ())
            elif code == c.BUFFER_FULL:
                yield ctypes.string_at(output, filled)
                filled = 0
            else:
                _check(code)
            if self._OUTPUT - filled < room:
                yield ctypes.string_at(output, filled)
                filled = 0
        if filled:
            yield ctypes.string_at(output, filled)


def _fault(state, sheet: bool) -> Fault:
    """The fault that the table's last rows gave, its message whole; a
    sheet's with its row and person."""
    lib = c.lib
    line, row = ctypes.c_int64(), ctypes.c_int64()
    message = ctypes.create_string_buffer(c.LONGEST_FAULT)
    code = lib.numerology_table_fault(state, ctypes.byref(line), message)
    if code == c.BUFFER_TOO_SMALL:  # a sheet's fault that quotes a field
        size = ctypes.c_size_t()
        message = ctypes.create_string_buffer(c.LONGEST_SHEET_FAULT)
        code = lib.numerology_table_fault_text(state, message, len(message),
                                               ctypes.byref(size))
    _check(code)
    person = ctypes.create_string_buffer(c.LONGEST_NAME + 1)
    if sheet:
        _check(lib.numerology_table_fault_row(state, ctypes.byref(row),
                                              person))
    reason = ctypes.c_int()
    _check(lib.numerology_table_fault_code(state, ctypes.byref(reason)))
    words = message.value.decode("utf-8", "surrogateescape")
    return Fault(line.value, _with_hint(reason.value, words), row.value,
                 person.value.decode("utf-8", "surrogateescape"),
                 reason.value)


def _columns(state) -> tuple[Column, ...]:
    """A sheet's columns, once its titles are read; () before."""
    lib = c.lib
    count = ctypes.c_int64()
    _check(lib.numerology_table_column_count(state, ctypes.byref(count)))
    columns = []
    size, role = ctypes.c_size_t(), ctypes.c_uint32()
    title = ctypes.create_string_buffer(256)
    for number in range(1, count.value + 1):
        code = lib.numerology_table_column(state, number, title, len(title),
                                           ctypes.byref(size),
                                           ctypes.byref(role))
        if code == c.BUFFER_TOO_SMALL:  # a long title, told by its size
            title = ctypes.create_string_buffer(size.value + 1)
            code = lib.numerology_table_column(state, number, title,
                                               len(title), ctypes.byref(size),
                                               ctypes.byref(role))
        _check(code)
        bits = role.value
        columns.append(Column(
            number, title.raw[:size.value].decode("utf-8", "surrogateescape"),
            bool(bits & c.COLUMN_NAME), bool(bits & c.COLUMN_BIRTH_DATE),
            bool(bits & c.COLUMN_NAME_RIVAL),
            bool(bits & c.COLUMN_DATE_RIVAL)))
    return tuple(columns)


def _choice(columns: Union[ColumnChoice, Sequence[ColumnChoice], None],
            several: bool = True) -> Optional[str]:
    """A choice of columns as numerology-table's --name-column takes it:
    titles or numbers from 1, between commas."""
    if columns is None:
        return None
    if isinstance(columns, (str, int)) or not several:
        columns = [columns]
    for column in columns:
        if isinstance(column, bool) or not isinstance(column, (str, int)):
            raise TypeError(f"a column is a title or a number, not "
                            f"{column!r}")
    return ",".join(str(column) for column in columns)


def _sheet_flags(csv: Union[bool, str, None], source: Source) -> int:
    """csv=True: a sheet, its separator a comma, a semicolon or a tab, as
    numerology-table chooses it; "tsv": a sheet of tabs; False: a list;
    None: as numerology-table reads a file of that name (.csv, .tsv), else a
    list."""
    if csv is None:
        name = getattr(source, "name", None)
        name = name.lower() if isinstance(name, str) else ""
        csv = "tsv" if name.endswith(".tsv") else name.endswith(".csv")
    if csv == "tsv":
        return c.TAB_SHEET
    if csv is True:
        return c.SHEET
    if csv is False:
        return 0
    raise ValueError(f"csv is True, 'tsv', False or None, not {csv!r}")


def table(source: Source, *, profile: bool = False, json: bool = False,
          csv: Union[bool, str, None] = None,
          name_column: Union[ColumnChoice, Sequence[ColumnChoice],
                             None] = None,
          date_column: Optional[ColumnChoice] = None,
          encoding: Optional[str] = None, bom: bool = False,
          fold_accents: bool = True,
          date_order: Optional[str] = None) -> Table:
    """numerology-table's output for a list or a sheet, as the program
    writes it for that input on its standard input, with --profile, --json,
    --csv, --name-column, --date-column, --encoding, --bom,
    --no-fold-accents and --date-order as given. source is the list's text
    (str, UTF-8), its bytes (UTF-8, UTF-16 or Windows-1252, as the program
    reads them), a file opened for reading, or an iterable of lines.

    csv=True reads a sheet (titles first, its separator a comma or a
    semicolon), csv="tsv" a sheet of tabs, csv=False a list; by default a
    file whose name ends in .csv or .tsv is read as such a sheet, as
    numerology-table reads it, and anything else as a list. name_column (a
    title, a number from 1, or several of them for the parts of the name)
    and date_column choose a sheet's columns when its titles do not. A sheet
    whose titles do not tell them raises Error with code COLUMNS and the
    sheet's columns."""
    flags = _flags(fold_accents, date_order)
    flags |= (c.PROFILE if profile else 0) | (c.JSON_LINES if json else 0)
    flags |= c.BYTE_ORDER_MARK if bom else 0
    flags |= _sheet_flags(csv, source)
    if encoding is not None:
        if encoding not in c.ENCODINGS:
            raise ValueError(f"encoding is one of {', '.join(c.ENCODINGS)}, "
                             f"not {encoding!r}")
        flags |= c.ENCODINGS[encoding]
    return Table(source, flags, _choice(name_column),
                 _choice(date_column, several=False))
