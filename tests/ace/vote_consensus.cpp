// Consensus voting at one position and over ranges, and the range of
// consensus positions a set of reads touches.
#include <random>

#include <gtest/gtest.h>

#include "AceFile.h"
#include "split_test_contigs.h"

using namespace splittest;

namespace {

struct Vote {
  char base;
  int quality;
};

// Reads of one base each, all over consensus index 0.
Vote VoteAtZero(const std::vector<Vote> &bases) {
  std::vector<PlacedRead> reads;
  for (size_t i = 0; i < bases.size(); i++)
    reads.push_back({"r" + std::to_string(i), 1, std::string(1, bases[i].base), bases[i].quality});
  Contig c = MakeContig("c", "A", reads);
  // A pad read in the table still votes its given quality.
  for (size_t i = 0; i < bases.size(); i++) c.mReadQualities[i].mValues[0] = bases[i].quality;
  Vote result{'?', -1};
  c.ComputeConsensus(0, result.base, result.quality);
  return result;
}

}  // namespace

TEST(VoteConsensus, VotingTable) {
  struct Case {
    const char *what;
    std::vector<Vote> bases;
    Vote expected;
  };
  const std::vector<Case> cases = {
      {"upper and lower case add up", {{'A', 20}, {'a', 15}, {'C', 30}}, {'A', 35}},
      {"tie gives N", {{'A', 20}, {'C', 20}}, {'N', 0}},
      {"two thirds pads", {{'*', 0}, {'*', 0}, {'A', 30}}, {'*', 0}},
      {"half pads is not enough", {{'*', 0}, {'A', 25}}, {'A', 25}},
      {"pads with quality still only count", {{'*', 40}, {'A', 25}}, {'A', 25}},
      {"capped at 90", {{'G', 50}, {'G', 45}}, {'G', 90}},
      {"quality 0 everywhere", {{'T', 0}}, {'N', 0}},
      {"N and X only", {{'N', 30}, {'X', 30}}, {'N', 0}},
      {"dash is no pad", {{'-', 30}, {'t', 12}}, {'T', 12}},
      {"negative quality loses to zero sums", {{'A', -5}}, {'N', 0}},
      {"one letter wins", {{'c', 7}}, {'C', 7}},
      {"three letters, one strongest", {{'A', 10}, {'C', 11}, {'G', 10}, {'g', 2}}, {'G', 12}},
      {"uncovered", {}, {'*', 0}},
  };
  for (const Case &t : cases) {
    Vote got = VoteAtZero(t.bases);
    EXPECT_EQ(got.base, t.expected.base) << t.what;
    EXPECT_EQ(got.quality, t.expected.quality) << t.what;
  }
}

TEST(VoteConsensus, ReadPlacementAndMissingQualities) {
  Contig c = MakeContig("c", "AAAAAAAAAAAA",
                        {{"start1", 1, "CCCCCCCCCC", 30}, {"start0", 0, "GTTTTTTTTT", 40}});
  char base;
  int quality;
  // Index 9: only the read starting at 1 (its last base).
  c.ComputeConsensus(9, base, quality);
  EXPECT_EQ(base, 'C');
  EXPECT_EQ(quality, 30);
  // Index 0: start0's base 1 (T, 40) beats start1's base 0 (C, 30); its
  // base 0 (G) lies before the consensus.
  c.ComputeConsensus(0, base, quality);
  EXPECT_EQ(base, 'T');
  EXPECT_EQ(quality, 40);
  c.ComputeConsensus(10, base, quality);
  EXPECT_EQ(base, '*');
  // A read without a quality list, and one whose list is short, vote 0.
  c.mReadQualities.resize(1);
  c.mReadQualities[0].mValues.resize(5);
  c.ComputeConsensus(6, base, quality);
  EXPECT_EQ(base, 'N');
  EXPECT_EQ(quality, 0);
}

