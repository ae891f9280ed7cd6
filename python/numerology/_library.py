"""The C interface of libnumerology (numerology.h) as ctypes sees it: its
numbers, structs and functions, each function with its argument and result
types. The rest of the package calls the library through this module only."""

import ctypes
import os

# Results.
OK = 0
NAME_TOO_LONG = 1
BAD_DATE = 2
BUFFER_TOO_SMALL = 3
MISUSE = 4
NO_DATE = 5
NEEDS_INPUT = 6
BUFFER_FULL = 7
LINE_FAULT = 8
END = 9
NOTHING_TO_COUNT = 10
BAD_CALENDAR_DATE = 11
NOT_TEXT = 12
COLUMNS = 13
DAMAGED_TEXT = 14
TWO_WAY_DATE = 15
BEFORE_BIRTH = 16
OTHER_SCRIPT = 17
COUNTED_IN_PART = 18
SHEET_TITLES = 19
BAD_RECORD = 20

# Flags.
KEEP_ACCENTS = 1
DAY_FIRST = 2
MONTH_FIRST = 4
JSON_LINES = 8
PROFILE = 16
BYTE_ORDER_MARK = 32
SHEET = 256
TAB_SHEET = 512
# The table's encodings, as numerology-table's --encoding names them.
ENCODINGS = {"utf-8": 0x1000, "utf-16le": 0x2000, "utf-16be": 0x3000,
             "windows-1252": 0x4000, "cp437": 0x5000, "cp850": 0x6000}

# A sheet's column's role, in bits.
COLUMN_NAME = 1
COLUMN_BIRTH_DATE = 2
COLUMN_NAME_RIVAL = 4
COLUMN_DATE_RIVAL = 8

# Sizes.
LONGEST_TEXT = 16384
LONGEST_REASON = 64
LONGEST_FAULT = 256
LONGEST_ROW = 2048
TABLE_BLOCK = 65536
LONGEST_NAME = 127
LONGEST_SHEET_ROW = 131072
LONGEST_SHEET_FAULT = 65536

SONAME = "libnumerology.so.1"

# The structs, field by field in numerology.h's names, types and order:
# library/struct_layout.py checks them against the header (a test).


class Date(ctypes.Structure):
    _fields_ = [("year", ctypes.c_int32), ("month", ctypes.c_int32),
                ("day", ctypes.c_int32)]


class Numbers(ctypes.Structure):
    _fields_ = [("chaldean_total", ctypes.c_int32),
                ("pythagoras_total", ctypes.c_int32),
                ("chaldean_number", ctypes.c_int32),
                ("pythagoras_number", ctypes.c_int32),
                ("planet", ctypes.c_char * 8)]


class Reduction(ctypes.Structure):
    _fields_ = [("total", ctypes.c_int32), ("number", ctypes.c_int32),
                ("karmic_debt", ctypes.c_int32),
                ("step_count", ctypes.c_int32),
                ("steps", ctypes.c_int32 * 3)]


class Letter(ctypes.Structure):
    _fields_ = [("letter", ctypes.c_int32), ("worth", ctypes.c_int32)]


class Pinnacle(ctypes.Structure):
    _fields_ = [("number", Reduction), ("from_age", ctypes.c_int32),
                ("to_age", ctypes.c_int32)]


class Profile(ctypes.Structure):
    _fields_ = [("name", Numbers),
                ("expression", Reduction),
                ("heart", Reduction),
                ("personality", Reduction),
                ("letters_of_value", ctypes.c_int32 * 10),
                ("hidden_passion_count", ctypes.c_int32),
                ("hidden_passion", ctypes.c_int32 * 9),
                ("karmic_lesson_count", ctypes.c_int32),
                ("karmic_lessons", ctypes.c_int32 * 9),
                ("has_birth_date", ctypes.c_int32),
                ("birth_date", Date),
                ("life_path", Reduction),
                ("birthday", Reduction),
                ("maturity", Reduction),
                ("karmic_debt_count", ctypes.c_int32),
                ("karmic_debts", ctypes.c_int32 * 4),
                ("pinnacles", Pinnacle * 4),
                ("challenges", ctypes.c_int32 * 4),
                ("has_calendar_date", ctypes.c_int32),
                ("calendar_date", Date),
                ("personal_year", Reduction),
                ("personal_month", Reduction),
                ("personal_day", Reduction),
                ("cornerstone", Letter),
                ("capstone", Letter),
                ("first_vowel", Letter),
                ("has_letters", ctypes.c_int32),
                ("balance", Reduction),
                ("subconscious_self", ctypes.c_int32),
                ("rational_thought", Reduction),
                ("life_path_expression_bridge", ctypes.c_int32),
                ("heart_personality_bridge", ctypes.c_int32)]


