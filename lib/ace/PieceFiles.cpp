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
#include "PieceNames.h"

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

// True when the directory's file system holds no file name of that many
// bytes. Looking the name up says so too on most file systems; this also
// holds where only creating it would fail, which would fail the run's commit.
bool NameTooLong(const std::string &name) {
  const long most = ::pathconf(kDirectory, _PC_NAME_MAX);
  return most > 0 && name.size() > (size_t)most;
}

// A file name as the warning shows it: whole, so that it can be found,
// with control bytes as \xHH.
std::string Shown(const std::string &name) {
  std::string shown;
  for (unsigned char byte : name) AppendShownByte(shown, byte);
  return shown;
}

// The system's reason for error number `error`, as the warning gives it.
std::string Reason(int error) { return error != 0 ? std::strerror(error) : "write failed"; }

// Why the file `name` of the piece `piece` cannot be made, decided before
// anything is opened; empty when nothing stands in the way. A name the file
// system cannot hold, and anything but a regular file in its place (a link
// is not followed out of the directory, a FIFO would block the open, a
// device would take the bytes), leave the piece out; so does a file that the
// commit could not rename over.
std::string PlaceRefusal(const std::string &piece, const std::string &name) {
  if (NameTooLong(piece)) return Reason(ENAMETOOLONG);
  struct stat place;
  if (::lstat(name.c_str(), &place) != 0) return errno == ENOENT ? "" : Reason(errno);
  if (!S_ISREG(place.st_mode)) return "not a regular file";
  // The directory takes no new files, or the file is another user's in a
  // sticky directory, which a rename may not replace.
  if (!OutputReplaceable(name)) return Reason(::access(kDirectory, W_OK | X_OK) != 0 ? errno : EPERM);
  return "";
}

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
  const std::string refusal = PlaceRefusal(piece.mName, name);
  if (!refusal.empty()) {
    LeaveOut(name, piece.mName, refusal);
    return CompleteWithoutFile(piece);
  }
  const auto earlier = mWritten.find(piece.mName);
  if (earlier != mWritten.end()) RefusePieceNameTaken(piece, earlier->second);
  if (!CheckOutputAgainstInputs(name, mInputs) || !mOutputNames.Add(name)) EndProgram(1);
  OutputFile out;
  if (!out.open(name, true)) {
    LeaveOut(name, piece.mName, Reason(errno));
    return CompleteWithoutFile(piece);
  }
  piece.WriteAce(out);
  // A file that could not be written whole is discarded by finish(); one
  // that cannot take its name at the commit is left out by it.
  if (out.finish(mGroup, true))
    mWritten.emplace(piece.mName, piece.mCutFrom);
  else
    LeaveOut(name, piece.mName, Reason(out.error()));
}

void PieceFiles::ReportLeftOut() {
  // The piece files are the only outputs of the run its commit may leave
  // out: each is named "qvmtest/" and the piece's name.
  const std::string prefix = std::string(kDirectory) + "/";
  for (const OutputGroup::LeftOutMember &left : mGroup.LeftOut()) {
    LeaveOut(left.name, left.name.substr(prefix.size()), Reason(left.error));
    mStayed.insert(mStayed.end(), left.stayed.begin(), left.stayed.end());
  }
  // A piece file that took its name may still leave the link to the earlier
  // file of that name behind, when the commit cannot remove it.
  for (const std::string &link : mGroup.StayedLinks())
    if (link.compare(0, prefix.size(), prefix) == 0) mStayed.push_back(link);
  if (mLeftOut == 0 && mStayed.empty()) return;
  std::cout.flush();
  if (mLeftOut == 0) {
    std::cerr << "WARNING: files the run left in " << kDirectory << "/ could not be removed";
  } else {
    std::cerr << "WARNING: " << mLeftOut << " piece files of " << kDirectory
              << "/ could not be written and are left out (first: " << mFirstLeftOut << ")";
    if (mEarlierLeft > 0)
      std::cerr << "; " << mEarlierLeft << " earlier files of their names are left as they were";
  }
  for (size_t i = 0; i < mStayed.size(); i++)
    std::cerr << (i == 0 ? (mLeftOut == 0 ? ": " : "; these files could not be removed: ") : ", ")
              << Shown(mStayed[i]);
  std::cerr << "." << std::endl;
}

void WritePieceFile(Contig &piece) {
  if (gPieceFiles)
    gPieceFiles->Write(piece);
  else
    CompleteWithoutFile(piece);
}
