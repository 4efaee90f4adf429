/*
 * Checks the text the FASTAFile writers produce. Write puts each sequence under a ">name
 * description" header and wraps its bases 50 to a line; WriteQual does the same for quality
 * values, 25 to a line. The file forms create the file with mode 0664 before the umask, and
 * truncate an existing file. A failed open or write prints a message and returns false. Sequences
 * are built from a repeating ACGT cycle, so the expected text can be rebuilt from indexes alone.
 */
#include <sstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FASTAFile.h"
#include "TestSupport.h"

namespace {

// Bases follow the ACGT cycle by index, so a line break at the wrong place changes the expected
// text.
Sequence MakeSequence(const std::string& name, const std::string& description, size_t length) {
  Sequence sequence;
  sequence.mName = name;
  sequence.mDescription = description;
  for (size_t i = 0; i < length; ++i) sequence.mBases.push_back("ACGT"[i % 4]);
  return sequence;
}

SequenceQuality MakeQuality(const std::string& name, std::vector<int> values) {
  SequenceQuality quality;
  quality.mName = name;
  quality.mValues = std::move(values);
  return quality;
}

// n bases of the ACGT cycle starting at index `from`.
std::string Cycle(size_t from, size_t n) {
  std::string text;
  for (size_t i = from; i < from + n; ++i) text += "ACGT"[i % 4];
  return text;
}

// The header always has a space after the name, even with no description. A zero-length sequence
// gets no base line, and 120 bases split 50+50+20.
TEST(FASTAFileTest, FiftyBasesPerLineAndHeaderBlank) {
  const struct {
    size_t length;
    std::string body;
  } cases[] = {
      {0, ""},
      {20, Cycle(0, 20) + "\n"},
      {50, Cycle(0, 50) + "\n"},
      {100, Cycle(0, 50) + "\n" + Cycle(50, 50) + "\n"},
      {120, Cycle(0, 50) + "\n" + Cycle(50, 50) + "\n" + Cycle(100, 20) + "\n"},
  };
  FASTAFile writer;
  for (const auto& c : cases) {
    SequenceVector sequences;
    sequences.push_back(MakeSequence("Scaffold1", "", c.length));
    std::ostringstream out;
    EXPECT_TRUE(writer.Write(out, sequences));
    EXPECT_EQ(out.str(), ">Scaffold1 \n" + c.body) << c.length;
  }
  SequenceVector two;
  two.push_back(MakeSequence("a", "desc text", 3));
  two.push_back(MakeSequence("b", "", 0));
  std::ostringstream out;
  writer.Write(out, two);
  EXPECT_EQ(out.str(), ">a desc text\nACG\n>b \n");
}

// A full line of 25 values ends "25\n" with no blank, while a shorter line keeps a trailing blank
// before its newline. 26 values give a full line, then "26 \n". Negative numbers are written as
// they are.
TEST(FASTAFileTest, TwentyFiveValuesPerLineWithTrailingBlankOnShortLines) {
  std::vector<int> twentySix;
  std::string fullLine;
  for (int i = 1; i <= 26; ++i) twentySix.push_back(i);
  for (int i = 1; i <= 25; ++i) fullLine += std::to_string(i) + (i < 25 ? " " : "\n");
  const struct {
    std::vector<int> values;
    std::string body;
  } cases[] = {
      {{}, ""},
      {{20, 30, 40}, "20 30 40 \n"},
      {{-1, 0, 99}, "-1 0 99 \n"},
      {std::vector<int>(twentySix.begin(), twentySix.begin() + 25), fullLine},
      {twentySix, fullLine + "26 \n"},
  };
  ScratchDir dir;
  FASTAFile writer;
  for (const auto& c : cases) {
    const std::string file = dir.Path("q.qual");
    EXPECT_TRUE(writer.WriteQual(file, MakeQuality("r1", c.values)));
    EXPECT_EQ(ReadWholeFile(file), ">r1 \n" + c.body);
  }
}

TEST(FASTAFileTest, FileFormsWriteRecordsWithMode0664) {
  ScratchDir dir;
  FASTAFile writer;
  // With umask 0 the file mode shows exactly what the writer asks for. The old mask is restored
  // before any assertion can return early.
  const mode_t oldMask = umask(0);
  SequenceVector sequences;
  sequences.push_back(MakeSequence("s1", "d", 2));
  sequences.push_back(MakeSequence("s2", "", 0));
  EXPECT_TRUE(writer.Write(dir.Path("all.fa"), sequences));
  EXPECT_TRUE(writer.Write(dir.Path("one.fa"), sequences[0]));
  SequenceQualityVector qualities;
  qualities.push_back(MakeQuality("s1", {1, 2}));
  qualities.push_back(MakeQuality("s2", {}));
  EXPECT_TRUE(writer.WriteQual(dir.Path("all.qual"), qualities));
  // Writing an empty vector still creates the file, empty and with mode 0664.
  EXPECT_TRUE(writer.Write(dir.Path("empty.fa"), SequenceVector()));
  // Under umask 022 the requested 0664 becomes 0644.
  umask(022);
  EXPECT_TRUE(writer.WriteQual(dir.Path("masked.qual"), qualities[0]));
  umask(oldMask);

  EXPECT_EQ(ReadWholeFile(dir.Path("all.fa")), ">s1 d\nAC\n>s2 \n");
  EXPECT_EQ(ReadWholeFile(dir.Path("one.fa")), ">s1 d\nAC\n");
  EXPECT_EQ(ReadWholeFile(dir.Path("all.qual")), ">s1 \n1 2 \n>s2 \n");
  EXPECT_EQ(ReadWholeFile(dir.Path("masked.qual")), ">s1 \n1 2 \n");
  EXPECT_EQ(ReadWholeFile(dir.Path("empty.fa")), "");
  EXPECT_EQ(FileMode(dir.Path("all.fa")), 0664u);
  EXPECT_EQ(FileMode(dir.Path("empty.fa")), 0664u);
  EXPECT_EQ(FileMode(dir.Path("masked.qual")), 0644u);

  // An existing file is truncated.
  EXPECT_TRUE(writer.Write(dir.Path("all.fa"), sequences[1]));
  EXPECT_EQ(ReadWholeFile(dir.Path("all.fa")), ">s2 \n");
}

// An open failure prints the system's reason on standard output, the same way for both writers,
// and leaves no file (FileMode gives 0).
TEST(FASTAFileTest, FailuresArePrintedAndReturned) {
  ScratchDir dir;
  FASTAFile writer;
  const std::string missing = dir.Path("no/such/dir.fa");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(writer.Write(missing, MakeSequence("s", "", 3)));
  EXPECT_FALSE(writer.WriteQual(missing, MakeQuality("s", {1})));
  const std::string failed = "ERROR: " + missing + " file open failed: No such file or directory.\n";
  EXPECT_EQ(testing::internal::GetCapturedStdout(), failed + failed);
  EXPECT_EQ(FileMode(missing), 0u);

  // Opened but not written: the device is full, and the message says so.
  if (access("/dev/full", W_OK) == 0) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writer.Write("/dev/full", MakeSequence("s", "", 10)));
    EXPECT_FALSE(writer.WriteQual("/dev/full", MakeQuality("s", {1, 2})));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR: Failed writing /dev/full: No space left on device.\n"
              "ERROR: Failed writing /dev/full: No space left on device.\n");
  }
}

}  // namespace
