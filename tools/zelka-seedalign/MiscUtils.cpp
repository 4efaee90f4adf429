#include "MiscUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <iostream>

FileCheck CheckInputFile(const std::string& name) {
  struct stat status;
  if (stat(name.c_str(), &status) != 0) {
    std::cout << name << " has some problem.  Unable to get status of file. *****" << std::endl;
    return kFileNoStatus;
  }
  // Only a regular file tells its size in advance; a pipe or FIFO is read
  // as it is.
  if (!S_ISREG(status.st_mode) || status.st_size > 99) return kFileUsable;
  std::cout << name << " size is too small to be valid.  Size=" << status.st_size << " *****"
            << std::endl;
  return kFileTooSmall;
}

bool FileBad(const std::string& name) { return CheckInputFile(name) != kFileUsable; }

namespace {
void OpenFailed(const std::string& name) {
  std::cout << name << " file open failed" << std::endl;
  exit(1);
}
}  // namespace

void OpenOrQuit(const std::string& name, PendingOutput& file, ogzstream& out) {
  if (!file.Open(name)) OpenFailed(name);
  // gzstream opens files by name only: it writes the file just created.
  file.CloseFd();
  out.open(file.WritePath().c_str());
  if (!out.good()) OpenFailed(name);
}

bool CloseAndCommit(PendingOutput& file, ogzstream& out, int& error) {
  // The gzip stream keeps no error number of its own: a failed write leaves
  // the stream failed, and closing it writes its last block again, so errno
  // right after the close tells why.
  errno = 0;
  out.close();
  const int streamError = errno;
  if (file.Commit(!out.bad() && !out.fail())) return true;
  error = file.Error() != 0 ? file.Error() : streamError != 0 ? streamError : EIO;
  return false;
}

void OpenOrQuit(const std::string& name, OutputFile& out) {
  if (!out.open(name)) OpenFailed(name);
}

void StartTiming(long& start) { start = static_cast<long>(clock()); }

double EndTiming(long start) { return (static_cast<long>(clock()) - start) / 1000000.0; }
