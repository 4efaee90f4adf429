// Reading FASTA-like files entry by entry. An entry is the text after one '>' up to the next
// '>' or the end of the file: its header line, the newline and the record's data lines. A
// UTF-8 byte-order mark at the start of a file is no part of its text and is skipped.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Excerpt.h"
#include "FastaStart.h"
#include "ZeroByte.h"

class EntryReader {
 public:
  EntryReader() = default;
  EntryReader(const EntryReader&) = delete;
  EntryReader& operator=(const EntryReader&) = delete;
  ~EntryReader() { close(); }

  // Opens the named file; false when it cannot be opened, with openError() telling why.
  bool open(const std::string& name);
  // The system's error number of the failed open, 0 after one that succeeded.
  int openError() const { return mOpenError; }
  void close();
  bool isOpen() const { return mFile != nullptr; }

  // Sets text to the characters up to the next '>' (which is consumed) or the end of the
  // file. Returns false when nothing at all was left to read.
  bool next(std::string& text);

  // Reads past the blank lines before the first entry and its '>', which `start` then
  // tells (its first line that is not blank). The reading stops at the first line that is
  // not blank: when that is no header the file is no FASTA file; when there is none (not
  // Found()) the file holds no entry.
  void skipLeader(FastaStart& start);

  // The number of the line that holds the byte `at` of `entry`, the entry last read.
  size_t lineOf(const std::string& entry, size_t at) const;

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
  int mOpenError = 0;
  BlockLineCount mLines;      // of the blocks read before
  size_t mZeroLine = 0;
  bool mStarted = false;  // the first block has been read
  bool mCompressed = false;
};

// The first line of the entry, without its newline (nor a CR right before it).
void getDescrip(const std::string& entry, std::string& descrip);

// Returns the read name (the entry up to its first white-space character) and sets bases
// from the data lines: screened rules when masked (lower case and other letters N, X kept),
// unscreened rules otherwise (upper-cased, X and other letters N). Other bytes are dropped,
// but for digits, which no sequence holds: `digit` becomes the position in the entry of the
// first digit of the data lines (the bases are then incomplete), npos when they hold none.
std::string getBases(const std::string& entry, std::string& bases, bool masked, size_t& digit);

// Returns the read name and sets quals to the integers of the data lines, each held at the
// int range. `bad` becomes the first word of the data lines that is not an integer (the
// values before it are set), empty when every word is one.
std::string getQuals(const std::string& entry, std::vector<int>& quals, std::string_view& bad);
