// The ACE contig writer and the synthetic base segments.
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "AceTestUtils.h"

namespace {

// A read to place: its name, its 1-based start on the consensus (start 1 is consensus index 0),
// and its bases.
struct PlacedRead {
  std::string name;
  int start;
  std::string bases;
};

// Builds a contig named "c". mReads, mAlignStart and mComplemented are pushed in step, so the
// three lists start the same length and every read is marked 'U'. Tests that want unequal lists
// shrink them afterwards.
Contig MakeContig(const std::string &consensus, const std::vector<PlacedRead> &reads) {
  Contig contig;
  contig.mName = "c";
  contig.mBases.assign(consensus.begin(), consensus.end());
  for (const PlacedRead &placed : reads) {
    Sequence read;
    read.mName = placed.name;
    read.mBases.assign(placed.bases.begin(), placed.bases.end());
    contig.mReads.push_back(read);
    contig.mAlignStart.push_back(placed.start);
    contig.mComplemented.push_back('U');
  }
  return contig;
}

// Writes a contig; returns its text, and standard error in `messages`.
std::string Write(Contig &contig, std::string *messages = nullptr) {
  std::ostringstream out;
  // Both streams are captured so WriteAce's messages stay out of the test log. Standard output is
  // thrown away; only standard error is handed back.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  contig.WriteAce(out);
  std::string err = testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  if (messages) *messages = err;
  return out.str();
}

// The text between "BQ\n" and the first "AF" line (or the end).
std::string BQBlock(const std::string &text) {
  // Adding 3 skips the "BQ\n" itself. The block ends at the first "AF " line, which the tests'
  // contigs have whenever they have a read.
  size_t from = text.find("BQ\n") + 3;
  size_t to = text.find("AF ", from);
  // With no AF line, the block runs to the first triple newline and keeps those three newlines.
  if (to == std::string::npos) to = text.find("\n\n\n", from) + 3;
  return text.substr(from, to - from);
}

// Each segment becomes "start-end:read" with a trailing space, so a contig with no segments gives
// "".
std::string Segments(const Contig &contig) {
  std::ostringstream out;
  for (const BaseSegment &s : contig.mBaseSegments)
    out << s.start << "-" << s.end << ":" << s.readName << " ";
  return out.str();
}

// count consecutive integers from `from`, each followed by a space; Values(99, 21) is "99 100 ...
// 119 ".
std::string Values(int from, int count) {
  std::string text;
  for (int i = 0; i < count; i++) text += std::to_string(from + i) + " ";
  return text;
}

}  // namespace

