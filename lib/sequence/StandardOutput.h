// Standard output is a result of a run like its output files: a run that
// could not write all of it (a full disk, /dev/full, a closed descriptor)
// must not end with status 0. Every program checks it before it commits its
// output files and once more at the end.
//
// Header only: the programs that link no library use it too.
#ifndef STANDARDOUTPUT_H
#define STANDARDOUTPUT_H

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <streambuf>

// The buffer of std::cout for the programs that write standard output
// through it synchronised with C stdio. Like the standard one it hands every
// write on to stdout at once, so the bytes and their order stay the same;
// and it keeps the errno of the first write that failed. C stdio keeps only
// its error flag, so without this the reason is gone by the time the run
// checks standard output, and a later probe cannot find it (an empty write
// succeeds on a pipe that has no reader left).
class StandardOutputBuffer : public std::streambuf {
 public:
  int error = 0;  // errno of the first failed write, 0 while none failed

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof()))
      return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    if (std::putc(traits_type::to_char_type(c), stdout) != EOF) return c;
    Failed();
    return traits_type::eof();
  }
  std::streamsize xsputn(const char *text, std::streamsize count) override {
    const size_t written = std::fwrite(text, 1, static_cast<size_t>(count), stdout);
    if (written < static_cast<size_t>(count)) Failed();
    return static_cast<std::streamsize>(written);
  }
  int sync() override {
    if (std::fflush(stdout) == 0) return 0;
    Failed();
    return -1;
  }

 private:
  void Failed() {
    if (error == 0) error = errno;
  }
};

// The buffer that std::cout writes through once KeepStandardOutputErrors has
// been called, else null. It lives in static storage and is never destroyed:
// std::cout is flushed at exit after the destructors of function statics run.
inline StandardOutputBuffer *&KeptStandardOutputBuffer() {
  static StandardOutputBuffer *buffer = nullptr;
  return buffer;
}

// Makes std::cout write through a StandardOutputBuffer, so that a failed
// write to standard output is reported with its own reason. Called first in
// main by the programs that keep std::cout synchronised with C stdio. (A
// program that gives std::cout a buffer of its own needs none: what a failed
// write left in it is written again at the check and fails the same way. One
// that writes through C stdio itself passes the errno as `knownError`.)
inline void KeepStandardOutputErrors() {
  alignas(StandardOutputBuffer) static unsigned char storage[sizeof(StandardOutputBuffer)];
  if (KeptStandardOutputBuffer() != nullptr) return;
  KeptStandardOutputBuffer() = new (storage) StandardOutputBuffer;
  std::cout.rdbuf(KeptStandardOutputBuffer());
}

// Flushes what the program wrote to standard output, through std::cout (its
// own buffer when not synchronised with C stdio) and through C stdio. True
// when all of it got there; otherwise `error` is the errno of the failure:
// that of the flush, else `knownError` (the errno of a write the caller saw
// fail), else that of the first failed write through a StandardOutputBuffer,
// else that of an empty write (which a full device and a closed descriptor
// refuse), else EIO.
inline bool StandardOutputWritten(int &error, int knownError = 0) {
  // A write that failed earlier left the stream in a failed state and its
  // buffer emptied, so the flush below need not fail again to tell why. A
  // failed std::cout skips flush(), so its buffer is synchronised directly.
  bool written = static_cast<bool>(std::cout);
  errno = 0;
  if (std::cout.rdbuf()->pubsync() == -1) written = false;
  error = errno;
  if (std::fflush(stdout) != 0) {
    written = false;
    if (error == 0) error = errno;
  }
  if (std::ferror(stdout)) written = false;
  if (written || error != 0) return written;
  error = knownError;
  const StandardOutputBuffer *kept = KeptStandardOutputBuffer();
  if (error == 0 && kept != nullptr) error = kept->error;
  if (error == 0 && ::write(STDOUT_FILENO, "", 0) < 0) error = errno;
  if (error == 0) error = EIO;
  return written;
}

// When standard output could not be written, prints "ERROR: cannot write
// standard output: <reason>." on standard error (once per run) and returns
// true. `knownError` as for StandardOutputWritten.
inline bool StandardOutputFailed(int knownError = 0) {
  static bool reported = false;
  int error = 0;
  if (StandardOutputWritten(error, knownError)) return false;
  if (!reported) std::fprintf(stderr, "ERROR: cannot write standard output: %s.\n", std::strerror(error));
  reported = true;
  return true;
}

// The exit status of a run that would end with `status`: 1 instead of 0 when
// standard output failed. A failure status is kept as it is.
inline int StandardOutputStatus(int status) {
  if (StandardOutputFailed() && status == 0) return 1;
  return status;
}

// Before a run commits its output files: a failed standard output ends it
// with status 1, so that none of them take their names. `knownError` as for
// StandardOutputWritten.
inline void RequireStandardOutput(int knownError = 0) {
  if (StandardOutputFailed(knownError)) std::exit(1);
}

#endif
