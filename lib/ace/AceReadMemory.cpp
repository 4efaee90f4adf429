// Transparent huge pages for the heap that holds a loaded assembly.
#include "AceReadMemory.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

void AdviseHugePagesForHeap() {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  static uintptr_t heapStart = 0;
  static uintptr_t advisedEnd = 0;
  const uintptr_t page = 4096;
  if (heapStart == 0) {
    // Extend the heap 64 MB at a time: a fresh extension is still untouched
    // when the next call advises it, so it can be faulted in as huge pages.
    mallopt(M_TOP_PAD, 64 << 20);
    void *probe = std::malloc(1);
    heapStart = ((uintptr_t)probe + page - 1) & ~(page - 1);
    std::free(probe);
  }
  uintptr_t end = (uintptr_t)sbrk(0);
  if (end == (uintptr_t)-1 || end <= heapStart || end == advisedEnd) return;
  // Errors (a heap that is not where we expect) leave everything as it was.
  madvise((void *)heapStart, end - heapStart, MADV_HUGEPAGE);
  advisedEnd = end;
#endif
}
