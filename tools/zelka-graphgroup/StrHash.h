// Index from read name to node id: open addressing over a power-of-two table.
// The slot is chosen by the suite's string hash; a second, independent hash is
// kept in each slot so that names whose string hashes collide (common for
// numbered read names) are told apart without touching the names themselves.
#ifndef ZELKA_GRAPHGROUP_STRHASH_H
#define ZELKA_GRAPHGROUP_STRHASH_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "PageArena.h"

class StrHash {
 public:
  struct Key {
    uint32_t hash;
    uint32_t check;
  };

  explicit StrHash(size_t hint = 100) { rebuild(capacityFor(hint)); }

  static Key keyOf(const char *name, size_t length);

  // Id stored for the key whose name satisfies `sameName(id)`, or -1.
  template <class SameName>
  int find(Key key, SameName sameName) const {
    for (size_t i = slotOf(key.hash);; i = (i + 1) & mMask) {
      const Slot &slot = mSlots[i];
      if (slot.id < 0) return -1;
      if (slot.hash == key.hash && slot.check == key.check && sameName(slot.id)) return slot.id;
    }
  }

  // Adds a key known to be absent.
  void insert(Key key, int id) {
    if (2 * (mCount + 1) > mSlots.size()) rebuild(2 * mSlots.size());
    place(Slot{key.hash, key.check, id});
    ++mCount;
  }

  size_t size() const { return mCount; }

  // Makes room for `count` names without regrowing.
  void reserve(size_t count) {
    size_t wanted = capacityFor(count);
    if (wanted > mSlots.size()) rebuild(wanted);
  }

 private:
  struct Slot {
    uint32_t hash;
    uint32_t check;
    int32_t id;  // -1: empty
  };

  static size_t capacityFor(size_t count) {
    size_t capacity = 16;
    while (capacity < 2 * count) capacity *= 2;
    return capacity;
  }

  // Fibonacci hashing spreads the string hash over the whole table.
  size_t slotOf(uint32_t hash) const {
    return static_cast<size_t>((hash * 0x9E3779B97F4A7C15ull) >> mShift);
  }

  void place(const Slot &slot) {
    size_t i = slotOf(slot.hash);
    while (mSlots[i].id >= 0) i = (i + 1) & mMask;
    mSlots[i] = slot;
  }

  void rebuild(size_t capacity) {
    std::vector<Slot, ArenaAllocator<Slot>> old;
    old.swap(mSlots);
    mSlots.assign(capacity, Slot{0, 0, -1});
    mMask = capacity - 1;
    mShift = 64;
    for (size_t c = capacity; c > 1; c >>= 1) --mShift;
    for (const Slot &slot : old)
      if (slot.id >= 0) place(slot);
  }

  std::vector<Slot, ArenaAllocator<Slot>> mSlots;
  size_t mMask = 0;
  unsigned mShift = 64;
  size_t mCount = 0;
};

#endif
