// The kill hash: the frequent mers of the kill list with their counts, as
// canonical words (A 0, C 1, G 2, T 3, first base most significant; the
// smaller of the mer's word and its reverse complement's word), in one
// process-wide open-addressing table with double hashing.
#ifndef SIMPLEMERHASH_H
#define SIMPLEMERHASH_H

#include <cstdint>

#include "Mer.h"

class SimpleMerHash {
public:
  int mThinningPrime = 1;  // keeps only words whose (hi xor lo) mod P is 0

  static uint64_t* mHash;   // the word of each slot
  static uint8_t* mCount;   // the count of each slot; 0 means empty
  static uint32_t mHashSize;
  static uint64_t mTotalInsertions;  // words submitted, thinned-out ones included
  static uint64_t mCollisions;       // operations whose home slot held another word
  static uint64_t mWalkSteps;        // probe steps beyond home slots
  static uint64_t mDistinct;         // words placed into an empty slot
  static int BASESUNUSED;            // 32 - k
  static int BITSUNUSED;             // 2 * (32 - k)

  static void SetMerSize(int k);
  static void ResetCounters();
  // Allocates a zeroed table of `size` slots (the pages are only touched
  // when used). Ends the program with status 1 when the memory is not there.
  static void Allocate(uint32_t size);
  static void Release();

  // Codes the first k characters of `line` (A, C, G, T in either case) into
  // a word, as written, and submits it with its count. A character other
  // than a base gives an "ILLEGAL CHARACTER" message and nothing is counted.
  void Add(const char* line, int count);
  // Inserts a word with its count (capped at 255; the last count of a word
  // wins; a count of 0 is counted as submitted but not stored). Ends the
  // program with status 1 when the table is full.
  void Add(uint64_t word, int count);
  // The canonical word of a mer.
  static uint64_t Mer2Word(const Mer& mer);
  // True with the count when the word is present; `count` becomes 0 when
  // the word passed the thinning test and was not found.
  bool ContainsFwd(uint64_t word, unsigned char& count);
  // 1 and the stored count when the mer's canonical word is present, else 0.
  int Contains(const Mer& mer, int& count);
  // Brings the home slot of a word into the cache ahead of its lookup.
  static void Prefetch(uint64_t word) {
    if (mHashSize == 0) return;
    uint32_t home = static_cast<uint32_t>(~((word >> 32) ^ word)) % mHashSize;
    __builtin_prefetch(&mHash[home]);
    __builtin_prefetch(&mCount[home]);
  }
  // No word stored: every lookup answers 0.
  static bool IsEmpty() { return mDistinct == 0; }

  // The k letters (a, c, g, t) of a word.
  static const char* WordLetters(uint64_t word);

private:
  bool Admitted(uint64_t word) const;
  // Walks from the word's home slot to an empty slot, the word's slot, or
  // back to the home slot; returns the slot where the walk ended.
  static uint64_t Walk(uint64_t word, uint64_t& home);
};

#endif
