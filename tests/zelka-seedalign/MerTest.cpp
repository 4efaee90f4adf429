#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "Mer.h"
#include "MerOverlapper.h"
#include "SimpleMerHash.h"
#include "TestHelpers.h"

namespace {

// Sets the mer size and a kill hash of `size` slots for one test.
class KillHashTest : public ::testing::Test {
protected:
  void Use(int k, uint32_t size, int thinning = 1) {
    Mer::mMerSize = k;
    SimpleMerHash::ResetCounters();
    SimpleMerHash::SetMerSize(32);
    SimpleMerHash::SetMerSize(k);
    SimpleMerHash::Allocate(size);
    mHash.mThinningPrime = thinning;
  }
  void TearDown() override {
    SimpleMerHash::Release();
    SimpleMerHash::ResetCounters();
    Mer::mMerSize = 32;
  }
  int CountOf(uint64_t word) {
    unsigned char count = 99;
    return mHash.ContainsFwd(word, count) ? count : -1;
  }
  SimpleMerHash mHash;
};

// The canonical word of a mer spelt in letters, computed the plain way.
uint64_t CanonicalWord(const std::string& letters) {
  auto code = [](char ch) { return std::string("ACGT").find(ch); };
  uint64_t forward = 0, reverse = 0;
  for (size_t i = 0; i < letters.size(); ++i) {
    forward = forward * 4 + code(letters[i]);
    reverse = reverse * 4 + (3 - code(letters[letters.size() - 1 - i]));
  }
  return forward < reverse ? forward : reverse;
}

}  // namespace

TEST(Mer, CodesFromAPackedRead) {
  Mer::mMerSize = 4;
  bool hasNX = true;
  Mer mer(MakeRead("CACTGA"), 1, hasNX);
  EXPECT_FALSE(hasNX);
  EXPECT_EQ(mer.mCode, 0u | 1u << 2 | 2u << 4 | 3u << 6);  // A C T G, first base lowest
  Mer flagged(MakeRead("ACXGT"), 0, hasNX);
  EXPECT_TRUE(hasNX);
  Mer plain(MakeRead("AXNG"), 0);  // X counts as A, N as G
  EXPECT_EQ(plain.mCode, 0u | 0u << 2 | 3u << 4 | 3u << 6);
  Mer rc(MakeRead("AACC"), 0);
  rc.ReverseComplement();
  EXPECT_EQ(rc, Mer(MakeRead("GGTT"), 0));
  Mer::mMerSize = 32;
}

TEST(Mer, ShortWindowMessages) {
  Mer::mMerSize = 4;
  StreamCapture capture;
  bool hasNX;
  Mer flagging(MakeRead("ACG"), 0, hasNX);
  Mer plain(MakeRead("ACG"), 1);
  EXPECT_EQ(capture.Text(),
            "Error.  Attempt to init Mer with different sized sequence.\n"
            "Seq.size=3 MerStart=0 MerSize=4\n"
            "Error.  Attempt to init Mer with different sized sequence.\n"
            "Seq.size=3merStart=1 MerSize=4\n");
  EXPECT_FALSE(hasNX);
  Mer::mMerSize = 32;
}

TEST(Mer, ReverseComplementMatchesTheReads) {
  std::mt19937 random(7);
  for (int k : {1, 5, 16, 31, 32}) {
    Mer::mMerSize = k;
    for (int trial = 0; trial < 50; ++trial) {
      std::string letters;
      for (int i = 0; i < k; ++i) letters += "ACGT"[random() % 4];
      Sequence3Bit read = MakeRead(letters), complement;
      read.ReverseComplement(complement);
      Mer mer(read, 0);
      mer.ReverseComplement();
      EXPECT_EQ(mer, Mer(complement, 0)) << letters;
    }
  }
  Mer::mMerSize = 32;
}

TEST_F(KillHashTest, Mer2WordIsTheCanonicalWord) {
  Use(4, 997);
  EXPECT_EQ(SimpleMerHash::Mer2Word(Mer(MakeRead("AACC"), 0)), 5u);
  EXPECT_EQ(SimpleMerHash::Mer2Word(Mer(MakeRead("GGTT"), 0)), 5u);
  EXPECT_EQ(SimpleMerHash::Mer2Word(Mer(MakeRead("AAAA"), 0)), 0u);
  EXPECT_EQ(SimpleMerHash::Mer2Word(Mer(MakeRead("TTTT"), 0)), 0u);
  std::mt19937 random(3);
  for (int k : {1, 7, 31, 32}) {
    Use(k, 997);
    for (int trial = 0; trial < 50; ++trial) {
      std::string letters;
      for (int i = 0; i < k; ++i) letters += "ACGT"[random() % 4];
      EXPECT_EQ(SimpleMerHash::Mer2Word(Mer(MakeRead(letters), 0)), CanonicalWord(letters))
          << letters;
    }
    SimpleMerHash::Release();
  }
}

