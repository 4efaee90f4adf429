// The names the cuts of one run give their pieces. A cut contig C becomes
// the pieces CL, CM and CR, and a piece cut again gets a letter more. The
// names may meet names of the assembly, or of other pieces, along the way:
// contigs X and XL, both cut, give XL, XM, XR, XLL, XLM and XLR, each once.
// What may not happen is that an output of the run holds one name twice
// because of a piece: the new ACE file, after every rename and every piece
// dropped or deleted, or qvmtest/, which gets a file for every new middle
// and right piece (PieceFiles.h). Either ends the run before any output
// takes its name:
//
//   "ERROR: piece C3R of contig C3 has the name of contig C3R of the
//   assembly; nothing is written."
//   "ERROR: piece CR of contig C has the name of piece CR of contig C, made
//   earlier in the run; nothing is written."
//
// status 1 (names shown as messages show text, control bytes as \xHH).
// Two contigs of one name that the assembly held and the run leaves uncut
// are written as they were read.
#ifndef PIECENAMES_H
#define PIECENAMES_H

#include <string>
#include <vector>

class AceFile;
class Contig;

// Gives `piece` the name `name` as a piece cut from the contig now named
// `from`, numbering it after every piece named before it in the run.
void NamePiece(Contig &piece, const std::string &name, const std::string &from);

// Ends the run with the first message above when two of the contigs that
// `written` selects (all of them when it is empty) share a name and one of
// them is a piece; the piece named later is the one reported.
void RefusePieceNamesTaken(const AceFile &ace, const std::vector<bool> &written = {});

// Ends the run with the second message above: `piece` would take the name
// of a piece of that name made before it, cut from the contig then named
// `earlierFrom`.
[[noreturn]] void RefusePieceNameTaken(const Contig &piece, const std::string &earlierFrom);

#endif
