// 10-base vector words: a running canonical word encoder and a direct-address flag table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "DigitInBases.h"

// Size of the flag table; a code is looked up only when it is below this bound.
constexpr unsigned wordTableSize = 2097152;
extern unsigned char wordTable[wordTableSize];

// Results of shiftin other than a word code.
constexpr int shiftIgnored = -2;    // blank, tab, newline or '*': state unchanged
constexpr int shiftBroken = -1;     // not a base: the run starts again
constexpr int shiftIncomplete = -3; // fewer than 10 bases since the last break

// Feeds one character into the running word; returns the canonical code of the 10-base
// word ending with it, or one of the negative results above.
int shiftin(char c);

// Breaks the running word, so that the next word is complete only after 10 further bases.
inline void resetWord() { shiftin('>'); }

// True when the shiftin result names a flagged vector word.
inline bool isVectorWord(int code) {
  return static_cast<unsigned>(code) < wordTableSize && wordTable[static_cast<unsigned>(code)] == 1;
}

enum class VectorRead {
  kRead,        // every word flagged (an empty name flags nothing)
  kNoWord,      // read to its end, but it holds no word of 10 bases: nothing flagged
  kUnreadable,  // the file cannot be opened or read (errno tells why)
  kCompressed,  // the file holds gzip data; nothing is flagged
  kZeroByte,    // a line holds a zero byte (damage); the reading ended before its block
  kDigit        // a sequence line holds a digit; the reading ended there
};

// Flags every 10-base word of the named FASTA file. A UTF-8 byte-order mark at its start
// is skipped, and a CR before a newline belongs to the line end (a word runs on across
// a CRLF line end as across an LF one). Lines before the first header (a comment) are
// read as sequence lines are, but only a record's sequence line is refused for a digit.
// On kZeroByte, `zeroLine` is the line of the zero; on kDigit, `digit` tells where the
// digit stood.
VectorRead readVectorFile(const std::string& name, size_t& zeroLine, BaseLineDigit& digit);
