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

// How a message shows a piece of an input: unprintable bytes escaped, and at
// most kExcerptLength characters of it followed by "..." when it is longer,
// so that a damaged line of any length makes a message of one short line.
constexpr size_t kExcerptLength = 60;
inline std::string ExcerptOf(std::string_view text) {
  std::string shown;
  const size_t kept = text.size() > kExcerptLength ? kExcerptLength : text.size();
  for (size_t i = 0; i < kept; i++) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7f)
      shown += static_cast<char>(byte);
    else
      AppendEscapedByte(shown, byte);
  }
  if (kept < text.size()) shown += "...";
  return shown;
}

// The same excerpt in single quotes, as a message quotes a field it refuses.
inline std::string QuotedExcerpt(std::string_view text) {
  return "'" + ExcerptOf(text) + "'";
}

#endif
