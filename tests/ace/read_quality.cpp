// The read-quality file: attaching records to reads, and the quality set-up.
#include <sstream>

#include <zlib.h>

#include <gtest/gtest.h>

#include "AceTestUtils.h"
#include "sequence/TestSupport.h"
#include "ParseUtils.h"

namespace {

// An assembly with the given reads (name, bases, orientation) in one contig,
// plus optionally a second contig holding the first read again.
AceFile Assembly(const std::vector<std::tuple<std::string, std::string, char>> &reads,
                 bool secondContigWithFirstRead = false) {
  // Every read starts at alignment position 1, and its orientation character goes straight into
  // mComplemented.
  AceFile ace;
  ace.resize(secondContigWithFirstRead ? 2 : 1);
  for (size_t c = 0; c < ace.size(); c++) {
    for (const auto &layout : reads) {
      Sequence read;
      read.mName = std::get<0>(layout);
      const std::string &bases = std::get<1>(layout);
      read.mBases.assign(bases.begin(), bases.end());
      ace[c].mReads.push_back(read);
      ace[c].mAlignStart.push_back(1);
      ace[c].mComplemented.push_back(std::get<2>(layout));
      // The second contig stops after one read, so only the first read's name is shared by both
      // contigs.
      if (c == 1) break;
    }
  }
  // The name index is built here so that the returned assembly is ready for a quality file to be
  // attached.
  ace.BuildReadHash();
  return ace;
}

// Returns only what GetReadsQuality printed to standard error; its return value is dropped.
std::string Attach(AceFile &ace, const std::string &qualityText) {
  std::istringstream in(qualityText);
  testing::internal::CaptureStderr();
  ace.GetReadsQuality(in);
  return testing::internal::GetCapturedStderr();
}

}  // namespace

// Worked cases. Complementing reverses the values: 10 20 30 40 gives 40 30 20 10. A pad '*' gets 0
// and takes no value, so "A*CG" with 10 20 30 gives 10 0 20 30, or 30 0 20 10 when complemented.
// Extra values are dropped. A short record keeps only its values and prints its message twice.
// Values may span lines, and the last line needs no newline. For a repeated name, the first record
// wins, and an empty record is skipped.
TEST(AceQuality, OrientationPadsAndCounts) {
  struct Case {
    const char *name;
    std::string bases;
    char orientation;
    std::string record;
    std::vector<int> expected;
    std::string messages;
  };
  const std::vector<Case> cases = {
      {"uncomplemented", "ACGT", 'U', ">r\n10 20\n30 40\n", {10, 20, 30, 40}, ""},
      {"complemented", "ACGT", 'C', ">r\n10 20 30 40\n", {40, 30, 20, 10}, ""},
      {"pad", "A*CG", 'U', ">r\n10 20 30\n", {10, 0, 20, 30}, ""},
      {"complemented with pad", "A*CG", 'C', ">r\n10 20 30\n", {30, 0, 20, 10}, ""},
      {"too many values", "ACG", 'U', ">r\n1 2 3 4 5\n", {1, 2, 3}, ""},
      {"too few values", "ACGTA", 'U', ">r\n1 2 3\n", {1, 2, 3},
       "r Hey tempsize=3 idx=3\t readsize=5\nr Hey tempsize=3 idx=3\t readsize=5\n"},
      {"no final newline", "ACG", 'U', ">r\n1 2\n3", {1, 2, 3}, ""},
      {"blank lines before the first record", "ACG", 'U', "\n \t\n>r\n7 8 9\n", {7, 8, 9}, ""},
      {"duplicate records: the first wins", "AC", 'U', ">r\n1 2\n>r\n3 4\n", {1, 2}, ""},
      {"a record without values is skipped", "AC", 'U', ">r\n>r\n5 6\n", {5, 6}, ""},
      {"other names are dropped", "AC", 'U', ">other\n1 1\n>r\n5 6\n>zz\n9 9\n", {5, 6}, ""},
  };
  // Each case gets a fresh one-read assembly with the read named "r", so no state carries over
  // from an earlier case.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    AceFile ace = Assembly({std::make_tuple(std::string("r"), c.bases, c.orientation)});
    EXPECT_EQ(Attach(ace, c.record), c.messages);
    EXPECT_EQ(ace[0].mReadQualities[0].mValues, c.expected);
  }
}

