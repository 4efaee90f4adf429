// The ACE reader: the golden round trip and the tolerance table.
#include <algorithm>
#include <fstream>
#include <sstream>

#include <zlib.h>

#include <gtest/gtest.h>

#include "AceTestUtils.h"
#include "sequence/TestSupport.h"
#include "EndProgram.h"

namespace {

// One line per contig: name|consensus|BQ values|reads (name@start+orientation,
// description in brackets)|segment count.
std::string Summary(AceFile &ace) {
  std::ostringstream out;
  for (Contig &contig : ace) {
    out << contig.mName << "|" << Text(contig.mBases) << "|";
    for (int value : contig.mConsensusQuality.mValues) out << value << " ";
    out << "|";
    for (size_t r = 0; r < contig.mReads.size(); r++) {
      out << contig.mReads[r].mName << "@";
      if (r < contig.mAlignStart.size()) out << contig.mAlignStart[r];
      if (r < contig.mComplemented.size()) out << contig.mComplemented[r];
      out << "[" << contig.mReads[r].mDescription << "]" << Text(contig.mReads[r].mBases) << " ";
    }
    out << "|" << contig.mBaseSegments.size() << "\n";
  }
  return out.str();
}

const char *kHeader = "AS 1 2\n\nCO c1 4 2 1 U\nACGT\n\n";
const char *kQualities = "BQ\n10 20 30 40\n\n";
const char *kAligns = "AF r1 U 1\nAF r2 C 2\n";
const char *kSegments = "BS 1 4 r1\n\n";
const char *kReads =
    "\nRD r1 4 0 0\nACGT\n\nQA 1 4 1 4\nDS a\n\nRD r2 3 0 0\nCGT\n\nQA 1 3 1 3\nDS b\n\n";

struct ToleranceCase {
  const char *name;
  std::string text;
  std::string summary;
  std::string messages;
  std::string problem = "";  // why the reader refused the text, when it did
};

}  // namespace

