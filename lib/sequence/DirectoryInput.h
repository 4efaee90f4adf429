// A directory opens for reading like a file, and only its first read fails
// (EISDIR), which a reader would report as damaged or cut-short input, or
// take for an empty file. Every input is checked once it is open, so that
// its failure is reported as an open failure with the system's own reason,
// "Is a directory".
//
// Header only: the programs that link no library use it too.
#ifndef DIRECTORYINPUT_H
#define DIRECTORYINPUT_H

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

// True when the open file descriptor `fd` is a directory.
inline bool IsDirectoryFd(int fd) {
  struct stat status;
  return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

// Opens `name` for reading in binary mode, as fopen does; a directory is
// refused as a file that cannot be opened: null, errno EISDIR.
inline FILE *OpenInputFile(const char *name) {
  FILE *file = std::fopen(name, "rb");
  if (file && IsDirectoryFd(fileno(file))) {
    std::fclose(file);
    errno = EISDIR;
    return nullptr;
  }
  return file;
}

#endif
