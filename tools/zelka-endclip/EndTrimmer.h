// The end-trimming pass over an assembly: each selected contig is either
// flagged for removal or cut at the tails of its template coverage into a
// left, a middle and a right piece, and the pieces that are long enough are
// kept.
#ifndef ENDCLIP_ENDTRIMMER_H
#define ENDCLIP_ENDTRIMMER_H

#include <vector>

#include "AceFile.h"
#include "CLibraryAdditions.h"

// What becomes of one contig of the assembly.
enum class ContigFate : char {
  kWritten,  // written to the output
  kRemoved,  // flagged for removal: kept in the assembly, not written
  kDeleted,  // a left piece too short (or without reads): deleted after the pass
};

class EndTrimmer {
 public:
  // `sides`: contig name to the sides ("left", "right") to trim. With
  // `selectAll` every contig is treated (with the sides it has there, none
  // when absent); otherwise only the contigs that `sides` names. Pieces
  // shorter than `minKeepSize` are dropped.
  EndTrimmer(const String2StringMap &sides, bool selectAll, int minKeepSize);

  // Treats the contigs in order, printing one progress line each; appends
  // the kept middle and right pieces to `ace`, then deletes the left pieces
  // that are not kept. Afterwards Fates() is index-parallel to `ace`.
  void Run(AceFile &ace);

  const std::vector<ContigFate> &Fates() const { return mFates; }
  // The pieces with reads that were dropped for being shorter than the
  // minimum size, and their reads.
  const DroppedContigs &Dropped() const { return mDropped; }

 private:
  void Treat(AceFile &ace, size_t index);
  void DeleteShortPieces(AceFile &ace);
  bool IsKept(const Contig &piece) const;

  const String2StringMap &mSides;
  const bool mSelectAll;
  const int mMinKeepSize;
  std::vector<ContigFate> mFates;
  DroppedContigs mDropped;
  std::vector<int> mProfile;  // template coverage of the contig at hand
};

#endif