TEST(AceRead, GoldenRoundTrip) {
  AceFile ace;
  std::string stderrText = ReadAceText(ace, FileText(TEST_FIXTURES "/roundtrip.ace"));
  EXPECT_EQ(stderrText, "");
  ASSERT_EQ(ace.size(), 2u);
  EXPECT_EQ(ace.mValid, 1);
  EXPECT_EQ(ace.mNumContigs, 2);
  EXPECT_EQ(ace.mNumReads, 5);

  Contig &c1 = ace[0];
  EXPECT_EQ(Text(c1.mBases), "ACGT*ACGTACGT");
  EXPECT_EQ(c1.mConsensusQuality.mValues,
            (std::vector<int>{20, 30, 40, 50, 0, 10, 10, 10, 10, 10, 10, 10, 10}));
  EXPECT_EQ(c1.mAlignStart, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(c1.mComplemented, (std::vector<char>{'U', 'C', 'U'}));
  EXPECT_EQ(c1.mQALines[2], "QA 2 9 2 9");
  EXPECT_EQ(ace.mTagBlocks, 2);  // one CT, one WA block
  // Templates are registered from the DS lines as the reads arrive.
  EXPECT_EQ(c1.mTemplateReads.count("t1"), 2u);
  EXPECT_EQ(c1.mReadTemplates["r2"], "t2");
  EXPECT_EQ(c1.mReadDirections[0], 0);
  EXPECT_EQ(c1.mReadDirections[2], 1);
  EXPECT_EQ(Text(ace[1].mReads[1].mBases), "aac*ggtt");
  EXPECT_EQ(ace[1].mReads[1].mDescription, "");

  std::string written = WriteAceText(ace);
  EXPECT_EQ(written, FileText(TEST_FIXTURES "/roundtrip.expected.ace"));

  AceFile again;
  EXPECT_EQ(ReadAceText(again, written), "");
  ExpectSameAssembly(ace, again, "written and read again");
}

TEST(AceRead, ToleranceTable) {
  std::string lineEndsCR = "AS 1 1\r\n\r\nCO c1 4 1 1 U\r\nACGT\r\n\r\nBQ\r\n1 2 3 4\r\n";
  const std::vector<ToleranceCase> cases = {
      {"well formed", std::string(kHeader) + kQualities + kAligns + kSegments + kReads,
       "c1|ACGT|10 20 30 40 |r1@1U[a]ACGT r2@2C[b]CGT |1\n", ""},
      {"segments before aligns",
       std::string(kHeader) + kQualities + kSegments + kAligns + kReads,
       "c1|ACGT|10 20 30 40 |r1@1U[a]ACGT r2@2C[b]CGT |0\n", ""},
      // A contig without its BQ record has no consensus qualities: refused.
      {"no BQ", std::string(kHeader) + kAligns + kSegments + kReads, "c1|ACGT|||0\n", "",
       ": line 3: contig c1 has no BQ record."},
      {"no BS", std::string(kHeader) + kQualities + kAligns + kReads,
       "c1|ACGT|10 20 30 40 |r1@1U[a]ACGT r2@2C[b]CGT |0\n", ""},
      // Each read takes the AF record that names it: a read without one is refused.
      {"no AF lines", std::string(kHeader) + kQualities + kSegments + kReads,
       "c1|ACGT|10 20 30 40 |r1@0U[] |0\n", "", ": line 12: read r1 has no AF record."},
      {"fewer AF lines than reads", std::string(kHeader) + kQualities + "AF r1 U 1\n" + kReads,
       "c1|ACGT|10 20 30 40 |r1@1U[a]ACGT r2@0U[] |0\n", "",
       ": line 17: read r2 has no AF record."},
      // An AF record that names no read of its contig is refused.
      {"more AF lines than reads",
       "AS 1 1\n\nCO c1 4 1 1 U\nACGT\n\n" + std::string(kQualities) + kAligns +
           "AF r3 U 9\n\nRD r1 4 0 0\nACGT\n\nQA 1 4 1 4\nDS a\n",
       "c1|ACGT|10 20 30 40 |r1@1U[a]ACGT |0\n", "",
       ": line 10: the AF record names read r2, which contig c1 does not hold."},
      // BQ values are one per unpadded base: more are refused.
      {"BQ values beyond the consensus",
       "AS 1 0\n\nCO c1 3 0 0 U\nA*C\n\nBQ\n1 2 3 4\n\n", "c1|A*C|||0\n", "",
       ": line 6: the BQ record of contig c1 holds 4 values for 2 unpadded bases."},
      {"RD without DS lines",
       std::string(kHeader) + kQualities + kAligns + kSegments +
           "\nRD r1 4 0 0\nACGT\n\nQA 1 4 1 4\n\nRD r2 3 0 0\nCGT\n\nQA 1 3 1 3\n",
       "c1|ACGT|10 20 30 40 |r1@1U[]ACGT r2@2C[]CGT |1\n", ""},
      {"more reads than the CO count",
       std::string("AS 1 2\n\nCO c1 4 1 1 U\nACGT\n\n") + kQualities + kAligns + kSegments +
           kReads,
       "c1|ACGT|10 20 30 40 |r1@1U[a]ACGT r2@2C[b]CGT |1\n",
       "INCONSISTENT CONTIG READS: c1 Reads seen=2  reads reported=1\n"},
      {"a contig without reads does not take the next one's records",
       "AS 2 2\n\nCO c0 2 0 0 U\nTT\n\nBQ\n5 5\n\n\n" + std::string(kHeader + 7) + kQualities +
           kAligns + kSegments + kReads,
       "c0|TT|5 5 ||0\nc1|ACGT|10 20 30 40 |r1@1U[a]ACGT r2@2C[b]CGT |1\n", ""},
      {"fewer CO records than announced",
       "AS 3 0\n\nCO c1 2 0 0 U\nAC\n\nBQ\n1 1\n\nCT{\nc1 tag\n}\n",
       "c1|AC|1 1 ||0\n",
       "INCONSISTENT ACE FILE: Contigs seen = 1 contigs reported=3\n",
       " is truncated: its AS line announces 3 contigs, 1 found."},
      {"huge AS count", "AS 2000000000 0\n\nCO c1 2 0 0 U\nAC\n\n", "c1|AC|||0\n",
       "INCONSISTENT ACE FILE: Contigs seen = 1 contigs reported=2000000000\n",
       " is truncated: its AS line announces 2000000000 contigs, 1 found."},
      // A line whose first word only begins with a record keyword is of no
      // known record: refused, never taken for the record or skipped.
      {"a COx line", "AS 1 0\nCOx\n", "", "", ": line 2: unknown record COx."},
      // A record keyword counts only as a line's first word.
      {"a DS line holding a name that ends in RD",
       std::string(kHeader) + kQualities + kAligns + kSegments +
           "\nRD r1 4 0 0\nACGT\n\nQA 1 4 1 4\nDS CHROMAT_FILE: x2_FORWARD PHD_FILE: x\n\n"
           "RD r2 3 0 0\nCGT\n\nQA 1 3 1 3\nDS b\n\n",
       "c1|ACGT|10 20 30 40 |r1@1U[CHROMAT_FILE: x2_FORWARD PHD_FILE: x]ACGT r2@2C[b]CGT |1\n",
       ""},
      // Blanks and tabs that end a base line are no part of it.
      {"blanks after base lines",
       "AS 1 2\n\nCO c1 4 2 1 U\nAC \nGT\t \n\n" + std::string(kQualities) + kAligns +
           kSegments + "\nRD r1 4 0 0\nACGT  \n\nQA 1 4 1 4\nDS a\n\nRD r2 3 0 0\nCGT\t\n\nQA 1 3 1 3\nDS b\n\n",
       "c1|ACGT|10 20 30 40 |r1@1U[a]ACGT r2@2C[b]CGT |1\n", ""},
      {"CRLF line ends read as LF ones", lineEndsCR,
       "c1|ACGT|1 2 3 4 ||0\n",
       "INCONSISTENT CONTIG READS: c1 Reads seen=0  reads reported=1\n",
       " is truncated: contig c1 announces 1 reads, 0 found."},
  };
  for (const ToleranceCase &c : cases) {
    SCOPED_TRACE(c.name);
    AceFile ace;
    std::string messages = ReadAceText(ace, c.text);
    EXPECT_EQ(Summary(ace), c.summary);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(ace.mReadProblem, c.problem);
    for (Contig &contig : ace) {
      EXPECT_EQ(contig.mAlignStart.size(), contig.mReads.size());
      EXPECT_EQ(contig.mComplemented.size(), contig.mReads.size());
    }
  }
}

// Input that is not a whole, sound ACE file is refused, with the reason
// worded to follow the file name; reads overhanging a contig end stay valid.
TEST(AceRead, RefusesDamagedInput) {
  const std::string wellFormed =
      std::string(kHeader) + kQualities + kAligns + kSegments + kReads;
  // The well-formed text with `from` replaced by `to`, or cut before `at`.
  auto with = [&](const std::string &from, const std::string &to) {
    std::string text = wellFormed;
    return text.replace(text.find(from), from.size(), to);
  };
  auto cut = [&](const std::string &at) { return wellFormed.substr(0, wellFormed.find(at)); };
  auto withAlign = [&](const char *second) {
    return std::string(kHeader) + kQualities + "AF r1 U 1\n" + second + "\n" + kSegments + kReads;
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", " is not an ACE file (no AS line)."},
      {">r1\nACGT\n>r2\nCGT\n", " is not an ACE file (no AS line)."},
      {"\nCO c1 4 2 1 U\nACGT\n\nAS 1 2\n", " is not an ACE file (no AS line)."},
      // The AS line's two counts are whole numbers of zero or more, as BQ values are.
      {with("AS 1 2", "AS -1 2"),
       ": line 1: the AS line's contig count '-1' is not a number from 0 to 2147483647."},
      {with("AS 1 2", "AS 1e1 2"),
       ": line 1: the AS line's contig count '1e1' is not a number from 0 to 2147483647."},
      {with("AS 1 2", "AS 1 +2"),
       ": line 1: the AS line's read count '+2' is not a number from 0 to 2147483647."},
      {with("AS 1 2", "AS 1 2147483648"),
       ": line 1: the AS line's read count '2147483648' is not a number from 0 to 2147483647."},
      {with("AS 1 2", "AS 1"), ": line 1: the AS line lacks its read count, a number from 0 to 2147483647."},
      {with("AS 1 2", "\nAS"),
       ": line 2: the AS line lacks its contig count, a number from 0 to 2147483647."},
      {with("AS 1 2", "AS\t01 2 \t3"), ""},
      // An interrupted copy: cut inside the second read, or after a contig.
      {wellFormed.substr(0, wellFormed.find("RD r2")),
       " is truncated: contig c1 announces 2 reads, 1 found."},
      {"AS 2 2\n\nCO c0 2 0 0 U\nTT\n\nBQ\n5 5\n\n",
       " is truncated: its AS line announces 2 contigs, 1 found."},
      {"AS 1 0\n\nCO\nACGT\n\n", ": line 3: CO record without a contig name."},
      {"AS 1 0\n\nCO  \t\nACGT\n\n", ": line 3: CO record without a contig name."},
      {std::string(kHeader) + kQualities + kAligns + kSegments + "\nRD\nACGT\n\nDS a\n",
       ": line 14: RD record without a read name."},
      {"AS 1 0\n\nCO c1 4 -2147483648 0 U\nACGT\n\n",
       ": line 3: CO record with a read count out of range."},
      {"AS 1 0\n\nCO c1 4 99999999999 0 U\nACGT\n\n",
       ": line 3: CO record with a read count out of range."},
      {"AS 1 0\n\nCO c1 -4 0 0 U\nACGT\n\n",
       ": line 3: CO record with a base count out of range."},
      {withAlign("AF r2 C 100000000"),
       ": read r2 of contig c1 placed at 100000000, outside the contig (length 4)."},
      {withAlign("AF r2 C 5"), ": read r2 of contig c1 placed at 5, outside the contig (length 4)."},
      {withAlign("AF r2 C -2"), ": read r2 of contig c1 placed at -2, outside the contig (length 4)."},
      {withAlign("AF r2 C 2147483647"),
       ": read r2 of contig c1 placed at 2147483647, outside the contig (length 4)."},
      {withAlign("AF r2 C -2147483648"),
       ": read r2 of contig c1 placed at -2147483648, outside the contig (length 4)."},
      {withAlign("AF r2 C 99999999999"),
       ": read r2 of contig c1 placed at 2147483647, outside the contig (length 4)."},
      // Overhanging reads: r2 (3 bases) ending on the first base, or starting
      // on the last one.
      {withAlign("AF r2 C -1"), ""},
      {withAlign("AF r2 C 4"), ""},
      // A zero byte ends a line early in the line reader: damage, wherever it is.
      {with("ACGT\n", std::string("AC") + '\0' + "GT\n"), ": line 4 holds a zero byte."},
      {with("AF r2", std::string("AF r") + '\0' + "2"), ": line 10 holds a zero byte."},
      {std::string("AS 1 0\n") + '\0' + "\nCO c1 1 0 0 U\nA\n", ": line 2 holds a zero byte."},
      // The bases must be as many as announced.
      {with("CO c1 4", "CO c1 5"), ": line 3: contig c1 announces 5 bases, 4 found."},
      {with("RD r1 4", "RD r1 5"), ": line 14: read r1 announces 5 bases, 4 found."},
      {with("RD r1 4", "RD r1 3"), ": line 14: read r1 announces 3 bases, 4 found."},
      {cut("GT\n\nQA 1 3"), ": line 20: read r2 announces 3 bases, 1 found."},
      // A copy that also lacks reads is reported as truncated.
      {with("CO c1 4 2", "CO c1 4 3").substr(0, wellFormed.find("GT\n\nQA 1 3")),
       " is truncated: contig c1 announces 3 reads, 2 found."},
      // Every read has a QA line with four numbers.
      {with("QA 1 4 1 4\n", ""), ": line 14: read r1 has no QA line."},
      {cut("QA 1 3"), ": line 20: read r2 has no QA line."},
      {with("QA 1 4 1 4", "QA 1 4 1"),
       ": line 17: the QA line of read r1 holds fewer than four numbers."},
      {with("QA 1 4 1 4", "QA 1 4 1 x"),
       ": line 17: the QA line of read r1 holds fewer than four numbers."},
      {cut(" 1 3\nDS b"), ": line 23: the QA line of read r2 holds fewer than four numbers."},
      {with("QA 1 4 1 4", "QA -1 -1 0 0"), ""},
      // Base lines hold letters, pads '*' and '-', nothing else: a record
      // line run into the bases is refused, not taken for bases.
      {with("\nACGT\n\nQA", "\nAC1T\n\nQA"), ": line 15: the bases of read r1 hold '1'."},
      {with("\nACGT\n\nQA", "\nAC.T\n\nQA"), ": line 15: the bases of read r1 hold '.'."},
      {with("\nACGT\n\nQA", "\nAC T\n\nQA"), ": line 15: the bases of read r1 hold a blank."},
      {with("\nACGT\n\nQA", "\nAC\tT\n\nQA"), ": line 15: the bases of read r1 hold a tab."},
      {with("\nACGT\n\nQA", "\nAC GT \n\nQA"), ": line 15: the bases of read r1 hold a blank."},
      {with("\nACGT\n\nQA", "\nAC\x01T\n\nQA"),
       ": line 15: the bases of read r1 hold the byte \\x01."},
      {with("ACGT\n\nBQ", "AC{T\n\nBQ"), ": line 4: the bases of contig c1 hold '{'."},
      {with("RD r1 4 0 0\n", "RD r1 4 0 0\nRD r1 4 0 0\n"),
       ": line 15: the bases of read r1 hold a blank."},
      {with("\nACGT\n\nQA", "\nac-*\n\nQA"), ""},
      // Tag blocks are read past whole: their comments may hold record
      // keywords ("RD ", "CO ") as any word. One cut off by the end of the
      // input means the input is truncated.
      {wellFormed + "CT{\nc1 comment consed 1 2 061212:100000\nCOMMENT{\nFORWARD primer here\nC}\n}\n",
       ""},
      {wellFormed + "\nCT{\nc1 comment consed 1 2 061212:100000\nCOMMENT{\nDISCO \nC}\n}\n", ""},
      {wellFormed + "RT{\nr1 comment consed 1 2 061212:100000\nCO c9 4 0 0 U\n}\n", ""},
      {wellFormed + "CT{\nc1 comment consed 1 2 061212:100000\nCOMMENT{\nFORWARD primer",
       " is truncated: the tag block opened on line 26 is not closed."},
      {wellFormed + "WA{\n", " is truncated: the tag block opened on line 26 is not closed."},
      {wellFormed + "WA{", " is truncated: the tag block opened on line 26 is not closed."},
      // A last line without a line end was cut short, even where what is left
      // still reads as a record: a QA line ("QA 1 3 1 3" of "QA 1 3 1 30"), a
      // DS line, a base or BQ line. A tag block may end the input so.
      {cut("\nDS b"), " is truncated: its last line, line 23, has no line end."},
      {wellFormed.substr(0, wellFormed.size() - 2),
       " is truncated: its last line, line 24, has no line end."},
      {"AS 1 0\n\nCO c1 4 0 0 U\nACGT", " is truncated: its last line, line 4, has no line end."},
      {"AS 1 0\n\nCO c1 4 0 0 U\nACGT\n\nBQ\n10 20 30 4",
       " is truncated: its last line, line 7, has no line end."},
      {wellFormed.substr(0, wellFormed.size() - 1), ""},
      {wellFormed + "CT{\nc1 comment consed 1 2 061212:100000\n}", ""},
      {wellFormed + " \t", ""},
      {"AS 0 0", ""},
      // AF records and reads go together by name; an AF record naming no
      // read of its contig, or a read that has one already, is refused.
      {with("AF r2 C 2\n", "AF r2 C 2\nAF r9 U 1\n"),
       ": line 11: the AF record names read r9, which contig c1 does not hold."},
      {with("AF r2 C 2\n", "AF r2 C 2\nAF r1 U 1\n"),
       ": line 11: read r1 has two AF records (lines 9 and 11)."},
      {with("AF r1 U 1\nAF r2 C 2\n", "AF r2 C 2\nAF r1 U 1\nAF r1 C 2\n"),
       ": line 11: read r1 has two AF records (lines 10 and 11)."},
      {with("AF r2 C 2\n", "AF r2 C 2\nAF\n"), ": line 11: AF record without a read name."},
      {with("AF r2 C 2\n", "AF r1 C 2\n"), ": line 20: read r2 has no AF record."},
      {with("AF r2 C 2\n", "AF r9 C 2\n"), ": line 20: read r2 has no AF record."},
      {with("AF r1 U 1\nAF r2 C 2\n", "AF r2 C 2\nAF r1 U 1\n"), ""},
      // Each contig has a BQ record of one whole number per unpadded base
      // (a pad has none), over any number of lines.
      {with("BQ\n10 20 30 40\n\n", ""), ": line 3: contig c1 has no BQ record."},
      {with("10 20 30 40", "10 20 30"),
       ": line 6: the BQ record of contig c1 holds 3 values for 4 unpadded bases."},
      {with("10 20 30 40", "10 20 30 40 50"),
       ": line 6: the BQ record of contig c1 holds 5 values for 4 unpadded bases."},
      {with("10 20 30 40\n", "10 20\n30\t40 \t\n"), ""},
      {with("10 20 30 40", "0 0012 2147483647 1"), ""},
      {"AS 1 0\n\nCO c1 6 0 0 U\nA*CG**\n\nBQ\n1 2 3\n\n", ""},
      {"AS 1 0\n\nCO c1 6 0 0 U\nA*CG**\n\nBQ\n1 2 3 4\n\n",
       ": line 6: the BQ record of contig c1 holds 4 values for 3 unpadded bases."},
      {"AS 1 0\n\nCO c1 6 0 0 U\nA*CG**\n\nBQ\n1 2\n\n",
       ": line 6: the BQ record of contig c1 holds 2 values for 3 unpadded bases."},
      {with("10 20 30 40", "10 3x 30 40"),
       ": line 7: the BQ values of contig c1 hold '3x', which is not a number from 0 to 2147483647."},
      {with("10 20 30 40", "10 20 30 -5"),
       ": line 7: the BQ values of contig c1 hold '-5', which is not a number from 0 to 2147483647."},
      {with("10 20 30 40", "10 20 30 +5"),
       ": line 7: the BQ values of contig c1 hold '+5', which is not a number from 0 to 2147483647."},
      {with("10 20 30 40", "10 99999999999 30 40"),
       ": line 7: the BQ values of contig c1 hold '99999999999', which is not a number from 0 to "
       "2147483647."},
      {with("10 20 30 40", "10 20 2147483648 40"),
       ": line 7: the BQ values of contig c1 hold '2147483648', which is not a number from 0 to "
       "2147483647."},
      {with("10 20 30 40", "10 20 30 4.5"),
       ": line 7: the BQ values of contig c1 hold '4.5', which is not a number from 0 to 2147483647."},
      {with("10 20 30 40", "10 20 30 40\n" + std::string(100, 'x')),
       ": line 8: the BQ values of contig c1 hold '" + std::string(60, 'x') +
           "...', which is not a number from 0 to 2147483647."},
      {with("10 20 30 40", std::string("10 20 30 \x01")),
       ": line 7: the BQ values of contig c1 hold '\\x01', which is not a number from 0 to "
       "2147483647."},
      // A record line whose first word only begins with a keyword.
      {with("BQ\n", "BQX\n"), ": line 6: unknown record BQX."},
      {with("AF r2 C 2\n", "AF r2 C 2\nAFx r3 U 1\n"), ": line 11: unknown record AFx."},
      {with("AF r2 C 2\n", "AFx r2 C 2\n"), ": line 10: unknown record AFx."},
      {with("BS 1 4 r1\n", "BSS 1 4 r1\n"), ": line 11: unknown record BSS."},
      {with("\nRD r2", "\nRDx r2"), ": line 20: unknown record RDx."},
      {with("DS b", "DSb"), ": line 24: unknown record DSb."},
      {with("QA 1 3 1 3", " \tQA1 3 1 3"), ": line 23: unknown record QA1."},
      {wellFormed + "\nCOx c2 4 0 0 U\n", ": line 27: unknown record COx."},
      {wellFormed + "\nASSEMBLED " + std::string(100, 'y') + "\n", ": line 27: unknown record ASSEMBLED."},
      {wellFormed + "\nAS" + std::string(100, 'y') + "\n",
       ": line 27: unknown record AS" + std::string(58, 'y') + "...."},
      // Inside a tag block such words are text; outside one, they are not.
      {wellFormed + "\nRT{\nr1 comment consed 1 2 061212:100000\nCOMMENT{\nBQX\nC}\n}\n", ""},
      {wellFormed + "\nCOMMENT{\nBQX\nC}\n", ": line 27: unknown record COMMENT{."},
      // A zero byte is the first damage of a file, also when the file ends
      // in zeros without a line end: it tells why the rest is missing.
      {"AS 1 0\n" + std::string(1000, '\0'), ": line 2 holds a zero byte."},
      {"AS 1 0\n" + std::string(6 << 20, '\0'), ": line 2 holds a zero byte."},
      {with("AS 1 2", "AS 2 3") + std::string(10, '\0'), ": line 26 holds a zero byte."},
      {cut("30 40") + "3" + std::string(10, '\0'), ": line 7 holds a zero byte."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.first);
    AceFile ace;
    std::istringstream in(c.first);
    testing::internal::CaptureStderr();
    bool ok = ace.Read(in);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ok, c.second.empty());
    EXPECT_EQ(ace.mReadProblem, c.second);
  }
}