// A record with 3 values for 5 bases is kept as it is by GetReadsQuality. AddFakeQualityValues
// then replaces it with zeros of the read's length and reports the mismatch.
TEST(AceQuality, ShortQualityIsReplacedByZeros) {
  AceFile ace = Assembly({std::make_tuple(std::string("r"), std::string("ACGTA"), 'U')});
  Attach(ace, ">r\n1 2 3\n");
  testing::internal::CaptureStderr();
  ace.AddFakeQualityValues();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\t Forcing size to match: r readsize=5 qual size=3\n");
  EXPECT_EQ(ace[0].mReadQualities[0].mValues, std::vector<int>(5, 0));
}

// One record serves every contig that holds the name; each complemented copy gets the reversed
// values 3 2 1.
TEST(AceQuality, SameNameInTwoContigsBothComplemented) {
  AceFile ace = Assembly({std::make_tuple(std::string("r"), std::string("ACG"), 'C')}, true);
  Attach(ace, ">r\n1 2 3\n");
  EXPECT_EQ(ace[0].mReadQualities[0].mValues, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(ace[1].mReadQualities[0].mValues, (std::vector<int>{3, 2, 1}));
}

// readbuf is shared state between calls, holding the header line that ended the previous record.
// It is therefore set before the first call. The text after the name's first space becomes the
// description.
TEST(AceQuality, PendingHeaderCarriesNameAndDescription) {
  AceFile ace;
  std::istringstream in(">a\n1 2\n>b two words\n3\n>c x\n");
  readbuf.assign("^");
  SequenceQuality record;
  EXPECT_TRUE(ace.GetNextQuality(in, record));
  EXPECT_EQ(record.mName, "a");
  EXPECT_EQ(record.mDescription, "");
  EXPECT_EQ(record.mValues, (std::vector<int>{1, 2}));
  EXPECT_EQ(readbuf.c_str(), std::string(">b two words"));  // pending header
  EXPECT_TRUE(ace.GetNextQuality(in, record));
  EXPECT_EQ(record.mName, "b");
  EXPECT_EQ(record.mDescription, "two words");
  EXPECT_EQ(record.mValues, (std::vector<int>{3}));
  // A header with no values after it makes the call return false, yet its name and description are
  // still filled in.
  EXPECT_FALSE(ace.GetNextQuality(in, record));
  EXPECT_EQ(record.mName, "c");
  EXPECT_EQ(record.mDescription, "x");
}

// The consensus "ACG**" has 5 padded bases but only 3 BQ values. The contig quality is therefore
// forced to 5 values of 20, while mConsensusQuality keeps the 3 BQ values. Read r1 has no quality
// record, so it gets 5 zeros.
TEST(AceQuality, SetUpFillsMissingQualities) {
  AceFile ace;
  std::string messages = ReadAceText(
      ace, "AS 1 1\n\nCO c1 5 1 1 U\nACG**\n\nBQ\n30 31 32\n\nAF r1 U 1\nBS 1 5 r1\n\n"
           "RD r1 5 0 0\nACGTA\n\nQA 1 5 1 5\nDS \n");
  EXPECT_EQ(messages, "");
  ace.BuildReadHash();
  ace.CopyBQToQuality();
  testing::internal::CaptureStderr();
  ace.AddFakeQualityValues();
  // A consensus ending in pads has fewer BQ values than bases.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Forcing quality size match:c1 size=5 qual size=3 BQ.size=3\n");
  EXPECT_EQ(ace.mContigQualities[0].mValues, std::vector<int>(5, 20));
  EXPECT_EQ(ace[0].mConsensusQuality.mValues, (std::vector<int>{30, 31, 32}));
  EXPECT_EQ(ace[0].mReadQualities[0].mValues, std::vector<int>(5, 0));
}

// A quality file that cannot be opened makes ReadAll fail with the system's reason.
TEST(AceQuality, ReadAllReportsFilesItCannotOpen) {
  AceFile ace;
  std::string aceName = TEST_FIXTURES "/roundtrip.ace";
  std::string missing = "/nonexistent/reads.qual";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ace.ReadAll(aceName, missing));
  std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_NE(
      messages.find("ERROR: Unable to open /nonexistent/reads.qual: No such file or directory.\n"),
      std::string::npos);

  // Here the missing name is passed as the ACE file, and the reading stops there: only that file
  // is mentioned.
  AceFile none;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(none.ReadAll(missing, aceName));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\nReading /nonexistent/reads.qual...\n"
            "ERROR: Unable to open /nonexistent/reads.qual: No such file or directory.\n");
}

