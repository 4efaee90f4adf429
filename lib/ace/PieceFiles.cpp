#include "PieceFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <ostream>
#include <string>

#include "AceFile.h"
#include "EndProgram.h"
#include "Excerpt.h"
#include "FileUtils.h"
#include "OutputPaths.h"

namespace {

const char *const kDirectory = "qvmtest";

PieceFiles *gPieceFiles = nullptr;

// A piece name that would put its file outside the directory.
bool UnsafeFileName(const std::string &name) {
  return name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos;
}

bool DirectoryExists() {
  struct stat info;
  return ::stat(kDirectory, &info) == 0 && S_ISDIR(info.st_mode);
}

// The system's reason for error number `error`, as the warning gives it.
std::string Reason(int error) { return error != 0 ? std::strerror(error) : "write failed"; }

// Without a file, writing would only repair the base segments, which the
// writer does (with its messages) when they are missing or miscounted;
// everything else it sets the split has set already.
void CompleteWithoutFile(Contig &piece) {
  if (piece.mBaseSegments.empty() || (int)piece.mBaseSegments.size() != piece.mNumBaseSeqs) {
    std::ostream discard(nullptr);
    piece.WriteAce(discard);
  }
}

}  // namespace

PieceFiles::PieceFiles(const InputSet &inputs, OutputNames &outputNames, OutputGroup &group)
    : mInputs(inputs), mOutputNames(outputNames), mGroup(group) {
  gPieceFiles = this;
}

PieceFiles::~PieceFiles() {
  if (gPieceFiles == this) gPieceFiles = nullptr;
}

void PieceFiles::LeaveOut(const std::string &name, const std::string &piece, const std::string &reason) {
  if (mLeftOut++ == 0) mFirstLeftOut = std::string(kDirectory) + "/" + Excerpt(piece) + ": " + reason;
  struct stat earlier;
  if (::lstat(name.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode)) mEarlierLeft++;
}

void PieceFiles::Write(Contig &piece) {
  if (!DirectoryExists()) return CompleteWithoutFile(piece);
  if (UnsafeFileName(piece.mName)) {
    std::cerr << "WARNING: not writing debug file for piece \"" << Excerpt(piece.mName)
              << "\": the name is not a plain file name." << std::endl;
    return CompleteWithoutFile(piece);
  }
  const std::string name = std::string(kDirectory) + "/" + piece.mName;
  // What is in the piece's place decides before anything is opened: a name
  // the file system cannot hold, and anything but a regular file (a link is
  // not followed out of the directory, a FIFO would block the open, a device
  // would take the bytes), leave the piece out; so does a file the commit
  // could not rename over.
  struct stat place;
  if (::lstat(name.c_str(), &place) != 0) {
    if (errno != ENOENT) {
      LeaveOut(name, piece.mName, Reason(errno));
      return CompleteWithoutFile(piece);
    }
  } else if (!S_ISREG(place.st_mode)) {
    LeaveOut(name, piece.mName, "not a regular file");
    return CompleteWithoutFile(piece);
  } else if (!OutputReplaceable(name)) {
    // The directory takes no new files, or the file is another user's in a
    // sticky directory, which a rename may not replace.
    const int error = ::access(kDirectory, W_OK | X_OK) != 0 ? errno : EPERM;
    LeaveOut(name, piece.mName, Reason(error));
    return CompleteWithoutFile(piece);
  }
  if (!CheckOutputAgainstInputs(name, mInputs) || !mOutputNames.Add(name)) EndProgram(1);
  OutputFile out;
  if (!out.open(name, true)) {
    LeaveOut(name, piece.mName, Reason(errno));
    return CompleteWithoutFile(piece);
  }
  piece.WriteAce(out);
  // A file that could not be written whole is discarded by finish().
  if (!out.finish(mGroup)) LeaveOut(name, piece.mName, Reason(out.error()));
}

void PieceFiles::ReportLeftOut() const {
  if (mLeftOut == 0) return;
  std::cout.flush();
  std::cerr << "WARNING: " << mLeftOut << " piece files of " << kDirectory
            << "/ could not be written and are left out (first: " << mFirstLeftOut << ")";
  if (mEarlierLeft > 0) std::cerr << "; " << mEarlierLeft << " earlier files of their names are left as they were";
  std::cerr << "." << std::endl;
}

void WritePieceFile(Contig &piece) {
  if (gPieceFiles)
    gPieceFiles->Write(piece);
  else
    CompleteWithoutFile(piece);
}
