#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "system/typed_line.h"
#include "text/code_pages.h"

namespace numerology::internal {

// What differs between Windows and POSIX systems, behind one small surface.

// Opens the file named `path` (UTF-8) to read its bytes as they are; returns
// its descriptor, or -1 with errno set.
int open_to_read(const char* path);

// Calls `visit(path, context)` for each file that the FILE operand `pattern`
// names, and returns how many. On Windows, where programs expand wildcards
// themselves, a pattern with * or ? in it names each file (not folder) that
// matches, in sorted order, and may name none; elsewhere the shell has
// expanded them, and every operand names itself.
int for_each_file(const char* pattern,
                  void (*visit)(const char* path, void* context),
                  void* context);

// Closes a descriptor that open_to_read returned.
void close_file(int file);

// The descriptor of `stream`.
int descriptor_of(std::FILE* stream);

// True if descriptor `file` is a file on disk, which is read without waiting
// for its bytes to come, as those of a pipe or a terminal may have to.
bool reads_without_waiting(int file);

// True if a read of descriptor `file` now would not wait: bytes, its end or
// an error have come; false where that cannot be told.
bool has_bytes_ready(int file);

// Reads up to `size` bytes of descriptor `file` into `into`: returns how
// many, 0 at the end of the input, or -1 with errno set. A read that a
// signal interrupts is tried again.
std::ptrdiff_t read_bytes(int file, char* into, std::size_t size);

// Makes `in` deliver its bytes as they are: a Windows text stream would fold
// "\r\n" and stop at Ctrl-Z.
void read_as_bytes(std::FILE* in);

// The code page of what `in` delivers that is not UTF-8. On Windows a pipe
// carries the console's input code page, as cmd's echo writes it: cp437 or
// cp850 where the console uses one of them; anything else is taken to be
// Windows-1252, the Western "ANSI" code page.
code_page legacy_code_page_of(std::FILE* in);

// Writes `text`, UTF-8, to `out`. A Windows console gets it as UTF-16, after
// what stdio holds, so that every script shows as typed; anywhere else it
// goes out as the bytes themselves.
void write_text(std::FILE* out, std::string_view text);

// True if `in` is a Windows console, whose lines read_line reads as UTF-16;
// always false elsewhere.
bool reads_console(std::FILE* in);

// Reads one typed line of `in` as read_typed_line does. From a Windows
// console the line is read as UTF-16 and stored as UTF-8.
line_outcome read_line(std::FILE* in, entered_string_buffer& line);

// Drops what read_line left unread of a line too long, as
// skip_rest_of_typed_line does; a Windows console's line was read whole.
line_outcome skip_rest_of_line(std::FILE* in);

// Reads the first line of `in` as read_line does, but where `in` is not a
// console as read_marked_line reads it: a byte-order mark tells UTF-16.
line_outcome read_first_line(std::FILE* in, entered_string_buffer& line);

// On Windows, when the program has a console window of its own (started from
// Explorer), waits for Enter so that the window stays open; otherwise does
// nothing.
void keep_window_open();

#ifdef _WIN32
// The wide argument vector converted to UTF-8, in storage that lives until
// the process ends; an unpaired surrogate becomes U+FFFD.
char** utf8_arguments(int argc, wchar_t** wide_argv);
#endif

}  // namespace numerology::internal
