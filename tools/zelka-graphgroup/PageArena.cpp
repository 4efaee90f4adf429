#include "PageArena.h"

#include <sys/mman.h>

#include <unordered_map>
#include <vector>

namespace {

const std::size_t kBlockBytes = std::size_t(64) << 20;
const std::size_t kAlignment = 16;
// Pieces this large get blocks of their own.
const std::size_t kOwnBlockBytes = kBlockBytes / 4;

struct Region {
  char *start;
  std::size_t bytes;
};

struct Arena {
  char *next = nullptr;
  std::size_t left = 0;
  // Released pieces by size, reused first-fit by exact size.
  std::unordered_map<std::size_t, std::vector<void *>> released;
  // Released large pieces, used for small pieces before any new block is mapped.
  std::vector<Region> donated;
};

// Never destroyed: the global graph gives its memory back during static
// destruction at exit, after any ordinary static would be gone.
Arena &arena() {
  static Arena *instance = new Arena;
  return *instance;
}

char *mapBlock(std::size_t bytes) {
  void *block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  ::madvise(block, bytes, MADV_HUGEPAGE);  // a hint; ignored where unsupported
#endif
  return static_cast<char *>(block);
}

}  // namespace

void *arenaAllocate(std::size_t bytes) {
  Arena &a = arena();
  bytes = (bytes + kAlignment - 1) & ~(kAlignment - 1);
  if (bytes == 0) bytes = kAlignment;
  if (!a.released.empty()) {
    auto found = a.released.find(bytes);
    if (found != a.released.end() && !found->second.empty()) {
      void *block = found->second.back();
      found->second.pop_back();
      return block;
    }
  }
  if (bytes > a.left) {
    if (bytes >= kOwnBlockBytes) return mapBlock(bytes);
    if (!a.donated.empty()) {
      a.next = a.donated.back().start;
      a.left = a.donated.back().bytes;
      a.donated.pop_back();
    } else {
      a.next = mapBlock(kBlockBytes);
      a.left = kBlockBytes;
    }
  }
  void *block = a.next;
  a.next += bytes;
  a.left -= bytes;
  return block;
}

void arenaRelease(void *block, std::size_t bytes) noexcept {
  bytes = (bytes + kAlignment - 1) & ~(kAlignment - 1);
  if (bytes == 0) return;
  try {
    // Large pieces are the old arrays of growing vectors (nodes, name index). Their
    // pages are in place already, so they take the small pieces (edge lists) that
    // would otherwise need fresh pages, which the kernel must clear first.
    if (bytes >= kOwnBlockBytes)
      arena().donated.push_back(Region{static_cast<char *>(block), bytes});
    else
      arena().released[bytes].push_back(block);
  } catch (...) {
    // Not kept for reuse; the memory stays mapped until exit.
  }
}
