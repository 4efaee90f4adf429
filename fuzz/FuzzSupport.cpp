#include "FuzzSupport.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>

#include "EndProgram.h"

namespace fuzz {

namespace {

// Swallows everything written to it.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char *, std::streamsize count) override { return count; }
};

[[noreturn]] void ThrowProgramEnded(int status) { throw ProgramEnded{status}; }

// Runs before the harness sees its first input. Sanitizer and fuzzer reports
// are written to the file descriptors directly and stay visible. The sink is
// never destroyed: the standard streams are flushed after every static
// object of the program is gone.
struct Preparation {
  Preparation() {
    static NullBuffer *const sink = new NullBuffer;
    std::cout.rdbuf(sink);
    std::cerr.rdbuf(sink);
    std::clog.rdbuf(sink);
    SetEndProgramHandler(ThrowProgramEnded);
  }
};

const Preparation preparation;

}  // namespace

MemoryFile::MemoryFile() : mFd(memfd_create("fuzz-input", 0)) {
  if (mFd < 0) {
    std::perror("memfd_create");
    std::abort();
  }
  mName = "/proc/self/fd/" + std::to_string(mFd);
}

MemoryFile::~MemoryFile() { close(mFd); }

const std::string &MemoryFile::Hold(const uint8_t *data, size_t size) {
  if (ftruncate(mFd, 0) != 0 || pwrite(mFd, data, size, 0) != (ssize_t)size) {
    std::perror("memory file");
    std::abort();
  }
  return mName;
}

}  // namespace fuzz