// A read takes the AF record that names it, wherever that stands in its
// contig's block of AF records: the model is the one of the file in order.
TEST(AceRead, AlignRecordsGoWithTheReadsTheyName) {
  const std::string text = FileText(TEST_FIXTURES "/roundtrip.ace");
  AceFile original;
  ASSERT_EQ(ReadAceText(original, text), "");
  using Block = std::vector<std::string>;
  const std::vector<std::pair<const char *, std::string>> cases = {
      {"reversed", WithAlignBlocksReordered(text, [](Block &b) { std::reverse(b.begin(), b.end()); })},
      {"rotated", WithAlignBlocksReordered(text, [](Block &b) {
         if (!b.empty()) std::rotate(b.begin(), b.begin() + 1, b.end());
       })},
  };
  for (const auto &[name, reordered] : cases) {
    SCOPED_TRACE(name);
    ASSERT_NE(reordered, text);
    AceFile ace;
    EXPECT_EQ(ReadAceText(ace, reordered), "");
    EXPECT_TRUE(ace.mReadProblem.empty());
    ExpectSameAssembly(original, ace, name);
  }
}

TEST(AceRead, RefusalNamesTheFile) {
  ScratchDir dir;
  std::string path = dir.Path("ace_truncated.ace");
  {
    std::ofstream out(path, std::ios::binary);
    out << "AS 2 0\n\nCO c0 2 0 0 U\nTT\n\n";
  }
  AceFile ace;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ace.Read(path));
  std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("ERROR: " + path + " is truncated: its AS line announces 2 contigs, 1 found.\n"),
            std::string::npos);
}

