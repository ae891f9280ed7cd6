#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace numerology::internal {

// Eight bytes of text in one number, so that a scan over a short line looks
// at a word a step, not a byte: the text's first byte is the number's lowest.
// Each finder below marks a byte by setting its top bit, and marks exactly
// the bytes it names (no borrow from one byte reaches the next), so that its
// marks may be masked, counted and combined.

static_assert(std::endian::native == std::endian::little,
              "the first byte of a word is its lowest, as on x86-64");

// 0x01 in every byte, and 0x80: the marks of all eight bytes.
inline constexpr std::uint64_t every_byte = 0x0101010101010101u;
inline constexpr std::uint64_t top_bits = 0x8080808080808080u;

// The eight bytes at `from`.
inline std::uint64_t load_word(const char* from) {
  std::uint64_t word;
  std::memcpy(&word, from, sizeof word);
  return word;
}

// The `size` (0 to 7) bytes at `from`, zero above them; nothing past them is
// read.
inline std::uint64_t load_short_word(const char* from, std::size_t size) {
  // Two loads that overlap where the size lies between their widths.
  if (size >= 4) {
    std::uint32_t low;
    std::uint32_t high;
    std::memcpy(&low, from, 4);
    std::memcpy(&high, from + size - 4, 4);
    return low | (std::uint64_t{high} >> 8 * (8 - size)) << 32;
  }
  if (size >= 2) {
    std::uint16_t low;
    std::uint16_t high;
    std::memcpy(&low, from, 2);
    std::memcpy(&high, from + size - 2, 2);
    return low | (std::uint32_t{high} >> 8 * (4 - size)) << 16;
  }
  return size == 1 ? static_cast<unsigned char>(*from) : 0;
}

// The bytes of `text` from `at` (before its end), at most eight, zero past
// its end; nothing outside `text` is read.
inline std::uint64_t word_at(std::string_view text, std::size_t at) {
  const std::size_t left = text.size() - at;
  if (left >= 8) return load_word(text.data() + at);
  // The text's last eight bytes, those before `at` shifted out.
  if (text.size() >= 8) {
    return load_word(text.data() + text.size() - 8) >> 8 * (8 - left);
  }
  return load_short_word(text.data() + at, left);
}

// The marks of the first `count` (0 to 8) bytes of a word.
inline constexpr std::uint64_t first_bytes(std::size_t count) {
  return count >= 8 ? top_bits
                    : top_bits & ((std::uint64_t{1} << 8 * count) - 1);
}

// Marks the bytes of `word` that are zero.
inline constexpr std::uint64_t zero_bytes(std::uint64_t word) {
  // Adding 0x7F to the low seven bits sets the top bit of a byte unless they
  // are all zero, and no byte carries into the next.
  return ~(((word & ~top_bits) + ~top_bits) | word) & top_bits;
}

// Marks the bytes of `word` equal to `byte`.
inline constexpr std::uint64_t bytes_equal(std::uint64_t word,
                                           unsigned char byte) {
  return zero_bytes(word ^ every_byte * byte);
}

// Marks the bytes of `word` below `bound` (1 to 0x80).
inline constexpr std::uint64_t bytes_below(std::uint64_t word,
                                           unsigned char bound) {
  return ~(((word & ~top_bits) + every_byte * (0x80u - bound)) | word) &
         top_bits;
}

// The place (0 to 7) of the first marked byte of `marks`, which has one.
inline constexpr std::size_t first_marked(std::uint64_t marks) {
  return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

}  // namespace numerology::internal
