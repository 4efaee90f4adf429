// The rules every output file of the suite follows, for every program
// (zelka-winclip, which links no library, compiles OutputPaths.cpp itself):
//
// - No output of a run may be an input of the same run. Collect the run's
//   inputs in an InputSet (or call CheckOutputsAgainstInputs) before any
//   output is opened; names and device+inode pairs are compared, so links
//   are caught.
//   Standard input, when a program reads it and it is a regular file, is one
//   of the inputs (InputSet::AddStandardInput).
// - Two outputs of a run are never one file: CheckOutputsDistinct refuses
//   a list of output names two of which lead to the same name in the same
//   directory (OutputNames, for names that become known during the run),
//   and an OutputGroup refuses a second member for a file. An empty output
//   name is refused (CheckOutputNameNotEmpty).
// - A failure to create an output is found before the work starts:
//   CheckOutputReplaceable refuses an existing file that could not be
//   renamed over, CanCreateOutput tells whether an output could be made now.
// - A regular output file, wherever it is (under /dev/shm too), is written
//   under a temporary name beside it and renamed over its final name only
//   once it is complete and closed without error (PendingOutput). On any
//   failure, and when the program exits without committing (exit() from
//   anywhere, an exception unwinding past the writer, or SIGINT, SIGTERM,
//   SIGHUP, SIGPIPE or SIGXFSZ with its default action), the temporary file
//   is removed and a file that already had the final name is left as it
//   was; a signal then still ends the process. Outputs that are not regular
//   files (a character device such as /dev/null, a FIFO, a socket, a
//   terminal, /dev/stdout leading to one of them) are written directly;
//   which way is decided by the file's type, not its name. A link to a
//   regular file (/proc/self/fd/N, /dev/stdout redirected to a file), or to
//   a file that does not exist yet, is replaced through a temporary beside
//   the file it leads to.
// - A run that fails renames none of its outputs: a run with several
//   outputs finishes each one when it is complete and commits them together
//   through an OutputGroup once the last is. The commit holds the signals
//   back until its last rename, and a rename that fails puts back the
//   files the earlier ones replaced.
// - A write, close or rename that fails is reported with the system's
//   reason (ErrorReason): "ERROR: Unable to write X: No space left on
//   device."
#ifndef OUTPUTPATHS_H
#define OUTPUTPATHS_H

#include <sys/types.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// One output file between opening and commit. Use:
//
//   PendingOutput out;
//   if (!out.Open(name)) { report "cannot create"; }
//   write(out.Fd(), ...);              // or CloseFd() and open WritePath()
//   if (!out.Commit()) { report write failure; }
//
// Destroying an uncommitted output discards it.
class PendingOutput {
 public:
  PendingOutput() = default;
  ~PendingOutput() { Discard(); }
  PendingOutput(const PendingOutput&) = delete;
  PendingOutput& operator=(const PendingOutput&) = delete;

  // Opens `name` for writing. A regular (or not yet existing) file gets a
  // new temporary file in its directory, created with `mode` before the
  // umask; an existing file's own permission bits are carried over. A
  // symbolic link to a regular file, or to a file not yet there, is kept:
  // its target is written. With
  // `noFollow`, a symbolic link in the name's place fails the open. False
  // (errno and Error() set) when nothing could be opened.
  bool Open(const std::string& name, mode_t mode = 0664, bool noFollow = false);
  bool IsOpen() const { return mOpen; }
  // The open descriptor, -1 after CloseFd().
  int Fd() const { return mFd; }
  // Where the bytes go: the temporary file, or the name itself when written
  // directly. For writers that open the file by name (gzip streams).
  const std::string& WritePath() const { return mWritePath; }
  const std::string& Name() const { return mName; }
  // Closes the descriptor without committing; false when the close failed.
  bool CloseFd();
  // Closes the file and renames the temporary over the final name. False
  // (and the temporary removed) when the close or the rename failed or
  // `complete` is false.
  bool Commit(bool complete = true);
  // Closes the file without giving it its name: the rename is left to
  // Commit() or to the OutputGroup that takes the output over. False (and
  // the temporary removed) when the close failed or `complete` is false.
  bool Finish(bool complete = true);
  // Closes and removes the temporary; a direct output stays as written.
  void Discard();
  // The system's error number of the open, close or rename that failed, 0
  // when none did.
  int Error() const { return mError; }

 private:
  friend class OutputGroup;

  std::string mName;
  std::string mWritePath;
  std::string mFinalPath;  // the name, or the target of a symbolic link
  int mFd = -1;
  bool mOpen = false;
  bool mTemporary = false;
  bool mCloseFailed = false;
  int mError = 0;
};

// The outputs of one run, which take their names together once every one
// is complete, so that a failed run leaves all earlier files of their names
// as they were. Use:
//
//   OutputGroup outputs;
//   for each output: write it, then Finish() it and outputs.Add(it)
//   if (!outputs.Commit()) { report "Unable to write " + outputs.Failure(); }
//
// Destroying a group that was not committed discards its members.
class OutputGroup {
 public:
  OutputGroup() = default;
  ~OutputGroup() { Discard(); }
  OutputGroup(const OutputGroup&) = delete;
  OutputGroup& operator=(const OutputGroup&) = delete;

