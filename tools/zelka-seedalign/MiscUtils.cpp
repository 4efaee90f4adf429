#include "MiscUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "Excerpt.h"
#include "FileSource.h"
#include "InputWithOption.h"

namespace {

// The most bytes a file may hold and still be too small to be valid.
const size_t kTooSmall = 99;

// The size of the text a regular file holds, decompressed when it is gzip
// data, counted up to kTooSmall + 1 bytes: so that a file and its gzip
// copy are alike too small or not. -1 when the file cannot be read so far
// (it cannot be opened, or its compressed data is damaged): it is then
// judged by its size on disk, and the reading reports the damage.
long TextSize(const std::string& name) {
  FileSource file;
  if (!file.Open(name)) return -1;
  char text[kTooSmall + 1];
  size_t size = 0;
  while (size < sizeof text) {
    const size_t got = file.Read(text + size, sizeof text - size);
    if (got == 0) break;
    size += got;
  }
  if (file.Failed() != FileSource::Failure::kNone) return -1;
  return static_cast<long>(size);
}

}  // namespace

std::string UnreadableInput(const std::string& name, const InputOrigin& origin, bool opening,
                            int error) {
  if (origin.option.empty())
    return "ERROR: " + origin.list + ": line " + std::to_string(origin.line) + ": " +
           QuotedExcerpt(name) + " names no file that can be read" + ErrorReason(error);
  const char* what = opening ? " could not be opened for reading"
                             : " has some problem.  Unable to get status of file";
  return InputWithOption(name, origin.option) + what + ErrorReason(error) + " *****";
}

FileCheck CheckInputFile(const std::string& name, const InputOrigin& origin) {
  struct stat status;
  if (stat(name.c_str(), &status) != 0) {
    std::cout << UnreadableInput(name, origin, false, errno) << std::endl;
    return kFileNoStatus;
  }
  // Only a regular file tells its size in advance; a pipe or FIFO is read
  // as it is.
  if (!S_ISREG(status.st_mode)) return kFileUsable;
  long size = TextSize(name);
  if (size < 0) size = static_cast<long>(status.st_size);
  if (size > static_cast<long>(kTooSmall)) return kFileUsable;
  std::cout << name << " size is too small to be valid.  Size=" << size << " *****" << std::endl;
  return kFileTooSmall;
}

bool FileBad(const std::string& name, const InputOrigin& origin) {
  return CheckInputFile(name, origin) != kFileUsable;
}

[[noreturn]] void OpenFailed(const std::string& name, int error) {
  std::cout << name << " file open failed" << ErrorReason(error) << std::endl;
  exit(1);
}

void OpenOrQuit(const std::string& name, PendingOutput& file, ogzstream& out) {
  if (!file.Open(name)) OpenFailed(name, file.Error());
  // gzstream opens files by name only: it writes the file just created.
  file.CloseFd();
  errno = 0;
  out.open(file.WritePath().c_str());
  if (!out.good()) OpenFailed(name, errno != 0 ? errno : EIO);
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
  if (!out.open(name)) OpenFailed(name, out.error());
}

void StartTiming(long& start) { start = static_cast<long>(clock()); }

double EndTiming(long start) { return (static_cast<long>(clock()) - start) / 1000000.0; }