TEST(VoteConsensus, RangeIsClampedAndEmptiesSegments) {
  Contig c = MakeContig("c", std::string(300, 'A'), {{"r", 1, std::string(300, 'c'), 33}});
  c.mBaseSegments = {{1, 300, "r"}};
  c.ComputeConsensus(-5, 10000);
  EXPECT_EQ(Bases(c), std::string(300, 'C'));
  EXPECT_EQ(c.mConsensusQuality.mValues, std::vector<int>(300, 33));
  EXPECT_TRUE(c.mBaseSegments.empty());

  Contig d = MakeContig("d", "ACGTACGTAC", {});
  d.mBaseSegments = {{1, 10, "x"}};
  d.ComputeConsensus(7, 3);
  EXPECT_EQ(Bases(d), "ACGTACGTAC");
  EXPECT_TRUE(d.mBaseSegments.empty());

  // A consensus that ended in pads has fewer quality values than bases;
  // voting its end gives every voted position a value.
  Contig e = MakeContig("e", "AC**", {{"r", 1, "ACGT", 25}});
  e.mConsensusQuality.mValues.resize(2);
  e.ComputeConsensus(2, 3);
  EXPECT_EQ(Bases(e), "ACGT");
  EXPECT_EQ(e.mConsensusQuality.mValues, (std::vector<int>{20, 20, 25, 25}));
}

// The range vote uses a sweep over the reads sorted by position; it must give
// at every position exactly the single-position vote over all reads.
TEST(VoteConsensus, RangeVoteEqualsSinglePositionVote) {
  std::mt19937 random(11);
  const char alphabet[] = "ACGTacgt**NX-";
  for (int round = 0; round < 150; round++) {
    const int length = 1 + random() % 120;
    std::vector<PlacedRead> reads;
    const int count = random() % 25;
    for (int i = 0; i < count; i++) {
      std::string bases;
      const int readLength = random() % 40;
      for (int k = 0; k < readLength; k++) bases += alphabet[random() % (sizeof(alphabet) - 1)];
      reads.push_back({"r" + std::to_string(i), (int)(random() % (length + 40)) - 20, bases, (int)(random() % 50)});
    }
    Contig c = MakeContig("c", std::string(length, 'A'), reads);
    for (auto &q : c.mReadQualities)
      for (int &v : q.mValues) v = random() % 60;
    if (count > 0 && random() % 3 == 0) c.mReadQualities.resize(random() % count);

    std::vector<Vote> expected;
    for (int p = 0; p < length; p++) {
      Vote v;
      c.ComputeConsensus(p, v.base, v.quality);
      expected.push_back(v);
    }
    const int from = (int)(random() % (length + 10)) - 5, to = (int)(random() % (length + 10)) - 5;
    Contig voted = c;
    voted.ComputeConsensus(from, to);
    for (int p = 0; p < length; p++) {
      const bool inRange = p >= std::max(from, 0) && p <= to;
      ASSERT_EQ(voted.mBases[p], inRange ? expected[p].base : 'A') << "round " << round << " p " << p;
      ASSERT_EQ(voted.mConsensusQuality.mValues[p], inRange ? expected[p].quality : 20)
          << "round " << round << " p " << p;
    }
  }
}

TEST(VoteConsensus, FindConsensusChangePoints) {
  struct Case {
    int consensusLength;
    std::vector<PlacedRead> reads;
    std::vector<std::string> names;
    int left, right;
  };
  const std::vector<Case> cases = {
      {1000, {{"a", 120, std::string(500, 'A')}, {"b", 480, std::string(400, 'A')}}, {"a", "b"}, 120, 879},
      {1000, {{"a", 120, std::string(500, 'A')}, {"b", 801, std::string(400, 'A')}}, {"a", "b"}, 120, 999},
      {1000, {{"a", -7, std::string(5, 'A')}}, {"a"}, 0, 0},
      {0, {{"a", 5, std::string(5, 'A')}}, {"a"}, -1, -1},
      {1000, {{"a", 120, std::string(500, 'A')}}, {}, 999, 0},
  };
  for (const Case &t : cases) {
    Contig c = MakeContig("c", std::string(t.consensusLength, 'A'), t.reads);
    std::vector<std::string> names = t.names;
    int left = 12345, right = 12345;
    c.FindConsensusChangePoints(names, left, right);
    EXPECT_EQ(left, t.left);
    EXPECT_EQ(right, t.right);
  }
  Contig c = MakeContig("c", std::string(50, 'A'), {{"a", 10, "ACGT"}});
  std::vector<std::string> names = {"missing", "a"};
  int left, right;
  testing::internal::CaptureStderr();
  c.FindConsensusChangePoints(names, left, right);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: mReadIdxMap does not contain missing\n");
  EXPECT_EQ(left, 10);
  EXPECT_EQ(right, 13);
}