TEST(AceWrite, BQLinesHold50ThenLines49) {
  struct Case {
    int values;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {120, Values(0, 50) + "\n" + Values(50, 49) + "\n" + Values(99, 21) + "\n\n"},
      {99, Values(0, 50) + "\n" + Values(50, 49) + "\n\n\n"},
      {50, Values(0, 50) + "\n\n\n"},
      {3, Values(0, 3) + "\n\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.values);
    // An all-'A' consensus has no pads, so consensus position i gets value i.
    Contig contig = MakeContig(std::string(c.values, 'A'), {{"r", 1, std::string(c.values, 'A')}});
    for (int i = 0; i < c.values; i++) contig.mConsensusQuality.mValues.push_back(i);
    EXPECT_EQ(BQBlock(Write(contig)), c.expected);
  }
}

TEST(AceWrite, PadsHaveNoBQValueAndMissingValuesAreZero) {
  Contig contig = MakeContig("A*CGT", {{"r", 1, "A*CGT"}});
  // mValues is indexed by padded position. A gets 7, the pad's 0 is not written, C gets 8, and G
  // and T lie past the vector's end, so they are written as 0.
  contig.mConsensusQuality.mValues = {7, 0, 8};  // G and T have no value
  EXPECT_EQ(BQBlock(Write(contig)), "7 8 0 0 \n\n");
}

TEST(AceWrite, ConsensusAndReadsIn50CharacterLines) {
  // 51 bases wrap to a line of 50 and a line of 1. The CO fields are length 51, 1 read and 1 base
  // segment. A 50-base read with no stored QA line gets "QA 1 49 1 49", one less than its length.
  Contig contig = MakeContig(std::string(51, 'C'), {{"r", 1, std::string(50, 'C')}});
  std::string text = Write(contig);
  EXPECT_NE(text.find("CO c 51 1 1 U\n" + std::string(50, 'C') + "\nC\n\nBQ\n"), std::string::npos);
  EXPECT_NE(text.find("RD r 50 0 0\n" + std::string(50, 'C') + "\n\nQA 1 49 1 49\nDS \n\n"),
            std::string::npos);
  // The whole contig text ends with three newlines.
  EXPECT_EQ(text.substr(text.size() - 3), "\n\n\n");
}

TEST(AceWrite, QALines) {
  // Three 600-base reads with no stored QA lines: each gets the default "QA 1 599 1 599".
  Contig contig = MakeContig(std::string(600, 'A'), {{"a", 1, std::string(600, 'A')},
                                                     {"b", 1, std::string(600, 'A')},
                                                     {"c", 1, std::string(600, 'A')}});
  EXPECT_NE(Write(contig).find("\nQA 1 599 1 599\nDS \n"), std::string::npos);
  // Stored QA lines are used by read index. Read a gets its own, read b's empty entry is written
  // as an empty line, and read c, past the list's end, falls back to the default.
  contig.mQALines = {"QA 5 9 5 9", ""};  // shorter than the read list
  std::string text = Write(contig);
  EXPECT_NE(text.find("\nQA 5 9 5 9\nDS \n"), std::string::npos);
  EXPECT_NE(text.find("\n\nDS \n\nRD c"), std::string::npos);  // stored empty line
  EXPECT_NE(text.find("\nQA 1 599 1 599\nDS \n\n\n"), std::string::npos);
}

TEST(AceWrite, SegmentCountMismatchIsRepaired) {
  // Three explicit segments agree with mNumBaseSeqs = 3, so they are written as given and nothing
  // is printed.
  Contig contig = MakeContig("ACGTAC", {{"a", 1, "ACGTAC"}, {"b", 1, "ACGTAC"}});
  contig.mBaseSegments = {{1, 2, "a"}, {3, 4, "b"}, {5, 6, "a"}};
  contig.mNumBaseSeqs = 3;
  std::string messages;
  std::string text = Write(contig, &messages);
  EXPECT_EQ(messages, "");
  EXPECT_NE(text.find("BS 1 2 a\nBS 3 4 b\nBS 5 6 a\n\n"), std::string::npos);

  // With a count of 4, the writer warns and rebuilds the segments. The contig ends with one
  // segment 1-6 from read a, and the CO line's segment count becomes 1.
  contig.mNumBaseSeqs = 4;
  text = Write(contig, &messages);
  EXPECT_EQ(messages,
            "WARNING: c mBaseSegments.size()=3 mNumBaseSeqs = 4\n"
            "\tFIXED: c mBaseSegments.size()=1 mNumBaseSeqs = 1\n");
  EXPECT_NE(text.find("CO c 6 2 1 U\n"), std::string::npos);
  EXPECT_NE(text.find("BS 1 6 a\n\n"), std::string::npos);
}

TEST(AceWrite, MissingAlignStartsAreWrittenAsZeroU) {
  Contig contig = MakeContig("ACGT", {{"a", 1, "ACGT"}, {"b", 2, "CGT"}});
  contig.mBaseSegments = {{1, 4, "a"}};
  contig.mNumBaseSeqs = 1;
  // The start and strand lists are cut to one entry for two reads. An error naming both sizes is
  // printed, and read b is still written, as "U 0".
  contig.mAlignStart.resize(1);
  contig.mComplemented.resize(1);
  std::string messages;
  std::string text = Write(contig, &messages);
  EXPECT_EQ(messages, "ERROR mAlignStart.size()=1 mReads.size()=2\n");
  EXPECT_NE(text.find("AF a U 1\nAF b U 0\n"), std::string::npos);
}

// ComputeSyntheticBS is given only reads, and the segments it builds are checked.
TEST(AceWrite, SyntheticSegments) {
  std::string consensus150 = std::string(150, 'A');
  std::string disagreeAt60 = std::string(100, 'A');
  disagreeAt60[60] = 'C';
  struct Case {
    const char *name;
    std::string consensus;
    std::vector<PlacedRead> reads;
    std::string segments;
  };
  // In the first case r1 covers 1-100 and r2 covers 51-150: r1 holds until its end, then r2 takes
  // 101-150. When r1's base at index 60 (position 61) disagrees, r1's segment stops at 60.
  // Lowercase n, X, x and pads agree with any read base, and a contig that no read agrees with
  // gets no segment.
  const std::vector<Case> cases = {
      {"two agreeing reads", consensus150,
       {{"r1", 1, std::string(100, 'A')}, {"r2", 51, std::string(100, 'A')}},
       "1-100:r1 101-150:r2 "},
      {"first read disagrees", consensus150,
       {{"r1", 1, disagreeAt60}, {"r2", 51, std::string(100, 'A')}}, "1-60:r1 61-150:r2 "},
      // After a segment ends, the next pass starts right there, so the
      // segments tile the consensus even when the next read has a lower index.
      {"next read has a lower index", consensus150,
       {{"r2", 51, std::string(100, 'A')}, {"r1", 1, std::string(100, 'A')}},
       "1-100:r1 101-150:r2 "},
      {"N, X and pads agree with any base", "AnXx*a",
       {{"r", 1, "ACGTAa"}}, "1-6:r "},
      {"case does not matter", "acGT", {{"r", 1, "ACgt"}}, "1-4:r "},
      {"no read agrees", "AC", {{"r", 1, "GG"}}, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Contig contig = MakeContig(c.consensus, c.reads);
    testing::internal::CaptureStderr();
    contig.ComputeSyntheticBS();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Segments(contig), c.segments);
    // The stored segment count is kept equal to the number of segments built.
    EXPECT_EQ(contig.mNumBaseSeqs, (int)contig.mBaseSegments.size());
  }
}

// Read r starts at 13 with 8 bases, covering positions 13-20 (indexes 12-19). Indexes 0-11 and
// 20-21 are uncovered, 12 + 2 = 14 in all. Standard output lists only indexes 0 through 8 as
// examples.
TEST(AceWrite, SyntheticSegmentsReportUncoveredPositions) {
  // Positions 0..11 and 20..21 are covered by no read.
  Contig contig = MakeContig(std::string(22, 'A'), {{"r", 13, "AAAAAAAA"}});
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  contig.ComputeSyntheticBS();
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Segments(contig), "13-20:r ");
  EXPECT_EQ(err,
            "\nc\tSyntheticBS WARNING: Unable to find read for 14 consensus positions.\n"
            "For example: \nmReads.size=1\nmAlignStart.size=1\n");
  std::string expected;
  for (int p = 0; p < 9; p++) expected += "\tconsensus " + std::to_string(p) + "\n";
  EXPECT_EQ(out, expected);
}

