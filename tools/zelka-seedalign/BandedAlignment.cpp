// Banded global alignment of a query stretch against the source stretch of
// the same length on one diagonal, allowing up to B diagonals of drift.
//
// The band is the table T[r][i] of 2B + 1 rows (row r is diagonal r - B) by
// one column per aligned query base; it is kept as two rolling columns. The
// start boundary is T[B + j][0] = T[B - j][j] = -2j for j = 0..B, every other
// cell starts at 0. Row 0 is never computed: row 1 reads its initial values
// (0, and -2B at column B) as left neighbours. This rule decides which
// overlaps pass, so graphs computed from different chunks agree.
#include <algorithm>
#include <vector>

#include "MerOverlapper.h"

uint64_t gBandCount = 0;

namespace {
const int kNoScore = -100000;  // "from above" in the top row
int gColumnZero[2 * kMaxBandSize + 1];
int gColumnZeroBand = -1;
}  // namespace

void InitGapPenalties(int B) {
  for (int r = 0; r <= 2 * B; ++r) gColumnZero[r] = r >= B ? kGapScore * (r - B) : 0;
  gColumnZeroBand = B;
}

int BandedScore(const uint8_t* query, int length, const uint8_t* source, int sourceLength, int B) {
  ++gBandCount;
  if (gColumnZeroBand != B) InitGapPenalties(B);
  int columns[2][2 * kMaxBandSize + 1];
  int* prev = columns[0];
  int* cur = columns[1];
  const int top = 2 * B;
  std::copy(gColumnZero, gColumnZero + top + 1, prev);
  for (int i = 1; i <= length; ++i) {
    // The cells left of the first computed row: the start boundary while
    // i <= B, afterwards row 0's initial 0.
    if (i <= B)
      cur[B - i] = kGapScore * i;
    else
      cur[0] = 0;
    const uint8_t q = query[i - 1];
    int r = std::max(B - i + 1, 1);
    int s = i + r - B - 1;  // source index of cell (r, i)
    for (; r <= top; ++r, ++s) {
      if (s >= sourceLength) {
        // Past the source's end: not computed, and no computed cell reads it.
        for (; r <= top; ++r) cur[r] = kNoScore;
        break;
      }
      int diagonal = prev[r] + (q == source[s] ? kMatchScore : kMismatchScore);
      int above = r == top ? kNoScore : prev[r + 1] + kGapScore;
      int left = cur[r - 1] + kGapScore;
      cur[r] = std::max(diagonal, std::max(above, left));
    }
    std::swap(prev, cur);
  }
  return prev[B];
}

void ComputeBandedAlignmentScore(const Sequence3Bit& query, int qStart, int qEnd,
                                 const Sequence3Bit& source, int sStart, int /*sEnd*/, int B,
                                 int& score) {
  static std::vector<uint8_t> queryCodes;
  static std::vector<uint8_t> sourceCodes;
  int length = static_cast<int>(std::max<int64_t>(static_cast<int64_t>(qEnd) - qStart + 1, 0));
  int sourceLength = static_cast<int>(
      std::min<int64_t>(source.mBaseSize - sStart, static_cast<int64_t>(length) + B));
  if (sourceLength < 0) sourceLength = 0;
  queryCodes.resize(static_cast<size_t>(length) + 1);
  sourceCodes.resize(static_cast<size_t>(sourceLength) + 1);
  query.DecodeCodes(qStart, length, queryCodes.data());
  source.DecodeCodes(sStart, sourceLength, sourceCodes.data());
  score = BandedScore(queryCodes.data(), length, sourceCodes.data(), sourceLength, B);
}

int OverlapThreshold(int mismatchPercent, int span) {
  float twice = 2.0f * static_cast<float>(mismatchPercent);
  return static_cast<int>((1.0 - static_cast<double>(twice) / 100.0) * span);
}
