#pragma once

// What the program does with a Windows console: write and read text as
// UTF-16, so that every script shows and counts as typed, and keep a window
// of its own open until Enter. The console calls come through a table, so
// that tests can stand in for Windows.

#ifdef _WIN32

#include <windows.h>

#include <string_view>

#include "system/typed_line.h"

namespace numerology::internal {

struct console_calls {
  BOOL(WINAPI* get_console_mode)(HANDLE, LPDWORD);
  BOOL(WINAPI* write_console)(HANDLE, const VOID*, DWORD, LPDWORD, LPVOID);
  BOOL(WINAPI* read_console)(HANDLE, LPVOID, DWORD, LPDWORD, LPVOID);
  DWORD(WINAPI* get_console_process_list)(LPDWORD, DWORD);
  HWND(WINAPI* get_console_window)();
  BOOL(WINAPI* is_window_visible)(HWND);
  bool (*under_wine)();
};

// The calls of the real console.
const console_calls& windows_console();

// True if `handle` is a console.
bool is_console(const console_calls& calls, HANDLE handle);

// Writes UTF-8 text of any length to a console as UTF-16, a line at a time;
// an ill-formed byte shows as U+FFFD. Returns false if the console did not
// take it all.
bool write_console_text(const console_calls& calls, HANDLE console,
                        std::string_view text);

// Reads one line of a console as read_typed_line reads a stream, and stores
// it as UTF-8; an unpaired surrogate becomes U+FFFD. A line too long is read
// to its end, so that none of it is left for the shell.
line_outcome read_console_line(const console_calls& calls, HANDLE console,
                               entered_string_buffer& line);

// True if the program should wait for Enter before it ends: it is alone on a
// console window of its own (started from Explorer) and reads and writes
// that console. Run from a shell, a script or a pipe, it never waits. Under
// wine it waits only in a visible console window (wineconsole): in a Unix
// terminal, which outlives the program, wine's console window is hidden.
bool should_keep_window_open(const console_calls& calls, HANDLE in, HANDLE out);

}  // namespace numerology::internal

#endif
