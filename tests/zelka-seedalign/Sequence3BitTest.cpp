/*
 * Tests the 3-bit read packing and the FASTA reader built on it. Bases are stored as codes, ten to
 * a 32-bit word with the first base lowest, and Letters maps them back. The reader takes a
 * LineReader and a buffer that carries the current line from one read to the next, so a header
 * read ahead ends one read and starts the following one. Lowercase bases count as masked, read
 * length is capped by the static sMaxBases, and FindFirstRecord refuses input that does not open
 * as FASTA.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "Sequence3Bit.h"
#include "TestHelpers.h"

TEST(Sequence3Bit, BaseCodesAndLetters) {
  Sequence3Bit read = MakeRead("ACTGXNacgt");
  // Lowercase letters take the codes of their capitals; X is 4 and N is 7.
  EXPECT_EQ(CodeDigits(read), "0123470132");
  EXPECT_EQ(read.Letters(), "ACTGXNACGT");
  // Characters outside the read alphabet keep the code their bits give.
  EXPECT_EQ(CodeDigits(MakeRead("KM")), "56");
  // Codes 5 and 6 have no letter, so Letters prints ? for each.
  EXPECT_EQ(MakeRead("KM").Letters(), "??");
}

TEST(Sequence3Bit, TenBasesToAWord) {
  Sequence3Bit read = MakeRead("GGGGGGGGGG");
  ASSERT_EQ(read.mWords.size(), 1u);
  // mSlot counts bases in the current word, so a full word shows 10, and the eleventh base opens
  // word 1 at slot 1, holding C's code 1.
  EXPECT_EQ(read.mSlot, 10);
  EXPECT_EQ(read.mWordIndex, 0);
  EXPECT_EQ(read.mWords[0], 0x1B6DB6DBu);  // ten times code 3, bits 30 and 31 clear
  read.AppendBase('C');
  ASSERT_EQ(read.mWords.size(), 2u);
  EXPECT_EQ(read.mWordIndex, 1);
  EXPECT_EQ(read.mSlot, 1);
  EXPECT_EQ(read.mWords[1], 1u);
  EXPECT_EQ(read.mBaseSize, 11);
  // Set replaces the three bits of one slot only.
  read.Set(0, 9, 'A');
  // Slot 9 of word 0 is bits 27 to 29, and A's code 0 leaves them clear.
  EXPECT_EQ(read.mWords[0], 0x1B6DB6DBu & ~(7u << 27));
  EXPECT_EQ(read.Letters(), "GGGGGGGGGAC");
}

TEST(Sequence3Bit, DecodeCodesAcrossWords) {
  std::string letters;
  for (int i = 0; i < 57; ++i) letters += "ACGTN"[i % 5];
  Sequence3Bit read = MakeRead(letters);
  uint8_t codes[40];
  // Bases 7 to 46 of the 57 cross word boundaries at 10, 20, 30 and 40, and each decoded code must
  // match Code.
  read.DecodeCodes(7, 40, codes);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(codes[i], read.Code(7 + i)) << i;
}

TEST(Sequence3Bit, ConcatenationsAndLowQualityTrim) {
  Sequence3Bit read;
  read.ConcatenateCStringTrimLowQual("ACGTacgtACGT");
  // Bases stop at the first lowercase letter, so a string that starts lowercase adds none;
  // ConcatenateSequence keeps lowercase bases, N and X.
  EXPECT_EQ(read.Letters(), "ACGT");
  read.ConcatenateCStringTrimLowQual("acgtACGT");
  EXPECT_EQ(read.Letters(), "ACGT");
  Sequence sequence;
  sequence.ConcatenateString("ttNX");
  read.ConcatenateSequence(sequence);
  EXPECT_EQ(read.Letters(), "ACGTTTNX");
}

TEST(Sequence3Bit, ReverseComplement) {
  Sequence3Bit out;
  MakeRead("ACGTNX").ReverseComplement(out);
  EXPECT_EQ(CodeDigits(out), "470132");
  EXPECT_EQ(out.Letters(), "XNACGT");
  Sequence3Bit unknown;
  MakeRead("KMA").ReverseComplement(unknown);
  // Codes with no letter complement to 7, N's code, while N and X keep their own.
  EXPECT_EQ(CodeDigits(unknown), "277");
  Sequence3Bit empty;
  MakeRead("").ReverseComplement(empty);
  EXPECT_EQ(empty.mBaseSize, 0);
}

TEST(Sequence3Bit, ContainsNX) {
  Sequence3Bit read = MakeRead("ACGTNACGTXAC");
  EXPECT_FALSE(read.ContainsNX(0, 4));
  EXPECT_TRUE(read.ContainsNX(0, 5));
  EXPECT_TRUE(read.ContainsNX(4, 1));
  EXPECT_FALSE(read.ContainsNX(5, 4));
  EXPECT_TRUE(read.ContainsNX(5, 5));
  // N is at 4 and X at 9; a stretch past the end is clipped to bases 10 and 11.
  EXPECT_FALSE(read.ContainsNX(10, 100));  // clipped at the end
  EXPECT_FALSE(read.ContainsNX(3, 0));     // empty stretch
}

namespace {

struct ReadText {
  std::string name, description, bases;
};

// Reads every read of `text` with the reader started on the stream's first
// line ("1"), and the debug output printed meanwhile.
std::vector<ReadText> ReadAll(const std::string& text, std::string* printed = nullptr) {
  std::istringstream in(text);
  LineReader lines(in);
  std::string buffer = "1";
  std::vector<ReadText> reads;
  StreamCapture capture;
  // The guard stops a reader that never returns false after 100 reads.
  for (int guard = 0; guard < 100; ++guard) {
    Sequence3Bit read;
    if (!read.GetNextReadTrimLowQual(lines, buffer)) break;
    reads.push_back({read.mName, read.mDescription, read.Letters()});
  }
  if (printed) *printed = capture.Text();
  return reads;
}

}  // namespace

TEST(Sequence3Bit, ReaderCases) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<ReadText> reads;
  };
  // Leading lowercase is skipped even across lines, so acgt then acGGTT gives GGTT; once bases
  // have begun, each line gives only the bases before its first lowercase letter. A carriage
  // return not directly before the newline is stored as a base with no letter, printing ?.
  const std::vector<Case> cases = {
      {"upper case ends each line's bases",
       ">r1 first read\nACGTacgtACGT\nAC\n>r2\nacgtACGT\nTTTT\n",
       {{"r1", "first read", "ACGTAC"}, {"r2", "", "ACGTTTTT"}}},
      {"a masked line later in the read adds nothing", ">r\nACGT\nacgtACGT\nGG\n",
       {{"r", "", "ACGTGG"}}},
      {"a masked first line: the next line is the first base line", ">r\nacgtacgt\nACGTaa\nC\n",
       {{"r", "", "ACGTC"}}},
      {"a masked start over two lines keeps the good bases", ">r\nacgt\nacGGTT\nCC\n",
       {{"r", "", "GGTTCC"}}},
      {"headers without bases", ">a\n>b x\nAC\n>c\n",
       {{"a", "", ""}, {"b", "x", "AC"}, {"c", "", ""}}},
      {"a header at the end without a newline", ">a\nAC\n>b", {{"a", "", "AC"}, {"b", "", ""}}},
      {"a last line without a newline", ">a\nACG", {{"a", "", "ACG"}}},
      {"a masked start up to the end", ">a\nacgt\n", {{"a", "", ""}}},
      {"a masked start up to the next header", ">a\nacgt\n>b\nCC\n",
       {{"a", "", ""}, {"b", "", "CC"}}},
      {"a first line that is no header", "xyz w\nACGT\n", {{"yz", "w", "ACGT"}}},
      {"carriage returns end lines", ">r d\r\nACGT\r\nGG\r\n", {{"r", "d", "ACGTGG"}}},
      {"only the carriage return before a line end is dropped", ">r\nACGT\r\r\nGG\r\n",
       {{"r", "", "ACGT?GG"}}},
      {"a masked start ends at a carriage return inside a line", ">r\nac\r\r\nac\r\nGG\r",
       {{"r", "", "?GG"}}},
      {"N and X are kept", ">r\nANXC\n", {{"r", "", "ANXC"}}},
      {"an empty stream gives one read without bases", "", {{"", "", ""}}},
  };
  for (const Case& c : cases) {
    std::vector<ReadText> reads = ReadAll(c.text);
    // ASSERT ends the test on a count mismatch, so the loop below never indexes past either
    // vector.
    ASSERT_EQ(reads.size(), c.reads.size()) << c.what;
    for (size_t i = 0; i < reads.size(); ++i) {
      EXPECT_EQ(reads[i].name, c.reads[i].name) << c.what;
      EXPECT_EQ(reads[i].description, c.reads[i].description) << c.what;
      EXPECT_EQ(reads[i].bases, c.reads[i].bases) << c.what;
    }
  }
}

TEST(Sequence3Bit, ReaderTakesLinesOfAnyLength) {
  std::string bases(700000, 'A');
  // Lines of 600000 and 700000 characters must come through whole, and a G at every seventh base
  // checks that they keep their order.
  for (size_t i = 0; i < bases.size(); i += 7) bases[i] = 'G';
  std::string name(600000, 'n');
  std::vector<ReadText> reads = ReadAll(">" + name + " d\n" + bases + "\nCC\n>next\nT\n");
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].name, name);
  EXPECT_EQ(reads[0].bases, bases + "CC");
  EXPECT_EQ(reads[1].bases, "T");
}

TEST(Sequence3Bit, ReaderTrimsTrailingBlanksWithDebugLines) {
  std::string printed;
  std::vector<ReadText> reads = ReadAll(">r\nACGT \t\nGG\n", &printed);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].bases, "ACGTGG");
  // Each pass drops one trailing blank and prints its code in hex: 9 for the tab, then 20 for the
  // space, as sEnd falls from 5 to 4.
  EXPECT_EQ(printed,
            "bsize=6\nBuffer=ACGT \t\nConsuming white space: 9 sEnd=5\n"
            "bsize=6\nBuffer=ACGT \nConsuming white space: 20 sEnd=4\n");
  // Numbers print in decimal again afterwards.
  std::ostringstream after;
  // copyfmt takes cout's current flags, so 255 printing as 255 and not ff shows the reader put
  // decimal back.
  after.copyfmt(std::cout);
  after << 255;
  EXPECT_EQ(after.str(), "255");
}

TEST(Sequence3Bit, ReaderContinuesFromAPendingHeader) {
  // The source loader leaves the header of its first read in the buffer.
  std::istringstream in("ACGT\n>b\nGG\n");
  LineReader lines(in);
  std::string buffer = ">a desc";
  Sequence3Bit first, second, third;
  ASSERT_TRUE(first.GetNextReadTrimLowQual(lines, buffer));
  EXPECT_EQ(first.mName, "a");
  EXPECT_EQ(first.mDescription, "desc");
  EXPECT_EQ(first.Letters(), "ACGT");
  // Reading a's bases reads ahead to the next header, which is left in the buffer to start the
  // next call.
  EXPECT_EQ(buffer, ">b");
  ASSERT_TRUE(second.GetNextReadTrimLowQual(lines, buffer));
  EXPECT_EQ(second.Letters(), "GG");
  EXPECT_FALSE(third.GetNextReadTrimLowQual(lines, buffer));
}

TEST(Sequence3Bit, ReaderRefusesAReadLongerThanTheLimit) {
  struct Case {
    const char* what;
    std::string text;
    const char* refused;  // name of the refused read, nullptr when all fit
  };
  const std::vector<Case> cases = {
      {"exactly the limit over two lines", ">a\nACGTAC\nGTACGT\n>b\nAC\n", nullptr},
      {"a masked tail does not count", ">a\nACGTACGTACGTacgt\n", nullptr},
      {"one base more on the last line", ">a\nAC\n>b\nACGTAC\nGTACGTA\n", "b"},
      {"one long line", ">a\nACGTACGTACGTACGTACGTACGT\n", "a"},
  };
  const int saved = Sequence3Bit::sMaxBases;
  // sMaxBases is static, so the test sets 12 and restores the saved value at the end; what() of
  // ReadTooLong names the refused read.
  Sequence3Bit::sMaxBases = 12;
  for (const Case& c : cases) {
    std::string refused;
    try {
      ReadAll(c.text);
    } catch (const ReadTooLong& tooLong) {
      refused = tooLong.what();
    }
    EXPECT_EQ(refused, c.refused ? c.refused : "") << c.what;
  }
  Sequence3Bit::sMaxBases = saved;
}

// Both readers of the program start with FindFirstRecord: blank lines are
// skipped, and the first other line must be a header, else the file is of
// another kind (FASTQ) and refused with that line.
TEST(Sequence3Bit, FindFirstRecord) {
  struct Case {
    const char* what;
    std::string text;
    int found;              // 1 found (the header below), 0 none, -1 refused
    std::string header;     // the current line when found
    size_t line;            // the refused line
    unsigned char first;    // and its first byte
  };
  const std::vector<Case> cases = {
      {"a header first", ">a d\nAC\n", 1, ">a d", 0, 0},
      {"blank lines first", "\n \t\r\n\r\n>a\nAC\n", 1, ">a", 0, 0},
      {"a byte-order mark is no part of the text", "\xef\xbb\xbf>a\nAC\n", 1, ">a", 0, 0},
      {"an empty input", "", 0, "", 0, 0},
      {"a blank input", "\n  \n\t", 0, "", 0, 0},
      {"FASTQ", "@r1\nACGT\n+\nIIII\n", -1, "", 1, '@'},
      {"text after blank lines", "\n\nACGT\n>a\nAC\n", -1, "", 3, 'A'},
      {"a header after blanks on its line", "  >a\nAC\n", -1, "", 1, ' '},
      {"an unprintable first byte", "\x01>a\n", -1, "", 1, 0x01},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    LineReader lines(in);
    try {
      const bool found = FindFirstRecord(lines);
      EXPECT_EQ(found ? 1 : 0, c.found) << c.what;
      if (found) {
        EXPECT_EQ(lines.Line(), c.header) << c.what;
      }
    } catch (const NotFastaLine& notFasta) {
      EXPECT_EQ(c.found, -1) << c.what;
      EXPECT_EQ(notFasta.line, c.line) << c.what;
      EXPECT_EQ(notFasta.first, c.first) << c.what;
    }
  }
  // A NUL byte in a line raises ZeroByteLine even when the line starts as a header.
  std::istringstream zero(std::string("\n>a") + '\0' + "\n");
  LineReader lines(zero);
  EXPECT_THROW(FindFirstRecord(lines), ZeroByteLine);
}
