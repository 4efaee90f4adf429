// File checks, output opening and processor-time measurement of the driver.
#ifndef MISCUTILS_H
#define MISCUTILS_H

#include <string>

#include <gzstream.h>

#include "FileUtils.h"

enum FileCheck { kFileUsable, kFileTooSmall, kFileNoStatus };

// Where the command line gave an input, so that a message about it tells the
// user which word to mend: an option ("-s"), a query file argument, or a line
// of the query list (-Q).
struct InputOrigin {
  std::string option;  // "-s", "-q", "-K", "-Q" or "query argument"; empty for a listed file
  std::string list;    // the query list that named the file
  size_t line = 0;     // the line of the list that named it
  static InputOrigin Option(const std::string& option) { return {option, "", 0}; }
  static InputOrigin Listed(const std::string& list, size_t line) { return {"", list, line}; }
};

// The message for an input that cannot be read, with the system's reason:
// "d (-s) could not be opened for reading: Is a directory. *****" (or, when
// even its status cannot be read, "... has some problem.  Unable to get status
// of file: REASON. *****"); for a file named by a line of the query list,
// "ERROR: LIST: line N: 'NAME' names no file that can be read: REASON.", so
// that a list of another kind (a FASTA file) is found by its line.
std::string UnreadableInput(const std::string& name, const InputOrigin& origin, bool opening,
                            int error);

// Checks an input file, printing why it cannot be used: its status cannot be
// read, or it is a regular file whose text holds 99 bytes or less (counted
// decompressed, for gzip data).
FileCheck CheckInputFile(const std::string& name, const InputOrigin& origin);
// True when the file cannot be used (CheckInputFile is not kFileUsable).
bool FileBad(const std::string& name, const InputOrigin& origin);

// Open the output for writing (gzip-compressed, or plain), with mode 0664,
// under a temporary name until it is complete (OutputPaths.h); on failure
// print "<name> file open failed" with the system's reason (ErrorReason) and
// end with status 1.
void OpenOrQuit(const std::string& name, PendingOutput& file, ogzstream& out);
void OpenOrQuit(const std::string& name, OutputFile& out);
// Prints "<name> file open failed" with the reason for the system's error
// number `error` and ends with status 1.
[[noreturn]] void OpenFailed(const std::string& name, int error);
// Closes the gzip stream and gives the file its name; false when anything
// failed (the file is then removed), with `error` the system's error number
// (EIO when the stream gives none).
bool CloseAndCommit(PendingOutput& file, ogzstream& out, int& error);

// Processor time: StartTiming stores the clock in microseconds, EndTiming
// gives the seconds since.
void StartTiming(long& start);
double EndTiming(long start);

#endif
