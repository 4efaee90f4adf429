#include "PieceNames.h"

#include <iostream>

#include "AceFile.h"
#include "EndProgram.h"
#include "Excerpt.h"

namespace {

PieceNames *gPieceNames = nullptr;

[[noreturn]] void Refuse(const std::string &piece, const std::string &contig, const std::string &other) {
  std::cout.flush();
  std::cerr << "ERROR: piece " << Excerpt(piece) << " of contig " << Excerpt(contig) << " has the name of "
            << other << "; nothing is written." << std::endl;
  EndProgram(1);
}

}  // namespace

PieceNames::PieceNames(const AceFile &ace) {
  for (const Contig &contig : ace) mContigs.insert(contig.mName);
  gPieceNames = this;
}

PieceNames::~PieceNames() {
  if (gPieceNames == this) gPieceNames = nullptr;
}

void PieceNames::Take(const std::string &piece, const std::string &contig) {
  if (mContigs.count(piece)) Refuse(piece, contig, "contig " + Excerpt(piece) + " of the assembly");
  const auto taken = mPieces.emplace(piece, contig);
  if (!taken.second)
    Refuse(piece, contig,
           "piece " + Excerpt(piece) + " of contig " + Excerpt(taken.first->second) + ", made earlier in the run");
}

void TakePieceName(const std::string &piece, const std::string &contig) {
  if (gPieceNames) gPieceNames->Take(piece, contig);
}
