// File-level services: existence test, date stamp, file-of-file-names lists,
// and the output file stream. Inputs are opened through InputFile.h.
#ifndef FILEUTILS_H
#define FILEUTILS_H

#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "OutputPaths.h"

// True when `name` can be opened for reading.
bool FileExists(const std::string& name);

// "YYYYMMDD" of the file's status-change time in local time; "00000000"
// when the file's status cannot be read.
std::string GetDateStamp(const std::string& name);

// Appends the names of a file of file names (one per line; blanks, tabs and
// newlines removed, empty lines skipped) to `names`. A file that cannot be
// opened or read to its end (a directory, a read error, damaged compressed
// data) gives "ERROR: Could not open <file>" with the system's reason
// (ErrorReason: ": No such file or directory.", "." when there is none) on
// standard output and false
// (data after its compressed part: "ERROR: <file> holds data after its
// compressed part."); a line holding a zero byte gives the ZeroByteError
// message on standard error and false. The names read before a failure stay
// appended. With `option`, the open failure names the option that gave the
// list ("ERROR: Could not open d (-Q): Is a directory."); with `lineNumbers`,
// the line of each name appended is appended there, so that a name that
// proves unreadable can be traced to its line.
bool ReadFOF(const std::string& file, std::vector<std::string>& names,
             const std::string& option = "", std::vector<size_t>* lineNumbers = nullptr);

// Writes the names, one per line, to `file` (created with mode 0664).
// Returns true when the file was created and written, else false with errno
// telling why. An empty `file` name is a no-op that returns false without a
// message (no output asked for). With a `group`, the file takes its name
// when the group is committed.
bool WriteFOF(const std::string& file, const std::vector<std::string>& names,
              OutputGroup* group = nullptr);

// Output files: every file the programs write goes through OutputFile (or,
// for writers that open files themselves, PendingOutput in OutputPaths.h).
// A new file gets permission bits 0664 before the process's umask (std::ofstream
// and fopen would use 0666). It is written under a temporary name and takes
// its final name only when close() succeeds; see OutputPaths.h. Use:
//
//   OutputFile out(name);              // or: OutputFile out; out.open(name);
//   if (!out.is_open()) { report; }
//   out << ...;                        // an ordinary std::ostream
//   if (!out.close()) { report write failure, ErrorReason(out.error()); }
//
// A run with several outputs calls out.finish(group) instead of close() and
// commits the OutputGroup once every output is finished.
// Destroying a file that is still open, or discard(), throws the written
// bytes away and leaves an earlier file of the name untouched.
class OutputFileBuffer : public std::streambuf {
public:
  OutputFileBuffer();
  ~OutputFileBuffer() override;
  OutputFileBuffer(const OutputFileBuffer&) = delete;
  OutputFileBuffer& operator=(const OutputFileBuffer&) = delete;

  // `noFollow`: a symbolic link in the name's place fails the open.
  bool open(const std::string& name, bool noFollow = false);
  bool is_open() const { return mFile.IsOpen(); }
  bool close();  // true when every byte reached the file and it took its name
  // Flushes and closes the file and hands it to `group`, which gives it its
  // name together with the run's other outputs (OutputGroup::Add, also for
  // `optional`); true when every byte reached the file. On failure the file
  // is discarded.
  bool finish(OutputGroup& group, bool optional = false);
  void discard();
  // The system's error number of the open, or of the first write, close or
  // rename, that failed; 0 when none did.
  int error() const { return mError != 0 ? mError : mFile.Error(); }

protected:
  int overflow(int c) override;
  int sync() override;
  std::streamsize xsputn(const char* data, std::streamsize count) override;

private:
  bool FlushBuffer();
  bool WriteAll(const char* data, size_t count);

  PendingOutput mFile;
  bool mFailed;
  int mError = 0;  // of the failed write
  std::vector<char> mBuffer;
};

class OutputFile : public std::ostream {
public:
  OutputFile();
  explicit OutputFile(const std::string& name);
  bool open(const std::string& name, bool noFollow = false);  // sets failbit when it cannot open
  bool is_open() const { return mBuffer.is_open(); }
  bool close();  // flush, close and commit; false when anything failed
  // Flush, close and join `group` (optional: OutputGroup::Add); false when
  // anything failed.
  bool finish(OutputGroup& group, bool optional = false);
  void discard();
  // Why the file could not be opened or written (a failed open, write, close
  // or rename): the system's error number, for ErrorReason; 0 when nothing
  // failed.
  int error() const;

private:
  bool end(OutputGroup* group, bool optional);  // close(), or finish() into `group`

  OutputFileBuffer mBuffer;
};

#endif
