// Quality trims and assembly statistics.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "AceTestUtils.h"

namespace {

// Builds a contig whose consensus is `length` 'A' bases and nothing else: no reads, no consensus
// qualities and no trims, so each test sets only what it checks.
Contig ContigOfLength(int length) {
  Contig contig;
  contig.mBases.assign(length, 'A');
  return contig;
}

// One read with the given bases and qualities, aligned at 1.
AceFile OneRead(const std::string &bases, const std::vector<int> &qualities) {
  // resize(1) gives one default contig. The read and its quality list are pushed side by side so
  // that index 0 of each names the same read, while the read trim lists stay empty for
  // CalculateReadTrims to fill.
  AceFile ace;
  ace.resize(1);
  Sequence read;
  read.mName = "r";
  read.mBases.assign(bases.begin(), bases.end());
  ace[0].mReads.push_back(read);
  SequenceQuality quality;
  quality.mValues = qualities;
  ace[0].mReadQualities.push_back(quality);
  return ace;
}

// Quality 5 everywhere except 30 over the inclusive 0-based range from..to, so at the threshold of
// 20 used below only from..to passes; PassingFromTo(60, 10, 55) passes indexes 10 through 55.
std::vector<int> PassingFromTo(int length, int from, int to) {
  std::vector<int> values(length, 5);
  for (int i = from; i <= to; i++) values[i] = 30;
  return values;
}

}  // namespace

TEST(AceStats, ContigTrims) {
  struct Case {
    std::vector<int> values;
    int length;
    int quality;
    int start;
    int end;
  };
  // Each trim is the first and last consensus index whose value reaches the quality, or -1 for
  // both when none does. In the first case 5,30,0,40,10 at 20 passes at indexes 1 and 3, giving
  // 1..3; at 50 nothing passes.
  const std::vector<Case> cases = {
      {{5, 30, 0, 40, 10}, 5, 20, 1, 3},
      {{5, 30, 0, 40, 10}, 5, 50, -1, -1},
      {{30, 30}, 4, 20, 0, 1},  // positions without a value do not qualify
      {{}, 3, 0, -1, -1},
  };
  for (const Case &c : cases) {
    AceFile ace;
    ace.push_back(ContigOfLength(c.length));
    ace[0].mConsensusQuality.mValues = c.values;
    ace.CalculateContigTrims(c.quality);
    EXPECT_EQ(ace[0].mTrimStart, c.start);
    EXPECT_EQ(ace[0].mTrimEnd, c.end);
  }
}

TEST(AceStats, ReadTrimsKeepClearOfXBases) {
  std::string masked60 = "xxxx" + std::string(53, 'A') + "XAA";  // x at 0-3, X at 57
  std::string plain100(100, 'A');
  std::string x50 = plain100, x51 = plain100;
  x50[50] = 'X';
  x51[51] = 'X';
  struct Case {
    const char *name;
    std::string bases;
    std::vector<int> qualities;
    int start;
    int end;
  };
  // In the 100-base cases, an X at 51 pulls the trim end from 90 back to 50, while an X at 50
  // leaves 0..90 as it was. In masked60 a passing start of 0 moves to 4, just past the x run at
  // 0-3. With no passing base the start is still moved to 1 past a leading X, and the end stays
  // -1.
  const std::vector<Case> cases = {
      {"X runs at both ends", masked60, PassingFromTo(60, 10, 55), 11, 54},
      {"trim start inside the X run", masked60, PassingFromTo(60, 0, 55), 4, 54},
      {"50 bases are never adjusted", "XX" + std::string(46, 'A') + "XX",
       PassingFromTo(50, 0, 49), 0, 49},
      {"X at 50 lies in neither range", x50, PassingFromTo(100, 0, 90), 0, 90},
      {"X at 51 lies in the last 49", x51, PassingFromTo(100, 0, 90), 0, 50},
      {"no passing base", plain100, std::vector<int>(100, 5), -1, -1},
      {"no passing base, X at the start", "X" + std::string(99, 'A'), std::vector<int>(100, 5), 1,
       -1},
  };
  // Each case builds a fresh one-read file, so trims set by an earlier case cannot carry over.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    AceFile ace = OneRead(c.bases, c.qualities);
    ace.CalculateReadTrims(20);
    EXPECT_EQ(ace[0].mReadTrimStart[0], c.start);
    EXPECT_EQ(ace[0].mReadTrimEnd[0], c.end);
  }
}

