// Helpers shared by the overlap finder's unit tests.
#ifndef SEEDALIGN_TESTHELPERS_H
#define SEEDALIGN_TESTHELPERS_H

#include <iostream>
#include <sstream>
#include <string>

#include "Sequence3Bit.h"

// Captures what is written to std::cout (or another stream) while alive.
class StreamCapture {
public:
  explicit StreamCapture(std::ostream& stream = std::cout) : mStream(stream) {
    mOld = mStream.rdbuf(mText.rdbuf());
  }
  ~StreamCapture() { mStream.rdbuf(mOld); }
  std::string Text() const { return mText.str(); }

private:
  std::ostream& mStream;
  std::streambuf* mOld;
  std::ostringstream mText;
};

// A packed read of the given letters (appended as they are, lower case too).
Sequence3Bit MakeRead(const std::string& letters, const std::string& name = "r");

// The 3-bit codes of a read as digits, e.g. "0132".
std::string CodeDigits(const Sequence3Bit& read);

#endif
