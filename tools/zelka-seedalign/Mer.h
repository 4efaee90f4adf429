// A mer: k consecutive bases of a read as a 64-bit code, base i at bits 2i
// and 2i + 1 (first base lowest), two bits a base: A 0, C 1, T 2, G 3 (the
// read's 3-bit code without its N/X bit). Bits above 2k are 0.
#ifndef MER_H
#define MER_H

#include <cstdint>

#include "Sequence3Bit.h"

class Mer {
public:
  uint64_t mCode = 0;
  static int mMerSize;  // k for every mer, 1..32

  Mer() = default;
  explicit Mer(uint64_t code) : mCode(code) {}
  // The mer of `read` from base `start`; `hasNX` tells that a base of the
  // window is N or X (the code is then incomplete and must not be used).
  Mer(const Sequence3Bit& read, int start, bool& hasNX);
  // The same without the N/X test: N counts as G, X as A.
  Mer(const Sequence3Bit& read, int start);

  // Replaces the mer by its reverse complement.
  void ReverseComplement() { mCode = ReverseComplementCode(mCode, mMerSize); }

  bool operator==(const Mer& other) const { return mCode == other.mCode; }
  bool operator!=(const Mer& other) const { return mCode != other.mCode; }

  static uint64_t Mask(int k) { return k >= 32 ? ~0ULL : (1ULL << (2 * k)) - 1; }
  // The 2-bit groups of a 64-bit value in the opposite order.
  static uint64_t ReverseGroups(uint64_t x) {
    x = __builtin_bswap64(x);
    x = ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((x & 0x0F0F0F0F0F0F0F0FULL) << 4);
    x = ((x >> 2) & 0x3333333333333333ULL) | ((x & 0x3333333333333333ULL) << 2);
    return x;
  }
  static uint64_t ReverseComplementCode(uint64_t code, int k) {
    // A 0 <-> T 2 and C 1 <-> G 3: exclusive-or with 2 in every group.
    return (ReverseGroups(code) >> (64 - 2 * k)) ^ (0xAAAAAAAAAAAAAAAAULL & Mask(k));
  }
};

#endif
