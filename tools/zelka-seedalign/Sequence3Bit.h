// Reads packed at three bits a base, ten bases to a 32-bit word, and the
// FASTA reader that fills them while dropping low-quality (lower-case) bases.
//
// Base codes are bits 1 to 3 of the character: A 0, C 1, T 2, G 3, X 4, N 7.
// Every code with bit 2 set counts as N or X. Base i lies in word i / 10 at
// bits 3 * (i % 10) .. 3 * (i % 10) + 2; bits 30 and 31 of a word stay 0.
#ifndef SEQUENCE3BIT_H
#define SEQUENCE3BIT_H

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FastaStart.h"
#include "InputFile.h"
#include "Sequence.h"

// Thrown by the FASTA reader for a read with more bases than
// Sequence3Bit::sMaxBases; carries the read's name.
struct ReadTooLong : std::runtime_error {
  explicit ReadTooLong(const std::string& read) : std::runtime_error(read) {}
};

// Thrown by the FASTA reader for an input whose first line that is not blank
// does not begin a record; carries what the message names (FastaStart.h).
struct NotFastaLine : std::runtime_error {
  explicit NotFastaLine(const FastaStart& start)
      : std::runtime_error(start.Problem()), line(start.Line()), first(start.First()) {}
  size_t line;
  unsigned char first;
};

// Reads the lines up to the first one that is not blank, which must begin a
// FASTA record: true with that header the current line of `lines`; false
// when the input has no such line (it is empty or blank). Throws
// NotFastaLine when that line is no header, ZeroByteLine for a line holding
// a zero byte.
bool FindFirstRecord(LineReader& lines);

class Sequence3Bit {
public:
  // The most bases a read may hold: positions and lengths of a read are int.
  // Tests lower it to exercise the refusal.
  static int sMaxBases;

  std::vector<uint32_t> mWords;  // the base codes, ten per word
  std::string mName;
  std::string mDescription;      // the header text after the name
  int mBaseSize = 0;             // number of bases stored
  int mSlot = 0;                 // codes stored in the current word, 0..10
  int mWordIndex = 0;            // index of the current word

  static unsigned CodeOf(char ch) { return (static_cast<unsigned char>(ch) & 0x0E) >> 1; }
  static char LetterOf(unsigned code) { return "ACTGX??N"[code & 7]; }
  static bool IsNX(unsigned code) { return (code & 4) != 0; }

  unsigned Code(int i) const { return (mWords[i / 10] >> (3 * (i % 10))) & 7; }
  // Codes of bases start .. start + count - 1, one byte each, into `out`.
  void DecodeCodes(int start, int count, uint8_t* out) const;

  // Stores the code of `ch` at `slot` of word `word` (appending one zero word
  // when `word` is the word count); the counts do not change.
  void Set(int word, int slot, char ch);
  void AppendBase(char ch);
  void ConcatenateSequence(const Sequence& sequence);
  // Appends the characters of the line before its first character with bit
  // 0x20 set (lower case, digits, blank, most punctuation) and returns how
  // many it appended. Throws ReadTooLong, appending nothing, when they would
  // take the read past sMaxBases.
  size_t ConcatenateCStringTrimLowQual(const char* line);
  // Appends the reverse complement of this read to `out`: codes 0/2 and 1/3
  // swap, 4 stays, 5, 6 and 7 become 7.
  void ReverseComplement(Sequence3Bit& out) const;
  // True when a base in start .. min(start + length, mBaseSize) - 1 is N or X.
  bool ContainsNX(int start, int length) const;
  // The bases as letters.
  std::string Letters() const;

  // Reads the next FASTA read of `lines` into this (new, empty) object.
  // `buffer` carries the reading's state between calls: "1" before the first
  // read (the first line is then read as the header), the pending header line
  // of the next read while reads remain, anything else once the input is used
  // up. Leading low-quality characters are skipped (across line ends); each
  // base line then contributes its characters before the first low-quality
  // one. Returns false when there is no further read. Throws ReadTooLong for a
  // read longer than sMaxBases, ZeroByteLine for a line holding a zero byte,
  // DigitInBasesLine for a base line holding a digit (anywhere in it).
  bool GetNextReadTrimLowQual(LineReader& lines, std::string& buffer);
};

typedef std::vector<Sequence3Bit> Sequence3BitVector;

#endif
