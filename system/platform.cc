#include "system/platform.h"

#include <cerrno>

#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <climits>
#include <cstring>
#include <cwchar>

#include "system/windows_console.h"

namespace numerology::internal {

namespace {

// Windows command lines hold at most 32767 UTF-16 units, and one unit is at
// most 3 bytes of UTF-8; the arguments come from that line.
constexpr int command_line_units = 32768;
char argument_bytes[3 * command_line_units];
char* argument_pointers[command_line_units / 2 + 1];

HANDLE handle_of(std::FILE* stream) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

}  // namespace

int open_to_read(const char* path) {
  static wchar_t wide_path[command_line_units];
  if (MultiByteToWideChar(CP_UTF8, 0, path, -1, wide_path,
                          command_line_units) == 0) {
    errno = ENAMETOOLONG;
    return -1;
  }
  return _wopen(wide_path, _O_RDONLY | _O_BINARY);
}

namespace {

// File names in the order of a folder listing: case aside first, then case.
int compare_names(const wchar_t* first, const wchar_t* second) {
  const int ignoring_case = _wcsicmp(first, second);
  return ignoring_case != 0 ? ignoring_case : wcscmp(first, second);
}

// The name of the file that matches `pattern` and sorts first after
// `previous` (after none if `previous` is empty), into `next`; false if no
// further file matches. Each call searches the folder afresh: no list of
// names is kept, and folders of lists are small.
bool next_match(const wchar_t* pattern, const wchar_t* previous,
                wchar_t (&next)[MAX_PATH]) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool any = false;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (previous[0] != L'\0' && compare_names(found.cFileName, previous) <= 0) {
      continue;
    }
    if (!any || compare_names(found.cFileName, next) < 0) {
      wcsncpy(next, found.cFileName, MAX_PATH - 1);
      next[MAX_PATH - 1] = L'\0';
      any = true;
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return any;
}

}  // namespace

int for_each_file(const char* pattern,
                  void (*visit)(const char* path, void* context),
                  void* context) {
  if (!std::strpbrk(pattern, "*?")) {
    visit(pattern, context);
    return 1;
  }
  static wchar_t wide_pattern[command_line_units];
  if (MultiByteToWideChar(CP_UTF8, 0, pattern, -1, wide_pattern,
                          command_line_units) == 0) {
    return 0;
  }
  // The folder part stays as typed before each name found.
  std::size_t folder = 0;
  for (std::size_t at = 0; wide_pattern[at] != L'\0'; ++at) {
    const wchar_t unit = wide_pattern[at];
    if (unit == L'\\' || unit == L'/' || unit == L':') folder = at + 1;
  }
  static wchar_t wide_path[command_line_units + MAX_PATH];
  static char path[3 * (command_line_units + MAX_PATH)];
  wchar_t previous[MAX_PATH] = L"";
  wchar_t name[MAX_PATH];
  int count = 0;
  for (; next_match(wide_pattern, previous, name); ++count) {
    wcsncpy(wide_path, wide_pattern, folder);
    wcscpy(wide_path + folder, name);
    WideCharToMultiByte(CP_UTF8, 0, wide_path, -1, path, sizeof path, nullptr,
                        nullptr);
    visit(path, context);
    wcscpy(previous, name);
  }
  return count;
}

void close_file(int file) { _close(file); }

int descriptor_of(std::FILE* stream) { return _fileno(stream); }

bool reads_without_waiting(int file) {
  return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(file))) ==
         FILE_TYPE_DISK;
}

bool has_bytes_ready(int file) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
      return true;
    case FILE_TYPE_PIPE: {
      // Where it cannot tell (wine's pipes from the system, one whose
      // writer has gone), false only ends the first block sooner.
      DWORD ready = 0;
      return PeekNamedPipe(handle, nullptr, 0, nullptr, &ready, nullptr) &&
             ready > 0;
    }
    default:
      return false;
  }
}

std::ptrdiff_t read_bytes(int file, char* into, std::size_t size) {
  const auto most = static_cast<unsigned>(size < INT_MAX ? size : INT_MAX);
  return _read(file, into, most);
}

