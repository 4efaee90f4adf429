// Index from read name to node id: open addressing over a power-of-two table of
// 32-byte slots. Each slot keeps the name's full 64-bit hash and, for names of up
// to 16 characters, the name itself, so that a lookup of a typical read name
// touches one slot and nothing else. Longer names are kept in an arena of their
// own and compared there. Nothing iterates the table, so its order is free.
#ifndef ZELKA_GRAPHGROUP_STRHASH_H
#define ZELKA_GRAPHGROUP_STRHASH_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "PageArena.h"

class StrHash {
 public:
  explicit StrHash(size_t hint = 100) { rebuild(capacityFor(hint)); }

  static uint64_t hashOf(const char *name, size_t length);

  // Starts loading the slot where a lookup of `hash` begins; lookups of the names
  // of one line are issued together so that their cache misses overlap.
  void prefetch(uint64_t hash) const { __builtin_prefetch(&mSlots[slotOf(hash)]); }

  // Id of the name, or -1 when it is not in the index.
  int find(const char *name, size_t length, uint64_t hash) const {
    for (size_t i = slotOf(hash);; i = (i + 1) & mMask) {
      const Slot &slot = mSlots[i];
      if (slot.id < 0) return -1;
      if (slot.hash == hash && slot.length == length && slot.holds(name, length)) return slot.id;
    }
  }

  // Adds a name known to be absent.
  void insert(const char *name, size_t length, uint64_t hash, int id);

  size_t size() const { return mCount; }

  // Makes room for `count` names without regrowing.
  void reserve(size_t count) {
    size_t wanted = capacityFor(count);
    if (wanted > mSlots.size()) rebuild(wanted);
  }

 private:
  static const size_t kInline = 16;

  struct Slot {
    uint64_t hash;
    int32_t id;  // -1: empty
    uint32_t length;
    union {
      char inlined[kInline];  // names of up to kInline characters
      const char *stored;     // longer names, in mLongNames
    };
    // True when the slot's name, of `size` characters, is `name`. Names of 8 to 16
    // characters are compared as their first and last eight characters (which may
    // overlap), the common case for read names, without a call.
    bool holds(const char *name, size_t size) const {
      if (size > kInline) return std::memcmp(stored, name, size) == 0;
      if (size < 8) return std::memcmp(inlined, name, size) == 0;
      return word(inlined) == word(name) && word(inlined + size - 8) == word(name + size - 8);
    }
  };

  static uint64_t word(const char *chars) {
    uint64_t value;
    std::memcpy(&value, chars, 8);
    return value;
  }

  static size_t capacityFor(size_t count) {
    size_t capacity = 16;
    while (capacity < 2 * count) capacity *= 2;
    return capacity;
  }

  // The top bits of the hash pick the slot.
  size_t slotOf(uint64_t hash) const { return static_cast<size_t>(hash >> mShift); }

  void place(const Slot &slot) {
    size_t i = slotOf(slot.hash);
    while (mSlots[i].id >= 0) i = (i + 1) & mMask;
    mSlots[i] = slot;
  }

  const char *storeLongName(const char *name, size_t length);
  void rebuild(size_t capacity);

  std::vector<Slot, ArenaAllocator<Slot>> mSlots;
  size_t mMask = 0;
  unsigned mShift = 64;
  size_t mCount = 0;
  // Names longer than kInline, in blocks that never move.
  std::vector<std::unique_ptr<char[]>> mLongNameBlocks;
  char *mLongNext = nullptr;
  size_t mLongLeft = 0;
};

#endif
