#pragma once

#include <cstdio>

#include "console/entered_string.h"

// What differs between Windows and POSIX systems, behind one small surface.

// The next byte of `in`, or EOF: getc without taking the stream's lock,
// which a program of one thread does not need.
inline int read_byte(std::FILE* in) {
#ifdef _WIN32
  return _getc_nolock(in);
#else
  return getc_unlocked(in);
#endif
}

// Opens the file named `path` (UTF-8) to read its bytes as they are; null,
// with errno set, if it cannot.
std::FILE* open_to_read(const char* path);

// Makes `in` deliver its bytes as they are: a Windows text stream would fold
// "\r\n" and stop at Ctrl-Z.
void read_as_bytes(std::FILE* in);

// Writes `text`, UTF-8, to `out`. A Windows console gets it as UTF-16, after
// what stdio holds, so that every script shows as typed; anywhere else it
// goes out as the bytes themselves.
void write_text(std::FILE* out, const char* text);

// Reads one typed line of `in` as read_typed_line does. From a Windows
// console the line is read as UTF-16 and stored as UTF-8.
line_outcome read_line(std::FILE* in, entered_string_buffer& line);

// On Windows, when the program has a console window of its own (started from
// Explorer), waits for Enter so that the window stays open; otherwise does
// nothing.
void keep_window_open();

#ifdef _WIN32
// The wide argument vector converted to UTF-8, in storage that lives until
// the process ends; an unpaired surrogate becomes U+FFFD.
char** utf8_arguments(int argc, wchar_t** wide_argv);
#endif
