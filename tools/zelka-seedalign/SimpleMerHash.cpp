/*
 * A kill hash of mers kept in static storage: an open-addressed table of 64-bit words, each slot
 * with a one-byte count, probed by double hashing. SetMerSize must come first, since every method
 * takes k from BASESUNUSED. Allocate then sizes the table, and Add fills it from kill-list letters
 * or from packed words. Contains turns a Mer into its word and looks it up. While the table has
 * zero slots, nothing is stored and nothing is found.
 */
#include "SimpleMerHash.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

uint64_t* SimpleMerHash::mHash = nullptr;
uint8_t* SimpleMerHash::mCount = nullptr;
uint32_t SimpleMerHash::mHashSize = 0;
uint64_t SimpleMerHash::mTotalInsertions = 0;
uint64_t SimpleMerHash::mCollisions = 0;
uint64_t SimpleMerHash::mWalkSteps = 0;
uint64_t SimpleMerHash::mDistinct = 0;
int SimpleMerHash::BASESUNUSED = 0;
int SimpleMerHash::BITSUNUSED = 0;

namespace {
char tempbuf[5000];  // the letters of a word for the full-table message
}

void SimpleMerHash::SetMerSize(int k) {
  // For k 25 this leaves 7 unused bases, the top 14 bits of each word.
  BASESUNUSED = 32 - k;
  BITSUNUSED = 2 * (32 - k);
}

void SimpleMerHash::ResetCounters() {
  mTotalInsertions = mCollisions = mWalkSteps = mDistinct = 0;
}

void SimpleMerHash::Allocate(uint32_t size) {
  Release();
  // calloc of a large block maps zero pages, so a run without a kill list
  // never touches the table's memory.
  mHash = static_cast<uint64_t*>(calloc(size ? size : 1, sizeof(uint64_t)));
  mCount = static_cast<uint8_t*>(calloc(size ? size : 1, sizeof(uint8_t)));
  if (mHash == nullptr || mCount == nullptr) {
    std::cerr << "ERROR: Unable to allocate the kill hash of " << size << " slots ("
              << static_cast<uint64_t>(size) * 9 << " bytes)." << std::endl;
    exit(1);
  }
  mHashSize = size;
}

void SimpleMerHash::Release() {
  free(mHash);
  free(mCount);
  mHash = nullptr;
  mCount = nullptr;
  mHashSize = 0;
}

const char* SimpleMerHash::WordLetters(uint64_t word) {
  int k = 32 - BASESUNUSED;
  // The first letter comes from the highest group in use, matching the order in which Add packs
  // letters.
  for (int i = 0; i < k; ++i) tempbuf[i] = "acgt"[(word >> (2 * (k - 1 - i))) & 3];
  tempbuf[k] = 0;
  return tempbuf;
}

bool SimpleMerHash::Admitted(uint64_t word) const {
  uint32_t hi = static_cast<uint32_t>(word >> 32);
  uint32_t lo = static_cast<uint32_t>(word);
  // Add and ContainsFwd both pass through this test, so a word that thinning drops is neither
  // stored nor found.
  if (mThinningPrime <= 1) return true;
  return (hi ^ lo) % static_cast<uint32_t>(mThinningPrime) == 0;
}

uint64_t SimpleMerHash::Walk(uint64_t word, uint64_t& home) {
  uint32_t hi = static_cast<uint32_t>(word >> 32);
  uint32_t lo = static_cast<uint32_t>(word);
  // The home slot is the complemented exclusive-or of the word's two halves, taken modulo the
  // table size.
  home = static_cast<uint32_t>(~(hi ^ lo)) % mHashSize;
  if (mCount[home] != 0 && mHash[home] != word) ++mCollisions;
  // The step is odd (17 to 527); taken modulo the size it stays inside even
  // a small table (a step that the size divides would stand still).
  uint64_t step = (((lo + hi) & 0x1FEu) + 17u) % mHashSize;
  if (step == 0) step = 1;
  uint64_t slot = home;
  while (mCount[slot] != 0 && mHash[slot] != word) {
    ++mWalkSteps;
    slot += step;
    if (slot >= mHashSize) slot -= mHashSize;
    // After a full cycle the walk returns an occupied slot that holds another word, which Add
    // reports as a full table.
    if (slot == home) break;
  }
  return slot;
}

void SimpleMerHash::Add(const char* line, int count) {
  int k = 32 - BASESUNUSED;
  uint64_t word = 0;
  for (int i = 0; i < k; ++i) {
    uint64_t code;
    switch (line[i]) {
      case 'A': case 'a': code = 0; break;
      case 'C': case 'c': code = 1; break;
      case 'G': case 'g': code = 2; break;
      case 'T': case 't': code = 3; break;
      default:
        std::cerr << "ILLEGAL CHARACTER: ";
        if (line[i] != 0) std::cerr << line[i];
        std::cerr << " in mer attempted add to hash." << std::endl;
        return;
    }
    // A, C, G and T pack as 0, 1, 2 and 3, shifted in from the low end, so the first letter lands
    // in the highest group.
    word = ((word << 2) | code) & Mer::Mask(k);
  }
  Add(word, count);
}

void SimpleMerHash::Add(uint64_t word, int count) {
  ++mTotalInsertions;
  // Every call is counted as an insertion, even one that stores nothing.
  if (count <= 0 || mHashSize == 0 || !Admitted(word)) return;
  uint64_t home;
  uint64_t slot = Walk(word, home);
  if (mCount[slot] != 0 && mHash[slot] != word) {
    fprintf(stderr, "\nFull hash on word %s, probe %ld, insertion %ld\n", WordLetters(word),
            static_cast<long>(slot), static_cast<long>(mDistinct));
    exit(1);
  }
  // Only a new slot counts as distinct; adding a word again overwrites its count, which is capped
  // at 255.
  if (mCount[slot] == 0) ++mDistinct;
  mHash[slot] = word;
  mCount[slot] = static_cast<uint8_t>(count > 255 ? 255 : count);
}

uint64_t SimpleMerHash::Mer2Word(const Mer& mer) {
  // Mer codes A 0, C 1, T 2, G 3 become word codes A 0, C 1, G 2, T 3:
  // each group's low bit is exclusive-ored with its high bit.
  uint64_t t = mer.mCode ^ ((mer.mCode >> 1) & 0x5555555555555555ULL);
  int k = 32 - BASESUNUSED;
  uint64_t forward = Mer::ReverseGroups(t) >> BITSUNUSED;
  uint64_t reverse = ~t & Mer::Mask(k);
  // Taking the smaller of the two codes gives both readings of a mer a single key.
  return forward < reverse ? forward : reverse;
}

bool SimpleMerHash::ContainsFwd(uint64_t word, unsigned char& count) {
  if (!Admitted(word)) return false;
  count = 0;
  // A word that thinning drops returns before this point and leaves `count` untouched.
  if (mHashSize == 0) return false;
  uint64_t home;
  uint64_t slot = Walk(word, home);
  if (mCount[slot] != 0 && mHash[slot] == word) {
    count = mCount[slot];
    return true;
  }
  return false;
}

int SimpleMerHash::Contains(const Mer& mer, int& count) {
  unsigned char stored = 0;
  if (ContainsFwd(Mer2Word(mer), stored)) {
    count = stored;
    return 1;
  }
  // A miss reports a count of zero.
  count = 0;
  return 0;
}
