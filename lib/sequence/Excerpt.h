// How a message quotes input text: a short excerpt, never a whole line or
// entry (a file of another kind, a binary file, may hold a line of
// megabytes), with every byte that is not printable text shown as \xHH.
//
// Header only: the programs that link no library use it too.
#ifndef EXCERPT_H
#define EXCERPT_H

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "EscapedByte.h"

// The most bytes of input text that a message quotes.
constexpr size_t kExcerptBytes = 60;

// Appends `byte` as a message shows it: printable ASCII as it is, any other
// byte (a tab, a line end, a control or non-ASCII byte) as \xHH.
inline void AppendShownByte(std::string &out, unsigned char byte) {
  if (byte >= 0x20 && byte < 0x7f)
    out += static_cast<char>(byte);
  else
    AppendEscapedByte(out, byte);
}

// The first kExcerptBytes bytes of `text`, followed by "..." when the text
// is longer.
inline std::string Excerpt(std::string_view text) {
  const size_t shown = std::min(text.size(), kExcerptBytes);
  std::string out;
  out.reserve(shown + 3);
  for (size_t i = 0; i < shown; ++i) AppendShownByte(out, static_cast<unsigned char>(text[i]));
  if (text.size() > shown) out += "...";
  return out;
}

// The same excerpt in single quotes, as a message quotes a field it refuses.
inline std::string QuotedExcerpt(std::string_view text) { return "'" + Excerpt(text) + "'"; }

#endif
