/*
 * Unit tests of Sequence and SequenceQuality as plain values. They check that reverse complement
 * swaps only A, C, G and T in either case and keeps the name and description. They check that
 * concatenation appends, even a sequence onto itself, that quality lists reverse, and that copies
 * of the vector types share no data. Sequences are built through ConcatenateString and read back
 * as one string of their bases.
 */
#include <gtest/gtest.h>

#include "Sequence.h"

namespace {

Sequence MakeSequence(const std::string& bases) {
  Sequence sequence;
  sequence.ConcatenateString(bases);
  return sequence;
}

// Reads mBases directly into a string, so expectations compare as text.
std::string Bases(const Sequence& sequence) { return std::string(sequence.mBases.begin(), sequence.mBases.end()); }

TEST(SequenceTest, ReverseComplementTurnsOnlyACGTInEitherCase) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"ACGTN*acgtx", "xacgt*NACGT"},
      {"", ""},
      {"RYKMn-", "-nMKYR"},  // ambiguity letters and pads stay
      {"A", "T"},
  };
  // Each case is reversed twice: the first pass checks the letters ("A" becomes "T"), and the
  // second must give the input back.
  for (const auto& c : cases) {
    Sequence sequence = MakeSequence(c.in);
    sequence.mName = "name";
    sequence.mDescription = "desc";
    sequence.ReverseComplement();
    EXPECT_EQ(Bases(sequence), c.out) << c.in;
    EXPECT_EQ(sequence.mName, "name");
    EXPECT_EQ(sequence.mDescription, "desc");
    sequence.ReverseComplement();
    EXPECT_EQ(Bases(sequence), c.in) << "twice gives the sequence back";
  }
}

TEST(SequenceTest, ConcatenationAppendsAndDoublesWithItself) {
  Sequence sequence = MakeSequence("AC");
  sequence.ConcatenateString("");
  Sequence empty;
  sequence.Concatenate(empty);
  EXPECT_EQ(Bases(sequence), "AC");
  sequence.Concatenate(MakeSequence("gt*"));
  EXPECT_EQ(Bases(sequence), "ACgt*");
  // Appending a sequence to itself is expected to write its five bases exactly twice, "ACgt*" to
  // "ACgt*ACgt*".
  sequence.Concatenate(sequence);
  EXPECT_EQ(Bases(sequence), "ACgt*ACgt*");

  SequenceQuality quality;
  quality.mValues = {1, 2, 3};
  quality.Concatenate(quality);
  EXPECT_EQ(quality.mValues, (std::vector<int>{1, 2, 3, 1, 2, 3}));
  SequenceQuality other;
  other.mValues = {9};
  other.mName = "other";
  quality.mName = "q";
  // Concatenating quality values keeps the receiver's name "q"; only the values of other are
  // appended.
  quality.Concatenate(other);
  EXPECT_EQ(quality.mValues.back(), 9);
  EXPECT_EQ(quality.mName, "q");
}

TEST(SequenceTest, QualityReverse) {
  const std::vector<std::vector<int>> cases = {{}, {7}, {1, 2, 3, 4}};
  for (const auto& values : cases) {
    SequenceQuality quality;
    quality.mValues = values;
    quality.Reverse();
    EXPECT_EQ(quality.mValues, std::vector<int>(values.rbegin(), values.rend()));
  }
}

TEST(SequenceTest, CopiesAreIndependentValues) {
  SequenceVector sequences;
  EXPECT_TRUE(sequences.mName.empty());
  sequences.push_back(MakeSequence("ACGT"));
  sequences[0].mName = "r1";
  SequenceVector copy = sequences;
  // The copy's bases are changed and then reversed, and the original must still read "ACGT", while
  // the name travels with the copy.
  copy[0].mBases[0] = 'T';
  copy[0].ReverseComplement();
  EXPECT_EQ(Bases(sequences[0]), "ACGT");
  EXPECT_EQ(copy[0].mName, "r1");

  SequenceQualityVector qualities(2);
  qualities[1].mValues = {5};
  SequenceQualityVector qualityCopy = qualities;
  qualityCopy[1].mValues[0] = 6;
  EXPECT_EQ(qualities[1].mValues[0], 5);
}

}  // namespace
