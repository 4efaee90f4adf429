// Slot layouts of the mer table. Both keep key and count of one slot in one cache line, so
// a probe touches one line. A count of 0 marks an empty slot; counts saturate at 65535.
#pragma once
#include <cstdint>
#include <cstdlib>

// Key in the high 48 bits, count in the low 16 bits of one word: for k up to 24.
class PackedSlots {
 public:
  static constexpr unsigned kMaxOligolen = 24;

  bool allocate(uint64_t size) {
    words = static_cast<uint64_t*>(calloc(size, sizeof(uint64_t)));
    return words != nullptr;
  }
  ~PackedSlots() { free(words); }

  const void* address(uint64_t i) const { return words + i; }
  bool empty(uint64_t i) const { return words[i] == 0; }
  bool holds(uint64_t i, uint64_t key) const { return (words[i] >> 16) == key; }
  uint64_t key(uint64_t i) const { return words[i] >> 16; }
  uint16_t count(uint64_t i) const { return uint16_t(words[i]); }
  void store(uint64_t i, uint64_t key) { words[i] = (key << 16) | 1; }
  void bump(uint64_t i) {
    if (uint16_t(words[i]) != UINT16_MAX) ++words[i];
  }

 private:
  uint64_t* words = nullptr;
};

// A 64-bit key and a 16-bit count in a 16-byte aligned slot: for any k up to 32.
class WideSlots {
 public:
  static constexpr unsigned kMaxOligolen = 32;

  bool allocate(uint64_t size) {
    // calloc returns memory aligned for 16 bytes on the 64-bit platforms this runs on.
    slots = static_cast<Slot*>(calloc(size, sizeof(Slot)));
    return slots != nullptr;
  }
  ~WideSlots() { free(slots); }

  const void* address(uint64_t i) const { return slots + i; }
  bool empty(uint64_t i) const { return slots[i].count == 0; }
  bool holds(uint64_t i, uint64_t key) const { return slots[i].key == key; }
  uint64_t key(uint64_t i) const { return slots[i].key; }
  uint16_t count(uint64_t i) const { return slots[i].count; }
  void store(uint64_t i, uint64_t key) {
    slots[i].key = key;
    slots[i].count = 1;
  }
  void bump(uint64_t i) {
    if (slots[i].count != UINT16_MAX) ++slots[i].count;
  }

 private:
  struct alignas(16) Slot {
    uint64_t key;
    uint16_t count;
  };
  Slot* slots = nullptr;
};
