// A buffered output file that remembers write failures, so that the driver can report them.
// It follows the suite's output rules (OutputPaths.h): the file is written under a temporary
// name and takes its own only when close() succeeds; an output dropped without close()
// leaves an earlier file of the name as it was.
#pragma once

#include <string>
#include <vector>

#include "OutputPaths.h"

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { discard(); }

  // Opens the named file for writing; false when it cannot be created.
  bool open(const std::string& name);
  bool isOpen() const { return mFile.IsOpen(); }
  bool failed() const { return mFailed; }
  // The system's error number of the open, or of the first write, close or rename, that
  // failed; 0 when none did.
  int error() const { return mError != 0 ? mError : mFile.Error(); }
  const std::string& name() const { return mFile.Name(); }

  void put(char c) {
    if (mUsed == mBuffer.size()) flushBuffer();
    mBuffer[mUsed++] = c;
  }
  void write(const char* text, size_t length);

  // Writes out the buffer; false when any write failed.
  bool flush() {
    flushBuffer();
    return !mFailed;
  }
  // Flushes, closes and gives the file its name; false when any write or the close failed.
  // Closing a file that is not open succeeds.
  bool close();
  // Flushes and closes the file and hands it to `group`, which gives it its name together
  // with the other outputs of the base name; false (the file dropped) when any write or the
  // close failed. Finishing a file that is not open succeeds.
  bool finish(OutputGroup& group);
  // Drops what was written; an earlier file of the name stays.
  void discard();

 private:
  void flushBuffer();

  PendingOutput mFile;
  std::vector<char> mBuffer;
  size_t mUsed = 0;
  bool mFailed = false;
  int mError = 0;  // of the failed write
};