  // Takes over a finished output: its rename is now the group's, and the
  // PendingOutput is free to open another file. An output for a file that
  // is already a member is discarded and fails the group: false, and
  // Commit() renames nothing (errno EEXIST, FailedName() the output).
  // An `optional` output is one the run can do without (a debug copy): when
  // its rename fails, it is left out instead of failing the commit.
  bool Add(PendingOutput& finished, bool optional = false);
  // Renames every member over its final name, with the signals of the
  // run's cleanup held back until the last rename. False (errno set, every
  // temporary removed) when a rename failed: the members renamed before it
  // are undone, each earlier file back under its name (it is kept by a hard
  // link until the commit ends; where no hard link can be made, the new file
  // stays). An earlier file whose link cannot be renamed back stays under
  // the link's name, as its only copy; Failure() says where.
  bool Commit();
  // Removes the temporaries of the members; direct outputs stay as written.
  void Discard();
  // An optional member whose rename failed in a commit that succeeded: its
  // name, the system's error number, and the files it left behind (its
  // temporary, a link kept to an earlier file) that could not be removed.
  struct LeftOutMember {
    std::string name;
    int error;
    std::vector<std::string> stayed;
  };
  const std::vector<LeftOutMember>& LeftOut() const { return mLeftOut; }
  // After a commit that succeeded: the links kept to earlier files that
  // could not be removed (each one stays beside its file, as a temporary).
  const std::vector<std::string>& StayedLinks() const { return mStayedLinks; }
  // The name of the member whose rename failed.
  const std::string& FailedName() const { return mFailedName; }
  // The failed commit in words, to end the program's own sentence ("ERROR:
  // Unable to write " + Failure()): "NAME: REASON.", and a line "ERROR: the
  // earlier X is kept as Y." for each earlier file that could not be put
  // back.
  std::string Failure() const;

 private:
  struct Member {
    std::string name, writePath, finalPath;
    bool temporary;
    bool optional;
  };
  std::vector<LeftOutMember> mLeftOut;
  std::vector<std::string> mStayedLinks;
  std::vector<Member> mMembers;
  std::set<std::string> mFinalFiles;  // the members' final files, as compared
  int mRefusedError = 0;              // set when Add refused a member
  int mError = 0;                     // of the failed commit
  std::string mFailedName;
  // Earlier files that a failed commit could not put back: name, where kept.
  std::vector<std::pair<std::string, std::string>> mKeptEarlier;
};

// The input files of a run, by name and by device+inode of the file that
// reading a name opens: the name itself, or, when there is no such file,
// NAME.gz or NAME without its last ".gz".
class InputSet {
 public:
  void Add(const std::string& name);
  void Add(const std::vector<std::string>& names);
  // Standard input, by device+inode, when it is a regular file (a pipe or a
  // terminal loses nothing when written); reported as "standard input".
  void AddStandardInput();
  // The input that writing `output` would overwrite, or nullptr.
  const std::string* Find(const std::string& output) const;

 private:
  struct Identity {
    dev_t device;
    ino_t inode;
    size_t input;  // index into mNames
  };
  std::vector<std::string> mNames;
  std::vector<Identity> mIdentities;
  size_t mStandardInput = static_cast<size_t>(-1);  // index into mNames, compared by identity only
};

// Prints "ERROR: output file O is also an input file (I)." on standard
// error for the first output that is an input, and returns false; true when
// no output is an input.
bool CheckOutputAgainstInputs(const std::string& output, const InputSet& inputs);
bool CheckOutputsAgainstInputs(const std::vector<std::string>& outputs,
                               const std::vector<std::string>& inputs);

// The output names of a run as they become known, so that no two are one
// file: the same name in the same directory, found by the directory's
// device and inode, whether or not the file exists yet, and through
// symbolic links. Outputs written directly (/dev/null) may repeat.
class OutputNames {
 public:
  // Prints "ERROR: output files A and B are the same file." on standard
  // error and returns false when `name` would be written to the file of an
  // earlier name A; else remembers it and returns true.
  bool Add(const std::string& name);

 private:
  std::map<std::string, std::string> mFiles;  // final file -> the name that led there
};

// The same for a list of output names known together: false after the
// message for the first two that would be written to one file.
bool CheckOutputsDistinct(const std::vector<std::string>& outputs);

// An output name given with an option must name a file: an empty one would
// silently write nothing. Prints "ERROR: empty output file name (OPTION)."
// on standard error and returns false when `name` is empty; `option` is the
// option's letter with its dash ("-o"), or the options that make the name.
bool CheckOutputNameNotEmpty(const std::string& name, const std::string& option);

// ": REASON." for the system's error number `error`, to end a message on a
// failed write, close or rename that names the file: "ERROR: Unable to
// write X" + ErrorReason(ENOSPC) is "ERROR: Unable to write X: No space
// left on device.". Only "." when `error` is 0.
std::string ErrorReason(int error);

// True when `name` could be written now: an existing writable file that is
// not a directory (a regular one in a directory that takes new files, for
// its temporary), or a new file in an existing writable directory (for a
// link to a file not yet there: the target's directory). Prints nothing;
// false with errno telling why (ENOENT for a missing directory, EISDIR,
// EACCES), for the message that names the output with ErrorReason.
bool CanCreateOutput(const std::string& name);
// Prints "ERROR: cannot replace O: its directory D takes no new files." on
// standard error and returns false when `name` is an existing regular file
// (or a link to one) whose directory takes no new files: it could only be
// written in place, and a failed write would destroy it. Likewise "ERROR:
// cannot replace O: it belongs to another user in the sticky directory D."
// for a file that the commit could not rename over: another user's, in a
// sticky directory of another user (root is not refused). Call it before
// CanCreateOutput, whose own message would not say why.
bool CheckOutputReplaceable(const std::string& name);
// The same test without a message: true when `name` is new, written
// directly, or an existing file that the commit could rename over.
bool OutputReplaceable(const std::string& name);
// True when new files can be made in `directory` (false with errno telling
// why); DirectoryOf gives the directory a path names a file in ("." for a
// bare name).
bool CanCreateFilesIn(const std::string& directory);
std::string DirectoryOf(const std::string& path);

#endif
