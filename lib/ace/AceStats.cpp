// Quality trims of contigs and reads, and the assembly statistics.
#include <algorithm>
#include <cctype>
#include <iostream>

#include "AceFile.h"

// Returns true when a is the larger value, so a sort with it puts the biggest sizes first, which
// is the order N50Of walks.
bool Ace_lt_int(int a, int b) { return a > b; }

// Sets mTrimStart and mTrimEnd on every contig; TrimmedLength, and through it every trimmed
// statistic in ComputeAllContigStats, reads these fields.
void AceFile::CalculateContigTrims(int quality) {
  for (Contig &contig : *this) contig.CalculateTrim(quality);
}

// Fills each contig's per-read trims, which CoverageTrimmedSum and CalcCoverageTrimmed use; a
// contig whose read and quality list sizes differ keeps whatever trims it had.
void AceFile::CalculateReadTrims(int quality) {
  for (Contig &contig : *this) contig.CalculateReadTrims(quality);
}

void Contig::CalculateTrim(int quality) {
  // The trim is the first and last qualifying position, with low positions between them kept.
  // Example: values {5,30,10,40} at quality 20 give start 1 and end 3. With none qualifying both
  // stay -1, so TrimmedLength is 0.
  mTrimStart = -1;
  mTrimEnd = -1;
  // Only positions that have a BQ value can qualify.
  const std::vector<int> &values = mConsensusQuality.mValues;
  size_t n = std::min(values.size(), mBases.size());
  for (size_t i = 0; i < n; i++) {
    if (values[i] >= quality) {
      if (mTrimStart < 0) mTrimStart = (int)i;
      mTrimEnd = (int)i;
    }
  }
}

void Contig::CalculateReadTrims(int quality) {
  // A count mismatch stops the whole contig before any read trim is touched.
  if (mReads.size() != mReadQualities.size()) {
    std::cerr << mName << "\tERROR: reads.size=" << mReads.size()
              << " qualsize=" << mReadQualities.size() << std::endl;
    return;
  }
  mReadTrimStart.resize(mReads.size());
  mReadTrimEnd.resize(mReads.size());
  for (size_t j = 0; j < mReads.size(); j++) {
    // The X tests below read both ends of each read's bases, which were
    // stored long ago; ask for the next read's ends early.
    if (j + 1 < mReads.size() && mReads[j + 1].mBases.size() > 50) {
      const std::vector<char> &next = mReads[j + 1].mBases;
      __builtin_prefetch(next.data());
      __builtin_prefetch(next.data() + next.size() - 49);
    }
    int &trimStart = mReadTrimStart[j];
    int &trimEnd = mReadTrimEnd[j];
    // Reset first, so a read skipped below is left at -1/-1 (untrimmed).
    trimStart = trimEnd = -1;
    const std::vector<char> &bases = mReads[j].mBases;
    std::vector<int> &values = mReadQualities[j].mValues;
    const int length = (int)bases.size();
    // A non-empty quality list of the wrong length skips the read. An empty one is filled with 20
    // per base and stored back into the contig, so the read trims only if 20 reaches the
    // threshold.
    if (values.size() != bases.size()) {
      std::cerr << "ERROR: read " << mReads[j].mName << " reads.size=" << length
                << " qualsize=" << values.size() << std::endl;
      if (!values.empty()) continue;
      values.assign(bases.size(), 20);
    }
    for (int i = 0; i < length; i++)
      if (values[i] >= quality) {
        trimStart = i;
        break;
      }
    // The scan from the end stops at trimStart; when no start was found it does not run and
    // trimEnd stays -1.
    for (int i = length - 1; trimStart >= 0 && i >= trimStart; i--)
      if (values[i] >= quality) {
        trimEnd = i;
        break;
      }
    // Only reads longer than 50 bases get the X adjustment; shorter reads keep the quality trims.
    if (length <= 50) continue;

    // Pull the trim clear of X-masked (vector) bases near the ends.
    auto isX = [&](int i) { return bases[i] == 'X' || bases[i] == 'x'; };
    // firstX is searched for among the first 50 bases and lastX among the last 49.
    int firstX = -1;
    for (int i = 0; i < 50; i++)
      if (isX(i)) {
        firstX = i;
        break;
      }
    int lastX = -1;
    for (int i = length - 1; i >= length - 49; i--)
      if (isX(i)) {
        lastX = i;
        break;
      }
    // The start only moves right, to the first non-X index after firstX that also exceeds the
    // current start. Example: bases "XXXACG…" with start 0 give start 3.
    if (firstX >= 0) {
      for (int i = firstX; i < length; i++)
        if (!isX(i) && i > trimStart) {
          trimStart = i;
          break;
        }
    }
    // Mirror of the start rule: the end only moves left. An end of -1 never changes, since no
    // index is below it.
    if (lastX >= 0) {
      for (int i = lastX; i >= 0; i--)
        if (!isX(i) && i < trimEnd) {
          trimEnd = i;
          break;
        }
    }
  }
}

namespace {

// A contig with no qualifying position has -1/-1 and so a length of 0.
int TrimmedLength(const Contig &contig) { return contig.mTrimEnd - contig.mTrimStart + 1; }

// Number of (read, index) pairs where index lies in [lo, hi] and the read
// covers it within its quality trim; the same as adding up
// Contig::CalcCoverageTrimmed over the indexes, computed per read interval.
long long CoverageTrimmedSum(const Contig &contig, long long lo, long long hi) {
  long long sum = 0;
  // Only reads present in all four lists are counted.
  size_t reads = std::min({contig.mReads.size(), contig.mAlignStart.size(),
                           contig.mReadTrimStart.size(), contig.mReadTrimEnd.size()});
  for (size_t r = 0; r < reads; r++) {
    long long length = (long long)contig.mReads[r].mBases.size();
    // Trims are clamped to the read. A read with trims -1/-1 gives b0 0 and b1 -1, and is skipped.
    long long b0 = std::max(contig.mReadTrimStart[r], 0);
    long long b1 = std::min<long long>(contig.mReadTrimEnd[r], length - 1);
    if (b0 > b1) continue;
    // Example: align start 5 and trim 2..10 give indexes 6..14. With lo 0 and hi 9 the read adds
    // 9-6+1 = 4.
    long long offset = (long long)contig.mAlignStart[r] - 1;  // index = offset + b
    long long first = std::max(lo, offset + b0);
    long long last = std::min(hi, offset + b1);
    if (first <= last) sum += last - first + 1;
  }
  return sum;
}

}  // namespace

