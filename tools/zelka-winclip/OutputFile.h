// A buffered output file that remembers write failures, so that the driver can report them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Writes the decimal text of value to out (at least maxIntText bytes); returns its length.
constexpr size_t maxIntText = 11;
size_t formatInt(char* out, int value);

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { close(); }

  // Creates or truncates the named file; false when it cannot be created.
  bool open(const std::string& name);
  bool isOpen() const { return mFile != nullptr; }
  bool failed() const { return mFailed; }
  const std::string& name() const { return mName; }

  void put(char c) {
    if (mUsed == mBuffer.size()) flushBuffer();
    mBuffer[mUsed++] = c;
  }
  void write(const char* text, size_t length);

  // Flushes and closes; false when any write or the close failed. Closing a file that is
  // not open succeeds.
  bool close();

 private:
  void flushBuffer();

  FILE* mFile = nullptr;
  std::string mName;
  std::vector<char> mBuffer;
  size_t mUsed = 0;
  bool mFailed = false;
};
