// Storage for the edge lists. A graph of millions of reads holds hundreds of
// megabytes of edges in millions of small lists; taking them from large blocks
// backed by transparent huge pages (where the system offers them) saves most of
// the page faults that small heap allocations would cost. Memory given back is
// kept for reuse by lists of the same size; blocks are released at exit.
#ifndef ZELKA_GRAPHGROUP_EDGEARENA_H
#define ZELKA_GRAPHGROUP_EDGEARENA_H

#include <cstddef>
#include <new>

// Raw storage shared by all edge lists.
void *arenaAllocate(std::size_t bytes);
void arenaRelease(void *block, std::size_t bytes) noexcept;

template <class T>
struct ArenaAllocator {
  using value_type = T;

  ArenaAllocator() = default;
  template <class U>
  ArenaAllocator(const ArenaAllocator<U> &) {}

  T *allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T *>(arenaAllocate(count * sizeof(T)));
  }
  void deallocate(T *block, std::size_t count) noexcept { arenaRelease(block, count * sizeof(T)); }

  template <class U>
  bool operator==(const ArenaAllocator<U> &) const { return true; }
  template <class U>
  bool operator!=(const ArenaAllocator<U> &) const { return false; }
};

#endif