_c_size_p = ctypes.POINTER(ctypes.c_size_t)
_c_int64_p = ctypes.POINTER(ctypes.c_int64)
_date_p = ctypes.POINTER(Date)
_text = (ctypes.c_char_p, ctypes.c_size_t)
_writer = [*_text, _date_p, _date_p, ctypes.c_uint32, ctypes.c_char_p,
           ctypes.c_size_t, _c_size_p]

# name: (result type, argument types)
_FUNCTIONS = {
    "numerology_version": (ctypes.c_char_p, []),
    "numerology_message": (ctypes.c_char_p, [ctypes.c_int]),
    "numerology_last_message": (ctypes.c_char_p, []),
    "numerology_read_date": (ctypes.c_int, [*_text, ctypes.c_uint32, _date_p,
                                            ctypes.c_char_p]),
    "numerology_numbers_of": (ctypes.c_int, [*_text, ctypes.c_uint32,
                                             ctypes.POINTER(Numbers)]),
    "numerology_profile_of": (ctypes.c_int, [*_text, _date_p, _date_p,
                                             ctypes.c_uint32,
                                             ctypes.POINTER(Profile)]),
    "numerology_report": (ctypes.c_int, _writer),
    "numerology_json": (ctypes.c_int, _writer),
    "numerology_table_size": (ctypes.c_size_t, []),
    "numerology_table_start": (ctypes.c_int, [ctypes.c_void_p,
                                              ctypes.c_uint32]),
    "numerology_table_feed": (ctypes.c_int, [ctypes.c_void_p, *_text,
                                             ctypes.c_int, _c_size_p]),
    "numerology_table_rows": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_void_p,
                                             ctypes.c_size_t, _c_size_p,
                                             _c_int64_p]),
    "numerology_table_fault": (ctypes.c_int, [ctypes.c_void_p, _c_int64_p,
                                              ctypes.c_char_p]),
    "numerology_table_fault_text": (ctypes.c_int, [ctypes.c_void_p,
                                                   ctypes.c_char_p,
                                                   ctypes.c_size_t,
                                                   _c_size_p]),
    "numerology_table_fault_code": (ctypes.c_int,
                                    [ctypes.c_void_p,
                                     ctypes.POINTER(ctypes.c_int)]),
    "numerology_table_fault_row": (ctypes.c_int, [ctypes.c_void_p,
                                                  _c_int64_p,
                                                  ctypes.c_char_p]),
    "numerology_table_choose_columns": (ctypes.c_int, [ctypes.c_void_p,
                                                       *_text, *_text]),
    "numerology_table_column_count": (ctypes.c_int, [ctypes.c_void_p,
                                                     _c_int64_p]),
    "numerology_table_column": (ctypes.c_int, [ctypes.c_void_p,
                                               ctypes.c_int64,
                                               ctypes.c_char_p,
                                               ctypes.c_size_t, _c_size_p,
                                               ctypes.POINTER(
                                                   ctypes.c_uint32)]),
}


def _load():
    """The library beside this package (as a wheel may ship it), else the
    one the system's loader finds by its soname."""
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), SONAME)
    try:
        library = ctypes.CDLL(here if os.path.exists(here) else SONAME)
    except OSError as error:
        raise ImportError(
            f"numerology needs the shared library {SONAME} (Debian's "
            f"libnumerology1): {error}") from error
    for name, (result, arguments) in _FUNCTIONS.items():
        function = getattr(library, name)
        function.restype = result
        function.argtypes = arguments
    return library


lib = _load()
