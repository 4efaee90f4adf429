// A FASTA input begins with a record: its first line that is not blank
// starts with '>'. A file of another kind given where FASTA is read (FASTQ,
// whose records start with '@'; a quality file; any text) would otherwise be
// read as one read of garbage, or as none, without a word. Every FASTA
// reader of the suite refuses it, naming the line, in the words below. An
// input without any line that is not blank holds no record and is no such
// file.
//
// Header only: the programs that link no library use it too.
#ifndef FASTASTART_H
#define FASTASTART_H

#include <cstddef>
#include <string>
#include <string_view>

#include "Excerpt.h"

// The problem, worded to follow the input's name:
// ": line N does not begin a FASTA record ('>'): it begins with '@'."
inline std::string NotFastaProblem(size_t lineNumber, unsigned char first) {
  std::string problem = ": line " + std::to_string(lineNumber) +
                        " does not begin a FASTA record ('>'): it begins with '";
  AppendShownByte(problem, first);
  return problem + "'.";
}

// The whole message: "ERROR: NAME: line N does not begin a FASTA record ...".
inline std::string NotFastaError(const std::string &input, size_t lineNumber, unsigned char first) {
  return "ERROR: " + input + NotFastaProblem(lineNumber, first);
}

// Finds the first line of an input that is not blank (blanks, tabs and
// carriage returns alone), from the text handed in: whole lines, or blocks
// cut anywhere, in order from the start of the text (after a byte-order
// mark).
class FastaStart {
 public:
  // Looks at the next bytes [text, end); true once the first line that is
  // not blank has been found (nothing more need be handed in).
  bool Scan(const char *text, const char *end) {
    for (; !mFound && text < end; ++text) {
      const char c = *text;
      if (c == '\n') {
        ++mLine;
        mAtLineStart = true;
        continue;
      }
      if (mAtLineStart) {
        mFirst = static_cast<unsigned char>(c);
        mAtLineStart = false;
      }
      mFound = c != ' ' && c != '\t' && c != '\r';
    }
    return mFound;
  }
  // One whole line, without its line end, as a line reader hands it out.
  bool ScanLine(std::string_view line) {
    if (Scan(line.data(), line.data() + line.size())) return true;
    ++mLine;
    mAtLineStart = true;
    return false;
  }

  bool Found() const { return mFound; }
  // True unless the first line that is not blank has been found and does
  // not begin with '>'.
  bool BeginsRecord() const { return !mFound || mFirst == '>'; }
  // That line's number (from 1) and first byte.
  size_t Line() const { return mLine; }
  unsigned char First() const { return mFirst; }
  std::string Problem() const { return NotFastaProblem(mLine, mFirst); }

 private:
  size_t mLine = 1;
  bool mAtLineStart = true;
  bool mFound = false;
  unsigned char mFirst = 0;
};

#endif
