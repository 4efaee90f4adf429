// Helpers shared by the library's unit tests.
#ifndef SEQUENCE_TEST_SUPPORT_H
#define SEQUENCE_TEST_SUPPORT_H

#include <string>
#include <sys/types.h>

// A fresh, empty directory for one test, removed with its files at the end.
class ScratchDir {
public:
  ScratchDir();
  ~ScratchDir();
  std::string Path(const std::string& name) const { return mPath + "/" + name; }

private:
  std::string mPath;
};

std::string ReadWholeFile(const std::string& name);
void WriteWholeFile(const std::string& name, const std::string& contents);
// Writes `contents` gzip-compressed through zlib.
void WriteGzipFile(const std::string& name, const std::string& contents);
// Permission bits of an existing file.
mode_t FileMode(const std::string& name);

#endif
