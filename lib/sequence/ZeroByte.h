// A zero byte in a text input is damage (a block a crash left zero-filled, a
// bad copy), never text: a reader that took it for the end of its line would
// read a cut name or number as if it were whole. Every text reader of the
// suite refuses an input that holds one, naming the line, in the words below.
//
// Header only: the programs that link no library use it too.
#ifndef ZEROBYTE_H
#define ZEROBYTE_H

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <string>

#include "InputRefused.h"

// The problem, worded to follow the input's name: ": line N holds a zero byte."
inline std::string ZeroByteProblem(size_t lineNumber) {
  return ": line " + std::to_string(lineNumber) + " holds a zero byte.";
}

// The whole message: "ERROR: NAME: line N holds a zero byte.".
inline std::string ZeroByteError(const std::string &input, size_t lineNumber) {
  return "ERROR: " + input + ZeroByteProblem(lineNumber);
}

// Prints the whole message on standard error, after what the program wrote
// to standard output so far, for readers that report on their own.
inline void ReportZeroByte(const std::string &input, size_t lineNumber) {
  std::cout.flush();
  std::cerr << ZeroByteError(input, lineNumber) << std::endl;
}

// The first zero byte of the `size` bytes at `data` (null when `size` is 0),
// or null. Block readers look for one per block.
inline const char *FindZeroByte(const char *data, size_t size) {
  return size == 0 ? nullptr : static_cast<const char *>(std::memchr(data, 0, size));
}

// The newlines in [text, end). Tallied 16 bytes at a time in byte-wide
// counters, which the compiler turns into vector code: several times faster
// than std::count, so that a block reader may count the lines of every block.
inline size_t CountNewlines(const char *text, const char *end) {
  size_t count = 0;
  while (end - text >= 16) {
    // At most 255 rounds, so that no counter overflows.
    const size_t rounds = std::min<size_t>(static_cast<size_t>(end - text) / 16, 255);
    unsigned char tally[16] = {};
    for (size_t r = 0; r < rounds; ++r, text += 16)
      for (int i = 0; i < 16; ++i) tally[i] += text[i] == '\n';
    for (unsigned char t : tally) count += t;
  }
  for (; text < end; ++text) count += *text == '\n';
  return count;
}

// The number of the line holding the byte at `at`, in text that starts at
// `text` on line `firstLine`.
inline size_t LineOfByte(const char *text, const char *at, size_t firstLine) {
  return firstLine + CountNewlines(text, at);
}

// The line count of an input read in blocks, kept so that a zero byte found
// in a later block is named by its line: one per input, handed every block
// in order.
class BlockLineCount {
 public:
  // The line of the first zero byte of the `size` bytes at `text`; 0 when
  // they hold none, their newlines then counted.
  size_t ZeroLine(const char *text, size_t size) {
    if (const char *zero = FindZeroByte(text, size)) return LineOfByte(text, zero, mLines + 1);
    mLines += CountNewlines(text, text + size);
    return 0;
  }
  // The newlines of the blocks handed in so far, none of which held a zero
  // byte.
  size_t Lines() const { return mLines; }

 private:
  size_t mLines = 0;  // newlines in the blocks before
};

// Thrown by a reader that is handed a stream rather than a file name, for the
// line of the stream that held a zero byte; the program's report names the
// file (ZeroByteError, or RefusalError for every refusal alike).
struct ZeroByteLine : InputRefused {
  explicit ZeroByteLine(size_t lineNumber) : InputRefused(ZeroByteProblem(lineNumber)), line(lineNumber) {}
  size_t line;
};

#endif
