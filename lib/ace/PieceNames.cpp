/*
 * Pieces are numbered in the order they are named, through one counter shared by every call; a
 * piece name met twice, or a piece taking a contig's name, ends the run with status 1 after
 * standard output is flushed.
 */
#include "PieceNames.h"

#include <algorithm>
#include <iostream>
#include <unordered_map>

#include "AceFile.h"
#include "EndProgram.h"
#include "Excerpt.h"

namespace {

// Pre-incremented by NamePiece, so the first piece gets 1 and number 0 marks a contig never named
// as a piece.
int gPiecesNamed = 0;

[[noreturn]] void Refuse(const Contig &piece, const std::string &other) {
  std::cout.flush();
  std::cerr << "ERROR: piece " << Excerpt(piece.mName) << " of contig " << Excerpt(piece.mCutFrom)
            << " has the name of " << other << "; nothing is written." << std::endl;
  EndProgram(1);
}

}  // namespace

void NamePiece(Contig &piece, const std::string &name, const std::string &from) {
  piece.mName = name;
  piece.mCutFrom = from;
  piece.mPieceNumber = ++gPiecesNamed;
}

void RefusePieceNameTaken(const Contig &piece, const std::string &earlierFrom) {
  Refuse(piece, "piece " + Excerpt(piece.mName) + " of contig " + Excerpt(earlierFrom) + ", made earlier in the run");
}

void RefusePieceNamesTaken(const AceFile &ace, const std::vector<bool> &written) {
  // The contigs as read first, then the pieces in the order they were
  // named: the first name met twice is the one the earliest piece took.
  std::vector<const Contig *> contigs;
  for (size_t i = 0; i < ace.size(); i++)
    if (written.empty() || (i < written.size() && written[i])) contigs.push_back(&ace[i]);
  // Stable, so the number-0 contigs stay first and in their read order.
  std::stable_sort(contigs.begin(), contigs.end(),
                   [](const Contig *a, const Contig *b) { return a->mPieceNumber < b->mPieceNumber; });
  std::unordered_map<std::string, const Contig *> holders;
  for (const Contig *contig : contigs) {
    const auto taken = holders.emplace(contig->mName, contig);
    // Two uncut contigs of one name pass. A contig C3R (0) then a piece C3R (5) fails emplace, and
    // the earlier number 0 gives the first message.
    if (taken.second || contig->mPieceNumber == 0) continue;
    const Contig &earlier = *taken.first->second;
    if (earlier.mPieceNumber == 0) Refuse(*contig, "contig " + Excerpt(earlier.mName) + " of the assembly");
    RefusePieceNameTaken(*contig, earlier.mCutFrom);
  }
}