// A contig with no reads sits ahead of one with two reads, and the text must read back into the
// same assembly.
TEST(AceWrite, ContigWithoutReadsReadsBack) {
  AceFile ace;
  ace.resize(2);
  ace[0] = MakeContig("TTT", {});
  ace[0].mName = "empty";
  ace[0].mConsensusQuality.mValues = {9, 9, 9};
  ace[1] = MakeContig("ACGT", {{"a", 1, "ACGT"}, {"b", 2, "CGT"}});
  ace[1].mConsensusQuality.mValues = {1, 2, 3, 4};
  ace[1].mQALines = {"QA 1 4 1 4", "QA 1 3 1 3"};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  std::string text = WriteAceText(ace);
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  // The first "AF " in the text is contig a's, so the empty contig wrote no AF line.
  EXPECT_EQ(text.find("AF "), text.find("AF a"));  // the empty contig has no AF lines

  AceFile again;
  EXPECT_EQ(ReadAceText(again, text), "");
  ExpectSameAssembly(ace, again, "contig without reads");
}

TEST(AceWrite, SyntheticSegmentsTileEveryAgreeingPosition) {
  // The fixed seed makes all 200 random contigs the same on every run, so a failing trial number
  // can be reproduced.
  std::mt19937 random(11);
  const char letters[] = "ACGT*N";
  for (int trial = 0; trial < 200; trial++) {
    int length = 1 + random() % 120;
    std::string consensus;
    for (int i = 0; i < length; i++) consensus += letters[random() % 6];
    std::vector<PlacedRead> reads;
    int count = random() % 8;
    for (int r = 0; r < count; r++) {
      // Starts range from -5 to length+4, so reads can overhang either end of the consensus.
      int start = -5 + (int)(random() % (length + 10));
      int readLength = 1 + random() % 40;
      std::string bases;
      for (int k = 0; k < readLength; k++) {
        int p = start - 1 + k;
        // A base inside the consensus is copied about five times in six; the rest are random, so
        // some reads disagree. The `&&` draws a number only for in-range positions.
        bool copy = p >= 0 && p < length && random() % 6 != 0;
        bases += copy ? consensus[p] : letters[random() % 4];
      }
      reads.push_back({"r" + std::to_string(r), start, bases});
    }
    Contig contig = MakeContig(consensus, reads);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    contig.ComputeSyntheticBS();
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();

    // The property checked: segments come in order and never overlap, and a position is covered
    // exactly when some read over it agrees, with '*' and 'N' in the consensus agreeing with
    // anything.
    std::vector<int> inSegment(length, 0);
    int previousEnd = 0;
    for (const BaseSegment &segment : contig.mBaseSegments) {
      ASSERT_LE(segment.start, segment.end);
      // previousEnd starts at 0, so this also requires the first segment to start at 1 or later.
      ASSERT_GT(segment.start, previousEnd);  // in order, never overlapping
      previousEnd = segment.end;
      // Segments are 1-based and inclusive, so a segment s-e marks indexes s-1 through e-1.
      for (int p = segment.start - 1; p < segment.end; p++) inSegment[p] = 1;
    }
    for (int p = 0; p < length; p++) {
      bool agreed = false;
      for (const PlacedRead &read : reads) {
        // k is the read's own index for consensus index p; start 1 puts read index 0 at p = 0.
        int k = p - read.start + 1;
        if (k < 0 || k >= (int)read.bases.size()) continue;
        char c = consensus[p];
        agreed |= c == '*' || c == 'N' || read.bases[k] == c;
      }
      EXPECT_EQ(inSegment[p], agreed ? 1 : 0) << "trial " << trial << " position " << p;
    }
  }
}