int Contig::CalcCoverageTrimmed(int index) {
  int count = 0;
  size_t reads = std::min({mReads.size(), mAlignStart.size(), mReadTrimStart.size(),
                           mReadTrimEnd.size()});
  for (size_t r = 0; r < reads; r++) {
    // index is 0-based, and the read base at it is index - alignStart + 1. The count equals
    // CoverageTrimmedSum with lo = hi = index.
    long long b = (long long)index - mAlignStart[r] + 1;
    if (b >= 0 && b < (long long)mReads[r].mBases.size() && mReadTrimStart[r] <= b &&
        b <= mReadTrimEnd[r])
      count++;
  }
  return count;
}

void AceFile::ComputeAllContigStats() {
  // Every total is reset, so repeated calls do not accumulate.
  mCountedReads = mCountedTiReads = mCountedContigs = mCountedTrimmedContigs = 0;
  mCountedLength = mCountedTrimmedLength = mN50 = mN50Trimmed = 0;
  mAverageCoverage = mAverageCoverageTrimmed = 0;
  mTotalLength = mTotalTrimmedLength = mMaxLength = mMaxTrimmedLength = 0;
  for (Contig &contig : *this) {
    int length = (int)contig.mBases.size();
    int trimmed = TrimmedLength(contig);
    mMaxLength = std::max(mMaxLength, length);
    mMaxTrimmedLength = std::max(mMaxTrimmedLength, trimmed);
    mTotalLength += length;
    mTotalTrimmedLength += trimmed;
    // Maximum and total lengths cover every contig. The counted figures include only contigs at or
    // above mMinContigSize, tested separately for full and trimmed length.
    if (length >= mMinContigSize) {
      mCountedContigs++;
      mCountedLength += length;
      mCountedReads += (int)contig.mReads.size();
      for (const Sequence &read : contig.mReads)
        if (read.mName.find("gnl|ti|") != std::string::npos) mCountedTiReads++;
    }
    if (trimmed >= mMinContigSize) {
      mCountedTrimmedContigs++;
      mCountedTrimmedLength += trimmed;
    }
  }
  // Must follow the loop, because N50Of halves mTotalLength and mTotalTrimmedLength.
  mN50 = N50();
  mN50Trimmed = N50Trimmed();
  CalcAverageCoverage();
  CalcAverageCoverageTrimmed();
}

// Appends to list, so callers pass it empty.
void AceFile::GetSortedSizes(std::vector<int> &list) {
  for (Contig &contig : *this)
    if ((int)contig.mBases.size() >= mMinContigSize) list.push_back((int)contig.mBases.size());
  std::sort(list.begin(), list.end(), Ace_lt_int);
}

void AceFile::GetSortedSizesTrimmed(std::vector<int> &list) {
  for (Contig &contig : *this)
    if (TrimmedLength(contig) >= mMinContigSize) list.push_back(TrimmedLength(contig));
  std::sort(list.begin(), list.end(), Ace_lt_int);
}

namespace {

// The first length at which the running sum reaches half the total; the
// smallest length when it never does; 0 when no contig is counted.
int N50Of(const std::vector<int> &sorted, int total) {
  if (sorted.empty()) return 0;
  // Example: sorted sizes {400,300,300} with total 1000 give half 500. The sum 400 is short, 700
  // reaches it, so the result is 300.
  int half = (int)((float)total * 0.5f);
  long long sum = 0;
  for (int length : sorted) {
    sum += length;
    if (sum >= half) return length;
  }
  // Reached when the counted sizes sum below half the total, which also includes contigs under
  // mMinContigSize.
  return sorted.back();
}

}  // namespace

int AceFile::N50() {
  std::vector<int> sizes;
  GetSortedSizes(sizes);
  return N50Of(sizes, mTotalLength);
}

int AceFile::N50Trimmed() {
  std::vector<int> sizes;
  GetSortedSizesTrimmed(sizes);
  return N50Of(sizes, mTotalTrimmedLength);
}

void AceFile::CalcAverageCoverage() {
  long long coverage = 0;
  long long length = 0;
  for (Contig &contig : *this) {
    long long contigLength = (long long)contig.mBases.size();
    if (contigLength < mMinContigSize) continue;
    // Spans the whole consensus but still counts only each read's quality-trimmed bases.
    coverage += CoverageTrimmedSum(contig, 0, contigLength - 1);
    length += contigLength;
  }
  // Average depth is covered read bases divided by the summed length of the counted contigs.
  mAverageCoverage = (float)coverage / (float)length;
}

void AceFile::CalcAverageCoverageTrimmed() {
  long long coverage = 0;
  long long length = 0;
  for (Contig &contig : *this) {
    int trimmed = TrimmedLength(contig);
    if (trimmed < mMinContigSize) continue;
    // Counts only bases inside the consensus trim window.
    coverage += CoverageTrimmedSum(contig, contig.mTrimStart, contig.mTrimEnd);
    length += trimmed;
  }
  mAverageCoverageTrimmed = (float)coverage / (float)length;
}
