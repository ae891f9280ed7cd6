#include "text/line_splitter.h"

#include <gtest/gtest.h>

#include <string>

namespace numerology::internal {

namespace {

using namespace std::string_view_literals;

TEST(LineSplitter, FindsTheFirstLineEndPastOtherControlBytes) {
  constexpr std::size_t none = std::string_view::npos;
  struct row {
    std::string_view text;
    char stop;
    std::size_t end;  // none for no line end
  };
  for (const row& r : {
           row{"", '\n', none},
           row{"Ada Lovelace", '\n', none},
           row{"Ada\n", '\n', 3},
           row{"Ada\r\nBob\n", '\n', 3},
           row{"Ada\rBob\n", '\n', 3},
           // A tab, a NUL and the other control bytes below a carriage
           // return end no line, in a word's first bytes or its last.
           row{"Ada\tBob\x0B\x0C\0\x01\x0E\n"sv, '\n', 12},
           row{"Ada Lovelace\t1815-12-10\r\n", '\n', 23},
           row{"\t\t\t\t\t\t\t\t\t\r", '\n', 9},
           // Bytes whose low seven bits are a line end's are not one.
           row{"\x8A\x8D\x8A\x8D\x8A\x8D\x8A\x8D\x8A\x8D\n", '\n', 10},
           row{"Jos\xC3\xA9\xC2\x8A\xC2\x8D Garc\xC3\xAD\x61\n", '\n', 17},
           // A sheet's quote before the line end is found first, and only
           // when asked for.
           row{"1,\"Ada\",1815-12-10\n", '"', 2},
           row{"1,Ada,1815-12-10\n\"", '"', 16},
           row{"1,Ada Lovelace,1815-12-10,ada@example.com", '"', none},
           row{"1,Ada Lovelace,1815-12-10,\"ada@example.com\"\n", '\n', 43},
       }) {
    const char* const end = find_line_end(r.text, r.stop);
    EXPECT_EQ(end ? static_cast<std::size_t>(end - r.text.data()) : none, r.end)
        << r.text;
  }
}

}  // namespace

}  // namespace numerology::internal
