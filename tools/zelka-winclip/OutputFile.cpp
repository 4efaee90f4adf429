/*
 * Collects output in a 1 MiB block and writes it to the pending file's descriptor. open resets the
 * state, put and write fill the block and flush it when full, and close or finish flush the rest,
 * then tell the pending file whether every write succeeded.
 */
#include "OutputFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
constexpr size_t writeBlock = 1 << 20;
// The permission bits fopen gives a new file, before the umask.
constexpr mode_t outputMode = 0666;
}  // namespace

bool OutputFile::open(const std::string& name) {
  discard();
  mFailed = false;
  mError = 0;
  mUsed = 0;
  if (!mFile.Open(name, outputMode)) return false;
  mBuffer.resize(writeBlock);
  return true;
}

void OutputFile::flushBuffer() {
  const char* data = mBuffer.data();
  // Once a write has failed, buffered bytes are dropped instead of written, so mError keeps the
  // number of the first failure.
  size_t left = mFailed ? 0 : mUsed;
  while (left > 0) {
    const ssize_t written = ::write(mFile.Fd(), data, left);
    if (written < 0 && errno == EINTR) continue;
    // A write that moves no bytes counts as a failure with EIO instead of being retried forever.
    if (written <= 0) {
      mFailed = true;
      mError = written < 0 ? errno : EIO;
      break;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  mUsed = 0;
}

void OutputFile::write(const char* text, size_t length) {
  while (length > 0) {
    if (mUsed == mBuffer.size()) flushBuffer();
    const size_t n = std::min(length, mBuffer.size() - mUsed);
    std::memcpy(mBuffer.data() + mUsed, text, n);
    mUsed += n;
    text += n;
    length -= n;
  }
}

bool OutputFile::close() {
  if (!mFile.IsOpen()) return true;
  flushBuffer();
  if (!mFile.Commit(!mFailed)) mFailed = true;
  // Swapping with an empty vector releases the block's memory.
  std::vector<char>().swap(mBuffer);
  return !mFailed;
}

bool OutputFile::finish(OutputGroup& group) {
  if (!mFile.IsOpen()) return true;
  flushBuffer();
  if (!mFile.Finish(!mFailed) || !group.Add(mFile)) mFailed = true;
  std::vector<char>().swap(mBuffer);
  return !mFailed;
}

void OutputFile::discard() {
  mFile.Discard();
  mUsed = 0;
  std::vector<char>().swap(mBuffer);
}
