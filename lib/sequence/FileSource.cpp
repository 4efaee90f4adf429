#include "FileSource.h"

#include "DirectoryInput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The buffer of compressed bytes (and of the first look at any file).
const size_t kInSize = 1 << 18;
// Largest single read or inflate step (inflate counts in unsigned int).
const size_t kMaxRead = 1 << 30;

bool StartsGzip(const unsigned char *data, size_t size) {
  return size >= 2 && data[0] == 0x1f && data[1] == 0x8b;
}

}  // namespace

bool FileSource::Open(const std::string &name) {
  Close();
  do mFd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  while (mFd < 0 && errno == EINTR);
  if (mFd < 0) {
    mError = errno;
    return false;
  }
  if (IsDirectoryFd(mFd)) {
    ::close(mFd);
    mFd = -1;
    mError = EISDIR;
    return false;
  }
  return true;
}

void FileSource::Close() {
  if (mFd >= 0) ::close(mFd);
  mFd = -1;
  if (mInflating) inflateEnd(&mStream);
  mInflating = false;
  mStream = z_stream{};
  mIn.reset();
  mMode = Mode::kLook;
  mFailure = Failure::kNone;
  mError = 0;
  mFileEnded = false;
  mBetweenMembers = false;
}

void FileSource::Fail(Failure failure) {
  if (mFailure == Failure::kNone) mFailure = failure;
  mMode = Mode::kEnded;
}

long FileSource::ReadFile(char *data, size_t count) {
  if (mFileEnded) return 0;
  ssize_t got;
  do got = ::read(mFd, data, std::min(count, kMaxRead));
  while (got < 0 && errno == EINTR);
  if (got < 0) {
    mError = errno;
    Fail(Failure::kReadError);
    return -1;
  }
  if (got == 0) mFileEnded = true;
  return static_cast<long>(got);
}

bool FileSource::Gather(size_t want) {
  if (!mIn) mIn.reset(new unsigned char[kInSize]);
  if (mStream.avail_in > 0 && mStream.next_in != mIn.get())
    std::memmove(mIn.get(), mStream.next_in, mStream.avail_in);
  mStream.next_in = mIn.get();
  while (mStream.avail_in < want && !mFileEnded) {
    const long got = ReadFile(reinterpret_cast<char *>(mIn.get()) + mStream.avail_in,
                              kInSize - mStream.avail_in);
    if (got < 0) return false;
    mStream.avail_in += static_cast<unsigned>(got);
  }
  return true;
}

void FileSource::Look() {
  // Two bytes tell gzip; a pipe may hand them out one at a time.
  if (!Gather(2)) return;
  if (!StartsGzip(mStream.next_in, mStream.avail_in)) {
    mMode = Mode::kPlain;
    return;
  }
  if (inflateInit2(&mStream, 15 + 16) != Z_OK) {  // gzip members only
    Fail(Failure::kReadError);
    return;
  }
  mInflating = true;
  mMode = Mode::kGzip;
}

size_t FileSource::Read(char *data, size_t count) {
  if (count == 0 || mFd < 0) return 0;
  if (mMode == Mode::kLook) Look();
  if (mMode == Mode::kPlain) return ReadPlain(data, count);
  if (mMode == Mode::kGzip) return Inflate(data, count);
  return 0;
}

size_t FileSource::ReadPlain(char *data, size_t count) {
  // The bytes of the first look go first.
  if (mStream.avail_in > 0) {
    const size_t taken = std::min(count, static_cast<size_t>(mStream.avail_in));
    std::memcpy(data, mStream.next_in, taken);
    mStream.next_in += taken;
    mStream.avail_in -= static_cast<unsigned>(taken);
    return taken;
  }
  const long got = ReadFile(data, count);
  return got > 0 ? static_cast<size_t>(got) : 0;
}

size_t FileSource::Inflate(char *data, size_t count) {
  mStream.next_out = reinterpret_cast<unsigned char *>(data);
  mStream.avail_out = static_cast<unsigned>(std::min(count, kMaxRead));
  const unsigned asked = mStream.avail_out;
  while (mStream.avail_out > 0 && mMode == Mode::kGzip) {
    if (mBetweenMembers) {
      // The file ends here, or another member follows; anything else is
      // data the text would silently lose.
      if (!Gather(2)) break;
      if (mStream.avail_in == 0) {
        mMode = Mode::kEnded;
        break;
      }
      if (!StartsGzip(mStream.next_in, mStream.avail_in)) {
        Fail(Failure::kDataAfterCompressedPart);
        break;
      }
      inflateReset(&mStream);
      mBetweenMembers = false;
    }
    if (mStream.avail_in == 0) {
      if (!Gather(1)) break;
      if (mStream.avail_in == 0) {  // the file ended inside a member
        Fail(Failure::kDamaged);
        break;
      }
    }
    const int status = inflate(&mStream, Z_NO_FLUSH);
    if (status == Z_STREAM_END)
      mBetweenMembers = true;
    else if (status != Z_OK)  // with input and room for output, no progress is damage
      Fail(Failure::kDamaged);
  }
  return asked - mStream.avail_out;
}
