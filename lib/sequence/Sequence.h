// Sequences of bases and their per-base quality values, and ordered
// collections of both. Plain values: copying copies every member.
#ifndef SEQUENCE_H
#define SEQUENCE_H

#include <string>
#include <vector>

class Sequence {
public:
  std::vector<char> mBases;           // the characters, exactly as stored
  std::vector<int> mDepadded2Padded;  // position maps; carried along on copy
  std::vector<int> mPadded2Depadded;
  std::string mDescription;           // header text after the name
  std::string mName;                  // first word of the header

  // Reverse the bases and complement A<->T, C<->G (either case); every other
  // character (N, X, pads, ambiguity letters) stays as it is.
  void ReverseComplement();
  // Append the characters of `text` to the bases.
  void ConcatenateString(const std::string& text);
  // Append the other sequence's bases (the sequence itself doubles).
  void Concatenate(const Sequence& other);
};

class SequenceQuality {
public:
  std::vector<int> mValues;  // one value per base, in base order
  std::string mDescription;
  std::string mName;

  // Append the other quality's values (the quality itself doubles).
  void Concatenate(const SequenceQuality& other);
  // Reverse the order of the values.
  void Reverse();
};

// Ordered collection of sequences with the operations of std::vector.
class SequenceVector : public std::vector<Sequence> {
public:
  using std::vector<Sequence>::vector;
  std::string mName;  // free label of the collection; starts empty
};

// Ordered collection of qualities with the operations of std::vector.
class SequenceQualityVector : public std::vector<SequenceQuality> {
public:
  using std::vector<SequenceQuality>::vector;
};

#endif
