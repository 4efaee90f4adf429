#include "OutputPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <utility>
#include <vector>

namespace {

// Temporary files not yet committed or discarded, as C strings in an array
// that a signal handler may read at any moment: every change happens with
// the handled signals blocked, so the handler never sees one half done. A
// program that exits through exit() from anywhere does not run the
// destructors of the writers on its stack, and a signal ends it without
// them: the exit handler and the signal handler remove what they left.
char** gTemporaries = nullptr;
size_t gCapacity = 0;
volatile sig_atomic_t gTemporaryCount = 0;

// Signals that end a run by default and are caught to remove its temporary
// files first. One the run started with ignored stays ignored (a write then
// fails with EPIPE or EFBIG instead).
const int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ};

// Blocks the caught signals for its lifetime.
class SignalBlock {
 public:
  SignalBlock() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kCleanedSignals) sigaddset(&set, signal);
    sigprocmask(SIG_BLOCK, &set, &mSaved);
  }
  ~SignalBlock() { sigprocmask(SIG_SETMASK, &mSaved, nullptr); }
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;

 private:
  sigset_t mSaved;
};

// Async-signal-safe: unlink() of prepared names, then the signal's default
// action, so that the process still ends by that signal.
extern "C" void RemoveTemporariesAndDie(int signal) {
  const sig_atomic_t count = gTemporaryCount;
  for (sig_atomic_t i = 0; i < count; ++i) ::unlink(gTemporaries[i]);
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
}

void RemoveTemporaries() {
  SignalBlock block;
  for (sig_atomic_t i = 0; i < gTemporaryCount; ++i) {
    ::unlink(gTemporaries[i]);
    std::free(gTemporaries[i]);
  }
  gTemporaryCount = 0;
}

void InstallCleanup() {
  std::atexit(RemoveTemporaries);
  for (int signal : kCleanedSignals) {
    struct sigaction current;
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = RemoveTemporariesAndDie;
    sigfillset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

// False (errno ENOMEM) when there is no memory to list the file.
bool Register(const std::string& path) {
  static const bool installed = (InstallCleanup(), true);
  (void)installed;
  char* copy = ::strdup(path.c_str());
  if (!copy) return false;
  SignalBlock block;
  if (static_cast<size_t>(gTemporaryCount) == gCapacity) {
    const size_t capacity = gCapacity ? 2 * gCapacity : 16;
    char** grown = static_cast<char**>(std::malloc(capacity * sizeof(char*)));
    if (!grown) {
      std::free(copy);
      errno = ENOMEM;
      return false;
    }
    for (sig_atomic_t i = 0; i < gTemporaryCount; ++i) grown[i] = gTemporaries[i];
    char** old = gTemporaries;
    gTemporaries = grown;
    gCapacity = capacity;
    std::free(old);
  }
  gTemporaries[gTemporaryCount] = copy;
  gTemporaryCount = gTemporaryCount + 1;
  return true;
}

void Unregister(const std::string& path) {
  char* removed = nullptr;
  {
    SignalBlock block;
    for (sig_atomic_t i = 0; i < gTemporaryCount; ++i) {
      if (path != gTemporaries[i]) continue;
      removed = gTemporaries[i];
      gTemporaries[i] = gTemporaries[gTemporaryCount - 1];
      gTemporaryCount = gTemporaryCount - 1;
      break;
    }
  }
  std::free(removed);
}

// The path a chain of symbolic links starting at `path` ends in, when the
// last link leads to no file: each link's text is taken relative to the
// link's own directory. False (errno set) on a loop, a link that cannot be
// read, or an end that names no file in a directory ("..", a trailing "/").
bool FollowDanglingLinks(std::string path, std::string& end) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat entry;
    if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) {
      const std::string base = path.substr(path.rfind('/') + 1);
      if (base.empty() || base == "." || base == "..") {
        errno = EISDIR;
        return false;
      }
      end = path;
      return true;
    }
    std::string text(entry.st_size > 0 ? entry.st_size + 1 : 4096, '\0');
    const ssize_t length = ::readlink(path.c_str(), &text[0], text.size());
    if (length < 0) return false;
    if (static_cast<size_t>(length) >= text.size()) {  // grew since the lstat
      errno = ENAMETOOLONG;
      return false;
    }
    text.resize(length);
    path = text[0] == '/' ? text : DirectoryOf(path) + "/" + text;
  }
  errno = ELOOP;
  return false;
}

