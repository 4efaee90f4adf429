// The assembly data model: read-name index, contig copies, ReadSize order.
#include <algorithm>

#include <gtest/gtest.h>

#include "AceFile.h"

namespace {

// Builds a read with only its name and bases set; every other Sequence field keeps its default.
Sequence MakeRead(const std::string &name, const std::string &bases) {
  Sequence read;
  read.mName = name;
  read.mBases.assign(bases.begin(), bases.end());
  return read;
}

}  // namespace

// BuildReadHash fills mReadHash with one name-to-contig-index entry per read, in ascending contig
// order here. Each contig's mReadIdxMap gives a read's index within that contig: r7 is contig 1's
// second read, so its index is 1.
TEST(AceModel, ReadHashListsEveryContigOfAName) {
  AceFile ace;
  ace.resize(2);
  ace[0].mReads.push_back(MakeRead("r7", "AC"));
  ace[1].mReads.push_back(MakeRead("r1", "AC"));
  ace[1].mReads.push_back(MakeRead("r7", "AC"));
  ace.BuildReadHash();
  std::vector<int> indexes;
  auto range = ace.mReadHash.equal_range("r7");
  for (auto it = range.first; it != range.second; ++it) indexes.push_back(it->second);
  EXPECT_EQ(indexes, (std::vector<int>{0, 1}));
  EXPECT_EQ(ace[1].mReadIdxMap["r7"], 1);
}

// "r7" sits at indexes 2 and 5. The per-contig map keeps the later index, 5, while mReadHash holds
// one entry per read, so it counts 2.
TEST(AceModel, DuplicateNameInOneContigKeepsLaterIndex) {
  AceFile ace;
  ace.resize(1);
  for (const char *name : {"a", "b", "r7", "c", "d", "r7"}) ace[0].mReads.push_back(MakeRead(name, "A"));
  ace.BuildReadHash();
  EXPECT_EQ(ace[0].mReadIdxMap["r7"], 5);
  EXPECT_EQ(ace.mReadHash.count("r7"), 2u);
}

TEST(AceModel, ContigCopyIsIndependent) {
  Contig original;
  original.mName = "c1";
  original.mReads.push_back(MakeRead("r1", "ACGT"));
  original.mReadIdxMap["r1"] = 0;
  original.mBaseSegments.push_back(BaseSegment{1, 4, "r1"});
  Contig copy = original;
  copy.mReads[0].mBases[0] = 'T';
  copy.mReadIdxMap["r2"] = 1;
  copy.mBaseSegments[0].end = 2;
  EXPECT_EQ(original.mReads[0].mBases[0], 'A');
  EXPECT_EQ(original.mReadIdxMap.count("r2"), 0u);
  EXPECT_EQ(original.mBaseSegments[0].end, 4);
  // Self-assignment must leave the copy's edited values in place.
  copy = copy;
  EXPECT_EQ(copy.mBaseSegments[0].end, 2);
}

// ReadSize orders by its second value, largest first: 25, 10, 0 puts contigs 5, 3, 4.
TEST(AceModel, ReadSizeSortsLargestFirst) {
  std::vector<ReadSize> sizes = {{3, 10}, {4, 0}, {5, 25}};
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes[0].contigIndex, 5);
  EXPECT_EQ(sizes[1].contigIndex, 3);
  EXPECT_EQ(sizes[2].contigIndex, 4);
}
