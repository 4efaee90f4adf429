// How a message shows a byte that is not printable text: as \xHH, so that a
// damaged or binary input never sends raw bytes to the terminal.
#ifndef ESCAPEDBYTE_H
#define ESCAPEDBYTE_H

#include <cstddef>
#include <string>
#include <string_view>

// Appends `byte` to `out` as a backslash, 'x' and two lower-case hex digits.
inline void AppendEscapedByte(std::string &out, unsigned char byte) {
  static const char digits[] = "0123456789abcdef";
  out += "\\x";
  out += digits[byte >> 4];
  out += digits[byte & 15];
}

#endif
