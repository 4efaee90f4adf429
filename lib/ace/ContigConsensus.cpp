// Consensus voting: each consensus position takes the base that the covering
// reads support with the most quality, or a pad where most of them have one.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "AceFile.h"

namespace {

// The votes of the reads at one consensus position.
class Ballot {
 public:
  void Add(char base, int quality) {
    mCount++;
    if (base == '*') {
      mPads++;
      return;
    }
    int letter = LetterIndex(base);
    if (letter >= 0) mSums[letter] += quality;
  }

  void Result(char &base, int &quality) const {
    base = '*';
    quality = 0;
    // A pad wins only with more than half of the votes.
    if (mCount == 0 || 2 * mPads > mCount) return;
    int best = 0;
    for (int letter = 1; letter < 4; letter++)
      if (mSums[letter] > mSums[best]) best = letter;
    int reaching = 0;
    for (int letter = 0; letter < 4; letter++)
      if (mSums[letter] == mSums[best]) reaching++;
    if (reaching > 1) {
      base = 'N';
      return;
    }
    base = "ACGT"[best];
    quality = (int)std::min<long long>(90, std::max<long long>(0, mSums[best]));
  }

 private:
  static int LetterIndex(char base) {
    switch (base) {
      case 'A': case 'a': return 0;
      case 'C': case 'c': return 1;
      case 'G': case 'g': return 2;
      case 'T': case 't': return 3;
      default: return -1;
    }
  }

  long long mCount = 0;
  long long mPads = 0;
  long long mSums[4] = {0, 0, 0, 0};  // wide: many reads of high quality
};

// Quality of base k of read i; a read whose quality list is missing or short
// votes with 0 there.
int ReadQuality(const Contig &contig, size_t read, long long k) {
  if (read >= contig.mReadQualities.size()) return 0;
  const std::vector<int> &values = contig.mReadQualities[read].mValues;
  return k < (long long)values.size() ? values[k] : 0;
}

// Placement of one read: the consensus indexes it covers.
struct ReadSpan {
  long long first;  // align start - 1
  long long last;   // align start + padded length - 2
  size_t read;
};

}  // namespace

void Contig::ComputeConsensus(int pos, char &base, int &quality) {
  Ballot ballot;
  for (size_t i = 0; i < mReads.size() && i < mAlignStart.size(); i++) {
    long long k = (long long)pos + 1 - mAlignStart[i];
    if (k < 0 || k >= (long long)mReads[i].mBases.size()) continue;
    ballot.Add(mReads[i].mBases[k], ReadQuality(*this, i, k));
  }
  ballot.Result(base, quality);
}

// Votes the range in one sweep over the reads sorted by their first covered
// index, keeping only the reads that cover the current position, instead of
// asking every read at every position. Each vote sees the same reads as the
// single-position vote, and the sums do not depend on the order of the reads.
void Contig::ComputeConsensus(int from, int to) {
  mBaseSegments.clear();
  if (from < 0) from = 0;
  if (to > (int)mBases.size() - 1) to = (int)mBases.size() - 1;
  if (from > to) return;
  // A consensus that ended in pads may have fewer quality values than bases.
  if (mConsensusQuality.mValues.size() < mBases.size()) mConsensusQuality.mValues.resize(mBases.size(), 0);

  std::vector<ReadSpan> spans;
  for (size_t i = 0; i < mReads.size() && i < mAlignStart.size(); i++) {
    long long first = (long long)mAlignStart[i] - 1;
    long long last = first + (long long)mReads[i].mBases.size() - 1;
    if (last < from || first > to || last < first) continue;
    spans.push_back(ReadSpan{first, last, i});
  }
  std::sort(spans.begin(), spans.end(),
            [](const ReadSpan &a, const ReadSpan &b) { return a.first < b.first; });

  std::vector<const ReadSpan *> active;
  size_t next = 0;
  for (int pos = from; pos <= to; pos++) {
    while (next < spans.size() && spans[next].first <= pos) active.push_back(&spans[next++]);
    Ballot ballot;
    for (size_t a = 0; a < active.size();) {
      const ReadSpan &span = *active[a];
      if (span.last < pos) {
        active[a] = active.back();
        active.pop_back();
        continue;
      }
      long long k = pos - span.first;
      ballot.Add(mReads[span.read].mBases[k], ReadQuality(*this, span.read, k));
      a++;
    }
    ballot.Result(mBases[pos], mConsensusQuality.mValues[pos]);
  }
}

void Contig::FindConsensusChangePoints(std::vector<std::string> &readNames,
                                       int &leftmostAlteredConsensus,
                                       int &rightmostAlteredConsensus) {
  const long long length = (long long)mBases.size();
  long long leftmost = length;
  long long rightmost = 0;
  for (const std::string &name : readNames) {
    auto found = mReadIdxMap.find(name);
    if (found == mReadIdxMap.end() || found->second < 0 || found->second >= (int)mReads.size() ||
        found->second >= (int)mAlignStart.size()) {
      std::cerr << "ERROR: mReadIdxMap does not contain " << name << std::endl;
      continue;
    }
    long long start = mAlignStart[found->second];
    long long end = start + (long long)mReads[found->second].mBases.size() - 1;
    if (start < leftmost) leftmost = start;
    if (end > rightmost) rightmost = end;
  }
  leftmost = std::max(0LL, leftmost);
  rightmost = std::max(0LL, rightmost);
  leftmost = std::min(length - 1, leftmost);
  rightmost = std::min(length - 1, rightmost);
  leftmostAlteredConsensus = (int)leftmost;
  rightmostAlteredConsensus = (int)rightmost;
}
