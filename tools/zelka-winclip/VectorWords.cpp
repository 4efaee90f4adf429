#include "VectorWords.h"

#include <cerrno>
#include <cstdio>

#include "DirectoryInput.h"
#include "TextStart.h"
#include "ZeroByte.h"

unsigned char wordTable[wordTableSize];

namespace {

constexpr uint32_t wordMask = (1u << 20) - 1;

// The running word, shared by the vector file reader and every scan of a read.
uint32_t w = 0;      // forward code of the last 10 bases
uint32_t r = 0;      // reverse-complement code of the last 10 bases
int ngood = 0;       // bases fed since the last break

// Base code per character: 0-3 for ACGT in either case, ignoredChar for characters that
// leave the word unchanged, breakChar for everything else.
constexpr signed char ignoredChar = -2;
constexpr signed char breakChar = -1;

struct CodeTable {
  signed char code[256];
  constexpr CodeTable() : code() {
    for (int i = 0; i < 256; ++i) code[i] = breakChar;
    code[static_cast<unsigned char>('A')] = 0; code[static_cast<unsigned char>('a')] = 0;
    code[static_cast<unsigned char>('C')] = 1; code[static_cast<unsigned char>('c')] = 1;
    code[static_cast<unsigned char>('G')] = 2; code[static_cast<unsigned char>('g')] = 2;
    code[static_cast<unsigned char>('T')] = 3; code[static_cast<unsigned char>('t')] = 3;
    code[static_cast<unsigned char>('\t')] = ignoredChar;
    code[static_cast<unsigned char>('\n')] = ignoredChar;
    code[static_cast<unsigned char>(' ')] = ignoredChar;
    code[static_cast<unsigned char>('*')] = ignoredChar;
  }
};
constexpr CodeTable codes;

}  // namespace

int shiftin(char c) {
  const int b = codes.code[static_cast<unsigned char>(c)];
  if (b == ignoredChar) return shiftIgnored;
  if (b == breakChar) {
    ngood = 0;
    return shiftBroken;
  }
  w = ((w << 2) | static_cast<uint32_t>(b)) & wordMask;
  r = (r >> 2) | (static_cast<uint32_t>(3 - b) << 18);
  if (++ngood <= 9) return shiftIncomplete;
  ngood = 10;  // keeps the count from growing without bound on long runs
  return static_cast<int>(w < r ? w : r);
}

VectorRead readVectorFile(const std::string& name, size_t& zeroLine, BaseLineDigit& digit) {
  if (name.empty()) return VectorRead::kRead;
  FILE* in = OpenInputFile(name.c_str());
  if (!in) return VectorRead::kUnreadable;  // errno tells why (EISDIR for a directory)
  static char buffer[1 << 16];
  bool lineStart = true;
  bool inHeader = false;
  bool first = true;
  // Lines before the first header belong to no record (a comment, a description): their
  // bases are read as any others, but a digit there is no sign of a quality file.
  bool inRecord = false;
  bool anyWord = false;
  // A CR outside a header waits for the next byte: before a newline (or the end of the
  // file) it belongs to the line end, anywhere else it breaks the word like any non-base.
  bool pendingReturn = false;
  BlockLineCount lines;
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    size_t i = 0;
    if (first) {
      first = false;
      if (StartsWithGzipSignature(buffer, got)) {
        std::fclose(in);
        return VectorRead::kCompressed;
      }
      if (StartsWithByteOrderMark(buffer, got)) i = kByteOrderMarkSize;
    }
    if ((zeroLine = lines.ZeroLine(buffer + i, got - i)) != 0) {
      std::fclose(in);
      return VectorRead::kZeroByte;
    }
    for (; i < got; ++i) {
      const char c = buffer[i];
      if (pendingReturn) {
        pendingReturn = false;
        if (c != '\n') shiftin('\r');
      }
      if (c == '\r' && !inHeader) {
        pendingReturn = true;
        lineStart = false;
        continue;
      }
      if (c == '\n') {
        lineStart = true;
        inHeader = false;
        continue;
      }
      if (inHeader) continue;
      if (lineStart && c == '>') {
        // A header breaks the run; the rest of its line is not read.
        shiftin('>');
        inHeader = true;
        inRecord = true;
        lineStart = false;
        continue;
      }
      lineStart = false;
      const int code = shiftin(c);
      if (code >= 0) {
        wordTable[code] = 1;
        anyWord = true;
      } else if (code == shiftBroken && inRecord && IsBaseLineDigit(c)) {
        // No sequence holds a digit.
        digit = DigitInBlock(buffer, buffer + got, buffer + i, lines.Lines());
        std::fclose(in);
        return VectorRead::kDigit;
      }
    }
  }
  const bool ok = !std::ferror(in);
  const int readError = errno;  // of the read that failed, kept across the close
  std::fclose(in);
  if (ok) return anyWord ? VectorRead::kRead : VectorRead::kNoWord;
  errno = readError;
  return VectorRead::kUnreadable;
}