void read_as_bytes(std::FILE* in) { _setmode(_fileno(in), _O_BINARY); }

void write_text(std::FILE* out, std::string_view text) {
  const HANDLE handle = handle_of(out);
  if (is_console(windows_console(), handle)) {
    std::fflush(out);
    if (write_console_text(windows_console(), handle, text)) return;
  }
  std::fwrite(text.data(), 1, text.size(), out);
}

bool reads_console(std::FILE* in) {
  return is_console(windows_console(), handle_of(in));
}

code_page legacy_code_page_of(std::FILE* in) {
  if (GetFileType(handle_of(in)) != FILE_TYPE_PIPE) {
    return code_page::windows_1252;
  }
  switch (GetConsoleCP()) {
    case 437:
      return code_page::cp437;
    case 850:
      return code_page::cp850;
    default:
      return code_page::windows_1252;
  }
}

line_outcome read_line(std::FILE* in, entered_string_buffer& line) {
  const HANDLE handle = handle_of(in);
  if (!is_console(windows_console(), handle)) return read_typed_line(in, line);
  const line_outcome outcome =
      read_console_line(windows_console(), handle, line);
  if (outcome == line_outcome::read_error) errno = EIO;
  return outcome;
}

line_outcome skip_rest_of_line(std::FILE* in) {
  if (reads_console(in)) return line_outcome::stored;
  return skip_rest_of_typed_line(in);
}

line_outcome read_first_line(std::FILE* in, entered_string_buffer& line) {
  if (reads_console(in)) return read_line(in, line);
  return read_marked_line(in, line);
}

void keep_window_open() {
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!should_keep_window_open(windows_console(), in, out)) return;
  std::fputs("\npress Enter to close\n", stdout);
  std::fflush(stdout);
  entered_string_buffer ignored;
  read_console_line(windows_console(), in, ignored);
}

char** utf8_arguments(int argc, wchar_t** wide_argv) {
  int used = 0;
  int index = 0;
  for (; index < argc && index < command_line_units / 2; ++index) {
    argument_pointers[index] = argument_bytes + used;
    const int written = WideCharToMultiByte(
        CP_UTF8, 0, wide_argv[index], -1, argument_bytes + used,
        static_cast<int>(sizeof argument_bytes) - used, nullptr, nullptr);
    if (written == 0) argument_bytes[used] = '\0';  // cannot happen: it fits
    used += written == 0 ? 1 : written;
  }
  argument_pointers[index] = nullptr;
  return argument_pointers;
}

}  // namespace numerology::internal

#else

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace numerology::internal {

int open_to_read(const char* path) { return open(path, O_RDONLY | O_CLOEXEC); }

int for_each_file(const char* pattern,
                  void (*visit)(const char* path, void* context),
                  void* context) {
  visit(pattern, context);
  return 1;
}

void close_file(int file) { close(file); }

int descriptor_of(std::FILE* stream) { return fileno(stream); }

bool reads_without_waiting(int file) {
  struct stat status;
  return fstat(file, &status) == 0 && S_ISREG(status.st_mode);
}

bool has_bytes_ready(int file) {
  pollfd waiting{file, POLLIN, 0};
  return poll(&waiting, 1, 0) > 0;  // the end and an error too
}

std::ptrdiff_t read_bytes(int file, char* into, std::size_t size) {
  for (;;) {
    const ssize_t got = read(file, into, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

void read_as_bytes(std::FILE*) {}

void write_text(std::FILE* out, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out);
}

bool reads_console(std::FILE*) { return false; }

code_page legacy_code_page_of(std::FILE*) { return code_page::windows_1252; }

line_outcome read_line(std::FILE* in, entered_string_buffer& line) {
  return read_typed_line(in, line);
}

line_outcome skip_rest_of_line(std::FILE* in) {
  return skip_rest_of_typed_line(in);
}

line_outcome read_first_line(std::FILE* in, entered_string_buffer& line) {
  return read_marked_line(in, line);
}

void keep_window_open() {}

}  // namespace numerology::internal

#endif
