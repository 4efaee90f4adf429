#include "InputFile.h"
#include "ReadBlock.h"
#include "TextStart.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

namespace {

// Size of the block buffer: parsing a whole assembly goes through millions
// of short lines, and larger blocks keep refills out of the profile. The
// memory is left uninitialised, so a small file faults in only what it fills.
const size_t kBlockSize = ReadBlockSize(4 << 20);
// Offset of the first zero byte in [from, end) of `data`, or `end`.
size_t FirstZero(const char *data, size_t from, size_t end) {
  const void *zero = std::memchr(data + from, 0, end - from);
  return zero ? static_cast<size_t>(static_cast<const char *>(zero) - data) : end;
}

}  // namespace

InputBuffer::InputBuffer() = default;

InputBuffer::~InputBuffer() { Close(); }

bool InputBuffer::Open(const std::string &name) {
  Close();
  return mFile.Open(name);
}

void InputBuffer::Attach(std::streambuf *source) {
  Close();
  mSource = source;
}

bool InputBuffer::IsOpen() const { return mFile.IsOpen() || mSource != nullptr; }

void InputBuffer::Close() {
  mFile.Close();
  mSource = nullptr;
  mFailed = false;
  mAtEnd = false;
  mBuffer.reset();
  mCapacity = 0;
  mZero = 0;
  mLineHeldZero = false;
  mSkipLine = false;
  setg(nullptr, nullptr, nullptr);
}

size_t InputBuffer::ReadSource(char *data, size_t count) {
  if (mAtEnd || count == 0) return 0;
  long long got = 0;
  if (mFile.IsOpen()) {
    got = static_cast<long long>(mFile.Read(data, count));
    if (mFile.Failed() != FileSource::Failure::kNone) mFailed = true;
  } else if (mSource) {
    try {
      got = mSource->sgetn(data, static_cast<std::streamsize>(count));
    } catch (...) {
      mFailed = true;  // as a failing read inside getline would
    }
  }
  if (got <= 0) {
    mAtEnd = true;
    return 0;
  }
  return static_cast<size_t>(got);
}

bool InputBuffer::Refill() {
  if (mSkipLine) return SkipRestOfLine();  // ends the skip also at the end of input
  if (mAtEnd || !IsOpen()) return false;
  if (!mBuffer) return FillFirst();
  char *data = mBuffer.get();
  size_t begin = static_cast<size_t>(gptr() - data);
  size_t end = static_cast<size_t>(egptr() - data);
  if (mZero < begin) mZero = FirstZero(data, begin, end);
  // Keep the unread bytes (the start of the current line) at the front.
  if (begin > 0) {
    std::memmove(data, data + begin, end - begin);
    end -= begin;
    mZero -= begin;
    begin = 0;
  }
  if (end == mCapacity) {  // one line fills the whole buffer: grow it
    std::unique_ptr<char[]> larger(new char[2 * mCapacity]);
    std::memcpy(larger.get(), data, end);
    mBuffer = std::move(larger);
    mCapacity *= 2;
    data = mBuffer.get();
  }
  const size_t got = ReadSource(data + end, mCapacity - end);
  const size_t oldEnd = end;
  end += got;
  if (mZero == oldEnd) mZero = FirstZero(data, oldEnd, end);
  setg(data, data + begin, data + end);
  return got > 0;
}

bool InputBuffer::FillFirst() {
  mBuffer.reset(new char[kBlockSize]);
  mCapacity = kBlockSize;
  char *data = mBuffer.get();
  // The mark is told by its three bytes, which a short read may split.
  size_t end = 0;
  size_t got;
  do {
    got = ReadSource(data + end, mCapacity - end);
    end += got;
  } while (got > 0 && end < kByteOrderMarkSize);
  const size_t begin = StartsWithByteOrderMark(data, end) ? kByteOrderMarkSize : 0;
  setg(data, data + begin, data + end);
  mZero = FirstZero(data, begin, end);
  return end > 0;
}

InputBuffer::int_type InputBuffer::underflow() {
  // A first block may hold nothing but a byte-order mark.
  while (gptr() == egptr())
    if (!Refill()) return traits_type::eof();
  return traits_type::to_int_type(*gptr());
}

std::streamsize InputBuffer::xsgetn(char *data, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    const std::streamsize buffered = egptr() - gptr();
    if (buffered > 0) {
      const std::streamsize taken = std::min(buffered, count - done);
      std::memcpy(data + done, gptr(), static_cast<size_t>(taken));
      gbump(static_cast<int>(taken));
      done += taken;
    } else if (mBuffer && !mSkipLine && static_cast<size_t>(count - done) >= kBlockSize) {
      // Large reads go straight to the caller's memory (once the first block
      // has passed the buffer, which drops a byte-order mark).
      const size_t got = ReadSource(data + done, static_cast<size_t>(count - done));
      if (got == 0) break;
      done += static_cast<std::streamsize>(got);
    } else if (!Refill()) {
      break;
    }
  }
  return done;
}