// How an output name is written: directly (a character device, a FIFO, a
// socket, a terminal, or a link that leads nowhere a file can be made), or
// through a temporary file beside `finalPath`: the name itself, the file a
// link leads to, or, for a link whose target does not exist yet, that
// target. Decided by what the name is, not by where it is: a regular file
// under /dev/shm is replaced like any other.
struct Placement {
  bool exists = false;  // the name leads to an existing file
  bool isLink = false;
  bool direct = false;
  struct stat target;
  std::string finalPath;
};

Placement Place(const std::string& name) {
  Placement place;
  place.finalPath = name;
  struct stat entry;
  place.isLink = ::lstat(name.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode);
  place.exists = ::stat(name.c_str(), &place.target) == 0;
  place.direct = name.empty() || (place.exists && !S_ISREG(place.target.st_mode));
  if (place.direct || !place.isLink) return place;
  if (place.exists) {
    char* real = ::realpath(name.c_str(), nullptr);
    if (real) {
      place.finalPath = real;
      std::free(real);
    } else {
      place.direct = true;
    }
  } else if (!FollowDanglingLinks(name, place.finalPath)) {
    place.direct = true;
  }
  return place;
}

// What makes two outputs one file: the directory their final paths name,
// by device and inode (so that "x", "./x" and "/abs/x" match, and so do the
// paths through linked directories), and the last component. A directory
// that cannot be found is compared by its path.
std::string FinalFileKey(const std::string& finalPath) {
  const size_t slash = finalPath.rfind('/');
  const std::string base = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
  struct stat directory;
  if (::stat(DirectoryOf(finalPath).c_str(), &directory) != 0) return "?" + finalPath;
  return std::to_string(directory.st_dev) + ":" + std::to_string(directory.st_ino) + "/" + base;
}

// A name for a new file beside `finalPath`, named after it, that no run
// uses: hidden, with the process id and a counter.
std::string TemporaryName(const std::string& finalPath) {
  static unsigned counter = 0;
  const size_t slash = finalPath.rfind('/');
  std::string base = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
  if (base.size() > 100) base.resize(100);  // room for the suffix within NAME_MAX
  return DirectoryOf(finalPath) + "/." + base + "." + std::to_string(::getpid()) + "." +
         std::to_string(counter++) + ".tmp";
}

// Creates a new file beside `finalPath`, named after it, with `mode` before
// the umask, and lists it for removal; stores its name in `path`. -1 (errno
// set) on failure.
int CreateTemporary(const std::string& finalPath, mode_t mode, std::string& path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = TemporaryName(finalPath);
    // Created and registered with the signals blocked, so that no signal
    // finds the file made but not yet listed for removal.
    SignalBlock block;
    int fd;
    do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0 && !Register(path)) {
      ::close(fd);
      ::unlink(path.c_str());
      errno = ENOMEM;
      return -1;
    }
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A file that a group's commit renamed a member over, until the commit ends.
struct Replaced {
  const std::string* name = nullptr;  // the member's name, for the message
  std::string finalPath;
  std::string backup;  // a hard link to the earlier file; empty when none
  bool hadEarlier = false;
  bool keptAsBackup = false;  // the link could not be renamed back
  bool linkStayed = false;    // the commit was kept, the link could not be removed
};

// Before `finalPath` is renamed over: keeps the file it names reachable by a
// hard link beside it, listed for removal like a temporary. Without an
// earlier file, or on a file system without hard links, no link is made.
// The caller has the signals blocked.
Replaced KeepEarlier(const std::string& finalPath) {
  Replaced replaced;
  replaced.finalPath = finalPath;
  struct stat earlier;
  replaced.hadEarlier = ::lstat(finalPath.c_str(), &earlier) == 0;
  if (!replaced.hadEarlier) return replaced;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string backup = TemporaryName(finalPath);
    if (::link(finalPath.c_str(), backup.c_str()) != 0) {
      if (errno == EEXIST) continue;
      return replaced;
    }
    if (Register(backup))
      replaced.backup = backup;
    else
      ::unlink(backup.c_str());
    return replaced;
  }
  return replaced;
}

