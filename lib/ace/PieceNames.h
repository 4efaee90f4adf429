// The names the cuts of one run give their pieces. A cut contig C becomes
// the pieces CL, CM and CR; a piece named like a contig of the assembly, or
// like another piece of the run, would put two contigs of one name into the
// new assembly (and one piece file over another), whatever becomes of the
// debug directory. Such a cut ends the run before any output takes its name:
//
//   "ERROR: piece C3R of contig C3 has the name of contig C3R of the
//   assembly; nothing is written."
//   "ERROR: piece CR of contig C has the name of piece CR of contig C, made
//   earlier in the run; nothing is written."
//
// status 1 (names shown as messages show text, control bytes as \xHH).
#ifndef PIECENAMES_H
#define PIECENAMES_H

#include <string>
#include <unordered_map>
#include <unordered_set>

class AceFile;

// While one exists, every name a cut gives a piece is checked against it.
// Make it once the assembly is read and before any cut:
//
//   PieceNames names(ace);
//   ... cut
class PieceNames {
 public:
  explicit PieceNames(const AceFile &ace);
  ~PieceNames();
  PieceNames(const PieceNames &) = delete;
  PieceNames &operator=(const PieceNames &) = delete;

  // Takes `piece` as the name of a piece cut from the contig now named
  // `contig`; ends the run with the message above when the name is taken.
  void Take(const std::string &piece, const std::string &contig);

 private:
  std::unordered_set<std::string> mContigs;                // of the assembly as read
  std::unordered_map<std::string, std::string> mPieces;  // piece -> the contig it was cut from
};

// Called by the cut for each piece it names: checks the name against the
// PieceNames that exists, if any; without one every name is taken.
void TakePieceName(const std::string &piece, const std::string &contig);

#endif
