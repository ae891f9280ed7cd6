#pragma once

#include <cstdio>
#include <string>

// Temporary streams for driving the console code in-process.

// A stream to read that holds `text`.
inline std::FILE* stream_holding(const std::string& text) {
  std::FILE* stream = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), stream);
  std::rewind(stream);
  return stream;
}

// Everything written to `stream` so far; closes it.
inline std::string contents_and_close(std::FILE* stream) {
  std::string text;
  std::rewind(stream);
  for (int byte = std::getc(stream); byte != EOF; byte = std::getc(stream)) {
    text += static_cast<char>(byte);
  }
  std::fclose(stream);
  return text;
}
