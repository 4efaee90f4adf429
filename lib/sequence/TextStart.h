// What the first bytes of a text input may hold besides text: a UTF-8
// byte-order mark, which some editors put before the text and which does not
// belong to it, and the gzip signature, which marks compressed data where a reader
// expects plain text.
#ifndef TEXTSTART_H
#define TEXTSTART_H

#include <cstddef>

constexpr size_t kByteOrderMarkSize = 3;

// True when the `size` bytes at `data` start with the mark EF BB BF.
inline bool StartsWithByteOrderMark(const char *data, size_t size) {
  return size >= kByteOrderMarkSize && static_cast<unsigned char>(data[0]) == 0xef &&
         static_cast<unsigned char>(data[1]) == 0xbb && static_cast<unsigned char>(data[2]) == 0xbf;
}

// True when the `size` bytes at `data` start with 1F 8B, the first two bytes of
// every gzip stream; plain text never holds them.
inline bool StartsWithGzipSignature(const char *data, size_t size) {
  return size >= 2 && static_cast<unsigned char>(data[0]) == 0x1f &&
         static_cast<unsigned char>(data[1]) == 0x8b;
}

#endif
