// The input layer: every input file of the programs is opened here, exactly
// once, and read in large blocks, whatever kind of file it is (a regular
// file, a pipe, a FIFO, /dev/stdin, a process substitution). Gzip content is
// recognised by its signature and decompressed on the way (FileSource.h);
// anything else is read as it is. Damaged compressed data, data after the
// compressed part and read errors (a directory, an I/O error) are reported,
// never taken for a clean end of input.
//
// Opening once matters: a pipe or FIFO cannot be opened a second time to
// look at its first bytes, and a probe that reads them would lose them.
#ifndef INPUTFILE_H
#define INPUTFILE_H

#include <cstddef>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

#include "FileSource.h"

#include "ZeroByte.h"

// A stream buffer over one input. A UTF-8 byte-order mark at its start is
// not text and is skipped. Its get area is a large block of the
// input; NextLine hands lines out of it in place, and the ordinary
// std::streambuf interface reads from the same position, so lines and
// characters may be taken from one input in any mix.
class InputBuffer : public std::streambuf {
 public:
  InputBuffer();
  ~InputBuffer() override;
  InputBuffer(const InputBuffer &) = delete;
  InputBuffer &operator=(const InputBuffer &) = delete;

  // Opens and reads the file `name`; false when it cannot be opened.
  bool Open(const std::string &name);
  // The system's error number of the open or read of the file that failed,
  // 0 when none did.
  int Error() const { return mFile.Error(); }
  // Reads another stream buffer (an in-memory stream), which this buffer
  // then reads ahead of: use it alone, to its end.
  void Attach(std::streambuf *source);
  bool IsOpen() const;
  void Close();
  // True once a read failed or compressed data turned out damaged, truncated
  // or followed by other data; the input then ended early.
  bool Failed() const { return mFailed; }
  // True when the failure was data after the compressed part.
  bool DataAfterCompressedPart() const {
    return mFile.Failed() == FileSource::Failure::kDataAfterCompressedPart;
  }

  // The next line, without its newline (nor a carriage return right before
  // it) and cut at its first zero byte (as GetLine reads it); valid until the
  // next read from this buffer. `ended` tells that the line ran to the end of
  // the input (no newline after it).
  // False when the input is exhausted and nothing was left.
  // A line that holds a zero byte is damage, which every reader refuses: it
  // is handed out as soon as the zero is among the bytes read, never grown to
  // its end first (a damaged file may hold gigabytes of zeros without a line
  // end). Its rest is skipped when reading on, so the lines after it are
  // those of the file; but whether it was the last line is not known then:
  // its `ended` is false.
  bool NextLine(std::string_view &line, bool &ended);
  // True when the line NextLine handed out last was cut at a zero byte
  // (NextLine notes it as it cuts the line, so asking costs nothing).
  bool LineHeldZero() const { return mLineHeldZero; }

 protected:
  int_type underflow() override;
  std::streamsize xsgetn(char *data, std::streamsize count) override;

 private:
  // Reads up to `count` bytes of the input; 0 at its end or on failure.
  size_t ReadSource(char *data, size_t count);
  // Moves the unread bytes to the front and reads more behind them (the
  // buffer grows when it is full of one line); false at the end of input.
  bool Refill();
  // Reads the first block, dropping a UTF-8 byte-order mark at the start of
  // the text (of the decompressed text, for gzip content).
  bool FillFirst();
  // Refills until a newline is buffered (the bytes now buffered hold none)
  // and returns it; nullptr when the input ended first, or when a zero byte
  // came first (mSkipLine is then set). The rare path of NextLine, kept out
  // of it.
  [[gnu::noinline]] const char *RefillToNewline();
  // Hands out the unread bytes up to their first zero byte as a line, and
  // leaves the rest of that line to be skipped.
  bool HandOutZeroLine(std::string_view &line, bool &ended);
  // Reads past the rest of a line handed out by HandOutZeroLine, through its
  // newline, keeping what follows; false at the end of input.
  bool SkipRestOfLine();

  FileSource mFile;                     // the opened file
  std::streambuf *mSource = nullptr;    // or the attached stream buffer
  bool mFailed = false;
  bool mAtEnd = false;
  std::unique_ptr<char[]> mBuffer;      // uninitialised: small files fault in little
  size_t mCapacity = 0;
  size_t mZero = 0;  // offset of the first zero byte at or after gptr(), or egptr()
  bool mLineHeldZero = false;  // of the line NextLine handed out last
  bool mSkipLine = false;      // the rest of a line cut at a zero byte is still to be read past
};