// Covers three mismatches: fewer qualities than bases leaves the read untrimmed (-1); an empty
// quality list is filled in; and a contig with no quality list at all is reported under the
// contig's name and gets no trims.
TEST(AceStats, ReadTrimsReportQualitiesThatDoNotFit) {
  AceFile ace = OneRead("ACGTA", {30, 30, 30});
  testing::internal::CaptureStderr();
  ace.CalculateReadTrims(20);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: read r reads.size=5 qualsize=3\n");
  EXPECT_EQ(ace[0].mReadTrimStart[0], -1);

  AceFile empty = OneRead("ACG", {});
  testing::internal::CaptureStderr();
  empty.CalculateReadTrims(20);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: read r reads.size=3 qualsize=0\n");
  // The filled-in qualities equal the threshold of 20 and still pass, so the whole read 0..2 is
  // kept and the threshold is inclusive.
  EXPECT_EQ(empty[0].mReadQualities[0].mValues, std::vector<int>(3, 20));
  EXPECT_EQ(empty[0].mReadTrimEnd[0], 2);

  AceFile missing = OneRead("ACG", {1, 2, 3});
  missing[0].mName = "c";
  missing[0].mReadQualities.clear();
  testing::internal::CaptureStderr();
  missing.CalculateReadTrims(20);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "c\tERROR: reads.size=1 qualsize=0\n");
  EXPECT_TRUE(missing[0].mReadTrimStart.empty());
}

TEST(AceStats, N50) {
  struct Case {
    int minSize;
    int n50;
    int counted;
  };
  // minSize only filters which contigs are counted: 250 keeps 300 and 400, 350 keeps 400, and 500
  // keeps none. mTotalLength stays 1000 in every case.
  const std::vector<Case> cases = {{0, 300, 4}, {250, 300, 2}, {350, 400, 1}, {500, 0, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.minSize);
    AceFile ace;
    for (int length : {100, 200, 300, 400}) ace.push_back(ContigOfLength(length));
    ace.mMinContigSize = c.minSize;
    ace.CalculateContigTrims(0);
    ace.ComputeAllContigStats();
    EXPECT_EQ(ace.mTotalLength, 1000);
    EXPECT_EQ(ace.mN50, c.n50);
    EXPECT_EQ(ace.mCountedContigs, c.counted);
    EXPECT_EQ(ace.mMaxLength, 400);
    // No BQ values: no contig trim, trimmed length 1 each.
    EXPECT_EQ(ace.mTotalTrimmedLength, 4);
  }
}

