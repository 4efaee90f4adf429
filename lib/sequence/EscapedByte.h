// How a message shows a byte that is not printable text: as \xHH, so that a
// damaged or binary input never sends raw bytes to the terminal.
#ifndef ESCAPEDBYTE_H
#define ESCAPEDBYTE_H

#include <cstddef>
#include <string>

// Appends `byte` to `out` as a backslash, 'x' and two lower-case hex digits.
inline void AppendEscapedByte(std::string &out, unsigned char byte) {
  static const char digits[] = "0123456789abcdef";
  out += "\\x";
  out += digits[byte >> 4];
  out += digits[byte & 15];
}

// The `length` bytes at `text` as a message quotes them: bytes that are not
// printable text escaped, and only the first `limit` of a longer text, then
// "...", so that a damaged line never floods the terminal.
inline std::string ExcerptOf(const char *text, size_t length, size_t limit = 60) {
  std::string shown;
  const size_t kept = length < limit ? length : limit;
  for (size_t i = 0; i < kept; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7f)
      shown += static_cast<char>(byte);
    else
      AppendEscapedByte(shown, byte);
  }
  if (kept < length) shown += "...";
  return shown;
}

#endif