TEST(AceQuality, ReadAllAttachesQualitiesAndTrims) {
  ScratchDir dir;
  std::string qualName = dir.Path("ace_reads.qual");
  {
    std::ofstream out(qualName);
    // r2 has one value more than bases: the last is dropped, and counted.
    out << ">r2 desc\n5 6 7 8 9 10\n>r1\n1 2 3 4 5\n";
  }
  std::string aceName = TEST_FIXTURES "/roundtrip.ace";
  AceFile ace;
  ace.mReadTrimQuality = 3;
  ace.mContigTrimQuality = 35;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ace.ReadAll(aceName, qualName));
  std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_EQ(messages.substr(0, messages.find('\t')),
            "\nReading " + aceName + "...done.\nReading " + qualName + "...done.\n" +
                "WARNING: 3 of 5 reads of " + aceName + " have no quality in " + qualName +
                " (first: r3); their bases count as quality 0.\n" + "WARNING: 1 of 5 reads of " +
                aceName + " have a quality count that differs from their bases in " + qualName +
                " (0 too few, 1 too many; first: r2); their consensus votes may be wrong.\n");
  Contig &c1 = ace[0];
  EXPECT_EQ(c1.mReadQualities[0].mValues, (std::vector<int>{1, 2, 3, 4, 0, 5}));
  EXPECT_EQ(c1.mReadQualities[1].mValues, (std::vector<int>{10, 9, 0, 8, 7, 6}));  // 'C'
  EXPECT_EQ(c1.mReadQualities[1].mDescription, "desc");
  EXPECT_EQ(c1.mReadTrimStart[0], 2);
  EXPECT_EQ(c1.mReadTrimEnd[0], 5);
  EXPECT_EQ(c1.mTrimStart, 2);
  EXPECT_EQ(c1.mTrimEnd, 3);
  EXPECT_EQ(ace.mContigQualities[0].mValues, c1.mConsensusQuality.mValues);
}

// r1's 4000 values at 25 per line make the compressed stream long, and r2 must come out exactly as
// it does from plain text. Cutting the last 12 bytes damages the stream, so ReadAll fails and
// names the file.
TEST(AceQuality, ReadAllReadsGzipAndReportsDamagedQualities) {
  ScratchDir dir;
  std::string good = dir.Path("ace_quals.qual.gz");
  std::string bad = dir.Path("ace_quals_bad.qual.gz");
  std::string text = ">r1\n";
  for (int i = 0; i < 4000; i++) text += std::to_string(10 + i % 50) + (i % 25 == 24 ? "\n" : " ");
  text += ">r2\n5 6 7 8 9 10\n";
  {
    gzFile out = gzopen(good.c_str(), "wb");
    gzwrite(out, text.data(), (unsigned)text.size());
    gzclose(out);
  }
  std::string compressed = FileText(good);
  {
    std::ofstream out(bad, std::ios::binary);
    out << compressed.substr(0, compressed.size() - 12);  // cut inside the stream
  }
  std::string aceName = TEST_FIXTURES "/roundtrip.ace";
  AceFile ace;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ace.ReadAll(aceName, good));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ace[0].mReadQualities[1].mValues, (std::vector<int>{10, 9, 0, 8, 7, 6}));

  AceFile damaged;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(damaged.ReadAll(aceName, bad));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ERROR: " + bad +
                                                        " is damaged or truncated."),
            std::string::npos);
}

