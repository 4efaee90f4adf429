// The file of its own that every new piece of a cut contig gets, for
// looking at single cuts: "qvmtest/" followed by the piece's name, relative
// to the working directory, written only when that directory exists. It
// holds the piece's records as Contig::WriteAce writes them (its CO record
// and what follows), without the AS line that begins an ACE file.
//
// These files are outputs of the run like its others (OutputPaths.h). A
// piece's name is known only when its cut makes it, so each is checked then,
// before its file is written: a second piece file of one name in the run
// ends it with the message of PieceNames.h; a name that is one of the run's
// inputs, or that leads to the file of another output of the run (the ACE
// output, a read list), ends it with the message of
// CheckOutputAgainstInputs or OutputNames; status 1 either way. The file is
// written under a temporary name and takes its name when the run's
// OutputGroup is committed, so a run that fails or is interrupted replaces
// no earlier piece file.
//
// The files are a debug copy: the run's named outputs never fail because
// of one. A piece whose file cannot be made (a name too long for the file
// system, no permission, no space, anything but a regular file in its
// place: a symbolic link, a FIFO or a device, which is never opened), or
// whose file is written but cannot take its name when the outputs are
// committed (a directory that lets no file be renamed, EIO, EROFS), is left
// out, and the run ends, once its outputs are committed, with one warning
// that counts them (ReportLeftOut):
//
//   "WARNING: 2 piece files of qvmtest/ could not be written and are left
//   out (first: qvmtest/NAME: File name too long)."
//
// Regular files of their names from before the run stay as they were, and
// the warning says so, lest they pass for this run's: it then ends "...;
// 1 earlier files of their names are left as they were.". A file the
// commit left behind and could not remove (a temporary, a link kept to an
// earlier file) is named, so that it can be removed by hand: "...; these
// files could not be removed: qvmtest/.NAME.4242.0.tmp.".
#ifndef PIECEFILES_H
#define PIECEFILES_H

#include <string>
#include <unordered_map>
#include <vector>

class Contig;
class InputSet;
class OutputGroup;
class OutputNames;

// While one exists, the cuts write their new pieces through it. Use, once
// the run's inputs and other outputs are known and before any cut:
//
//   OutputGroup outputs;
//   PieceFiles pieces(inputs, outputNames, outputs);
//   ... cut, write the other outputs into `outputs`, commit `outputs`
class PieceFiles {
 public:
  PieceFiles(const InputSet &inputs, OutputNames &outputNames, OutputGroup &group);
  ~PieceFiles();
  PieceFiles(const PieceFiles &) = delete;
  PieceFiles &operator=(const PieceFiles &) = delete;

  void Write(Contig &piece);
  // After the commit of the run's outputs: the warning above, on standard
  // error, when any piece file was left out.
  void ReportLeftOut();

 private:
  // Counts the piece file `name` (of `piece`) as left out for `reason`.
  void LeaveOut(const std::string &name, const std::string &piece, const std::string &reason);

  const InputSet &mInputs;
  OutputNames &mOutputNames;
  OutputGroup &mGroup;
  int mLeftOut = 0;
  int mEarlierLeft = 0;     // regular files of their names, left as they were
  std::string mFirstLeftOut;  // "qvmtest/NAME: REASON" of the first
  std::vector<std::string> mStayed;  // files left behind that could not be removed
  // The piece files of the run: name -> the contig its piece was cut from.
  std::unordered_map<std::string, std::string> mWritten;
};

// Called by the cut for each new piece: writes it through the PieceFiles
// that exists, if any. Without one, or without the directory, nothing is
// written; the piece's base segments are still made complete, as writing
// would make them.
void WritePieceFile(Contig &piece);

#endif
