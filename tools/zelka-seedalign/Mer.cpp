/*
 * Turns a read window into a mer code: decodes mMerSize 3-bit codes from `start` and puts the low
 * two bits of base i at bits 2i, dropping the N/X bit.
 */
#include "Mer.h"

#include <iostream>

int Mer::mMerSize = 32;

Mer::Mer(const Sequence3Bit& read, int start, bool& hasNX) {
  hasNX = false;
  // A window that starts before the read or runs past its end prints an error and leaves mCode 0,
  // with hasNX false.
  if (read.mBaseSize - start < mMerSize || start < 0) {
    std::cout << "Error.  Attempt to init Mer with different sized sequence.\n"
              << "Seq.size=" << read.mBaseSize << " MerStart=" << start
              << " MerSize=" << mMerSize << '\n';
    return;
  }
  uint8_t codes[32];
  read.DecodeCodes(start, mMerSize, codes);
  for (int i = 0; i < mMerSize; ++i) {
    // Stops at the first N or X, so mCode then holds only the bases before it.
    if (Sequence3Bit::IsNX(codes[i])) {
      hasNX = true;
      return;
    }
    mCode |= static_cast<uint64_t>(codes[i] & 3) << (2 * i);
  }
}

Mer::Mer(const Sequence3Bit& read, int start) {
  if (read.mBaseSize - start < mMerSize || start < 0) {
    std::cout << "Error.  Attempt to init Mer with different sized sequence.\n"
              << "Seq.size=" << read.mBaseSize << "merStart=" << start
              << " MerSize=" << mMerSize << '\n';
    return;
  }
  uint8_t codes[32];
  read.DecodeCodes(start, mMerSize, codes);
  for (int i = 0; i < mMerSize; ++i) mCode |= static_cast<uint64_t>(codes[i] & 3) << (2 * i);
}
