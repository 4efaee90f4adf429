// The ACE file of its own that every new piece of a cut contig gets, for
// looking at single cuts: "qvmtest/" followed by the piece's name, relative
// to the working directory, written only when that directory exists.
//
// These files are outputs of the run like its others (OutputPaths.h). A
// piece's name is known only when its cut makes it, so each is checked then,
// before its file is written: a name that is one of the run's inputs, or
// that leads to the file of another output of the run (the ACE output, a
// read list, an earlier piece of the same name), ends the run with the
// message of CheckOutputAgainstInputs or OutputNames and status 1. The file
// is written under a temporary name and takes its name when the run's
// OutputGroup is committed, so a run that fails or is interrupted replaces
// no earlier piece file. A piece whose file could not be created (no
// permission, a symbolic link or a file that could not be replaced in its
// place) is left out without a message; one that cannot be written (a full
// disk) ends the run: "ERROR: Unable to write qvmtest/NAME: REASON.".
#ifndef PIECEFILES_H
#define PIECEFILES_H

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

 private:
  const InputSet &mInputs;
  OutputNames &mOutputNames;
  OutputGroup &mGroup;
};

// Called by the cut for each new piece: writes it through the PieceFiles
// that exists, if any. Without one, or without the directory, nothing is
// written; the piece's base segments are still made complete, as writing
// would make them.
void WritePieceFile(Contig &piece);

#endif
