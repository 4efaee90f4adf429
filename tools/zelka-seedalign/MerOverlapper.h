// The overlap search: samples mers of each query read, seeds them against
// the source chunk's mer location index, aligns one seed per source read in
// a band along its diagonal, and writes the accepted overlaps as lines of
// the overlap graph file.
#ifndef MEROVERLAPPER_H
#define MEROVERLAPPER_H

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "CLibraryAdditions.h"
#include "MerHashMap.h"
#include "Sequence3Bit.h"
#include "SimpleMerHash.h"

// One accepted overlap of the current query with one source read.
struct OverlapInfo {
  int mSpan = 0;            // aligned query bases
  int mScore = 0;           // banded alignment score
  int mLeftExtension = 0;   // how far the query reaches past the source's left end
  int mRightExtension = 0;  // how far the query reaches past the source's right end
  char mOrientation = 0;    // 'f' forward query, 'r' its reverse complement
  int mSeedCount = 0;       // kill-list count of the seed mer
};

// The overlaps of one query, keyed by source read index; the iteration order
// of the chained table is the order of the pairs in the file.
class ReadOverlaps : public ChainedHashTable<int, OverlapInfo, IntHashF, true> {
public:
  ReadOverlaps() : ChainedHashTable<int, OverlapInfo, IntHashF, true>(100) {}
};

// Alignments computed in the whole run.
extern uint64_t gBandCount;

// Scores of the banded alignment.
const int kMatchScore = 1;
const int kMismatchScore = -1;
const int kGapScore = -2;
const int kMaxBandSize = 25;

// Prepares the start boundary of the band for half-width B (1..kMaxBandSize).
void InitGapPenalties(int B);
// Score of query bases qStart..qEnd aligned end to end with the source from
// sStart in a band of B diagonals on either side (sEnd is not used).
void ComputeBandedAlignmentScore(const Sequence3Bit& query, int qStart, int qEnd,
                                 const Sequence3Bit& source, int sStart, int sEnd, int B,
                                 int& score);
// The same on decoded base codes; `sourceLength` bounds the source codes.
int BandedScore(const uint8_t* query, int length, const uint8_t* source, int sourceLength, int B);
// The acceptance threshold of a span: (1 - 2m / 100) * span, truncated.
int OverlapThreshold(int mismatchPercent, int span);

class MerOverlapper {
public:
  int mSamplesPerRead = 10;
  int mSampleGap = 1;
  int mMinReadSize = 100;
  int mInteriorSampling = 0;
  int mOriginRelative = 0;
  int mFlipDirection = 0;
  int mMaxMismatchPercent = 2;
  MerHashMap<MerHashF, MerLocation> mSourceHash;
  SimpleMerHash mKillHash;
  int mBandSize = 2;

  // Loads a kill list into the kill hash: lines with a count of at least
  // `minCount` are submitted; lines whose word is longer than k are skipped
  // (one warning at the end), blank lines too. Returns the number of lines
  // read. A line that is not a mer, a tab or blanks and an integer count
  // throws InputRefused naming it, a line holding a zero byte ZeroByteLine.
  uint64_t ReadRepeatMers(std::istream& in, int minCount);

  void FindOverlapsWithSource(const Sequence3Bit& query, std::ostream& out);
  void SearchEndSamplesAgainstHash(const Sequence3Bit& query, MerSearchResultVec<MerLocation>& forward,
                                   MerSearchResultVec<MerLocation>& reverse);
  void SearchSamplesAgainstHash(const Sequence3Bit& query, MerSearchResultVec<MerLocation>& forward,
                                MerSearchResultVec<MerLocation>& reverse);
  // The sample positions of a query read, in sampling order.
  std::vector<int> EndSamplePositions(const Sequence3Bit& query) const;
  std::vector<int> InteriorSamplePositions(const Sequence3Bit& query) const;

  void EvaluateFwdHits(MerSearchResultVec<MerLocation>& hits, ReadOverlaps& overlaps,
                       const Sequence3Bit& query);
  void EvaluateRevHits(MerSearchResultVec<MerLocation>& hits, ReadOverlaps& overlaps,
                       const Sequence3Bit& query);

  void SaveOverlaps(std::ostream& out, const std::string& queryName, int queryLength,
                    ReadOverlaps& overlaps);
  // Examines every read of a query stream; returns the reads counted. Throws
  // what the FASTA reader throws (Sequence3Bit.h).
  uint64_t ComputeAllOverlaps(std::istream& queries, std::ostream& out);

private:
  // Evaluates the first hit of every source read against `query` (forward
  // or reverse complemented) with orientation `orientation`.
  void EvaluateHits(MerSearchResultVec<MerLocation>& hits, ReadOverlaps& overlaps,
                    const Sequence3Bit& query, bool reverse, char orientation);
  int Step() const { return mSampleGap > 1 ? mSampleGap : 1; }
};

#endif
