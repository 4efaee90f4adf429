/*
 * Tests the seed-and-extend overlapper: which mer positions are sampled from a read, the banded
 * alignment score and its pass threshold, how seed hits become overlaps, how overlap lines are
 * printed, and the whole query loop. Source reads enter through LoadSource, which feeds FASTA text
 * to the source hash along with the overlapper's kill hash. Hits are built by hand, so each test
 * picks the exact positions aligned. The banded score is checked against FullTableScore, a slow
 * reference that rebuilds the whole band for each pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "MerOverlapper.h"
#include "TestHelpers.h"

namespace {

std::string RandomBases(std::mt19937& random, int length) {
  std::string bases;
  for (int i = 0; i < length; ++i) bases += "ACGT"[random() % 4];
  return bases;
}

std::string ReverseComplementOf(const std::string& bases) {
  std::string out(bases.rbegin(), bases.rend());
  // G, and any letter other than A, T and C, becomes C; the callers pass only ACGT.
  for (char& ch : out) ch = ch == 'A' ? 'T' : ch == 'T' ? 'A' : ch == 'C' ? 'G' : 'C';
  return out;
}

class OverlapperTest : public ::testing::Test {
protected:
  // Mer and SimpleMerHash keep the mer size and counters in static members, so each test sets both
  // and releases any table a previous test left.
  void Use(int k) {
    Mer::mMerSize = k;
    SimpleMerHash::Release();
    SimpleMerHash::ResetCounters();
    SimpleMerHash::SetMerSize(32);
    SimpleMerHash::SetMerSize(k);
  }
  void SetUp() override { Use(32); }
  void TearDown() override {
    SimpleMerHash::Release();
    Mer::mMerSize = 32;
  }
  MerSearchResult<MerLocation> Hit(int read, int sourcePos, int queryPos, int killCount = 0) {
    MerSearchResult<MerLocation> hit{};
    hit.mSourceRead = read;
    hit.mSourcePos = sourcePos;
    hit.mQueryPos = queryPos;
    hit.mKillCount = killCount;
    return hit;
  }
  // Loads source reads into the overlapper's index.
  void LoadSource(MerOverlapper& overlapper, const std::vector<std::string>& reads) {
    std::string fasta;
    for (size_t i = 0; i < reads.size(); ++i) fasta += ">s" + std::to_string(i) + "\n" + reads[i] + "\n";
    std::istringstream in(fasta);
    std::string buffer;
    StreamCapture capture;
    // Reads are numbered 0 to size - 1 and named s0, s1 and so on, which is how the expected
    // output lines name them.
    overlapper.mSourceHash.AddToHashMap(in, 0, static_cast<int>(reads.size()) - 1,
                                        overlapper.mKillHash, buffer);
  }
};

// The banded alignment exactly as the table of 2B + 1 rows by N + 1 columns
// defines it, built fresh for every pair; cells that are not computed hold
// junk, which no computed cell may read.
int FullTableScore(const std::string& query, const std::string& source, int B, std::mt19937& junk) {
  // Row r is diagonal r - B: cell [r][i] aligns query base i - 1 with source position i + (r - B)
  // - 1, scoring +1 for a match, -1 for a mismatch and -2 for a gap.
  const int N = static_cast<int>(query.size());
  std::vector<std::vector<int>> T(2 * B + 1, std::vector<int>(N + 1, 0));
  // Column 0 charges 2 for each of the j source bases on diagonal +j before the query starts, and
  // T[B - j][j] charges 2 for each of j query bases before the source starts; j = 3 gives -6.
  for (int j = 0; j <= B; ++j) {
    T[B + j][0] = -2 * j;
    if (j <= N) T[B - j][j] = -2 * j;
  }
  for (int i = 1; i <= N; ++i) {
    // For i below B the first row computed is B - i + 1, whose source position is 0; lower rows
    // keep their initial values.
    for (int r = std::max(B - i + 1, 1); r <= 2 * B; ++r) {
      int s = i + (r - B) - 1;
      // A source position past the end gets a random value, so any computed cell that read it
      // would make the two scores disagree.
      if (s >= static_cast<int>(source.size())) {
        T[r][i] = static_cast<int>(junk() % 1000);
        continue;
      }
      int diagonal = T[r][i - 1] + (query[i - 1] == source[s] ? 1 : -1);
      int above = r == 2 * B ? -100000 : T[r + 1][i - 1] - 2;
      int left = T[r - 1][i] - 2;
      T[r][i] = std::max(diagonal, std::max(above, left));
    }
  }
  // The result is the centre diagonal at the last query base, where both sequences end together;
  // two identical 100-base strings score 100.
  return T[B][N];
}

// A copy of `bases` with substitutions, insertions and deletions.
std::string Mutate(const std::string& bases, std::mt19937& random, int ratePerMille) {
  // With rate 300, rolls under 100 drop the base, 100 to 199 insert a random base and then
  // substitute, and 200 to 299 substitute from ACGTNX, possibly with the same letter.
  std::string out;
  for (char ch : bases) {
    int roll = static_cast<int>(random() % 1000);
    if (roll < ratePerMille / 3) continue;
    if (roll < 2 * ratePerMille / 3) out += "ACGT"[random() % 4];
    out += roll < ratePerMille ? "ACGTNX"[random() % 6] : ch;
  }
  return out;
}

}  // namespace

TEST_F(OverlapperTest, EndSamplePositions) {
  MerOverlapper overlapper;
  std::mt19937 random(1);
  std::string bases = RandomBases(random, 300);
  // With the fixture's k of 32, the last mer of a 300-base read starts at 268, and samples step
  // inward from each end.
  EXPECT_EQ(overlapper.EndSamplePositions(MakeRead(bases)),
            (std::vector<int>{0, 1, 2, 3, 4, 268, 267, 266, 265, 264}));
  std::string withN = bases;
  withN[2] = 'N';
  withN[290] = 'X';
  // The N at 2 moves the front samples to start at 3, and the X at 290 limits the back samples to
  // mers starting by 258, which is 290 - 32.
  EXPECT_EQ(overlapper.EndSamplePositions(MakeRead(withN)),
            (std::vector<int>{3, 4, 5, 6, 7, 258, 257, 256, 255, 254}));
  EXPECT_EQ(overlapper.EndSamplePositions(MakeRead(bases.substr(0, 40))),
            (std::vector<int>{0, 1, 2, 3, 4}));
  overlapper.mSampleGap = 2;
  EXPECT_EQ(overlapper.EndSamplePositions(MakeRead(bases)),
            (std::vector<int>{0, 2, 4, 6, 8, 268, 266, 264, 262, 260}));
  overlapper.mSampleGap = 1;
  overlapper.mSamplesPerRead = 1;
  EXPECT_TRUE(overlapper.EndSamplePositions(MakeRead(bases)).empty());
  overlapper.mSamplesPerRead = 3;
  EXPECT_EQ(overlapper.InteriorSamplePositions(MakeRead(withN)), (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(overlapper.EndSamplePositions(MakeRead(bases.substr(0, 20))).empty());
}

TEST_F(OverlapperTest, BandedScoreMatchesTheFullTable) {
  std::mt19937 random(2024);
  for (int trial = 0; trial < 3000; ++trial) {
    const int B = 1 + trial % 25;
    std::string query = RandomBases(random, 1 + static_cast<int>(random() % 160));
    if (trial % 7 == 0) query[random() % query.size()] = 'N';
    std::string source = Mutate(query, random, 40 + static_cast<int>(random() % 200));
    if (trial % 3 == 0) source += RandomBases(random, static_cast<int>(random() % 40));
    if (source.empty()) continue;
    // The start is 0 to 3, reduced to fit a short source: a 2-base source gives 0 or 1.
    const int sStart = static_cast<int>(random() % 4) % static_cast<int>(source.size());
    const int span = std::min(static_cast<int>(query.size()), static_cast<int>(source.size()) - sStart);
    std::string q = query.substr(0, span);
    int score = 0;
    ComputeBandedAlignmentScore(MakeRead(query), 0, span - 1, MakeRead(source), sStart,
                                sStart + span - 1, B, score);
    // Codes decide equality: N against N matches, as do letters of one code.
    std::string qCodes = CodeDigits(MakeRead(q));
    std::string sCodes = CodeDigits(MakeRead(source.substr(sStart)));
    // The reference sees the source from sStart to its end, with junk beyond, so agreement also
    // shows the banded score reads nothing past the source's end.
    ASSERT_EQ(score, FullTableScore(qCodes, sCodes, B, random))
        << "trial " << trial << " B " << B << " span " << span;
  }
}

TEST_F(OverlapperTest, BandedScoreExamples) {
  std::mt19937 random(9);
  std::string bases = RandomBases(random, 100);
  std::string two = bases, three = bases;
  for (int p : {10, 50}) two[p] = two[p] == 'A' ? 'C' : 'A';
  for (int p : {10, 50, 90}) three[p] = three[p] == 'A' ? 'C' : 'A';
  int score = 0;
  ComputeBandedAlignmentScore(MakeRead(two), 0, 99, MakeRead(bases), 0, 99, 2, score);
  // Two mismatches in 100 aligned bases: 98 matches less 2 gives 96, exactly the threshold for 2
  // percent; a third mismatch gives 94, below it.
  EXPECT_EQ(score, 96);
  EXPECT_GE(score, OverlapThreshold(2, 100));
  ComputeBandedAlignmentScore(MakeRead(three), 0, 99, MakeRead(bases), 0, 99, 2, score);
  EXPECT_EQ(score, 94);
  EXPECT_LT(score, OverlapThreshold(2, 100));
  // Row 0 is never computed: a single-base shift still costs its gaps.
  ComputeBandedAlignmentScore(MakeRead(bases.substr(1) + "A"), 0, 99, MakeRead(bases), 0, 99, 2,
                              score);
  EXPECT_LT(score, 100);
}

TEST_F(OverlapperTest, ThresholdIsComputedLiterally) {
  const std::vector<int> spans = {1, 25, 33, 50, 100, 333, 1000};
  const std::vector<std::pair<int, std::vector<int>>> expected = {
      {0, {1, 25, 33, 50, 100, 333, 1000}}, {1, {0, 24, 32, 49, 98, 326, 980}},
      {2, {0, 24, 31, 48, 96, 319, 960}},   {3, {0, 23, 31, 47, 94, 313, 940}},
      {7, {0, 21, 28, 43, 86, 286, 860}},   {60, {0, -4, -6, -9, -19, -66, -199}},
  };
  // The expected values fit span × (1 − 2 × percent / 100) in doubles, truncated toward zero: 2
  // and 100 give 96, while 60 and 25 give −4, not −5, since 1 − 1.2 comes out slightly above −0.2.
  for (const auto& row : expected)
    for (size_t i = 0; i < spans.size(); ++i)
      EXPECT_EQ(OverlapThreshold(row.first, spans[i]), row.second[i]) << row.first << " " << spans[i];
}

TEST_F(OverlapperTest, OverlapGeometry) {
  Use(16);
  std::mt19937 random(4);
  std::string source = RandomBases(random, 400);
  std::string query = RandomBases(random, 100) + source.substr(0, 400);  // 500 bases
  MerOverlapper overlapper;
  LoadSource(overlapper, {source});
  MerSearchResultVec<MerLocation> hits;
  hits.push_back(Hit(0, 150, 250));  // qp 250, sp 150: d = 100
  ReadOverlaps overlaps;
  // The source starts at query base 100, so all 400 source bases align without a mismatch: span
  // and score 400, 100 query bases to the left and none to the right.
  overlapper.EvaluateFwdHits(hits, overlaps, MakeRead(query));
  ASSERT_EQ(overlaps.size(), 1u);
  const OverlapInfo& o = overlaps.find(0)->second;
  EXPECT_EQ(o.mSpan, 400);
  EXPECT_EQ(o.mScore, 400);
  EXPECT_EQ(o.mLeftExtension, 100);
  EXPECT_EQ(o.mRightExtension, 0);
  EXPECT_EQ(o.mOrientation, 'f');

  // Query 500 bases inside a longer source: qp = 50, sp = 150.
  std::string longSource = RandomBases(random, 100) + query.substr(0, 300);
  MerOverlapper inner;
  LoadSource(inner, {longSource});
  MerSearchResultVec<MerLocation> innerHits;
  // The query's first 300 bases sit at source bases 100 to 399, so the source reaches 100 bases
  // further left, shown as -100, and the query runs 200 bases past the source's end.
  innerHits.push_back(Hit(0, 150, 50));
  ReadOverlaps innerOverlaps;
  inner.EvaluateFwdHits(innerHits, innerOverlaps, MakeRead(query));
  const OverlapInfo& p = innerOverlaps.find(0)->second;
  EXPECT_EQ(p.mSpan, 300);
  EXPECT_EQ(p.mLeftExtension, -100);
  EXPECT_EQ(p.mRightExtension, 200);
}

TEST_F(OverlapperTest, ReverseReplacesForwardOnlyWhenHigher) {
  Use(16);
  std::mt19937 random(6);
  std::string half = RandomBases(random, 100);
  std::string palindrome = half + ReverseComplementOf(half);  // its own reverse complement
  MerOverlapper overlapper;
  overlapper.mMaxMismatchPercent = 100;  // every score passes
  LoadSource(overlapper, {palindrome});
  Sequence3Bit query = MakeRead(palindrome);
  const int k = 16, length = 200;
  for (bool forwardShifted : {false, true}) {
    MerSearchResultVec<MerLocation> forward, reverse;
    // Source 30 against query 20 is 10 bases off the true diagonal, so the shifted forward overlap
    // scores below 200; the kill counts 3 and 4 come back as mSeedCount, showing which hit's
    // overlap was kept.
    forward.push_back(Hit(0, forwardShifted ? 30 : 20, 20, 3));
    reverse.push_back(Hit(0, 20, length - k - 20, 4));  // qp 20 in the reverse complement
    ReadOverlaps overlaps;
    overlapper.EvaluateFwdHits(forward, overlaps, query);
    overlapper.EvaluateRevHits(reverse, overlaps, query);
    const OverlapInfo& o = overlaps.find(0)->second;
    // Equal scores keep the forward overlap; a higher reverse score wins.
    EXPECT_EQ(o.mOrientation, forwardShifted ? 'r' : 'f');
    EXPECT_EQ(o.mScore, 200);
    EXPECT_EQ(o.mSeedCount, forwardShifted ? 4 : 3);
  }
}

TEST_F(OverlapperTest, OnlyTheFirstHitOfEachSourceReadIsAligned) {
  Use(16);
  std::mt19937 random(8);
  std::string source = RandomBases(random, 300);
  MerOverlapper overlapper;
  LoadSource(overlapper, {source});
  MerSearchResultVec<MerLocation> hits;
  hits.push_back(Hit(0, 100, 40, 0));  // wrong diagonal, lowest kill count: the one used
  hits.push_back(Hit(0, 100, 100, 5));
  uint64_t before = gBandCount;
  ReadOverlaps overlaps;
  // Query and source are one read, so only equal positions lie on the true diagonal; the first hit
  // is 60 bases off and fails, and gBandCount rising by one shows the correct second hit is never
  // aligned.
  overlapper.EvaluateFwdHits(hits, overlaps, MakeRead(source));
  EXPECT_EQ(gBandCount - before, 1u);
  EXPECT_TRUE(overlaps.empty());
}

TEST_F(OverlapperTest, LayoutsAndExtensions) {
  MerOverlapper overlapper;
  overlapper.mSourceHash.mReadNames.resize(8);
  overlapper.mSourceHash.mReadNames[7] = "s7";
  struct Case {
    int flip, relative;
    char orientation;
    const char* line;
  };
  const std::vector<Case> cases = {
      {0, 0, 'f', "q1\ts7 {98,96,20,-30,f,0}\t\n"},
      {0, 1, 'f', "q1\ts7 {98,96,-20,30,f,0}\t\n"},
      {1, 0, 'f', "s7\tq1 {98,96,-20,30,f,0}\n"},
      {1, 1, 'f', "s7\tq1 {98,96,20,-30,f,0}\n"},
      {0, 0, 'r', "q1\ts7 {98,96,20,-30,r,0}\t\n"},
      {0, 1, 'r', "q1\ts7 {98,96,30,-20,r,0}\t\n"},
      {1, 0, 'r', "s7\tq1 {98,96,30,-20,r,0}\n"},
      {1, 1, 'r', "s7\tq1 {98,96,20,-30,r,0}\n"},
  };
  // For 'f', flipped or origin-relative output negates both extensions (20,-30 to -20,30); for 'r'
  // it swaps and negates them (to 30,-20); both settings together give the stored pair back.
  // Flipped lines put the source name first and drop the trailing tab.
  for (const Case& c : cases) {
    overlapper.mFlipDirection = c.flip;
    overlapper.mOriginRelative = c.relative;
    ReadOverlaps overlaps;
    OverlapInfo& o = overlaps[7];
    o.mSpan = 98;
    o.mScore = 96;
    o.mLeftExtension = 20;
    o.mRightExtension = -30;
    o.mOrientation = c.orientation;
    std::ostringstream out;
    overlapper.SaveOverlaps(out, "q1", 118, overlaps);
    EXPECT_EQ(out.str(), c.line) << c.flip << c.relative << c.orientation;
    ReadOverlaps none;
    std::ostringstream empty;
    overlapper.SaveOverlaps(empty, "q1", 118, none);
    EXPECT_EQ(empty.str(), "");
  }
}

TEST_F(OverlapperTest, PairsFollowTheChainedTableOrder) {
  MerOverlapper overlapper;
  overlapper.mSourceHash.mReadNames.resize(200);
  overlapper.mSourceHash.mReadNames[5] = "a";
  overlapper.mSourceHash.mReadNames[198] = "b";
  overlapper.mSourceHash.mReadNames[3] = "c";
  ReadOverlaps overlaps;
  for (int key : {5, 198, 3}) {
    OverlapInfo& o = overlaps[key];
    o.mSpan = key;
    o.mOrientation = 'f';
  }
  std::ostringstream out;
  overlapper.SaveOverlaps(out, "q", 0, overlaps);
  // The order 3, 198, 5 is neither key nor insertion order, so this line pins how ReadOverlaps
  // iterates; each span is set to its key to tell the entries apart.
  EXPECT_EQ(out.str(), "q\tc {3,0,0,0,f,0}\tb {198,0,0,0,f,0}\ta {5,0,0,0,f,0}\t\n");
}

TEST_F(OverlapperTest, QueryLoop) {
  Use(16);
  std::mt19937 random(10);
  std::string genome = RandomBases(random, 1200);
  MerOverlapper overlapper;
  LoadSource(overlapper, {genome.substr(0, 500), genome.substr(700, 500)});
  // Sources are genome 0 to 499 and 700 to 1199. 'left' covers 300 to 699 and shares 200 bases
  // with s0, which starts 300 before it; 'right' reverses 600 to 899 and shares 700 to 899 with
  // s1; 'short' has 50 bases, under the 100 the loop requires.
  std::string queries = ">short\n" + genome.substr(0, 50) + "\n>left\n" + genome.substr(300, 400) +
                        "\n>right\n" + ReverseComplementOf(genome.substr(600, 300)) + "\n>none\n" +
                        RandomBases(random, 200) + "\n>empty\n";
  std::istringstream in(queries);
  std::ostringstream out;
  uint64_t before = gBandCount;
  StreamCapture capture;
  EXPECT_EQ(overlapper.ComputeAllOverlaps(in, out), 4u);
  std::string printed = capture.Text();
  EXPECT_EQ(out.str(),
            "left\ts0 {200,200,-300,200,f,0}\t\n"
            "right\ts1 {200,200,100,-300,r,0}\t\n");
  EXPECT_EQ(printed, "\tComparing reads to source...\nshort size < 100 skipping.\n"
                     "\tdone. ReadCount=4\n\t" + std::to_string(before + 2) +
                         " banded alignments performed.\n");
}
