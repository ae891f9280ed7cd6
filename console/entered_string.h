#pragma once

#include <cstdint>
#include <cstdio>

#include "system/typed_line.h"

namespace numerology::internal {

// How getting the string ended.
enum class read_outcome : std::uint8_t { stored, too_long, read_error };

// Fills a zeroed `entered_string` with the first word of argv[1] or, with no
// argument, prints the prompt to `out` and reads one line of `in` (as UTF-16
// after a UTF-16 byte-order mark). On
// read_error, errno tells why.
read_outcome read_entered_string(int argc, char** argv, std::FILE* in,
                                 std::FILE* out,
                                 entered_string_buffer& entered_string);

// Lower-cases A to Z in place and leaves every other byte as it is.
void lower_case_string(char* string);

// Zeroes the first `length` bytes of `entered_string`.
void wipe_entered_string(entered_string_buffer& entered_string,
                         std::int32_t length);

}  // namespace numerology::internal
