// Index from read name to node id: open addressing over a power-of-two table of
// 8-byte slots, each holding 32 bits of the name's 64-bit hash and the node id. The
// names themselves stay in the nodes; a lookup compares the name of a slot whose
// hash bits match. Small slots keep the table for millions of names within a few
// tens of megabytes, which the kernel must clear before first use. Nothing
// iterates the table, so its order is free.
#ifndef ZELKA_GRAPHGROUP_STRHASH_H
#define ZELKA_GRAPHGROUP_STRHASH_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "PageArena.h"

class StrHash {
 public:
  explicit StrHash(size_t hint = 100) { rebuild(capacityFor(hint)); }

  static uint64_t hashOf(const char *name, size_t length);

  // Starts loading the slot where a lookup of `hash` begins; lookups are issued
  // ahead of use so that their cache misses overlap.
  void prefetch(uint64_t hash) const { __builtin_prefetch(&mSlots[slotOf(hash)]); }

  // Id of the first entry whose hash bits match, or -1: the node whose name a
  // lookup of `hash` will most likely compare, for loading ahead of the lookup.
  int candidate(uint64_t hash) const {
    const uint32_t check = checkOf(hash);
    for (size_t i = slotOf(hash);; i = (i + 1) & mMask) {
      const Slot &slot = mSlots[i];
      if (slot.id < 0 || slot.check == check) return slot.id;
    }
  }

  // Id stored for the name with this hash that satisfies `sameName(id)`, or -1.
  template <class SameName>
  int find(uint64_t hash, SameName sameName) const {
    const uint32_t check = checkOf(hash);
    for (size_t i = slotOf(hash);; i = (i + 1) & mMask) {
      const Slot &slot = mSlots[i];
      if (slot.id < 0) return -1;
      if (slot.check == check && sameName(slot.id)) return slot.id;
    }
  }

  // Adds a name known to be absent.
  void insert(uint64_t hash, int id) {
    if (2 * (mCount + 1) > mSlots.size()) rebuild(2 * mSlots.size());
    place(Slot{checkOf(hash), id}, slotOf(hash));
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
    uint32_t check;  // top 32 bits of the hash
    int32_t id;      // -1: empty
  };

  static size_t capacityFor(size_t count) {
    size_t capacity = 16;
    while (capacity < 2 * count) capacity *= 2;
    return capacity;
  }

  static uint32_t checkOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

  // The top bits of the hash pick the slot. They are also the leading bits of
  // the check, so that the table can be rebuilt from the slots alone.
  size_t slotOf(uint64_t hash) const { return static_cast<size_t>(hash >> mShift); }
  size_t homeOf(uint32_t check) const { return slotOf(uint64_t(check) << 32); }

  void place(const Slot &slot, size_t home) {
    size_t i = home;
    while (mSlots[i].id >= 0) i = (i + 1) & mMask;
    mSlots[i] = slot;
  }

  void rebuild(size_t capacity);

  std::vector<Slot, ArenaAllocator<Slot>> mSlots;
  size_t mMask = 0;
  unsigned mShift = 64;
  size_t mCount = 0;
};

#endif