// Some writers count singlets in the AS line but leave them out: a file
// that is whole and short of its AS line by one read per missing contig is
// read whole. Every other shortfall is an interrupted copy, refused.
TEST(AceRead, SingletsTheASLineCountsButTheFileLacks) {
  const std::string body = std::string(kQualities) + kAligns + kSegments + kReads;
  const std::string c1 = std::string(kHeader).substr(8);  // after the AS line
  ASSERT_EQ(c1.substr(0, 3), "CO ");
  // A one-read contig.
  const std::string c2 =
      "CO c2 3 1 1 U\nTTA\n\nBQ\n9 9 9\n\nAF r3 U 1\nBS 1 3 r3\n\nRD r3 3 0 0\nTTA\n\n"
      "QA 1 3 1 3\nDS c\n\n";
  const struct {
    std::string text;
    int singlets;
    std::string problem;
  } cases[] = {
      {"AS 3 4\n\n" + c1 + body, 2, ""},
      {"AS 2 3\n\n" + c1 + body + c2 + "WA{\nphrap 1 2\n}\n", 0, ""},  // all there
      {"AS 4 5\n\n" + c1 + body + c2, 2, ""},
      {"AS 3 4\n\n" + c1 + body + "WA{\nphrap 1 2\n}", 2, ""},  // a closing "}" needs no line end
      // Short of more reads, or fewer, than contigs.
      {"AS 3 5\n\n" + c1 + body, 0, " is truncated: its AS line announces 3 contigs, 1 found."},
      {"AS 3 3\n\n" + c1 + body, 0, " is truncated: its AS line announces 3 contigs, 1 found."},
      {"AS 2 2\n\n" + c1 + body, 0, " is truncated: its AS line announces 2 contigs, 1 found."},
      // Cut inside a contig: its last line, or its reads, missing.
      {"AS 3 4\n\n" + c1 + body.substr(0, body.size() - 2), 0,
       " is truncated: its AS line announces 3 contigs, 1 found."},
      {"AS 2 3\n\nCO c1 4 3 1 U\nACGT\n\n" + body, 0,
       " is truncated: its AS line announces 2 contigs, 1 found."},
      // Damaged: the damage is reported.
      {"AS 3 4\n\n" + c1 + body + "COx\n", 0, ": line 26: unknown record COx."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text.substr(0, 8));
    AceFile ace;
    std::string messages = ReadAceText(ace, c.text);
    EXPECT_EQ(ace.mReadProblem, c.problem);
    EXPECT_EQ(ace.mUnwrittenSinglets, c.singlets);
    // The shortfall taken for singlets is no inconsistency.
    if (c.problem.empty()) {
      EXPECT_EQ(messages, "");
    }
  }
  // The programs read a file by name: one warning names it and the counts.
  ScratchDir dir;
  const std::string path = dir.Path("ace_singlets.ace");
  {
    std::ofstream out(path, std::ios::binary);
    out << "AS 4 5\n\n" << c1 << body << c2;
  }
  AceFile ace;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ace.Read(path));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "WARNING: " + path +
                ": its AS line counts 2 contigs and 2 reads more than the file holds, as singlets "
                "that were not written; none is taken for lost.\n");
  EXPECT_EQ(ace.size(), 2u);
}

