#include "system/windows_console.h"

#ifdef _WIN32

#include <algorithm>

namespace numerology::internal {

namespace {

// A console line is read in pieces of this many UTF-16 units.
constexpr DWORD read_piece = 256;

bool under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// IsWindowVisible, from user32, which is loaded only when this is asked
// (under wine): linked in, it would be loaded at every start.
BOOL WINAPI window_shows(HWND window) {
  const HMODULE user32 = LoadLibraryW(L"user32.dll");
  if (!user32) return FALSE;
  using is_window_visible = BOOL(WINAPI*)(HWND);
  const auto shows = reinterpret_cast<is_window_visible>(
      reinterpret_cast<void*>(GetProcAddress(user32, "IsWindowVisible")));
  return shows && shows(window);
}

}  // namespace

const console_calls& windows_console() {
  static constexpr console_calls calls = {
      GetConsoleMode,   WriteConsoleW, ReadConsoleW, GetConsoleProcessList,
      GetConsoleWindow, window_shows,  under_wine};
  return calls;
}

bool is_console(const console_calls& calls, HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE &&
         calls.get_console_mode(handle, &mode);
}

namespace {

// Text is converted and written in pieces of at most this many bytes.
constexpr std::size_t write_piece = 1024;

// Where the next piece of `text` ends: after its last line feed within
// write_piece bytes, or else before a character that would not fit whole.
std::size_t piece_size(std::string_view text) {
  if (text.size() <= write_piece) return text.size();
  const std::size_t line_end = text.rfind('\n', write_piece - 1);
  if (line_end != std::string_view::npos) return line_end + 1;
  std::size_t size = write_piece;
  while (size > write_piece - 4 && (text[size] & 0xC0) == 0x80) --size;
  return size;
}

// Writes one piece of at most write_piece bytes.
bool write_console_piece(const console_calls& calls, HANDLE console,
                         std::string_view piece) {
  // A byte of UTF-8 is at most one UTF-16 unit.
  wchar_t wide[write_piece];
  const int units = MultiByteToWideChar(CP_UTF8, 0, piece.data(),
                                        static_cast<int>(piece.size()), wide,
                                        static_cast<int>(write_piece));
  DWORD written = 0;
  return units > 0 &&
         calls.write_console(console, wide, static_cast<DWORD>(units), &written,
                             nullptr) &&
         written == static_cast<DWORD>(units);
}

}  // namespace

bool write_console_text(const console_calls& calls, HANDLE console,
                        std::string_view text) {
  while (!text.empty()) {
    const std::size_t size = piece_size(text);
    if (!write_console_piece(calls, console, text.substr(0, size))) {
      return false;
    }
    text.remove_prefix(size);
  }
  return true;
}

namespace {

// A console line as UTF-16, kept while it fits in 127 units; more units than
// that are more than 127 bytes of UTF-8.
struct wide_line {
  wchar_t units[entered_string_size];
  DWORD size = 0;
  bool too_long = false;
  bool return_pending = false;  // a "\r" that may start the line end
};

void keep(wide_line& line, wchar_t unit) {
  if (line.size == longest_string) {
    line.too_long = true;
  } else {
    line.units[line.size++] = unit;
  }
}

// Takes one unit of the line; returns true at its line feed.
bool take(wide_line& line, wchar_t unit) {
  if (unit == L'\n') return true;
  if (line.return_pending) keep(line, L'\r');
  line.return_pending = unit == L'\r';
  if (!line.return_pending) keep(line, unit);
  return false;
}

}  // namespace

namespace {

// What a read of the console gave past the line it ended: the start of the
// next line, pasted or typed ahead, which the next call takes first.
struct typed_ahead {
  wchar_t units[read_piece];
  DWORD size = 0;
};
typed_ahead ahead;

// Reads the next piece of console input, or takes what was typed ahead.
bool read_piece_of(const console_calls& calls, HANDLE console,
                   wchar_t (&piece)[read_piece], DWORD& units) {
  if (ahead.size > 0) {
    std::copy_n(ahead.units, ahead.size, piece);
    units = ahead.size;
    ahead.size = 0;
    return true;
  }
  return calls.read_console(console, piece, read_piece, &units, nullptr);
}

}  // namespace

line_outcome read_console_line(const console_calls& calls, HANDLE console,
                               entered_string_buffer& line) {
  wide_line wide;
  bool anything = false;
  bool ended = false;
  while (!ended) {
    wchar_t piece[read_piece];
    DWORD units = 0;
    if (!read_piece_of(calls, console, piece, units)) {
      return line_outcome::read_error;
    }
    if (units == 0) break;  // end of input
    // Ctrl-Z at the start of a line is the console's end of input.
    if (!anything && piece[0] == 0x1A) return line_outcome::end_of_input;
    anything = true;
    DWORD at = 0;
    while (at < units && !ended) ended = take(wide, piece[at++]);
    std::copy(piece + at, piece + units, ahead.units);
    ahead.size = units - at;
  }
  if (!anything) return line_outcome::end_of_input;
  if (wide.return_pending && !ended) keep(wide, L'\r');
  if (wide.too_long) return line_outcome::too_long;
  const int bytes = wide.size == 0
                        ? 0
                        : WideCharToMultiByte(CP_UTF8, 0, wide.units,
                                              static_cast<int>(wide.size), line,
                                              longest_string, nullptr, nullptr);
  if (wide.size > 0 && bytes == 0) return line_outcome::too_long;
  line[bytes] = '\0';
  return line_outcome::stored;
}

bool should_keep_window_open(const console_calls& calls, HANDLE in,
                             HANDLE out) {
  DWORD processes[2];
  if (calls.get_console_process_list(processes, 2) != 1 ||
      !is_console(calls, in) || !is_console(calls, out)) {
    return false;
  }
  // Windows Terminal's console window is an invisible stand-in: only wine's
  // is judged by whether it shows.
  const HWND window = calls.get_console_window();
  return window && (!calls.under_wine() || calls.is_window_visible(window));
}

}  // namespace numerology::internal

#endif