bool InputBuffer::NextLine(std::string_view &line, bool &ended) {
  line = std::string_view();
  mLineHeldZero = false;
  // Nearly every line lies whole in the block: one search finds its end,
  // and the refills stay out of this path.
  const char *newline = nullptr;
  if (gptr() < egptr())
    newline = static_cast<const char *>(std::memchr(gptr(), '\n', egptr() - gptr()));
  if (!newline) {
    if (!IsOpen()) {
      ended = true;
      return false;
    }
    newline = RefillToNewline();
    if (mSkipLine) return HandOutZeroLine(line, ended);
  }
  char *data = eback();
  if (!data) {
    ended = true;
    return false;
  }
  const size_t begin = static_cast<size_t>(gptr() - data);
  const size_t end = static_cast<size_t>(egptr() - data);
  const size_t stop = newline ? static_cast<size_t>(newline - data) : end;
  if (mZero < begin) mZero = FirstZero(data, begin, end);
  mLineHeldZero = mZero < stop;
  size_t lineEnd = std::min(stop, mZero);
  // A carriage return right before the newline, or before the end of the
  // input, belongs to the line end (a CRLF file reads as its LF copy); a
  // carriage return anywhere else stays in the line.
  if (lineEnd == stop && lineEnd > begin && data[lineEnd - 1] == '\r') --lineEnd;
  line = std::string_view(data + begin, lineEnd - begin);
  ended = newline == nullptr;
  const bool extracted = !ended || end > begin;
  setg(data, data + (ended ? end : stop + 1), data + end);
  return extracted;
}

const char *InputBuffer::RefillToNewline() {
  size_t scanned = static_cast<size_t>(egptr() - gptr());  // searched: no newline
  for (;;) {
    // The unread bytes are the start of one line. A zero byte among them
    // makes it damage: it is handed out now, before it grows any further.
    const size_t begin = static_cast<size_t>(gptr() - eback());
    const size_t end = static_cast<size_t>(egptr() - eback());
    if (mZero < begin) mZero = FirstZero(eback(), begin, end);
    if (mZero < end) {
      mSkipLine = true;
      return nullptr;
    }
    if (!Refill()) return nullptr;  // the input ended inside this line
    const size_t buffered = static_cast<size_t>(egptr() - gptr());
    if (buffered > scanned) {
      const void *found = std::memchr(gptr() + scanned, '\n', buffered - scanned);
      if (found) return static_cast<const char *>(found);
    }
    scanned = buffered;
  }
}

bool InputBuffer::HandOutZeroLine(std::string_view &line, bool &ended) {
  char *data = eback();
  const size_t begin = static_cast<size_t>(gptr() - data);
  const size_t end = static_cast<size_t>(egptr() - data);
  line = std::string_view(data + begin, mZero - begin);
  mLineHeldZero = true;
  ended = false;
  setg(data, data + end, data + end);
  return true;
}

bool InputBuffer::SkipRestOfLine() {
  char *data = mBuffer.get();
  for (;;) {
    const size_t got = ReadSource(data, mCapacity);
    const void *newline = got == 0 ? nullptr : std::memchr(data, '\n', got);
    if (got == 0 || newline) {
      mSkipLine = false;
      const size_t begin = newline ? static_cast<size_t>(static_cast<const char *>(newline) - data) + 1 : 0;
      setg(data, data + begin, data + got);
      mZero = FirstZero(data, begin, got);
      return got > 0;
    }
  }
}

bool EndLineRead(std::istream &in, const InputBuffer &buffer, std::ios::iostate state) {
  in.setstate(state);
  // A failed read or damaged compressed data ends the input like a clean
  // end would; tell the two apart.
  if (in.eof() && buffer.Failed()) in.setstate(std::ios::badbit);
  return !in.fail() && !in.bad();
}

const char kDataAfterCompressedPart[] = " holds data after its compressed part.";

// idlxstream

idlxstream::idlxstream() : std::istream(nullptr) { rdbuf(&mBlock); }

void idlxstream::close() { mBlock.Close(); }

bool idlxstream::OpenExactly(const std::string &name) {
  clear();
  mOpenError = 0;
  if (!mBlock.Open(name)) {
    setstate(std::ios::badbit);  // a stream that could not be opened reads nothing
    return false;
  }
  return true;
}

bool idlxstream::open(std::string name) {
  if (OpenExactly(name)) return true;
  // Why the name as given failed, unless there is no such file: then the
  // other name's reason says more.
  const int givenError = mBlock.Error();
  const size_t gz = name.rfind(".gz");
  bool opened;
  if (gz != std::string::npos) {
    const std::string root = name.substr(0, gz);
    std::cout << "FileRoot=" << root << '\n';
    opened = OpenExactly(root);
  } else {
    opened = OpenExactly(name + ".gz");
  }
  if (!opened && givenError != ENOENT) mOpenError = givenError;
  return opened;
}

// LineReader

LineReader::LineReader(std::istream &in)
    : mIn(in), mBuffer(dynamic_cast<InputBuffer *>(in.rdbuf())) {
  if (!mBuffer) {
    mOwn.reset(new InputBuffer);
    mOwn->Attach(in.rdbuf());
    mBuffer = mOwn.get();
  }
}
