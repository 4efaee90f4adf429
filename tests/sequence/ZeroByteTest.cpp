// The zero-byte search of the block readers: the line named for a zero byte
// whatever the block ends, counted against a plain count of the newlines
// before it.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ZeroByte.h"

namespace {

// The line BlockLineCount names for the zero byte of `text`, handed over in
// blocks of `block` bytes; 0 when it finds none.
size_t ZeroLineInBlocks(const std::string& text, size_t block) {
  BlockLineCount lines;
  for (size_t at = 0; at < text.size(); at += block) {
    const size_t size = std::min(block, text.size() - at);
    if (const size_t line = lines.ZeroLine(text.data() + at, size)) return line;
  }
  return 0;
}

size_t ExpectedLine(const std::string& text) {
  const size_t zero = text.find('\0');
  return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + zero, '\n'));
}

TEST(ZeroByte, BlockLineCountNamesTheLineWhereverTheBlocksEnd) {
  // More than 255 * 16 newlines in a row: the tallies of CountNewlines are
  // emptied before they overflow.
  const std::string manyEmpty(255 * 16 * 3 + 7, '\n');
  const std::string longLines = [] {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "ACGTACGTAC" + std::to_string(i) + "\r\n";
    return text;
  }();
  const std::vector<std::string> texts = {
      std::string("\0", 1) + "first\n",                          // the very first byte
      "a\nb\nc" + std::string("\0", 1),                          // the last line, no newline
      "a\r\nbb\r" + std::string("\0", 1) + "\r\n",               // CRLF lines
      manyEmpty + std::string("\0", 1),                          // after many newlines
      longLines + "AC" + std::string("\0", 1) + "GT\n" + longLines,
  };
  for (const std::string& text : texts)
    for (size_t block : {size_t(1), size_t(3), size_t(16), size_t(4096), text.size()}) {
      SCOPED_TRACE("block " + std::to_string(block) + ", " + std::to_string(text.size()) + " bytes");
      EXPECT_EQ(ZeroLineInBlocks(text, block), ExpectedLine(text));
    }
  // A zero byte exactly at the start of a block, the blocks before it whole lines.
  const std::string atBoundary = longLines + std::string("\0", 1) + "x\n";
  EXPECT_EQ(ZeroLineInBlocks(atBoundary, longLines.size()), 2001u);
  EXPECT_EQ(ZeroLineInBlocks(longLines, 100), 0u);
}

}  // namespace