// The count of reads given qualities tells a quality file that names no read
// of the assembly from one that supplies some; the reads whose record holds
// fewer or more values than they have bases are counted apart, the first of
// them in assembly order (not in the file's order).
TEST(AceQuality, CountsReadsGivenQualities) {
  // Pads take no value, so r3 ("AC*GT") needs 4 values and gets "too many" for 5. Worked case:
  // with ">r2 1 2 3" then ">r1 1 2 3 4 5", r2 is too few and r1 too many. The first unfit read is
  // then r1 (read 0), since it comes first in assembly order. Signed values such as -1 and +2
  // still count as given.
  struct Case {
    std::string text;
    size_t given, tooFew, tooMany;
    int firstContig, firstRead;
  };
  const std::vector<Case> cases = {
      {"", 0, 0, 0, 0, 0},
      {">other\n10 20 30 40\n", 0, 0, 0, 0, 0},
      {">r1\n10 20 30 40\n", 1, 0, 0, 0, 0},
      {">r1\n10 20 30 40\n>r2\n-1 +2 3 4\n", 2, 0, 0, 0, 0},
      {">r2\n1 2 3\n>r1\n1 2 3 4 5\n", 2, 1, 1, 0, 0},
      {">r2\n1 2 3 4 5\n>r3\n1 2 3 4 5 6\n", 2, 0, 2, 0, 1},
      {">r3\n1\n>r1\n1 2 3 4\n>r2\n1\n", 3, 2, 0, 0, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    AceFile ace = Assembly({{"r1", "ACGT", 'U'}, {"r2", "ACGT", 'U'}, {"r3", "AC*GT", 'U'}});
    std::istringstream in(c.text);
    testing::internal::CaptureStderr();
    const AceFile::QualitiesGiven given = ace.GetReadsQuality(in);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(given.reads, c.given);
    EXPECT_EQ(given.tooFew, c.tooFew);
    EXPECT_EQ(given.tooMany, c.tooMany);
    // The first-unfit fields are checked only when some read was unfit.
    if (given.tooFew + given.tooMany != 0) {
      EXPECT_EQ(given.firstUnfitContig, c.firstContig);
      EXPECT_EQ(given.firstUnfitRead, c.firstRead);
    }
    // Count mismatches are not reading problems, so mReadProblem stays empty.
    EXPECT_EQ(ace.mReadProblem, "");
  }
}

// A file of another kind (FASTQ, FASTA given for qualities) or a value that is
// not an integer ends the reading at its line, which the problem names; the
// record it cuts short is given to no read.
TEST(AceQuality, RefusesWhatIsNoQualityFile) {
  // Each pair gives the input text and the expected mReadProblem. Line numbers count blank lines,
  // and a control byte is shown escaped. A bad value longer than 60 characters is cut to 60
  // followed by "...".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"@r1\nACGT\n+\nIIII\n", ": line 1 does not begin a FASTA record ('>'): it begins with '@'."},
      {"\n  \n12 13\n>r1\n1 2 3 4\n",
       ": line 3 does not begin a FASTA record ('>'): it begins with '1'."},
      {" >r1\n1 2 3 4\n", ": line 1 does not begin a FASTA record ('>'): it begins with ' '."},
      {"\x01>r1\n1 2 3 4\n",
       ": line 1 does not begin a FASTA record ('>'): it begins with '\\x01'."},
      {">r1\nACGT\n", ": line 2: 'ACGT' is not an integer quality value."},
      {">r2\n1 2 3 4\n>r1\n10 20\nabc 30\n", ": line 5: 'abc' is not an integer quality value."},
      {">r1\n10 2x 30 40\n", ": line 2: '2x' is not an integer quality value."},
      {">r1\n10 20 3.5 40\n", ": line 2: '3.5' is not an integer quality value."},
      {">r1\n10 20 - 40\n", ": line 2: '-' is not an integer quality value."},
      {">r1\n10 20 30 " + std::string(100, '7') + "x\n",
       ": line 2: '" + std::string(60, '7') + "...' is not an integer quality value."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.first);
    AceFile ace = Assembly({{"r1", "ACGT", 'U'}, {"r2", "ACGT", 'U'}});
    std::istringstream in(c.first);
    const AceFile::QualitiesGiven given = ace.GetReadsQuality(in);
    EXPECT_EQ(ace.mReadProblem, c.second);
    EXPECT_TRUE(ace[0].mReadQualities[0].mValues.empty());
    // Only where a complete r2 record comes before the bad line is one read given qualities. The
    // r1 record that the error cuts short is given to no read.
    EXPECT_EQ(given.reads, c.first.compare(0, 4, ">r2\n") == 0 ? 1u : 0u);
  }
}

// Every integer a quality file may hold is taken as it is: signs, leading
// zeros (two-digit fields), values beyond the int range held at it.
TEST(AceQuality, TakesEveryIntegerValue) {
  // Fields may be split by tabs, and leading zeros and signs are accepted. A value beyond the int
  // range is held at 2147483647.
  AceFile ace = Assembly({{"r1", "ACGTA", 'U'}});
  std::istringstream in(">r1\n00 07 -5 +12\t99999999999\n");
  ace.GetReadsQuality(in);
  EXPECT_EQ(ace.mReadProblem, "");
  EXPECT_EQ(ace[0].mReadQualities[0].mValues, (std::vector<int>{0, 7, -5, 12, 2147483647}));
}

// A zero byte would end its line early (values dropped, a name cut short):
// the reading stops at that line and says which.
TEST(AceQuality, ZeroByteEndsTheReading) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {std::string(">r1\n10 2") + '\0' + "0 30 40\n>r2\n1 2 3 4\n", ": line 2 holds a zero byte."},
      {std::string(">r1\n10 20 30 40\n>r") + '\0' + "2\n1 2 3 4\n", ": line 3 holds a zero byte."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.second);
    AceFile ace = Assembly({{"r1", "ACGT", 'U'}, {"r2", "ACGT", 'U'}});
    std::istringstream in(c.first);
    ace.GetReadsQuality(in);
    EXPECT_EQ(ace.mReadProblem, c.second);
  }
}
