// Storage for the graph: the nodes, their name index and their edge lists. A graph
// of millions of reads holds hundreds of megabytes in millions of small lists and
// a few large arrays; taking them from large blocks backed by transparent huge
// pages (where the system offers them) saves most of the page faults that the
// ordinary heap would cost. Small pieces given back are kept for reuse by pieces of
// the same size; large ones become room for small pieces.
#ifndef ZELKA_GRAPHGROUP_PAGEARENA_H
#define ZELKA_GRAPHGROUP_PAGEARENA_H

#include <cstddef>
#include <new>

// Raw storage shared by all graph containers.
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
