#include "OutputPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>

namespace {

// Temporary files not yet committed or discarded. A program that exits
// through exit() from anywhere does not run the destructors of the writers
// on its stack; the exit handler removes what they left.
std::vector<std::string>& Temporaries() {
  static std::vector<std::string>* const list = new std::vector<std::string>();
  return *list;
}

void RemoveTemporaries() {
  for (const std::string& path : Temporaries()) ::unlink(path.c_str());
  Temporaries().clear();
}

void Register(const std::string& path) {
  static const bool handlerInstalled = std::atexit(RemoveTemporaries) == 0;
  (void)handlerInstalled;
  Temporaries().push_back(path);
}

void Unregister(const std::string& path) {
  std::vector<std::string>& list = Temporaries();
  list.erase(std::remove(list.begin(), list.end(), path), list.end());
}

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// Device files and the process's own descriptors are written where they are.
bool IsSpecialPath(const std::string& name) {
  return StartsWith(name, "/dev/") || StartsWith(name, "/proc/");
}

// Creates a new file beside `finalPath`, named after it, with `mode` before
// the umask; stores its name in `path`. -1 (errno set) on failure.
int CreateTemporary(const std::string& finalPath, mode_t mode, std::string& path) {
  static unsigned counter = 0;
  const std::string dir = DirectoryOf(finalPath);
  const size_t slash = finalPath.rfind('/');
  std::string base = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
  if (base.size() > 100) base.resize(100);  // room for the suffix within NAME_MAX
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = dir + "/." + base + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) +
           ".tmp";
    int fd;
    do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

// PendingOutput

bool PendingOutput::Open(const std::string& name, mode_t mode, bool noFollow) {
  Discard();
  mName = name;
  mFinalPath = name;
  mTemporary = false;
  mCloseFailed = false;

  struct stat entry, target;
  const bool exists = ::lstat(name.c_str(), &entry) == 0;
  const bool isLink = exists && S_ISLNK(entry.st_mode);
  if (isLink && noFollow) {
    errno = ELOOP;
    return false;
  }
  const bool targetExists = ::stat(name.c_str(), &target) == 0;
  if (targetExists && S_ISREG(target.st_mode) && ::access(name.c_str(), W_OK) != 0)
    return false;  // a write-protected file stays protected (errno from access)

  bool direct = name.empty() || IsSpecialPath(name) ||
                (targetExists && !S_ISREG(target.st_mode)) || (isLink && !targetExists);
  if (!direct && isLink) {
    char* real = ::realpath(name.c_str(), nullptr);
    if (real) {
      mFinalPath = real;
      std::free(real);
    } else {
      direct = true;
    }
  }
  if (!direct) {
    mFd = CreateTemporary(mFinalPath, mode, mWritePath);
    if (mFd >= 0) {
      if (targetExists) ::fchmod(mFd, target.st_mode & 07777);
      mTemporary = true;
      Register(mWritePath);
    } else if (targetExists && (errno == EACCES || errno == EPERM || errno == EROFS)) {
      // A writable file in a directory that takes no new files is written
      // in place, as it always could be.
      direct = true;
    } else {
      return false;
    }
  }
  if (direct) {
    mWritePath = name;
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0);
    do mFd = ::open(name.c_str(), flags, mode);
    while (mFd < 0 && errno == EINTR);
    if (mFd < 0) return false;
  }
  mOpen = true;
  return true;
}

bool PendingOutput::CloseFd() {
  if (mFd >= 0) {
    if (::close(mFd) != 0 && errno != EINTR) mCloseFailed = true;
    mFd = -1;
  }
  return !mCloseFailed;
}

bool PendingOutput::Commit(bool complete) {
  if (!mOpen) return false;
  bool ok = CloseFd() && complete;
  if (mTemporary) {
    if (ok && ::rename(mWritePath.c_str(), mFinalPath.c_str()) != 0) ok = false;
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

void OutputGroup::Add(PendingOutput& finished) {
  if (!finished.mOpen) return;
  finished.CloseFd();
  // The temporary stays registered, so that an exit before the commit
  // still removes it.
  mMembers.push_back({finished.mName, finished.mWritePath, finished.mFinalPath, finished.mTemporary});
  finished.mOpen = false;
}

bool OutputGroup::Commit() {
  int error = 0;
  for (const Member& member : mMembers) {
    if (!member.temporary) continue;
    if (error == 0 && ::rename(member.writePath.c_str(), member.finalPath.c_str()) != 0) {
      error = errno;
      mFailedName = member.name;
    }
    if (error != 0) ::unlink(member.writePath.c_str());
    Unregister(member.writePath);
  }
  mMembers.clear();
  errno = error;
  return error == 0;
}

void OutputGroup::Discard() {
  for (const Member& member : mMembers) {
    if (!member.temporary) continue;
    ::unlink(member.writePath.c_str());
    Unregister(member.writePath);
  }
  mMembers.clear();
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

void InputSet::Add(const std::vector<std::string>& names) {
  for (const std::string& name : names) Add(name);
}

const std::string* InputSet::Find(const std::string& output) const {
  // Only a regular file loses its content when written; a terminal, a pipe
  // or /dev/null may well be both read and written, under the same name too.
  struct stat status;
  const bool exists = ::stat(output.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode)) return nullptr;
  for (const std::string& name : mNames)
    if (name == output) return &name;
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

bool CanCreateOutput(const std::string& name) {
  if (name.empty()) return false;
  struct stat status;
  if (::stat(name.c_str(), &status) == 0)
    return !S_ISDIR(status.st_mode) && ::access(name.c_str(), W_OK) == 0;
  return CanCreateFilesIn(DirectoryOf(name));
}

bool CanCreateFilesIn(const std::string& directory) {
  struct stat status;
  return ::stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         ::access(directory.c_str(), W_OK | X_OK) == 0;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}