// Undoes a rename of the commit: the earlier file takes its name back (a
// new file without an earlier one is removed). A link that cannot be
// renamed back is the earlier file's only copy: it stays, off the list, and
// is marked so that the failure can say where it is.
void PutBack(Replaced& replaced) {
  if (!replaced.backup.empty()) {
    replaced.keptAsBackup = ::rename(replaced.backup.c_str(), replaced.finalPath.c_str()) != 0;
    Unregister(replaced.backup);
  } else if (!replaced.hadEarlier) {
    ::unlink(replaced.finalPath.c_str());
  }
}

// Ends a rename that stays, or one that was not made: the link to the
// earlier file goes. False when the link is there and cannot be removed.
bool DropEarlier(const Replaced& replaced) {
  if (replaced.backup.empty()) return true;
  const bool removed = ::unlink(replaced.backup.c_str()) == 0;
  Unregister(replaced.backup);
  return removed;
}

// The renames a commit has made, in `done` (reserved for every member by
// the caller), undone when it ends without Keep() (a later rename failed, or
// an exception left the commit): latest first, each earlier file takes its
// name back. Kept, the links to the earlier files go. Neither way
// allocates, so an exit for want of memory finds every earlier file in
// place, never a link that is its only copy.
class Renames {
 public:
  explicit Renames(std::vector<Replaced>& done) : mDone(done) {}
  ~Renames() {
    for (auto it = mDone.rbegin(); it != mDone.rend(); ++it) {
      if (mKept)
        it->linkStayed = !DropEarlier(*it);
      else
        PutBack(*it);
    }
  }
  Renames(const Renames&) = delete;
  Renames& operator=(const Renames&) = delete;
  void Add(Replaced&& replaced) { mDone.push_back(std::move(replaced)); }  // within the reserve
  void Keep() { mKept = true; }

 private:
  std::vector<Replaced>& mDone;
  bool mKept = false;
};

}  // namespace

// PendingOutput

bool PendingOutput::Open(const std::string& name, mode_t mode, bool noFollow) {
  Discard();
  mName = name;
  mFinalPath = name;
  mTemporary = false;
  mCloseFailed = false;
  mError = 0;

  const Placement place = Place(name);
  if (place.isLink && noFollow) {
    errno = mError = ELOOP;
    return false;
  }
  const bool targetExists = place.exists;
  if (targetExists && S_ISREG(place.target.st_mode) && ::access(name.c_str(), W_OK) != 0) {
    mError = errno;
    return false;  // a write-protected file stays protected (errno from access)
  }

  // An existing file whose directory takes no new files fails here (errno
  // from creating the temporary): writing it in place would destroy it when
  // the write fails. CheckOutputReplaceable reports it before the work.
  mFinalPath = place.finalPath;
  if (!place.direct) {
    mFd = CreateTemporary(mFinalPath, mode, mWritePath);
    if (mFd < 0) {
      mError = errno;
      return false;
    }
    if (targetExists) ::fchmod(mFd, place.target.st_mode & 07777);
    mTemporary = true;
  } else {
    mWritePath = name;
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0);
    do mFd = ::open(name.c_str(), flags, mode);
    while (mFd < 0 && errno == EINTR);
    if (mFd < 0) {
      mError = errno;
      return false;
    }
  }
  mOpen = true;
  return true;
}

bool PendingOutput::CloseFd() {
  if (mFd >= 0) {
    if (::close(mFd) != 0 && errno != EINTR) {
      mCloseFailed = true;
      if (mError == 0) mError = errno;
    }
    mFd = -1;
  }
  return !mCloseFailed;
}

bool PendingOutput::Commit(bool complete) {
  if (!mOpen) return false;
  bool ok = CloseFd() && complete;
  if (mTemporary) {
    if (ok && ::rename(mWritePath.c_str(), mFinalPath.c_str()) != 0) {
      mError = errno;
      ok = false;
    }
    if (!ok) ::unlink(mWritePath.c_str());
    Unregister(mWritePath);
  }
  mOpen = false;
  return ok;
}

void PendingOutput::Discard() {
  if (!mOpen) return;
  CloseFd();
  if (mTemporary) {
    ::unlink(mWritePath.c_str());
    Unregister(mWritePath);
  }
  mOpen = false;
}

bool PendingOutput::Finish(bool complete) {
  if (!mOpen) return false;
  if (CloseFd() && complete) return true;
  Discard();
  return false;
}

// OutputGroup

