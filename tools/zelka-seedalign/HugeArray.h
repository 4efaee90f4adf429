// A large zero-filled array in its own anonymous mapping, backed by huge
// pages where the system allows: the index's tables are filled in random
// order, and small pages would cost a page fault and a TLB miss per access.
#ifndef HUGEARRAY_H
#define HUGEARRAY_H

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <iostream>

template <class T>
class HugeArray {
public:
  HugeArray() = default;
  ~HugeArray() { Release(); }
  HugeArray(const HugeArray&) = delete;
  HugeArray& operator=(const HugeArray&) = delete;

  // Replaces the contents by `count` zero elements; ends the program with
  // status 1 when the memory is not there.
  void Assign(size_t count) {
    Release();
    if (count == 0) return;
    size_t bytes = count * sizeof(T);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
      std::cerr << "ERROR: Unable to allocate " << bytes << " bytes for the mer index." << std::endl;
      exit(1);
    }
    madvise(memory, bytes, MADV_HUGEPAGE);
    mData = static_cast<T*>(memory);
    mSize = count;
  }
  void Release() {
    if (mData != nullptr) munmap(mData, mSize * sizeof(T));
    mData = nullptr;
    mSize = 0;
  }
  size_t size() const { return mSize; }
  bool empty() const { return mSize == 0; }
  T& operator[](size_t i) { return mData[i]; }
  const T& operator[](size_t i) const { return mData[i]; }
  T* begin() { return mData; }
  T* end() { return mData + mSize; }
  const T* begin() const { return mData; }
  const T* end() const { return mData + mSize; }

private:
  T* mData = nullptr;
  size_t mSize = 0;
};

#endif
