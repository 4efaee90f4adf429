#include "Sequence.h"

#include <algorithm>

namespace {

// Complement of A, C, G, T in either case; every other character maps to
// itself.
struct ComplementTable {
  char mTo[256];
  ComplementTable() {
    for (int c = 0; c < 256; ++c) mTo[c] = static_cast<char>(c);
    const char* from = "ACGTacgt";
    const char* to = "TGCAtgca";
    for (int i = 0; from[i]; ++i) mTo[static_cast<unsigned char>(from[i])] = to[i];
  }
};
const ComplementTable kComplement;

}  // namespace

void Sequence::ReverseComplement() {
  std::reverse(mBases.begin(), mBases.end());
  for (char& base : mBases) base = kComplement.mTo[static_cast<unsigned char>(base)];
}

void Sequence::ConcatenateString(const std::string& text) {
  mBases.insert(mBases.end(), text.begin(), text.end());
}

void Sequence::Concatenate(const Sequence& other) {
  // Take the length first: `other` may be this sequence itself.
  const size_t length = other.mBases.size();
  mBases.reserve(mBases.size() + length);
  for (size_t i = 0; i < length; ++i) mBases.push_back(other.mBases[i]);
}

void SequenceQuality::Concatenate(const SequenceQuality& other) {
  const size_t length = other.mValues.size();
  mValues.reserve(mValues.size() + length);
  for (size_t i = 0; i < length; ++i) mValues.push_back(other.mValues[i]);
}

void SequenceQuality::Reverse() { std::reverse(mValues.begin(), mValues.end()); }
