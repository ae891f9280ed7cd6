# The extension module's types, for type checkers (mypy --strict).
from typing import Any, Iterable, Optional, Union

__version__: str

class Numbers:
    def __init__(self, chaldean_total: int, chaldean_number: int,
                 pythagoras_total: int, pythagoras_number: int,
                 planet: str) -> None: ...
    @property
    def chaldean_total(self) -> int: ...
    @property
    def chaldean_number(self) -> int: ...
    @property
    def pythagoras_total(self) -> int: ...
    @property
    def pythagoras_number(self) -> int: ...
    @property
    def planet(self) -> str: ...

class _Table:
    def __init__(self, flags: int) -> None: ...
    def choose_columns(self, name: Optional[bytes],
                       date: Optional[bytes]) -> None: ...
    def choose_name_in_use(self, column: Optional[bytes]) -> None: ...
    def date_order(self) -> tuple[int, int]: ...
    def feed(self, data: bytes, last: bool) -> int: ...
    def rows(self) -> tuple[int, int]: ...
    def take(self) -> bytes: ...
    def fault(self, sheet: bool) -> Any: ...
    def columns(self) -> list[tuple[int, str, int]]: ...

def numbers(name: Union[str, bytes], *,
            fold_accents: bool = True) -> Numbers: ...
def library_version() -> str: ...
def _profile(name: object, born: object, on: object,
             flags: int) -> dict[str, Any]: ...
def _text(name: object, born: object, on: object, flags: int,
          name_in_use: object, json: bool) -> str: ...
def _forecast(name: object, born: object, year: int, flags: int,
              json: bool) -> str: ...
def _comparison(name: object, born: object, other_name: object,
                other_born: object, flags: int, json: bool) -> str: ...
def _chaldean(name: object, born: object, on: object,
              flags: int) -> dict[str, Any]: ...
def _grid_line(line: int) -> Optional[tuple[str, tuple[int, ...]]]: ...
def _read_date(text: object, flags: int) -> Any: ...
def _table_of_names(names: Iterable[Any], births: Optional[Iterable[Any]],
                    flags: int, rows: bool) -> Any: ...
def _register(error: type, fault: type, hints: dict[int, str]) -> None: ...

OK: int
NAME_TOO_LONG: int
BAD_DATE: int
BUFFER_TOO_SMALL: int
MISUSE: int
NO_DATE: int
NEEDS_INPUT: int
BUFFER_FULL: int
LINE_FAULT: int
END: int
NOTHING_TO_COUNT: int
BAD_CALENDAR_DATE: int
NOT_TEXT: int
COLUMNS: int
DAMAGED_TEXT: int
TWO_WAY_DATE: int
BEFORE_BIRTH: int
OTHER_SCRIPT: int
COUNTED_IN_PART: int
SHEET_TITLES: int
BAD_RECORD: int
KEEP_ACCENTS: int
DAY_FIRST: int
MONTH_FIRST: int
JSON_LINES: int
PROFILE: int
BYTE_ORDER_MARK: int
SHEET: int
TAB_SHEET: int
CELLS: int
ENCODING_UTF8: int
ENCODING_UTF16LE: int
ENCODING_UTF16BE: int
ENCODING_WINDOWS_1252: int
ENCODING_CP437: int
ENCODING_CP850: int
GRID_WITH_NUMBERS: int
UNWRAPPED: int
Y_ALWAYS_VOWEL: int
Y_NEVER_VOWEL: int
W_AFTER_VOWEL: int
LIFE_PATH_DIGITS: int
EXPRESSION_BY_NAME: int
MASTERS_TO_44: int
NO_MASTERS: int
PERSONAL_YEAR_BIRTHDAY: int
KARMIC_DEBT_PARTS: int
CHALDEAN_MASTERS: int
VEDIC_PLANETS: int
COLUMN_NAME: int
COLUMN_BIRTH_DATE: int
COLUMN_NAME_RIVAL: int
COLUMN_DATE_RIVAL: int
LONGEST_ROW: int
LONGEST_SHEET_ROW: int
TABLE_BLOCK: int
