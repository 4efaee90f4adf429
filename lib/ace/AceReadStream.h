// Opening the input files of the ACE model, and the line reader that parses
// them.
#ifndef ACEREADSTREAM_H
#define ACEREADSTREAM_H

#include <istream>
#include <memory>
#include <string>
#include <string_view>

// Opens `name` for reading; null when it cannot be opened. Gzip-compressed
// files are read through the gzip stream, whose damaged or truncated data
// leaves the stream bad (see GetLine). Other files are read as plain files
// through a large buffer, which is what the gzip stream would deliver for
// them, only faster. With `byName`, only names containing ".gz" are taken
// as possibly compressed; otherwise the file's first bytes decide.
std::unique_ptr<std::istream> OpenAceInput(const std::string &name, bool byName);

// Reads the lines of a stream that is read to its end, the way GetLine
// (ParseUtils.h) reads them, but from a large block buffer and without
// copying: each line is handed out in place. Parsing a whole assembly goes
// line by line through millions of short lines, and a copy plus a stream
// call per line costs more than the parsing itself.
//
// The stream's state follows the lines handed out exactly as GetLine would
// leave it (end of input, failure, a damaged gzip stream marked bad), so
// in.good() and in.bad() keep their meaning for the callers. The stream's
// data is read ahead, though: use one reader per stream, to its end.
class AceLineReader {
 public:
  explicit AceLineReader(std::istream &in);
  AceLineReader(const AceLineReader &) = delete;
  AceLineReader &operator=(const AceLineReader &) = delete;

  // Reads the next line as GetLine(in) does: without its newline, cut at
  // its first zero byte; false (with an empty line) when none was left.
  bool Next();
  // The line last read; valid until the next call of Next().
  std::string_view Line() const { return mLine; }
  // The 1-based number of the line last read (0 before the first), for
  // naming the line of a damaged record.
  size_t LineNumber() const { return mLineNumber; }
  // What in.good() says: false once the input has ended or failed.
  bool Good() const { return mIn.good(); }
  std::istream &Stream() { return mIn; }

 private:
  // Reads more of the stream behind the unread bytes; false at its end.
  bool Refill();
  // Sets the stream state as GetLine leaves it at the end of input.
  void SetState(std::ios::iostate state);

  std::istream &mIn;
  std::unique_ptr<char[]> mBuffer;  // uninitialised: see PlainInput
  size_t mCapacity;
  size_t mBegin = 0;  // first unread byte
  size_t mEnd = 0;    // end of the bytes read from the stream
  size_t mZero = 0;   // first zero byte at or after mBegin, or mEnd
  bool mAtEnd = false;
  std::string_view mLine;
  size_t mLineNumber = 0;
};

#endif
