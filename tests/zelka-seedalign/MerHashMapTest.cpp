/*
 * Tests of the mer index MerHashMap over MerLocation places. They cover loading a range of FASTA
 * reads, which windows are indexed or left out, the per-mer place cap, the kill list, repeat
 * removal and statistics, location encoding for very large inputs, progress lines, and forward and
 * reverse lookups. The fixture sets the global mer size through Mer and SimpleMerHash before each
 * test, then releases the hash and restores 32 afterwards, so a test can change k without leaking
 * it. Reads are loaded through Load, which captures what is printed, and queried through PlacesOf,
 * which decodes each place into a read and a position.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "MerHashMap.h"
#include "MerOverlapper.h"
#include "TestHelpers.h"

namespace {

typedef MerHashMap<MerHashF, MerLocation> Index;

std::string RandomBases(std::mt19937& random, int length) {
  std::string bases;
  // The fixed seeds given by the tests make these bases the same on every run.
  for (int i = 0; i < length; ++i) bases += "ACGT"[random() % 4];
  return bases;
}

class IndexTest : public ::testing::Test {
protected:
  void SetUp() override { Use(32); }
  // Releases the shared hash and resets its counters before setting the mer size, so no state from
  // an earlier k remains.
  void Use(int k) {
    Mer::mMerSize = k;
    SimpleMerHash::Release();
    SimpleMerHash::ResetCounters();
    SimpleMerHash::SetMerSize(32);
    SimpleMerHash::SetMerSize(k);
  }
  // Restores the default mer size of 32 and frees the hash, so the next test starts as SetUp
  // expects.
  void TearDown() override {
    SimpleMerHash::Release();
    SimpleMerHash::ResetCounters();
    Mer::mMerSize = 32;
  }
  // Loads reads first..last of a FASTA text; returns what was printed.
  std::string Load(Index& index, const std::string& fasta, int first, int last) {
    std::istringstream in(fasta);
    std::string buffer;
    StreamCapture capture;
    // first and last are 0-based read indexes and both are included: 1..2 loads the second and
    // third records.
    index.AddToHashMap(in, first, last, mKill, buffer);
    return capture.Text();
  }
  // The places of the mer spelt by `letters`, as "read:position" words.
  std::string PlacesOf(const Index& index, const std::string& letters) {
    const MerLocation* places = nullptr;
    // The query is the mer at position 0 of the letters; Places points places at its stored list
    // and returns how many places there are.
    uint32_t count = index.Places(Mer(MakeRead(letters), 0).mCode, places);
    std::string text;
    for (uint32_t i = 0; i < count; ++i) {
      int read, position;
      index.DecodeLocation(places[i], read, position);
      text += (text.empty() ? "" : " ") + std::to_string(read) + ":" + std::to_string(position);
    }
    return text;
  }
  // The kill list passed to every load; it is empty unless a test adds mers to it.
  SimpleMerHash mKill;
};

}  // namespace

TEST_F(IndexTest, EveryWindowOfAReadIsIndexed) {
  std::mt19937 random(11);
  std::string bases = RandomBases(random, 40);
  Index index;
  Load(index, ">a\n" + bases + "\n", 0, 0);
  // A 40-base read with k = 32 has 40 - 32 + 1 = 9 windows, at positions 0 to 8.
  EXPECT_EQ(index.DistinctMers(), 9u);
  for (int p = 0; p <= 8; ++p) EXPECT_EQ(PlacesOf(index, bases.substr(p, 32)), "0:" + std::to_string(p));
}

TEST_F(IndexTest, WindowsOverNOrXAreLeftOut) {
  Use(8);
  std::mt19937 random(12);
  std::string bases = RandomBases(random, 40);
  bases[5] = 'X';
  bases[30] = 'N';
  Index index;
  Load(index, ">a\n" + bases + "\n", 0, 0);
  for (int p = 0; p + 8 <= 40; ++p) {
    // A window starting at p covers p to p+7. It is clean only if it starts after the X at 5 and
    // either starts after the N at 30 or ends before it (p + 8 <= 30).
    bool clean = p > 5 && (p > 30 || p + 8 <= 30);
    EXPECT_EQ(PlacesOf(index, bases.substr(p, 8)), clean ? "0:" + std::to_string(p) : "") << p;
  }
}

TEST_F(IndexTest, LoadsTheChunkFromItsFirstRead) {
  Use(4);
  Index index;
  std::string printed =
      Load(index, "\n \t\n>a\nAAAA\n>b x\nCCCC\n>c\nGGGGacgt\nGG\n>d\nTTTT\n", 1, 2);
  EXPECT_EQ(printed, "\tScanning to first read in source...done.  First Read =>b\n");
  EXPECT_EQ(index.mReadNames, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(index.mReadSizes, (std::vector<int>{4, 6}));
  EXPECT_EQ(PlacesOf(index, "CCCC"), "0:0");
  // Read c is index 1 because places count reads from the chunk's first read, b.
  EXPECT_EQ(PlacesOf(index, "GGGG"), "1:0 1:1 1:2");
  EXPECT_EQ(PlacesOf(index, "AAAA"), "");
  EXPECT_EQ(PlacesOf(index, "TTTT"), "");

  // A chunk that starts beyond the end of the file: one empty entry.
  Index beyond;
  printed = Load(beyond, ">a\nAAAA\n", 3, 5);
  EXPECT_EQ(printed, "\tScanning to first read in source...done.  First Read =\n");
  // A start past the end of the file still leaves one read entry, with an empty name and no mers.
  EXPECT_EQ(beyond.mReadNames, (std::vector<std::string>{""}));
  EXPECT_EQ(beyond.DistinctMers(), 0u);

  // A chunk that runs past the end of the file stops at its last read.
  Index tail;
  Load(tail, ">a\nAAAA\n>b\nCCCC\n", 1, 9);
  EXPECT_EQ(tail.mReadNames, (std::vector<std::string>{"b"}));

  // Text before the first record: the file is no FASTA file.
  Index junk;
  EXPECT_THROW(Load(junk, "\njunk\n>a\nAAAA\n", 0, 0), NotFastaLine);
}

TEST_F(IndexTest, PlacesPerMerAreCapped) {
  Use(4);
  for (int limit : {3, 0}) {
    Index index;
    index.mMerLimit = limit;
    Load(index, ">a\nAAAAAAAA\n", 0, 0);
    // Eight As hold five AAAA windows; a limit of 3 keeps the first three, and a limit of 0 is
    // expected to keep one place.
    EXPECT_EQ(PlacesOf(index, "AAAA"), limit == 3 ? "0:0 0:1 0:2" : "0:0") << limit;
    index.ComputeMerStats();
    // mMean is the average count of places per distinct mer: one mer with 3 places gives 3, and
    // one mer with 1 place gives 1.
    EXPECT_EQ(index.mMean, limit == 3 ? 3.0f : 1.0f);
  }
}

TEST_F(IndexTest, KillListCountsAboveTheSeedLimitAreNotIndexed) {
  Use(4);
  SimpleMerHash::Allocate(997);
  mKill.Add("cccc", 200);
  mKill.Add("aaaa", 201);  // also kills TTTT, its reverse complement
  Index index;
  Load(index, ">a\nCCCCC\n>b\nAAAAATTTT\n", 0, 1);
  // Counts of 200 and 201 straddle the seed limit: CCCC at 200 stays indexed, while AAAA at 201
  // and its complement TTTT are dropped. That gives three killed windows, the two AAAA and the one
  // TTTT of read b.
  EXPECT_EQ(PlacesOf(index, "CCCC"), "0:0 0:1");
  EXPECT_EQ(PlacesOf(index, "AAAA"), "");
  EXPECT_EQ(PlacesOf(index, "TTTT"), "");
  EXPECT_EQ(PlacesOf(index, "AAAT"), "1:2");
  EXPECT_EQ(index.mKilledCount, 3u);
}

TEST_F(IndexTest, RepeatRemovalKeepsEmptyEntries) {
  Use(4);
  Index index;
  Load(index, ">a\nAAAAAAAAAAAAA\n>b\nCCCCC\n>c\nACGTT\n", 0, 2);
  // AAAA 10 places, CCCC 2, ACGT 1, CGTT 1.
  EXPECT_EQ(index.DistinctMers(), 4u);
  index.ComputeMerStats();
  EXPECT_FLOAT_EQ(index.mMean, 3.5f);
  EXPECT_FLOAT_EQ(index.mStdDev, 4.3588989f);  // sqrt((42.25 + 2.25 + 6.25 + 6.25) / 3)
  // RemoveRepeats(9) empties the 10-place AAAA list but keeps its entry, so DistinctMers stays 4,
  // and the filtered figures record that one mer of 10 places was removed.
  index.RemoveRepeats(9);
  EXPECT_EQ(index.DistinctMers(), 4u);
  EXPECT_EQ(PlacesOf(index, "AAAA"), "");
  EXPECT_EQ(PlacesOf(index, "CCCC"), "1:0 1:1");
  EXPECT_EQ(index.mFilteredCount, 1);
  EXPECT_EQ(index.mFilteredMax, 10);
  EXPECT_EQ(index.mFilteredMean, 10.0f);
}

TEST_F(IndexTest, StatisticsOfTinyChunks) {
  Use(4);
  Index none;
  Load(none, ">a\nAC\n", 0, 0);
  none.ComputeMerStats();
  // Two bases with k = 4 give no window, and every statistic is expected to be 0.
  none.RemoveRepeats(0);
  EXPECT_EQ(none.mMean, 0.0f);
  EXPECT_EQ(none.mStdDev, 0.0f);
  EXPECT_EQ(none.mFilteredMean, 0.0f);
  Index one;
  // GGGGGG has three GGGG windows: one mer, a mean of 3 and a spread of 0.
  Load(one, ">a\nGGGGGG\n", 0, 0);
  one.ComputeMerStats();
  EXPECT_EQ(one.mMean, 3.0f);
  EXPECT_EQ(one.mStdDev, 0.0f);
}

TEST_F(IndexTest, LongReadsAndLargeChunks) {
  // Positions beyond 4095 and read indexes beyond 2^19 decode to the right
  // read and position.
  Use(12);
  std::mt19937 random(5);
  Index index;
  // 524290 is two more than 2^19, which puts the long read at index 524289.
  const int many = 524290;
  index.mSourceReads.resize(many);
  for (int j = 0; j < many - 1; ++j) index.mSourceReads[j] = MakeRead("AAAAAAAAAAAA");
  std::string longRead = RandomBases(random, 9000);
  index.mSourceReads.back() = MakeRead(longRead);
  {
    StreamCapture capture;
    // BuildIndex indexes the mSourceReads filled in directly, without parsing FASTA; what it
    // prints is captured and dropped.
    index.BuildIndex(mKill);
  }
  EXPECT_EQ(PlacesOf(index, "AAAAAAAAAAAA").substr(0, 12), "0:0 1:0 2:0 ");
  // 8988 is the last window start of a 9000-base read with k = 12.
  for (int p : {0, 4095, 4096, 4097, 8988}) {
    std::string places = " " + PlacesOf(index, longRead.substr(p, 12)) + " ";
    EXPECT_NE(places.find(" " + std::to_string(many - 1) + ":" + std::to_string(p) + " "),
              std::string::npos)
        << p << places;
  }
  int read, position;
  index.DecodeLocation(index.MakeLocation(many - 1, 5000), read, position);
  EXPECT_EQ(read, many - 1);
  EXPECT_EQ(position, 5000);
}

TEST_F(IndexTest, ProgressLinesEvery5000Reads) {
  Use(8);
  std::string fasta;
  // Makes 5001 reads of 8 bases, each spelling its own index in base 4, so the text holds 40008
  // bases.
  for (int i = 0; i <= 5000; ++i) {
    std::string bases;
    for (int d = 0, v = i; d < 8; ++d, v /= 4) bases += "ACGT"[v % 4];
    fasta += ">r\n" + bases + "\n";
  }
  Index index;
  std::string printed = Load(index, fasta, 0, 5000);
  // LoadFactor is HashSize over the bucket count: 5000 / 6151 = 0.812876.
  EXPECT_EQ(printed,
            "\tScanning to first read in source...done.  First Read =>r\n"
            "\t5000 reads (40008 bases) added.  Hash buckets: 6151  HashSize =5000 "
            "LoadFactor=0.812876\n");
}

TEST_F(IndexTest, QueryLookupsInBothOrientations) {
  Use(8);
  Index index;
  Load(index, ">a\nTTACGGCAGG\n>b\nCCTGCCGTAA\n", 0, 1);  // b is a's reverse complement
  MerSearchResultVec<MerLocation> forward, reverse;
  Sequence3Bit query = MakeRead("GGACGGCAGGTT");
  // The query's window at 2, ACGGCAGG, also sits at position 2 of read a. The reverse lookup finds
  // it at position 0 of read b, whose first eight bases CCTGCCGT are its reverse complement.
  index.FindMerLocations(query, 2, forward, mKill);
  ASSERT_EQ(forward.size(), 1u);
  EXPECT_EQ(forward[0].mSourceRead, 0);
  EXPECT_EQ(forward[0].mSourcePos, 2);
  EXPECT_EQ(forward[0].mQueryPos, 2);
  EXPECT_EQ(forward[0].mNumLocations, 1);
  EXPECT_EQ(forward[0].mKillCount, 0);
  index.FindRevMerLocations(query, 2, reverse, mKill);
  ASSERT_EQ(reverse.size(), 1u);
  EXPECT_EQ(reverse[0].mSourceRead, 1);
  EXPECT_EQ(reverse[0].mSourcePos, 0);
  EXPECT_EQ(reverse[0].mQueryPos, 2);
}
