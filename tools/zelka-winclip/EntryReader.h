// Reading FASTA-like files entry by entry. An entry is the text after one '>' up to the next
// '>' or the end of the file: its header line, the newline and the record's data lines. A
// UTF-8 byte-order mark at the start of a file is no part of its text and is skipped.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "ZeroByte.h"

// The most of the text before a file's first '>' that is kept to be shown.
constexpr size_t leaderSampleBytes = 1 << 16;

class EntryReader {
 public:
  EntryReader() = default;
  EntryReader(const EntryReader&) = delete;
  EntryReader& operator=(const EntryReader&) = delete;
  ~EntryReader() { close(); }

  // Opens the named file; false when it cannot be opened.
  bool open(const std::string& name);
  void close();

  // Sets text to the characters up to the next '>' (which is consumed) or the end of the
  // file. Returns false when nothing at all was left to read.
  bool next(std::string& text);

  // Reads past the text before the first '>' (which is consumed) without holding it, as
  // that text may be any size, even endless. Sets length to its size and sample to its
  // first bytes, at most leaderSampleBytes of them. Returns false when nothing at all
  // was left to read.
  bool skipLeader(std::string& sample, unsigned long long& length);

  // True when a read error (not the end of the file) stopped the reading.
  bool failed() const { return mFailed; }
  // The line of the first zero byte, 0 while none was met. A block holding one is
  // damage: the reading ends before it, handing out none of its bytes.
  size_t zeroLine() const { return mZeroLine; }
  // True when the file turned out to hold gzip data; nothing of it is read.
  bool compressed() const { return mCompressed; }

 private:
  bool fill();

  FILE* mFile = nullptr;
  std::vector<char> mBuffer;
  size_t mPos = 0;
  size_t mEnd = 0;
  bool mFailed = false;
  BlockLineCount mLines;      // of the blocks read before
  size_t mZeroLine = 0;
  bool mStarted = false;  // the first block has been read
  bool mCompressed = false;
};

// The first line of the entry, without its newline (nor a CR right before it).
void getDescrip(const std::string& entry, std::string& descrip);

// Returns the read name (the entry up to its first white-space character) and sets bases
// from the data lines: screened rules when masked (lower case and other letters N, X kept),
// unscreened rules otherwise (upper-cased, X and other letters N). Non-letters are dropped.
std::string getBases(const std::string& entry, std::string& bases, bool masked);

// Returns the read name and sets quals to the integers of the data lines, up to the end of
// the entry or the first text that is not an integer.
std::string getQuals(const std::string& entry, std::vector<int>& quals);

// Input text as a message may quote it: bytes other than printable ASCII, newline and tab
// are shown as \xHH, so that no raw binary reaches the terminal.
std::string escapedText(const std::string& text);
