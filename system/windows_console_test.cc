/*
 * Runs the console code against a scripted console. Each test resets the global `fake`, sets its
 * state and passes `fake_calls`, whose functions answer from that state and record what is
 * written. The reset does not reach the units that read_console_line keeps past a line end for its
 * next call, so each test has to finish with none left over.
 */
#include "system/windows_console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>

namespace numerology::internal {

namespace {

// A console played by the test: which handles are consoles, what is typed,
// what was written, how many processes share it and whether it has a window.
struct fake_console {
  HANDLE in = reinterpret_cast<HANDLE>(10);
  HANDLE out = reinterpret_cast<HANDLE>(11);
  bool in_is_console = true;
  bool out_is_console = true;
  std::deque<std::wstring> typed;  // what each read returns, in order
  bool read_fails = false;
  std::wstring written;
  DWORD processes = 1;
  bool has_window = true;
  bool window_visible = true;
  bool wine = false;
};

fake_console fake;

BOOL WINAPI fake_mode(HANDLE handle, LPDWORD mode) {
  *mode = 0;
  return (handle == fake.in && fake.in_is_console) ||
         (handle == fake.out && fake.out_is_console);
}

BOOL WINAPI fake_write(HANDLE, const VOID* text, DWORD units, LPDWORD written,
                       LPVOID) {
  // Appending joins the pieces that write_console_text sends, so a test compares the whole text.
  // Every unit is reported as written, since a smaller count is taken as a failure.
  fake.written.append(static_cast<const wchar_t*>(text), units);
  *written = units;
  return TRUE;
}

BOOL WINAPI fake_read(HANDLE, LPVOID buffer, DWORD room, LPDWORD units,
                      LPVOID) {
  if (fake.read_fails) return FALSE;
  *units = 0;
  // A successful read of zero units is what read_console_line takes as the end of input, so a test
  // ends its input by letting `typed` run out.
  if (fake.typed.empty()) return TRUE;
  // A call takes from one string only, so a string's end is also a read's end; 1000 units read
  // with room for 256 come as 256, 256, 256 and 232.
  std::wstring& next = fake.typed.front();
  *units = std::min<DWORD>(room, static_cast<DWORD>(next.size()));
  std::copy_n(next.begin(), *units, static_cast<wchar_t*>(buffer));
  next.erase(0, *units);
  if (next.empty()) fake.typed.pop_front();
  return TRUE;
}

// The list is left unfilled: should_keep_window_open only asks whether the count is 1.
DWORD WINAPI fake_process_list(LPDWORD, DWORD) { return fake.processes; }

HWND WINAPI fake_window() {
  return fake.has_window ? reinterpret_cast<HWND>(12) : nullptr;
}

BOOL WINAPI fake_visible(HWND) { return fake.window_visible; }

bool fake_wine() { return fake.wine; }

// Filled by position, so the order must follow the fields of console_calls.
constexpr console_calls fake_calls = {
    fake_mode,   fake_write,   fake_read, fake_process_list,
    fake_window, fake_visible, fake_wine};

TEST(WindowsConsole, WritesUtf8AsUtf16) {
  struct row {
    std::string text;
    std::wstring shown;
  };
  // The literals break before "d" because it is a hex digit and would join the escape in front of
  // it. The emoji becomes two UTF-16 units, and the empty text passes without a write call.
  for (const row& r : {
           row{"Fog", L"Fog"},
           row{"\xC5\x81\xC3\xB3"
               "d\xC5\xBA",
               L"\u0141\u00f3d\u017a"},
           row{"\xF0\x9F\x98\x80", L"\U0001F600"},
           row{"\xE9t\xE9", L"\uFFFDt\uFFFD"},
           row{"", L""},
       }) {
    fake = {};
    EXPECT_TRUE(write_console_text(fake_calls, fake.out, r.text)) << r.text;
    EXPECT_EQ(fake.written, r.shown) << r.text;
  }
}

TEST(WindowsConsole, WritesTextOfAnyLengthWithoutSplittingACharacter) {
  std::string rows;
  std::wstring shown;
  // Each row is 23 bytes, so 44 of them, 1012 bytes, fit in a 1024-byte piece, which is cut after
  // its last line feed.
  for (int count = 0; count < 300; ++count) {
    rows +=
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA,4,4,4,4,uranus\n";
    shown += L"\u0141\u00f3d\u017a,4,4,4,4,uranus\n";
  }
  std::string line;  // no line end to cut at
  for (int count = 0; count < 1500; ++count) line += "\xF0\x9F\x98\x80";
  for (int count = 0; count < 1500; ++count) shown += L"\U0001F600";
  fake = {};
  EXPECT_TRUE(write_console_text(fake_calls, fake.out, rows + line));
  EXPECT_EQ(fake.written, shown);
}

TEST(WindowsConsole, ReadsALineAsUtf8) {
  std::string longest_utf8;  // 63 times é and an a: 127 bytes
  for (int count = 0; count < 63; ++count) longest_utf8 += "\xC3\xA9";
  longest_utf8 += "a";
  struct row {
    std::deque<std::wstring> typed;
    line_outcome outcome;
    std::string stored;
  };
  // The limit counts UTF-8 bytes: 63 é and an a are 64 units and 127 bytes, which fit; 64 é are
  // also 64 units but 128 bytes, so the conversion fails and gives too_long. 128 y are caught
  // earlier, by the unit count. A return ends the line only with a line feed after it, even one
  // from the next read.
  for (const row& r : {
           row{{L"Jos\u00e9\r\n"}, line_outcome::stored, "Jos\xC3\xA9"},
           row{{L"\u0141\u00f3d\u017a\r\n"},
               line_outcome::stored,
               "\xC5\x81\xC3\xB3"
               "d\xC5\xBA"},
           row{{L"\U0001F600\r\n"}, line_outcome::stored, "\xF0\x9F\x98\x80"},
           row{{L"\xD800x\r\n"}, line_outcome::stored, "\xEF\xBF\xBDx"},
           row{{L"  two  spaces\t\r\n"},
               line_outcome::stored,
               "  two  spaces\t"},
           row{{L"a\rb\r\n"}, line_outcome::stored, "a\rb"},
           row{{L"split\r", L"\n"}, line_outcome::stored, "split"},
           row{{L"no line end"}, line_outcome::stored, "no line end"},
           row{{L"\r\n"}, line_outcome::stored, ""},
           row{{}, line_outcome::end_of_input, ""},
           row{{L"\x1a\r\n"}, line_outcome::end_of_input, ""},
           row{{std::wstring(127, L'y') + L"\r\n"},
               line_outcome::stored,
               std::string(127, 'y')},
           row{{std::wstring(128, L'y') + L"\r\n"}, line_outcome::too_long, ""},
           row{{std::wstring(63, L'\u00e9') + L"a\r\n"},
               line_outcome::stored,
               longest_utf8},
           row{{std::wstring(64, L'\u00e9') + L"\r\n"},
               line_outcome::too_long,
               ""},
       }) {
    fake = {};
    fake.typed = r.typed;
    entered_string_buffer line{};
    EXPECT_EQ(read_console_line(fake_calls, fake.in, line), r.outcome)
        << r.stored;
    if (r.outcome == line_outcome::stored) {
      EXPECT_EQ(std::string(line), r.stored);
    }
  }
}

TEST(WindowsConsole, ALineTooLongIsReadToItsEnd) {
  fake = {};
  // The line feed comes only in the second string, so reading must go on past the 128th unit to
  // reach it.
  fake.typed = {std::wstring(1000, L'z'), L"z\r\n", L"next\r\n"};
  entered_string_buffer line{};
  EXPECT_EQ(read_console_line(fake_calls, fake.in, line),
            line_outcome::too_long);
  EXPECT_EQ(fake.typed, std::deque<std::wstring>{L"next\r\n"});
}

TEST(WindowsConsole, LinesPastedTogetherAreReadOneByOne) {
  fake = {};
  // The first read brings the whole first string, so "second" comes from the units kept over, and
  // "third" joins the kept "thi" with "rd" from a new read.
  fake.typed = {L"first\r\nsecond\r\nthi", L"rd\r\n"};
  for (const std::string expected : {"first", "second", "third"}) {
    entered_string_buffer line{};
    EXPECT_EQ(read_console_line(fake_calls, fake.in, line),
              line_outcome::stored);
    EXPECT_EQ(std::string(line), expected);
  }
  entered_string_buffer line{};
  EXPECT_EQ(read_console_line(fake_calls, fake.in, line),
            line_outcome::end_of_input);
}

TEST(WindowsConsole, AFailedReadIsAReadError) {
  fake = {};
  fake.read_fails = true;
  entered_string_buffer line{};
  EXPECT_EQ(read_console_line(fake_calls, fake.in, line),
            line_outcome::read_error);
}

TEST(WindowsConsole, KeepsTheWindowOpenOnlyWhenAloneOnAConsoleWindow) {
  struct row {
    const char* started;
    DWORD processes;
    bool in_is_console;
    bool out_is_console;
    bool has_window;
    bool window_visible;
    bool wine;
    bool keep_open;
  };
  // A hidden window gives opposite answers in two rows: without wine its visibility is not asked
  // and the window stays open, while under wine it decides against waiting.
  for (const row& r : {
           row{"from Explorer", 1, true, true, true, true, false, true},
           row{"in Windows Terminal, alone", 1, true, true, true, false, false,
               true},
           row{"from cmd or PowerShell", 2, true, true, true, true, false,
               false},
           row{"by cmd /c", 3, true, true, true, true, false, false},
           row{"through pipes", 0, false, false, false, false, false, false},
           row{"with input redirected", 1, false, true, true, true, false,
               false},
           row{"with output redirected", 1, true, false, true, true, false,
               false},
           row{"with no console window", 1, true, true, false, false, false,
               false},
           row{"by wineconsole", 1, true, true, true, true, true, true},
           row{"by wine in a Unix terminal", 1, true, true, true, false, true,
               false},
       }) {
    fake = {};
    fake.processes = r.processes;
    fake.in_is_console = r.in_is_console;
    fake.out_is_console = r.out_is_console;
    fake.has_window = r.has_window;
    fake.window_visible = r.window_visible;
    fake.wine = r.wine;
    EXPECT_EQ(should_keep_window_open(fake_calls, fake.in, fake.out),
              r.keep_open)
        << r.started;
  }
}

}  // namespace

}  // namespace numerology::internal
