// Hash sets and maps keyed by strings or ints, and the string hash they use.
// All six are the chained hash table of ChainedHashTable.h, whose element
// order (buckets from a fixed prime list, 193 for the default hint 100,
// chains from the front) belongs to the programs' behaviour.
#ifndef CLIBRARYADDITIONS_H
#define CLIBRARYADDITIONS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "ChainedHashTable.h"

// String hash: from 0, for every character taken as a signed byte,
// h = 5 * h + c in 32-bit unsigned arithmetic.
struct BasicStringHashF {
  static uint32_t Hash(const char* text, size_t length) {
    uint32_t h = 0;
    for (size_t i = 0; i < length; ++i)
      h = 5u * h + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])));
    return h;
  }
  uint32_t operator()(const std::string& text) const { return Hash(text.data(), text.size()); }
  uint32_t operator()(const char* text) const { return Hash(text, std::strlen(text)); }
};

// Integer hash: the key's 32-bit pattern as an unsigned number.
struct IntHashF {
  uint32_t operator()(int key) const { return static_cast<uint32_t>(key); }
};

class StringSet : public ChainedHashTable<std::string, void, BasicStringHashF, true> {
public:
  using ChainedHashTable::ChainedHashTable;
};

class IntSet : public ChainedHashTable<int, void, IntHashF, true> {
public:
  using ChainedHashTable::ChainedHashTable;
};

class Int2IntMap : public ChainedHashTable<int, int, IntHashF, true> {
public:
  using ChainedHashTable::ChainedHashTable;
};

class String2IntMap : public ChainedHashTable<std::string, int, BasicStringHashF, true> {
public:
  using ChainedHashTable::ChainedHashTable;
};

class String2IntMultiMap : public ChainedHashTable<std::string, int, BasicStringHashF, false> {
public:
  using ChainedHashTable::ChainedHashTable;
};

class String2StringMap : public ChainedHashTable<std::string, std::string, BasicStringHashF, true> {
public:
  using ChainedHashTable::ChainedHashTable;
};

#endif
