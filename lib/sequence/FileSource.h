// The bytes of one opened input file: as they are, or decompressed when the
// content starts with the gzip signature. A gzip file may hold several
// members one after the other (as `cat a.gz b.gz` makes); they read as one
// text. Anything else after the last member (`cat a.gz b.txt`) is refused:
// it would otherwise be lost without a word, as zlib's gz reader drops it.
#ifndef FILESOURCE_H
#define FILESOURCE_H

#include <cstddef>
#include <memory>
#include <string>

#include <zlib.h>

class FileSource {
 public:
  // Why the input ended before its end.
  enum class Failure { kNone, kReadError, kDamaged, kDataAfterCompressedPart };

  FileSource() = default;
  ~FileSource() { Close(); }
  FileSource(const FileSource &) = delete;
  FileSource &operator=(const FileSource &) = delete;

  // Opens `name` for reading (any kind of file but a directory: nothing is
  // read yet); false when it cannot be opened, with Error() telling why
  // (EISDIR for a directory).
  bool Open(const std::string &name);
  bool IsOpen() const { return mFd >= 0; }
  void Close();

  // Reads up to `count` bytes of the (decompressed) text; 0 at its end and
  // from the first call after a failure on.
  size_t Read(char *data, size_t count);
  Failure Failed() const { return mFailure; }
  // The system's error number of the open or read that failed, for the
  // message that names the file; 0 when none did (damaged data is no
  // system error).
  int Error() const { return mError; }

 private:
  enum class Mode { kLook, kPlain, kGzip, kEnded };

  // Reads the file once into `data`; -1 on a read error (then failed).
  long ReadFile(char *data, size_t count);
  // Reads more of the file behind the unread compressed bytes until `want`
  // of them are there or the file has ended; false on a read error.
  bool Gather(size_t want);
  // Tells gzip from anything else by the first two bytes.
  void Look();
  size_t ReadPlain(char *data, size_t count);
  size_t Inflate(char *data, size_t count);
  void Fail(Failure failure);

  int mFd = -1;
  Mode mMode = Mode::kLook;
  Failure mFailure = Failure::kNone;
  int mError = 0;                // of the failed open or read
  bool mFileEnded = false;       // a read returned 0
  bool mBetweenMembers = false;  // a gzip member ended, the next one not begun
  bool mInflating = false;       // mStream holds inflate's state
  z_stream mStream{};
  std::unique_ptr<unsigned char[]> mIn;  // the file's bytes not yet decoded
};

#endif