TEST(AceStats, AverageCoverageEqualsPerIndexCount) {
  // The fixed seed keeps the random layout the same on every run. Align starts of -40..299 and
  // trims of -10..length+9 reach past both contig and read bounds, and one read in five gets no
  // trim.
  std::mt19937 random(7);
  AceFile ace;
  for (int c = 0; c < 20; c++) {
    Contig contig = ContigOfLength(1 + random() % 300);
    int reads = random() % 12;
    for (int r = 0; r < reads; r++) {
      Sequence read;
      read.mName = r % 3 ? "read" + std::to_string(r) : "gnl|ti|" + std::to_string(r);
      int length = 1 + random() % 120;
      read.mBases.assign(length, 'A');
      contig.mReads.push_back(read);
      contig.mAlignStart.push_back(-40 + (int)(random() % 340));
      int start = (int)(random() % (length + 20)) - 10;
      int end = (int)(random() % (length + 20)) - 10;
      if (random() % 5 == 0) start = end = -1;
      contig.mReadTrimStart.push_back(start);
      contig.mReadTrimEnd.push_back(end);
    }
    int length = (int)contig.mBases.size();
    contig.mTrimStart = random() % 4 == 0 ? -1 : (int)(random() % length);
    // A trimmed end lies in trimStart..length-1. An untrimmed contig keeps -1..-1, which gives a
    // trimmed length of 1.
    contig.mTrimEnd = contig.mTrimStart < 0 ? -1 : contig.mTrimStart + (int)(random() % (length - contig.mTrimStart));
    ace.push_back(contig);
  }
  for (int minSize : {0, 100}) {
    ace.mMinContigSize = minSize;
    ace.ComputeAllContigStats();
    long long sum = 0, length = 0, trimmedSum = 0, trimmedLength = 0;
    int ti = 0;
    for (Contig &contig : ace) {
      int trimmed = contig.mTrimEnd - contig.mTrimStart + 1;
      // The full-length sums and ti reads count only contigs of at least minSize bases. The
      // trimmed sums apply the same minSize to the trimmed length instead.
      if ((int)contig.mBases.size() >= minSize) {
        for (int i = 0; i < (int)contig.mBases.size(); i++) sum += contig.CalcCoverageTrimmed(i);
        length += contig.mBases.size();
        for (Sequence &read : contig.mReads) ti += read.mName.find("gnl|ti|") == 0;
      }
      if (trimmed >= minSize) {
        for (int i = contig.mTrimStart; i <= contig.mTrimEnd; i++)
          trimmedSum += contig.CalcCoverageTrimmed(i);
        trimmedLength += trimmed;
      }
    }
    EXPECT_GT(sum, 0);
    EXPECT_EQ(ace.mAverageCoverage, (float)sum / (float)length);
    EXPECT_EQ(ace.mAverageCoverageTrimmed, (float)trimmedSum / (float)trimmedLength);
    EXPECT_EQ(ace.mCountedTiReads, ti);
    // A copy recomputed from scratch must match, so a second call must not add onto the totals of
    // the first.
    AceFile again = ace;
    again.ComputeAllContigStats();
    EXPECT_EQ(again.mAverageCoverage, ace.mAverageCoverage);
    EXPECT_EQ(again.mN50Trimmed, ace.mN50Trimmed);
  }
}

TEST(AceStats, CoverageTrimmedCountsReadsWithinTheirTrims) {
  Contig contig = ContigOfLength(10);
  Sequence read;
  read.mBases.assign(5, 'A');
  contig.mReads = {read, read, read};
  contig.mAlignStart = {-2, 3, 4};  // covers 0..1, 2..6, 3..7
  contig.mReadTrimStart = {0, 1, -1};
  contig.mReadTrimEnd = {4, 3, -1};  // the third read has no trim
  std::vector<int> counts;
  // The first read is counted at -3..1, and the second only at 3..5, where its trim 1..3 lands
  // since its base 0 sits at index 2. The untrimmed third read is never counted.
  for (int i = -3; i < 10; i++) counts.push_back(contig.CalcCoverageTrimmed(i));
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0}));
}

TEST(AceStats, NoCountedContigGivesNotANumber) {
  AceFile ace;
  ace.push_back(ContigOfLength(10));
  ace.mMinContigSize = 100;
  // The only contig is below minSize, so both averages are 0/0 in float (NaN) and both N50 values
  // come out 0.
  ace.ComputeAllContigStats();
  EXPECT_TRUE(std::isnan(ace.mAverageCoverage));
  EXPECT_TRUE(std::isnan(ace.mAverageCoverageTrimmed));
  EXPECT_EQ(ace.mN50, 0);
  EXPECT_EQ(ace.mN50Trimmed, 0);
}
