#include "PieceFiles.h"

#include <sys/stat.h>

#include <iostream>
#include <ostream>
#include <string>

#include "AceFile.h"
#include "EndProgram.h"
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

bool IsSymbolicLink(const std::string &name) {
  struct stat info;
  return ::lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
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

void PieceFiles::Write(Contig &piece) {
  if (!DirectoryExists()) return CompleteWithoutFile(piece);
  if (UnsafeFileName(piece.mName)) {
    std::cerr << "WARNING: not writing debug file for piece \"" << piece.mName
              << "\": the name is not a plain file name." << std::endl;
    return CompleteWithoutFile(piece);
  }
  const std::string name = std::string(kDirectory) + "/" + piece.mName;
  // A link in the piece's place is not followed out of the directory, and a
  // file the commit could not rename over is not replaced: no file then.
  if (IsSymbolicLink(name) || !OutputReplaceable(name)) return CompleteWithoutFile(piece);
  if (!CheckOutputAgainstInputs(name, mInputs) || !mOutputNames.Add(name)) EndProgram(1);
  OutputFile out;
  if (!out.open(name, true)) return CompleteWithoutFile(piece);
  piece.WriteAce(out);
  if (!out.finish(mGroup)) {
    std::cout.flush();
    std::cerr << "ERROR: Unable to write " << name << ErrorReason(out.error()) << std::endl;
    EndProgram(1);
  }
}

void WritePieceFile(Contig &piece) {
  if (gPieceFiles)
    gPieceFiles->Write(piece);
  else
    CompleteWithoutFile(piece);
}
