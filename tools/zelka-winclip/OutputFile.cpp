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

namespace {
// Decimal texts of 0 to 999, the range of nearly every quality value.
struct SmallNumbers {
  char text[1000][3];
  unsigned char length[1000];
  SmallNumbers() {
    for (int v = 0; v < 1000; ++v) {
      const int n = v < 10 ? 1 : v < 100 ? 2 : 3;
      length[v] = static_cast<unsigned char>(n);
      for (int i = n - 1, x = v; i >= 0; --i, x /= 10) text[v][i] = static_cast<char>('0' + x % 10);
    }
  }
};
const SmallNumbers smallNumbers;
}  // namespace

size_t formatInt(char* out, int value) {
  if (value >= 0 && value < 1000) {
    std::memcpy(out, smallNumbers.text[value], 3);
    return smallNumbers.length[value];
  }
  char digits[12];
  size_t n = 0;
  // Works on the unsigned magnitude so that the smallest int prints correctly.
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  size_t length = 0;
  if (value < 0) out[length++] = '-';
  while (n > 0) out[length++] = digits[--n];
  return length;
}

bool OutputFile::close() {
  if (!mFile) return true;
  flushBuffer();
  if (std::fclose(mFile) != 0) mFailed = true;
  mFile = nullptr;
  return !mFailed;
}
