#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "core/name_tally.h"

enum class table_format : std::uint8_t { csv, json_lines };

// Prints what comes before the rows: the CSV header, or nothing.
void write_header(std::FILE* out, table_format format);

// Prints the row of one name: the name's bytes, its totals, its numbers and
// the planet of its Chaldean number.
void write_row(std::FILE* out, table_format format, std::string_view name,
               const name_numbers& numbers);