bool OutputGroup::Add(PendingOutput& finished, bool optional) {
  if (!finished.mOpen) return false;
  finished.CloseFd();
  if (finished.mTemporary && !mFinalFiles.insert(FinalFileKey(finished.mFinalPath)).second) {
    // A second output for a file already in the group would replace the
    // first one's result: the group fails as a whole.
    finished.Discard();
    if (mRefusedError == 0) {
      mRefusedError = EEXIST;
      mFailedName = finished.mName;
    }
    return false;
  }
  // The temporary stays registered, so that an exit before the commit
  // still removes it.
  mMembers.push_back({finished.mName, finished.mWritePath, finished.mFinalPath, finished.mTemporary, optional});
  finished.mOpen = false;
  return true;
}

bool OutputGroup::Commit() {
  mKeptEarlier.clear();
  mStayedLinks.clear();
  mLeftOut.clear();
  mLeftOut.reserve(mMembers.size());
  if (mRefusedError != 0) {
    Discard();
    errno = mError = mRefusedError;
    return false;
  }
  int error = 0;
  std::vector<Replaced> done;
  done.reserve(mMembers.size());
  {
    // A signal that arrives during the renames takes effect after the last:
    // the run then ends with every new file, never with a mix.
    SignalBlock block;
    Renames renames(done);
    for (const Member& member : mMembers) {
      if (!member.temporary) continue;
      if (error == 0) {
        Replaced earlier = KeepEarlier(member.finalPath);
        earlier.name = &member.name;
        if (::rename(member.writePath.c_str(), member.finalPath.c_str()) == 0) {
          renames.Add(std::move(earlier));
        } else if (member.optional) {
          LeftOutMember left{member.name, errno, {}};
          if (!DropEarlier(earlier)) left.stayed.push_back(earlier.backup);
          if (::unlink(member.writePath.c_str()) != 0) left.stayed.push_back(member.writePath);
          Unregister(member.writePath);
          mLeftOut.push_back(std::move(left));
          continue;
        } else {
          error = errno;
          DropEarlier(earlier);
          mFailedName = member.name;
        }
      }
      if (error != 0) ::unlink(member.writePath.c_str());
      Unregister(member.writePath);
    }
    if (error == 0) renames.Keep();
  }
  for (const Replaced& replaced : done) {
    if (replaced.keptAsBackup) mKeptEarlier.emplace_back(*replaced.name, replaced.backup);
    if (replaced.linkStayed) mStayedLinks.push_back(replaced.backup);
  }
  mMembers.clear();
  mFinalFiles.clear();
  if (error != 0) mLeftOut.clear();
  errno = mError = error;
  return error == 0;
}

std::string OutputGroup::Failure() const {
  std::string text = mFailedName + ErrorReason(mError);
  for (const auto& kept : mKeptEarlier)
    text += "\nERROR: the earlier " + kept.first + " is kept as " + kept.second + ".";
  return text;
}

void OutputGroup::Discard() {
  for (const Member& member : mMembers) {
    if (!member.temporary) continue;
    ::unlink(member.writePath.c_str());
    Unregister(member.writePath);
  }
  mMembers.clear();
  mFinalFiles.clear();
}

// InputSet

void InputSet::Add(const std::string& name) {
  const size_t index = mNames.size();
  mNames.push_back(name);
  // The readers take the name itself when it exists, else one of its
  // variants.
  std::vector<std::string> opened = {name};
  struct stat named;
  if (::stat(name.c_str(), &named) != 0) {
    opened.push_back(name + ".gz");
    const size_t gz = name.rfind(".gz");
    if (gz != std::string::npos) opened.push_back(name.substr(0, gz));
  }
  for (const std::string& path : opened) {
    struct stat status;
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
      mIdentities.push_back({status.st_dev, status.st_ino, index});
  }
}

void InputSet::AddStandardInput() {
  struct stat status;
  if (::fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return;
  mStandardInput = mNames.size();
  mNames.push_back("standard input");
  mIdentities.push_back({status.st_dev, status.st_ino, mStandardInput});
}

void InputSet::Add(const std::vector<std::string>& names) {
  for (const std::string& name : names) Add(name);
}

const std::string* InputSet::Find(const std::string& output) const {
  // Only a regular file loses its content when written; a terminal, a pipe
  // or /dev/null may well be both read and written, under the same name too.
  struct stat status;
  const bool exists = ::stat(output.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode)) return nullptr;
  for (size_t i = 0; i < mNames.size(); ++i)
    if (i != mStandardInput && mNames[i] == output) return &mNames[i];
  if (!exists) return nullptr;
  for (const Identity& identity : mIdentities)
    if (identity.device == status.st_dev && identity.inode == status.st_ino)
      return &mNames[identity.input];
  return nullptr;
}