// The input file stream of the programs: an istream that reads through an
// InputBuffer. open() follows the name rules of the programs'
// inputs: the name when that file can be opened; else, when the name
// contains ".gz", the name up to its last ".gz" (printing "FileRoot=<root>"
// on standard output); else the name with ".gz" added. Each name is tried by
// opening it, so the file that is taken has been opened exactly once.
// OpenExactly() takes the name as given. A stream can be opened again on
// another file. A failed read, damaged compressed data or data after the
// compressed part sets the stream's bad state when the input ends.
class idlxstream : public std::istream {
 public:
  idlxstream();
  bool open(std::string name);
  bool OpenExactly(const std::string &name);
  bool is_open() const { return mBlock.IsOpen(); }
  void close();
  // True when reading the open file failed (see InputBuffer::Failed).
  bool ReadError() const { return mBlock.Failed(); }
  // True when it failed because data followed the compressed part; readers
  // report that as "ERROR: <name>" followed by kDataAfterCompressedPart.
  bool DataAfterCompressedPart() const { return mBlock.DataAfterCompressedPart(); }
  // Why the file could not be opened or read, for ErrorReason: the system's
  // error number of the failed open (open(): of the name as given, or of the
  // other name tried when no file has the given one) or read; 0 when no
  // system call failed (damaged compressed data).
  int Error() const { return mOpenError != 0 ? mOpenError : mBlock.Error(); }

 private:
  InputBuffer mBlock;
  int mOpenError = 0;  // of the name open() reports, when no name could be opened
};

// " holds data after its compressed part.": what an input that failed that
// way is reported as, worded to follow its name.
extern const char kDataAfterCompressedPart[];

// Reads the next line of `in` out of `buffer` (the stream's own InputBuffer,
// or one reading ahead of it) and sets the stream's state as GetLine leaves
// it. The line is valid until the next read from `buffer`. Inline, since
// nearly every line takes its first way out; EndLineRead sets the state of
// a stream whose lines have ended and tells whether a line was read.
bool EndLineRead(std::istream &in, const InputBuffer &buffer, std::ios::iostate state);
inline bool NextLine(std::istream &in, InputBuffer &buffer, std::string_view &line) {
  if (!in.good()) {  // getline extracts nothing from such a stream
    line = std::string_view();
    return EndLineRead(in, buffer, std::ios::failbit);
  }
  bool ended = false;
  const bool extracted = buffer.NextLine(line, ended);
  if (!ended) return true;  // a whole line: the stream stays good
  return EndLineRead(in, buffer, extracted ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
}

// Reads the lines of a stream the way GetLine (ParseUtils.h) reads them, in
// place out of a block buffer: an idlxstream's own buffer, or one read ahead
// of any other stream (then use one reader per stream, to its end). The
// stream's state follows the lines handed out exactly as GetLine leaves it
// (end of input, failure, bad after a read error or damaged data), but for a
// line that held a zero byte: the input ends only on the read after it
// (InputBuffer::NextLine).
class LineReader {
 public:
  explicit LineReader(std::istream &in);
  LineReader(const LineReader &) = delete;
  LineReader &operator=(const LineReader &) = delete;

  // Reads the next line as GetLine(in) does; false (with an empty line)
  // when none was left or the stream has failed. Inline: some readers call
  // it for millions of short lines.
  bool Next() {
    if (!NextLine(mIn, *mBuffer, mLine)) return false;
    mLineNumber++;
    return true;
  }
  // The line last read; valid until the next read from the stream.
  std::string_view Line() const { return mLine; }
  // The 1-based number of the line last read (0 before the first), for
  // naming the line of a damaged record.
  size_t LineNumber() const { return mLineNumber; }
  // True when the line last read held a zero byte (the line ends before it).
  // A zero byte in a text input is damage; readers that must not take the
  // cut line for the whole one ask here.
  bool LineHeldZero() const { return mLine.data() != nullptr && mBuffer->LineHeldZero(); }
  // Next(), refusing a line that held a zero byte: throws ZeroByteLine with
  // its number (ZeroByte.h).
  bool NextRefusingZero() {
    const bool got = Next();
    if (got && LineHeldZero()) throw ZeroByteLine(mLineNumber);
    return got;
  }
  // What in.good() says: false once the input has ended or failed.
  bool Good() const { return mIn.good(); }
  std::istream &Stream() { return mIn; }

 private:
  std::istream &mIn;
  InputBuffer *mBuffer;
  std::unique_ptr<InputBuffer> mOwn;  // for streams other than idlxstream
  std::string_view mLine;
  size_t mLineNumber = 0;
};


#endif
