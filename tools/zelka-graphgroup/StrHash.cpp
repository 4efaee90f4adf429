#include "StrHash.h"

#include <cstring>

namespace {

uint64_t mix(uint64_t h) {
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return h;
}

}  // namespace

// Eight characters at a time: read names are short, and numbered names differ only
// in a few digits, so every character must reach every bit of the result. The last
// word of a name of eight or more characters is its last eight characters (they
// may overlap the word before), which spares a copy of a variable length.
uint64_t StrHash::hashOf(const char *name, size_t length) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ length;
  uint64_t word;
  if (length < 8) {
    word = 0;
    std::memcpy(&word, name, length);
    return mix(mix((h ^ word) * 0xBF58476D1CE4E5B9ull) * 0x94D049BB133111EBull);
  }
  const char *last = name + length - 8;
  for (; name < last; name += 8) {
    std::memcpy(&word, name, 8);
    h = mix((h ^ word) * 0xBF58476D1CE4E5B9ull);
  }
  std::memcpy(&word, last, 8);
  return mix(mix((h ^ word) * 0xBF58476D1CE4E5B9ull) * 0x94D049BB133111EBull);
}

void StrHash::rebuild(size_t capacity) {
  std::vector<Slot, ArenaAllocator<Slot>> old;
  old.swap(mSlots);
  mSlots.assign(capacity, Slot{0, -1});
  mMask = capacity - 1;
  mShift = 64;
  for (size_t c = capacity; c > 1; c >>= 1) --mShift;
  for (const Slot &slot : old)
    if (slot.id >= 0) place(slot, homeOf(slot.check));
}
