// Input streams for ACE and read-quality files, and their line reader.
#include "AceReadStream.h"

#include <cstring>
#include <fstream>

#include "FileUtils.h"

namespace {

// A plain input file with a buffer large enough that the line reader does
// not spend its time refilling it.
class PlainInput : public std::ifstream {
 public:
  // The buffer is left uninitialised: its memory is only faulted in as far
  // as the file fills it, which matters for small files.
  explicit PlainInput(const std::string &name) : mBuffer(new char[kSize]) {
    rdbuf()->pubsetbuf(mBuffer.get(), (std::streamsize)kSize);
    open(name.c_str(), std::ios::in | std::ios::binary);
  }

 private:
  static const size_t kSize = 1 << 20;
  std::unique_ptr<char[]> mBuffer;
};

bool StartsLikeGzip(const std::string &name) {
  std::ifstream in(name.c_str(), std::ios::binary);
  char magic[2] = {0, 0};
  in.read(magic, 2);
  return in.gcount() == 2 && (unsigned char)magic[0] == 0x1f && (unsigned char)magic[1] == 0x8b;
}

// Position of the first zero byte in [from, end) of `data`, or `end`.
size_t FirstZero(const char *data, size_t from, size_t end) {
  const void *zero = std::memchr(data + from, 0, end - from);
  return zero ? (size_t)((const char *)zero - data) : end;
}

}  // namespace

std::unique_ptr<std::istream> OpenAceInput(const std::string &name, bool byName) {
  bool compressed = byName ? name.find(".gz") != std::string::npos : StartsLikeGzip(name);
  if (compressed) {
    std::unique_ptr<idlxstream> in(new idlxstream);
    // The name is taken as given, without idlxstream's ".gz" variants.
    in->igzstream::open(name.c_str());
    if (!in->rdbuf()->is_open()) return nullptr;
    return in;
  }
  std::unique_ptr<PlainInput> in(new PlainInput(name));
  if (!in->is_open()) return nullptr;
  return in;
}

// Blocks larger than a plain input's own buffer are read past that buffer,
// straight into this one.
AceLineReader::AceLineReader(std::istream &in)
    : mIn(in), mBuffer(new char[4 << 20]), mCapacity(4 << 20) {}

bool AceLineReader::Refill() {
  std::streambuf *source = mIn.rdbuf();
  if (mAtEnd || !source) return false;
  // Keep the unread bytes (the start of the current line) at the front;
  // a line longer than the buffer makes it grow.
  if (mBegin > 0) {
    std::memmove(mBuffer.get(), mBuffer.get() + mBegin, mEnd - mBegin);
    mEnd -= mBegin;
    mZero -= mBegin;
    mBegin = 0;
  }
  if (mEnd == mCapacity) {
    std::unique_ptr<char[]> larger(new char[2 * mCapacity]);
    std::memcpy(larger.get(), mBuffer.get(), mEnd);
    mBuffer = std::move(larger);
    mCapacity *= 2;
  }
  char *data = mBuffer.get();
  std::streamsize got = 0;
  try {
    got = source->sgetn(data + mEnd, (std::streamsize)(mCapacity - mEnd));
  } catch (...) {
    mIn.setstate(std::ios::badbit);  // as a failing read inside getline would
  }
  if (got <= 0) {
    mAtEnd = true;
    return false;
  }
  size_t oldEnd = mEnd;
  mEnd += (size_t)got;
  if (mZero == oldEnd) mZero = FirstZero(data, oldEnd, mEnd);
  return true;
}

void AceLineReader::SetState(std::ios::iostate state) {
  mIn.setstate(state);
  // A damaged gzip stream ends like a clean one; tell the two apart.
  if (mIn.eof())
    if (idlxstream *compressed = dynamic_cast<idlxstream *>(&mIn))
      if (compressed->ReadError()) mIn.setstate(std::ios::badbit);
}

bool AceLineReader::Next() {
  mLine = std::string_view();
  if (!mIn.good()) {
    SetState(std::ios::failbit);  // getline extracts nothing from such a stream
    return false;
  }
  size_t newline;
  for (;;) {
    const void *found = std::memchr(mBuffer.get() + mBegin, '\n', mEnd - mBegin);
    if (found) {
      newline = (size_t)((const char *)found - mBuffer.get());
      break;
    }
    if (!Refill()) {
      newline = mEnd;  // the input ended inside this line
      break;
    }
  }
  const bool ended = newline == mEnd;
  const bool extracted = !ended || mEnd > mBegin;
  mLine = std::string_view(mBuffer.get() + mBegin, std::min(newline, mZero) - mBegin);
  if (extracted) mLineNumber++;
  mBegin = ended ? mEnd : newline + 1;
  if (mZero < mBegin) mZero = FirstZero(mBuffer.get(), mBegin, mEnd);
  if (ended) SetState(extracted ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
  return !mIn.fail() && !mIn.bad();
}
