#include "OutputFile.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t writeBlock = 1 << 20;
}

bool OutputFile::open(const std::string& name) {
  close();
  mName = name;
  mFailed = false;
  mUsed = 0;
  mFile = std::fopen(name.c_str(), "wb");
  if (!mFile) return false;
  std::setvbuf(mFile, nullptr, _IONBF, 0);  // this class buffers itself
  mBuffer.resize(writeBlock);
  return true;
}

void OutputFile::flushBuffer() {
  if (mUsed > 0 && !mFailed && std::fwrite(mBuffer.data(), 1, mUsed, mFile) != mUsed)
    mFailed = true;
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

void OutputFile::writeInt(int value) {
  char digits[12];
  int n = 0;
  // Works on the unsigned magnitude so that the smallest int prints correctly.
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0) put('-');
  while (n > 0) put(digits[--n]);
}

bool OutputFile::close() {
  if (!mFile) return true;
  flushBuffer();
  if (std::fclose(mFile) != 0) mFailed = true;
  mFile = nullptr;
  return !mFailed;
}
