// How a message shows a byte that is not printable text: as \xHH, so that a
// damaged or binary input never sends raw bytes to the terminal.
#ifndef ESCAPEDBYTE_H
#define ESCAPEDBYTE_H

#include <string>
#include <string_view>

// Appends `byte` to `out` as a backslash, 'x' and two lower-case hex digits.
inline void AppendEscapedByte(std::string &out, unsigned char byte) {
  static const char digits[] = "0123456789abcdef";
  out += "\\x";
  out += digits[byte >> 4];
  out += digits[byte & 15];
}

// How a message quotes text taken from an input (a word, a line): bytes that
// are not printable escaped, and no more than its first 60 bytes, "..."
// marking the cut, so that a damaged line of any length makes a short message.
inline std::string MessageExcerpt(std::string_view text) {
  const size_t kMost = 60;
  std::string shown;
  for (size_t i = 0; i < text.size() && i < kMost; i++) {
    const unsigned char byte = (unsigned char)text[i];
    if (byte >= ' ' && byte < 127)
      shown += (char)byte;
    else
      AppendEscapedByte(shown, byte);
  }
  if (text.size() > kMost) shown += "...";
  return shown;
}

#endif