bool CheckOutputAgainstInputs(const std::string& output, const InputSet& inputs) {
  const std::string* input = inputs.Find(output);
  if (!input) return true;
  std::cout.flush();
  std::cerr << "ERROR: output file " << output << " is also an input file (" << *input << ").\n";
  return false;
}

bool CheckOutputsAgainstInputs(const std::vector<std::string>& outputs,
                               const std::vector<std::string>& inputs) {
  InputSet set;
  set.Add(inputs);
  for (const std::string& output : outputs)
    if (!CheckOutputAgainstInputs(output, set)) return false;
  return true;
}

bool OutputNames::Add(const std::string& name) {
  // A file written directly (/dev/null, a terminal) loses nothing when
  // written twice.
  const Placement place = Place(name);
  if (place.direct) return true;
  const auto found = mFiles.emplace(FinalFileKey(place.finalPath), name);
  if (found.second) return true;
  std::cout.flush();
  std::cerr << "ERROR: output files " << found.first->second << " and " << name
            << " are the same file.\n";
  return false;
}

bool CheckOutputsDistinct(const std::vector<std::string>& outputs) {
  OutputNames names;
  for (const std::string& output : outputs)
    if (!names.Add(output)) return false;
  return true;
}

bool CheckOutputNameNotEmpty(const std::string& name, const std::string& option) {
  if (!name.empty()) return true;
  std::cout.flush();
  std::cerr << "ERROR: empty output file name (" << option << ").\n";
  return false;
}

std::string ErrorReason(int error) {
  if (error == 0) return ".";
  return std::string(": ") + std::strerror(error) + ".";
}

bool CanCreateOutput(const std::string& name) {
  if (name.empty()) {
    errno = ENOENT;
    return false;
  }
  const Placement place = Place(name);
  if (!place.exists) {
    if (!place.direct) return CanCreateFilesIn(DirectoryOf(place.finalPath));
    // A link that leads nowhere a file could be made (a loop): asked again
    // for the reason.
    struct stat status;
    if (::stat(name.c_str(), &status) == 0) errno = EINVAL;
    return false;
  }
  if (S_ISDIR(place.target.st_mode)) {
    errno = EISDIR;
    return false;
  }
  if (::access(name.c_str(), W_OK) != 0) return false;
  return place.direct || CanCreateFilesIn(DirectoryOf(place.finalPath));
}

namespace {

// Why the commit could not rename over the existing file `name`, as the end
// of "ERROR: cannot replace NAME"; empty when it could, or when `name` is new
// or written directly.
std::string ReplaceRefusal(const std::string& name) {
  const Placement place = Place(name);
  if (!place.exists || place.direct) return "";
  const std::string directory = DirectoryOf(place.finalPath);
  if (!CanCreateFilesIn(directory)) return ": its directory " + directory + " takes no new files.";
  // In a sticky directory only the owner of a file or of the directory (or
  // root) may rename over it.
  const uid_t user = ::geteuid();
  struct stat status;
  if (user != 0 && place.target.st_uid != user && ::stat(directory.c_str(), &status) == 0 &&
      (status.st_mode & S_ISVTX) && status.st_uid != user)
    return ": it belongs to another user in the sticky directory " + directory + ".";
  return "";
}

}  // namespace

bool CheckOutputReplaceable(const std::string& name) {
  const std::string refusal = ReplaceRefusal(name);
  if (refusal.empty()) return true;
  std::cout.flush();
  std::cerr << "ERROR: cannot replace " << name << refusal << "\n";
  return false;
}

bool OutputReplaceable(const std::string& name) { return ReplaceRefusal(name).empty(); }

bool CanCreateFilesIn(const std::string& directory) {
  struct stat status;
  if (::stat(directory.c_str(), &status) != 0) return false;
  if (!S_ISDIR(status.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return ::access(directory.c_str(), W_OK | X_OK) == 0;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}
