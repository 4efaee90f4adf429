// Block size of the readers that take their input in large blocks.
#ifndef READBLOCK_H
#define READBLOCK_H

#include <cstddef>

// `normal` in the programs. Fuzzing builds (ZELKA_FUZZ) take small blocks,
// so that short inputs also cross block ends (and make growing buffers grow).
constexpr size_t ReadBlockSize(size_t normal) {
#ifdef ZELKA_FUZZ
  return normal < 4096 ? normal : 4096;
#else
  return normal;
#endif
}

#endif