TEST_F(KillHashTest, KillListLines) {
  Use(4, 997);
  MerOverlapper overlapper;
  std::istringstream list(
      "acgt\t7\n"     // word 27
      "AACC 300\n"    // word 5, capped
      "aacc\t12\n"    // the last count wins
      "acgn\t5\n"     // illegal character: nothing counted
      "ccccc\t9\n"    // longer than k: skipped
      "gggg\t0\n"     // counted, not stored
      "tttt\t2\n");   // below -k 2? no: 2 >= 2
  StreamCapture errors(std::cerr);
  EXPECT_EQ(overlapper.ReadRepeatMers(list, 2), 7u);  // every line, each once
  EXPECT_EQ(errors.Text(),
            "ILLEGAL CHARACTER: n in mer attempted add to hash.\n"
            "WARNING: 1 kill list lines skipped: their word is longer than 4 bases.\n");
  EXPECT_EQ(CountOf(27), 7);
  EXPECT_EQ(CountOf(5), 12);
  EXPECT_EQ(CountOf(0xAA), -1);  // gggg with count 0 below -k 2: not submitted
  EXPECT_EQ(CountOf(0xFF), 2);
  EXPECT_EQ(SimpleMerHash::mTotalInsertions, 4u);
  EXPECT_EQ(SimpleMerHash::mDistinct, 3u);

  std::istringstream zero("gggg\t0\n");
  overlapper.ReadRepeatMers(zero, 0);
  EXPECT_EQ(SimpleMerHash::mTotalInsertions, 5u);
  EXPECT_EQ(SimpleMerHash::mDistinct, 3u);
  unsigned char count0 = 99;
  EXPECT_FALSE(mHash.ContainsFwd(0xAA, count0));
  EXPECT_EQ(count0, 0);  // passed the thinning test, not found
  int count = -1;
  EXPECT_EQ(overlapper.mKillHash.Contains(Mer(MakeRead("GGTT"), 0), count), 1);
  EXPECT_EQ(count, 12);
  EXPECT_EQ(overlapper.mKillHash.Contains(Mer(MakeRead("GGGG"), 0), count), 0);
  EXPECT_EQ(count, 0);
}

TEST_F(KillHashTest, ThinningKeepsOneWordInP) {
  Use(4, 997, 3);
  mHash.Add(27, 4);  // (hi xor lo) = 27, a multiple of 3
  mHash.Add(5, 4);   // 5 mod 3 = 2: counted, not stored
  EXPECT_EQ(SimpleMerHash::mTotalInsertions, 2u);
  EXPECT_EQ(SimpleMerHash::mDistinct, 1u);
  EXPECT_EQ(CountOf(27), 4);
  unsigned char count = 77;
  EXPECT_FALSE(mHash.ContainsFwd(5, count));
  EXPECT_EQ(count, 77);  // untouched when the thinning test fails
}

TEST_F(KillHashTest, SmallTablesFillEverySlot) {
  // The step is taken modulo the size: a table smaller than the step still
  // probes inside itself and holds as many words as it has slots.
  Use(8, 17);
  for (uint64_t word = 1; word <= 17; ++word) mHash.Add(word * 1000003, 1);
  for (uint64_t word = 1; word <= 17; ++word) EXPECT_EQ(CountOf(word * 1000003), 1) << word;
  EXPECT_EXIT(mHash.Add(99, 1), ::testing::ExitedWithCode(1),
              "Full hash on word aaaacgat, probe [0-9]+, insertion 17");
}

TEST_F(KillHashTest, EmptyTableAnswersZero) {
  Use(32, 29999947);
  int count = -1;
  EXPECT_EQ(mHash.Contains(Mer(MakeRead(std::string(32, 'C')), 0), count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(SimpleMerHash::IsEmpty());
}

TEST_F(KillHashTest, ProgressLineEvery500000Lines) {
  Use(4, 997);
  MerOverlapper overlapper;
  std::string text;
  for (int i = 0; i < 500001; ++i) text += "acgt\t1\n";
  std::istringstream list(text);
  StreamCapture capture;
  overlapper.ReadRepeatMers(list, 0);
  EXPECT_EQ(capture.Text(),
            "Mers seen:500000\tInsertions: 500000\tCollisions: 0 (0)\tWalk steps: 0 (0)"
            "\tLoad: 501.505\n");
}