TEST(AceRead, MoreContigsThanAnnouncedEndsWithStatus1) {
  std::string text = std::string(kHeader) + kQualities + "\nCO c2 2 0 0 U\nAC\n\n";
  EXPECT_EXIT(
      {
        AceFile ace;
        std::istringstream in(text);
        ace.Read(in);
      },
      testing::ExitedWithCode(1), "ContigNum=1 \\(\\*this\\).size=1");
}

// A long-lived caller (a fuzzing harness) can take the end over: the reader
// then ends through its handler instead of leaving the process.
TEST(AceRead, MoreContigsThanAnnouncedEndsThroughTheInstalledHandler) {
  std::string text = std::string(kHeader) + kQualities + "\nCO c2 2 0 0 U\nAC\n\n";
  SetEndProgramHandler([](int status) { throw status; });
  AceFile ace;
  std::istringstream in(text);
  testing::internal::CaptureStderr();
  int status = 0;
  try {
    ace.Read(in);
  } catch (int thrown) {
    status = thrown;
  }
  SetEndProgramHandler(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ERROR: the ACE input holds more contigs than its AS line announces (1).\n"
            "ContigNum=1 (*this).size=1\n");
  EXPECT_EQ(status, 1);
}

// A record keyword counts only as a line's first word, followed by a blank,
// a tab or the line end.
TEST(AceRead, RecordsAreFoundByTheLinesFirstWord) {
  const std::vector<std::tuple<std::string, const char *, bool>> cases = {
      {"CO c1 4 1 1 U", "CO", true},
      {" \tCO c1", "CO", true},
      {"BQ", "BQ", true},
      {"xx CO y", "CO", false},
      {"DS CHROMAT_FILE: x2_FORWARD ", "RD", false},
      {"COx CO", "CO", false},
      {"BQ\r", "BQ", false},
  };
  for (const auto &[line, keyword, expected] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(IsRecordLine(line, keyword), expected);
  }
}

TEST(AceRead, UnopenableFileIsReported) {
  AceFile ace;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ace.Read(std::string("/nonexistent/x.ace")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ERROR: Unable to open /nonexistent/x.ace as an ace file: "
            "No such file or directory.\n");
  EXPECT_TRUE(ace.empty());
}

TEST(AceRead, ReadsGzipAndReportsDamagedGzip) {
  ScratchDir dir;
  std::string good = dir.Path("ace_good.ace.gz");
  std::string bad = dir.Path("ace_bad.ace.gz");
  std::string text = FileText(TEST_FIXTURES "/roundtrip.ace");
  {
    gzFile out = gzopen(good.c_str(), "wb");
    gzwrite(out, text.data(), (unsigned)text.size());
    gzclose(out);
  }
  std::string compressed = FileText(good);
  {
    std::ofstream out(bad, std::ios::binary);
    out << compressed.substr(0, compressed.size() / 2);  // truncated
  }
  AceFile ace;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ace.Read(good));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ace.size(), 2u);
  EXPECT_EQ(ace[1].mReads.size(), 2u);

  AceFile damaged;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(damaged.Read(bad));
  std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("ERROR: " + bad + " is damaged or truncated."), std::string::npos);
}
