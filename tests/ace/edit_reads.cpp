// Removing and copying reads, re-basing align starts, cutting trailing pads.
#include <random>

#include <gtest/gtest.h>

#include "AceFile.h"
#include "split_test_contigs.h"

using namespace splittest;

namespace {

Contig ThreeReads() {
  return MakeContig("c", "ACGTACGTAC",
                    {{"A", 1, "ACGT", 11, 'U', "t1"}, {"B", 3, "GTAC", 12, 'C', "t1"}, {"C", 5, "ACGT", 13, 'U', "t2"}});
}

std::vector<int> TemplateReadIndexes(Contig &c, const std::string &templ) {
  std::vector<int> found;
  auto range = c.mTemplateReads.equal_range(templ);
  for (auto it = range.first; it != range.second; ++it) found.push_back(it->second);
  return found;
}

// The elements of a hash container, in its iteration order.
template <class Map>
std::vector<std::pair<std::string, int>> Entries(const Map &map) {
  return std::vector<std::pair<std::string, int>>(map.begin(), map.end());
}

}  // namespace

TEST(EditReads, RemoveFirstReadShiftsEveryListAndRebuildsIndexes) {
  Contig c = ThreeReads();
  c.mBaseSegments = {{1, 4, "A"}, {5, 10, "C"}};
  c.mNumBaseSeqs = 2;
  c.RemoveRead("A");
  EXPECT_EQ(ReadNames(c), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(c.mAlignStart, (std::vector<int>{3, 5}));
  EXPECT_EQ(c.mComplemented, (std::vector<char>{'C', 'U'}));
  ASSERT_EQ(c.mReadQualities.size(), 2u);
  EXPECT_EQ(c.mReadQualities[0].mValues[0], 12);
  EXPECT_EQ(c.mReadQualities[1].mValues[0], 13);
  EXPECT_EQ(c.mReadTrimStart.size(), 2u);
  EXPECT_EQ(c.mReadTrimEnd.size(), 2u);
  EXPECT_EQ(c.mQALines.size(), 2u);
  EXPECT_EQ(c.mReadIdxMap.size(), 2u);
  EXPECT_EQ(c.mReadIdxMap["B"], 0);
  EXPECT_EQ(c.mReadIdxMap["C"], 1);
  EXPECT_EQ(TemplateReadIndexes(c, "t1"), (std::vector<int>{0}));
  EXPECT_EQ(TemplateReadIndexes(c, "t2"), (std::vector<int>{1}));
  EXPECT_EQ(c.mReadTemplates.count("A"), 0u);
  EXPECT_TRUE(c.mBaseSegments.empty());
  EXPECT_EQ(c.mNumBaseSeqs, 2);  // kept; the writer repairs the segments
  EXPECT_EQ(c.mNumReads, 2);
  EXPECT_EQ(Bases(c), "ACGTACGTAC");
}

TEST(EditReads, RemoveOnlyReadAndUnknownName) {
  Contig c = MakeContig("c", "ACGT", {{"A", 1, "ACGT"}});
  testing::internal::CaptureStderr();
  c.RemoveRead("nothere");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't remove nothere Not in index.\n");
  EXPECT_EQ(ReadNames(c), (std::vector<std::string>{"A"}));
  EXPECT_EQ(c.mNumReads, 1);

  c.RemoveRead("A");
  EXPECT_TRUE(c.mReads.empty() && c.mReadQualities.empty() && c.mAlignStart.empty() && c.mComplemented.empty() &&
              c.mQALines.empty() && c.mReadIdxMap.empty() && c.mTemplateReads.empty());
  EXPECT_EQ(c.mNumReads, 0);
  EXPECT_EQ(Bases(c), "ACGT");
}

// A stale index entry (a name whose entry points at another read) must not
// remove that other read.
TEST(EditReads, StaleIndexEntryRemovesNothing) {
  Contig c = ThreeReads();
  c.mReadIdxMap["gone"] = 1;
  testing::internal::CaptureStderr();
  c.RemoveRead("gone");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't remove gone Not in index.\n");
  EXPECT_EQ(ReadNames(c), (std::vector<std::string>{"A", "B", "C"}));
}

// Lists shorter than the read list lose only the entries they have.
TEST(EditReads, RemoveWithShortPerReadLists) {
  Contig c = ThreeReads();
  c.mReadQualities.resize(1);
  c.mQALines.clear();
  c.mReadTrimEnd.resize(2);
  c.RemoveRead("C");
  c.RemoveRead("A");
  EXPECT_EQ(ReadNames(c), (std::vector<std::string>{"B"}));
  EXPECT_TRUE(c.mReadQualities.empty());
  EXPECT_TRUE(c.mQALines.empty());
  EXPECT_EQ(c.mReadTrimEnd.size(), 1u);
}

// Removing a list at once gives exactly what removing the names one by one
// gives, duplicate names and absent names included.
TEST(EditReads, RemoveReadsMatchesOneByOne) {
  std::mt19937 random(5);
  for (int round = 0; round < 200; round++) {
    Contig c;
    c.mName = "c";
    c.mBases.assign(40, 'A');
    int reads = 1 + random() % 12;
    for (int i = 0; i < reads; i++) {
      std::string name = std::string(1, (char)('a' + random() % 5));
      AddRead(c, {name, (int)(random() % 30), "ACGTA", (int)(random() % 40), random() % 2 ? 'U' : 'C',
                  random() % 2 ? "t" + std::to_string(random() % 3) : ""});
    }
    // An index as the assembly builds it: a duplicated name maps to its
    // later read.
    std::vector<std::string> names;
    int listed = random() % 8;
    for (int i = 0; i < listed; i++) names.push_back(std::string(1, (char)('a' + random() % 6)));

    Contig oneByOne = c;
    testing::internal::CaptureStderr();
    for (const std::string &name : names) oneByOne.RemoveRead(name);
    std::string oneByOneErr = testing::internal::GetCapturedStderr();
    Contig atOnce = c;
    testing::internal::CaptureStderr();
    atOnce.RemoveReads(names);
    std::string atOnceErr = testing::internal::GetCapturedStderr();

    ASSERT_EQ(atOnceErr, oneByOneErr);
    ASSERT_EQ(ReadNames(atOnce), ReadNames(oneByOne));
    ASSERT_EQ(atOnce.mAlignStart, oneByOne.mAlignStart);
    ASSERT_EQ(atOnce.mComplemented, oneByOne.mComplemented);
    ASSERT_EQ(atOnce.mQALines, oneByOne.mQALines);
    ASSERT_EQ(atOnce.mNumReads, oneByOne.mNumReads);
    ASSERT_EQ(atOnce.mBaseSegments.size(), oneByOne.mBaseSegments.size());
    ASSERT_EQ(Entries(atOnce.mReadIdxMap), Entries(oneByOne.mReadIdxMap));
    ASSERT_EQ(Entries(atOnce.mTemplateReads), Entries(oneByOne.mTemplateReads));
    for (size_t i = 0; i < atOnce.mReadQualities.size(); i++)
      ASSERT_EQ(atOnce.mReadQualities[i].mValues, oneByOne.mReadQualities[i].mValues);
  }
}

TEST(EditReads, CopyTwoReadsIntoEmptyContig) {
  Contig source = MakeContig("s", "ACGTACGTAC", {{"A", 1, "ACGT", 11, 'U', "t1"}, {"B", 3, "GTAC", 12, 'C'}});
  source.mReadTrimStart = {1, 2};
  source.mReadTrimEnd = {3, 3};
  Contig before = source;
  Contig dest;
  dest.mName = "d";
  dest.mTrimStart = dest.mTrimEnd = 7;
  source.CopyRead(dest, "A");
  source.CopyRead(dest, "B");
  EXPECT_EQ(ReadNames(dest), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(dest.mReadIdxMap["A"], 0);
  EXPECT_EQ(dest.mReadIdxMap["B"], 1);
  EXPECT_EQ(dest.mAlignStart, (std::vector<int>{1, 3}));
  EXPECT_EQ(dest.mComplemented, (std::vector<char>{'U', 'C'}));
  EXPECT_EQ(dest.mReadTrimStart, (std::vector<int>{1, 2}));
  EXPECT_EQ(dest.mReadTrimEnd, (std::vector<int>{3, 3}));
  EXPECT_EQ(dest.mQALines, source.mQALines);
  EXPECT_EQ(dest.mReads[0].mDescription, source.mReads[0].mDescription);
  EXPECT_EQ(dest.mReadQualities[1].mValues, source.mReadQualities[1].mValues);
  ASSERT_EQ(dest.mBaseSegments.size(), 1u);
  EXPECT_EQ(dest.mBaseSegments[0].start, 0);
  EXPECT_EQ(dest.mBaseSegments[0].end, 0);
  EXPECT_EQ(dest.mBaseSegments[0].readName, "B");
  EXPECT_EQ(dest.mTrimStart, 0);
  EXPECT_EQ(dest.mTrimEnd, 0);
  // Template carried for A only; B has no TEMPLATE: field; directions and
  // counts are not carried.
  EXPECT_EQ(TemplateReadIndexes(dest, "t1"), (std::vector<int>{0}));
  EXPECT_EQ(dest.mReadTemplates.size(), 1u);
  EXPECT_TRUE(dest.mReadDirections.empty());
  EXPECT_EQ(dest.mNumReads, 0);
  EXPECT_TRUE(dest.mBases.empty());
  // The source is unchanged.
  EXPECT_EQ(ReadNames(source), ReadNames(before));
  EXPECT_EQ(source.mReadTemplates.size(), before.mReadTemplates.size());
}

TEST(EditReads, CopyUnknownReadAndMissingSourceLists) {
  Contig source = MakeContig("s", "ACGTACGTAC", {{"A", 1, "ACGT"}, {"B", 3, "GTAC"}});
  Contig dest;
  testing::internal::CaptureStdout();
  source.CopyRead(dest, "Z");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't move Z Doesn't exist.\n");
  EXPECT_TRUE(dest.mReads.empty());
  EXPECT_TRUE(dest.mQALines.empty());

  // A source read from a file without QA records, with a short quality list:
  // the copy gets the writer's QA line and an empty quality, nothing read
  // outside the source's lists.
  source.mQALines.clear();
  source.mReadQualities.resize(1);
  source.CopyRead(dest, "B");
  ASSERT_EQ(dest.mQALines.size(), 1u);
  EXPECT_EQ(dest.mQALines[0], "QA 1 3 1 3");
  ASSERT_EQ(dest.mReadQualities.size(), 1u);
  EXPECT_TRUE(dest.mReadQualities[0].mValues.empty());
}

TEST(EditReads, FixupAlignStarts) {
  Contig c = MakeContig("c", "A", {{"a", 120, "A"}, {"b", 95, "A"}, {"c", 300, "A"}});
  int minStart = -1, maxStart = -1;
  c.FixupAlignStarts(0, minStart, maxStart);
  EXPECT_EQ(minStart, 95);
  EXPECT_EQ(maxStart, 300);
  EXPECT_EQ(c.mMinAlignStart, 95);
  EXPECT_EQ(c.mMaxAlignStart, 300);
  EXPECT_EQ(c.mAlignStart, (std::vector<int>{25, 0, 205}));

  c.FixupAlignStarts(-3, minStart, maxStart);
  EXPECT_EQ(c.mAlignStart, (std::vector<int>{22, -3, 202}));

  Contig empty;
  empty.FixupAlignStarts(0, minStart, maxStart);
  EXPECT_EQ(empty.mMinAlignStart, 99999999);
  EXPECT_EQ(empty.mMaxAlignStart, 0);
  EXPECT_EQ(minStart, 99999999);
  EXPECT_EQ(maxStart, 0);

  // Starts beyond 99999999 (as an AF line may give) still move to the offset.
  Contig far = MakeContig("f", "A", {{"a", 2147483647, "A"}, {"b", 150000000, "A"}});
  far.FixupAlignStarts(0, minStart, maxStart);
  EXPECT_EQ(minStart, 150000000);
  EXPECT_EQ(maxStart, 2147483647);
  EXPECT_EQ(far.mAlignStart, (std::vector<int>{1997483647, 0}));
}

TEST(EditReads, TrimPadTail) {
  struct Case {
    std::string consensus, expected;
    size_t qualities;
  };
  for (const Case &t : std::vector<Case>{{"ACG**", "ACG", 3},
                                         {"AC*G", "AC*G", 4},
                                         {"***", "", 0},
                                         {"AC*-", "AC*-", 4},
                                         {"A-**", "A-", 2},
                                         {"", "", 0}}) {
    Contig c = MakeContig("c", t.consensus, {});
    c.mNumPaddedBases = 99;
    c.TrimPadTail();
    EXPECT_EQ(Bases(c), t.expected) << t.consensus;
    EXPECT_EQ(c.mConsensusQuality.mValues.size(), t.qualities) << t.consensus;
    if (t.expected != t.consensus) {
      EXPECT_EQ(c.mNumPaddedBases, (int)t.expected.size());
    }
  }
  // A quality list already shorter than the consensus (pads at the end have
  // no BQ value) is cut only where it is longer.
  Contig c = MakeContig("c", "AC**", {});
  c.mConsensusQuality.mValues.resize(2);
  c.TrimPadTail();
  EXPECT_EQ(c.mConsensusQuality.mValues.size(), 2u);
}
