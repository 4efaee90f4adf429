#include "EntryReader.h"

#include <algorithm>
#include <climits>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "DirectoryInput.h"
#include "IntText.h"
#include "Options.h"
#include "ReadBlock.h"
#include "TextStart.h"

namespace {

// The entry files are read in blocks of this size.
constexpr size_t readBlock = ReadBlockSize(1 << 20);

bool isWhite(char c) {
  // Blank, tab, newline, vertical tab, form feed and carriage return.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Letter maps of the two base rules; 0 drops the character, digitMark marks a digit, which
// no sequence holds.
constexpr char digitMark = 1;
struct BaseRules {
  char screened[256];
  char unscreened[256];
  constexpr BaseRules() : screened(), unscreened() {
    for (int c = 'A'; c <= 'Z'; ++c) {
      screened[c] = 'N';
      unscreened[c] = 'N';
      screened[c + 32] = 'N';
      unscreened[c + 32] = 'N';
    }
    const char bases[] = "ACGT";
    for (int i = 0; i < 4; ++i) {
      const int upper = bases[i];
      screened[upper] = bases[i];
      unscreened[upper] = bases[i];
      unscreened[upper + 32] = bases[i];
    }
    screened[static_cast<int>('X')] = 'X';
    screened[static_cast<int>('x')] = 'X';
    for (int c = '0'; c <= '9'; ++c) screened[c] = unscreened[c] = digitMark;
  }
};
constexpr BaseRules rules;

// Byte classes of the quality reader.
enum QualityClass : unsigned char { otherByte, whiteByte, digitByte };
struct QualityClasses {
  unsigned char of[256];
  constexpr QualityClasses() : of() {
    for (int c = '\t'; c <= '\r'; ++c) of[c] = whiteByte;
    of[static_cast<int>(' ')] = whiteByte;
    for (int c = '0'; c <= '9'; ++c) of[c] = digitByte;
  }
  unsigned char operator()(char c) const { return of[static_cast<unsigned char>(c)]; }
};
constexpr QualityClasses qualityClass;

// Length of the read name at the start of the entry.
size_t nameLength(const std::string& entry) {
  size_t n = 0;
  while (n < entry.size() && !isWhite(entry[n])) ++n;
  return n;
}

// Position just after the first newline at or after from; the entry's size when none.
size_t afterNewline(const std::string& entry, size_t from) {
  const size_t nl = entry.find('\n', from);
  return nl == std::string::npos ? entry.size() : nl + 1;
}

}  // namespace

bool EntryReader::open(const std::string& name) {
  close();
  mFailed = false;
  mLines = BlockLineCount();
  mZeroLine = 0;
  mStarted = false;
  mCompressed = false;
  mPos = mEnd = 0;
  mFile = OpenInputFile(name.c_str());
  mOpenError = mFile ? 0 : errno;
  if (!mFile) return false;
  mBuffer.resize(readBlock);
  return true;
}

void EntryReader::close() {
  if (mFile) std::fclose(mFile);
  mFile = nullptr;
}

bool EntryReader::fill() {
  if (!mFile || mFailed || mZeroLine != 0) return false;
  mPos = 0;
  mEnd = std::fread(mBuffer.data(), 1, mBuffer.size(), mFile);
  if (mEnd == 0 && std::ferror(mFile)) mFailed = true;
  if (!mStarted) {
    mStarted = true;
    if (StartsWithGzipSignature(mBuffer.data(), mEnd)) {
      mCompressed = true;
      mEnd = 0;
      return false;
    }
    if (StartsWithByteOrderMark(mBuffer.data(), mEnd)) {
      mPos = kByteOrderMarkSize;
      if (mPos == mEnd) return fill();
    }
  }
  const char* text = mBuffer.data() + mPos;
  const char* end = mBuffer.data() + mEnd;
  if ((mZeroLine = mLines.ZeroLine(text, static_cast<size_t>(end - text))) != 0) {
    mPos = mEnd = 0;
    return false;
  }
  return mEnd > 0;
}

bool EntryReader::next(std::string& text) {
  text.clear();
  bool extracted = false;
  for (;;) {
    if (mPos == mEnd && !fill()) return extracted;
    const char* start = mBuffer.data() + mPos;
    const size_t avail = mEnd - mPos;
    const char* gt = static_cast<const char*>(std::memchr(start, '>', avail));
    if (gt) {
      text.append(start, static_cast<size_t>(gt - start));
      mPos += static_cast<size_t>(gt - start) + 1;
      return true;
    }
    text.append(start, avail);
    mPos = mEnd;
    extracted = true;
  }
}

void EntryReader::skipLeader(FastaStart& start) {
  start = FastaStart();
  for (;;) {
    if (mPos == mEnd && !fill()) return;
    const char* text = mBuffer.data() + mPos;
    const size_t avail = mEnd - mPos;
    const char* gt = static_cast<const char*>(std::memchr(text, '>', avail));
    const size_t taken = gt ? static_cast<size_t>(gt - text) : avail;
    mPos += taken;
    // The '>' too: after a blank text it may begin the first line that is not blank.
    start.Scan(text, text + taken + (gt ? 1 : 0));
    if (gt) {
      ++mPos;
      return;
    }
    if (start.Found()) return;
  }
}

size_t EntryReader::lineOf(const std::string& entry, size_t at) const {
  // The entry ends where the reading stands: at the line of the next byte.
  const char* next = mBuffer.data() + mPos;
  const size_t nextLine = mLines.Lines() + 1 - CountNewlines(next, mBuffer.data() + mEnd);
  return nextLine - CountNewlines(entry.data() + at, entry.data() + entry.size());
}

void getDescrip(const std::string& entry, std::string& descrip) {
  const size_t nl = entry.find('\n');
  size_t end = nl == std::string::npos ? entry.size() : nl;
  // A CR before the newline is part of the line end: a CRLF file reads as its LF copy.
  if (nl != std::string::npos && end > 0 && entry[end - 1] == '\r') --end;
  descrip.assign(entry, 0, end);
}

std::string getBases(const std::string& entry, std::string& bases, bool masked, size_t& digit) {
  bases.clear();
  digit = std::string::npos;
  const size_t n = nameLength(entry);
  std::string name(entry, 0, n);
  if (debugOn('n'))
    std::cout << "Reading bases for " << name << "(asMasked=" << (masked ? 1 : 0) << ")\n";
  const char* map = masked ? rules.screened : rules.unscreened;
  const size_t size = entry.size();
  bases.resize(size);  // upper bound; shrunk to the bases kept
  size_t kept = 0;
  for (size_t i = afterNewline(entry, n); i < size; ++i) {
    const char b = map[static_cast<unsigned char>(entry[i])];
    if (b > digitMark) {
      bases[kept++] = b;
    } else if (b == digitMark) {
      digit = i;
      break;
    }
  }
  bases.resize(kept);
  return name;
}

std::string getQuals(const std::string& entry, std::vector<int>& quals, std::string_view& bad) {
  quals.clear();
  bad = std::string_view();
  const size_t n = nameLength(entry);
  std::string name(entry, 0, n);
  if (debugOn('n')) std::cout << "Reading quals for " << name << "\n";
  const char* p = entry.data() + afterNewline(entry, 0);
  // The string's terminating zero follows the text: a byte of no class, which ends every
  // run below without a bound check.
  const char* end = entry.data() + entry.size();
  // Every value takes a digit and a separator: half the text bounds the count.
  quals.resize(static_cast<size_t>(end - p) / 2 + 1);
  int* out = quals.data();
  for (;;) {
    while (qualityClass(*p) == whiteByte) ++p;
    if (p >= end) break;
    const char* word = p;
    // Nearly every value is a few digits followed by white space or the end: up to nine
    // digits fit an int.
    if (qualityClass(*p) == digitByte) {
      unsigned value = static_cast<unsigned>(*p++ - '0');
      while (qualityClass(*p) == digitByte && p - word < 9)
        value = value * 10 + static_cast<unsigned>(*p++ - '0');
      if (qualityClass(*p) == whiteByte || p == end) {
        *out++ = static_cast<int>(value);
        continue;
      }
      p = word;
    }
    int value;
    bool inRange;  // not needed: a held value is taken as it is (below)
    if (!ReadIntToken(p, end, isWhite, value, inRange)) {
      bad = std::string_view(word, static_cast<size_t>(p - word));
      break;
    }
    // A value beyond the int range is held at the range's end, as the read-quality reader
    // of the ACE programs holds it.
    *out++ = value;
  }
  quals.resize(static_cast<size_t>(out - quals.data()));
  return name;
}
