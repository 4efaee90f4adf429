// The chained hash table behind the library's hash sets and maps. Its element
// order is fixed, because programs act on elements in container order:
//  - the bucket count is always taken from a fixed list of primes (53, 97,
//    193, ...): the smallest entry not below the count asked for; the default
//    hint 100 gives 193 buckets;
//  - an element with hash h lies in bucket h % bucket_count();
//  - before every insert and every map indexing (key present or not), when
//    size() + 1 exceeds the bucket count, the table grows to the list entry
//    not below size() + 1, moving the chains bucket by bucket, each from its
//    front, every moved element to the front of its new chain;
//  - a new unique-key element goes to the front of its chain; a new multimap
//    element goes directly behind the first element with an equal key in its
//    chain (front of the chain when there is none);
//  - erase and clear never shrink the bucket count;
//  - iteration visits the buckets in increasing order, each chain from its
//    front. A copy has the same bucket count and the same order.
// The interface follows the standard unordered containers.
#ifndef CHAINEDHASHTABLE_H
#define CHAINEDHASHTABLE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// Smallest bucket count of the fixed prime list not below `wanted` (the last
// entry when all are below it).
inline size_t HashBucketCountFor(size_t wanted) {
  static const size_t kPrimes[] = {
      53ul,        97ul,        193ul,       389ul,       769ul,        1543ul,
      3079ul,      6151ul,      12289ul,     24593ul,     49157ul,      98317ul,
      196613ul,    393241ul,    786433ul,    1572869ul,   3145739ul,    6291469ul,
      12582917ul,  25165843ul,  50331653ul,  100663319ul, 201326611ul,  402653189ul,
      805306457ul, 1610612741ul, 3221225473ul, 4294967291ul};
  const size_t* end = kPrimes + sizeof(kPrimes) / sizeof(kPrimes[0]);
  const size_t* pos = std::lower_bound(kPrimes, end, wanted);
  return pos == end ? *(end - 1) : *pos;
}

// Chained hash table. Mapped = void gives a set of keys; otherwise a map
// whose elements are std::pair<const Key, Mapped>. Unique = false gives the
// multimap.
template <class Key, class Mapped, class Hash, bool Unique>
class ChainedHashTable {
  static constexpr bool kIsSet = std::is_void<Mapped>::value;

public:
  using key_type = Key;
  using mapped_type = Mapped;
  using value_type = typename std::conditional<kIsSet, Key, std::pair<const Key, Mapped>>::type;
  using size_type = size_t;
  using hasher = Hash;

private:
  // Each node keeps its key's hash, so that growing and chain searches do
  // not rehash or compare the keys of other elements.
  struct Node {
    Node* mNext;
    uint32_t mHash;
    value_type mValue;
  };

  template <bool Const>
  class Iter {
    friend class ChainedHashTable;
    using TablePtr = typename std::conditional<Const, const ChainedHashTable*, ChainedHashTable*>::type;

  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = typename ChainedHashTable::value_type;
    using difference_type = std::ptrdiff_t;
    // Set elements are keys and never writable.
    using reference = typename std::conditional<Const || kIsSet, const value_type&, value_type&>::type;
    using pointer = typename std::conditional<Const || kIsSet, const value_type*, value_type*>::type;

    Iter() : mNode(nullptr), mBucket(0), mTable(nullptr) {}
    // A plain iterator converts to a const one.
    template <bool C = Const, class = typename std::enable_if<C>::type>
    Iter(const Iter<false>& other) : mNode(other.mNode), mBucket(other.mBucket), mTable(other.mTable) {}

    reference operator*() const { return mNode->mValue; }
    pointer operator->() const { return &mNode->mValue; }
    Iter& operator++() {
      mNode = mNode->mNext;
      if (!mNode) {
        const size_t count = mTable->mBuckets.size();
        while (++mBucket < count)
          if ((mNode = mTable->mBuckets[mBucket]) != nullptr) break;
      }
      return *this;
    }
    Iter operator++(int) {
      Iter old = *this;
      ++*this;
      return old;
    }
    template <bool C>
    bool operator==(const Iter<C>& other) const { return mNode == other.mNode; }
    template <bool C>
    bool operator!=(const Iter<C>& other) const { return mNode != other.mNode; }

  private:
    Iter(Node* node, size_t bucket, TablePtr table) : mNode(node), mBucket(bucket), mTable(table) {}
    template <bool>
    friend class Iter;
    Node* mNode;
    size_t mBucket;
    TablePtr mTable;
  };

public:
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;
  using InsertResult = typename std::conditional<Unique, std::pair<iterator, bool>, iterator>::type;

  explicit ChainedHashTable(size_t hint = 100) : mBuckets(HashBucketCountFor(hint), nullptr), mSize(0) {}
  ChainedHashTable(const ChainedHashTable& other) : mBuckets(other.mBuckets.size(), nullptr), mSize(0) {
    try {
      CopyFrom(other);
    } catch (...) {
      clear();
      throw;
    }
  }
  ChainedHashTable(ChainedHashTable&& other) noexcept : mBuckets(HashBucketCountFor(100), nullptr), mSize(0) {
    swap(other);
  }
  ChainedHashTable& operator=(const ChainedHashTable& other) {
    if (this != &other) {
      ChainedHashTable copy(other);
      swap(copy);
    }
    return *this;
  }
  ChainedHashTable& operator=(ChainedHashTable&& other) noexcept {
    if (this != &other) {
      clear();
      swap(other);
    }
    return *this;
  }
  ~ChainedHashTable() { clear(); }

  void swap(ChainedHashTable& other) noexcept {
    mBuckets.swap(other.mBuckets);
    std::swap(mSize, other.mSize);
    mPool.swap(other.mPool);
  }

  size_t size() const { return mSize; }
  bool empty() const { return mSize == 0; }
  size_t bucket_count() const { return mBuckets.size(); }

  iterator begin() { return FirstFrom<iterator>(this, 0); }
  iterator end() { return iterator(nullptr, mBuckets.size(), this); }
  const_iterator begin() const { return FirstFrom<const_iterator>(this, 0); }
  const_iterator end() const { return const_iterator(nullptr, mBuckets.size(), this); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

  iterator find(const Key& key) {
    const uint32_t hash = Hash()(key);
    const size_t bucket = BucketOf(hash);
    return iterator(FindInChain(bucket, hash, key), bucket, this);
  }
  const_iterator find(const Key& key) const {
    const uint32_t hash = Hash()(key);
    const size_t bucket = BucketOf(hash);
    return const_iterator(FindInChain(bucket, hash, key), bucket, this);
  }

  size_t count(const Key& key) const {
    size_t found = 0;
    const uint32_t hash = Hash()(key);
    for (Node* node = mBuckets[BucketOf(hash)]; node; node = node->mNext)
      if (node->mHash == hash && Equal(KeyOf(node->mValue), key)) ++found;
    return found;
  }

  // Elements with `key`: they stand together in their chain.
  std::pair<iterator, iterator> equal_range(const Key& key) {
    iterator first = find(key);
    if (first == end()) return {first, first};
    iterator last = first;
    do ++last;
    while (last != end() && last.mBucket == first.mBucket && Equal(KeyOf(*last), key));
    return {first, last};
  }
  std::pair<const_iterator, const_iterator> equal_range(const Key& key) const {
    const_iterator first = find(key);
    if (first == end()) return {first, first};
    const_iterator last = first;
    do ++last;
    while (last != end() && last.mBucket == first.mBucket && Equal(KeyOf(*last), key));
    return {first, last};
  }

  // Unique keys: {position, true} for a new element, {position of the
  // present one, false} when the key is present (its value is kept).
  // Multimap: position of the new element.
  InsertResult insert(const value_type& value) {
    Grow(mSize + 1);
    const Key& key = KeyOf(value);
    const uint32_t hash = Hash()(key);
    const size_t bucket = BucketOf(hash);
    Node* equal = FindInChain(bucket, hash, key);
    if constexpr (Unique) {
      if (equal) return {iterator(equal, bucket, this), false};
      return {iterator(LinkFront(bucket, hash, value), bucket, this), true};
    } else {
      if (!equal) return iterator(LinkFront(bucket, hash, value), bucket, this);
      Node* node = mPool.Make(equal->mNext, hash, value);
      equal->mNext = node;
      ++mSize;
      return iterator(node, bucket, this);
    }
  }
  template <class InputIt>
  void insert(InputIt first, InputIt last) {
    for (; first != last; ++first) insert(*first);
  }

  // Map indexing: the value of `key`, inserted with a default value when the
  // key is absent.
  template <class M = Mapped, class = typename std::enable_if<Unique && !std::is_void<M>::value>::type>
  M& operator[](const Key& key) {
    Grow(mSize + 1);
    const uint32_t hash = Hash()(key);
    const size_t bucket = BucketOf(hash);
    if (Node* node = FindInChain(bucket, hash, key)) return node->mValue.second;
    return LinkFront(bucket, hash, value_type(key, M()))->mValue.second;
  }

  // Removes the element at `pos`; returns the position after it.
  iterator erase(const_iterator pos) {
    iterator next(pos.mNode, pos.mBucket, this);
    ++next;
    Node** link = &mBuckets[pos.mBucket];
    while (*link != pos.mNode) link = &(*link)->mNext;
    *link = pos.mNode->mNext;
    mPool.Destroy(pos.mNode);
    --mSize;
    return next;
  }
  iterator erase(iterator pos) { return erase(const_iterator(pos)); }
  // Removes every element with `key`; returns how many.
  size_t erase(const Key& key) {
    size_t removed = 0;
    const uint32_t hash = Hash()(key);
    Node** link = &mBuckets[BucketOf(hash)];
    while (*link) {
      if ((*link)->mHash == hash && Equal(KeyOf((*link)->mValue), key)) {
        Node* gone = *link;
        *link = gone->mNext;
        mPool.Destroy(gone);
        ++removed;
      } else {
        link = &(*link)->mNext;
      }
    }
    mSize -= removed;
    return removed;
  }

  // Removes every element; the bucket count stays.
  void clear() {
    for (Node*& head : mBuckets) {
      while (head) {
        Node* gone = head;
        head = head->mNext;
        gone->~Node();
      }
    }
    mPool.Release();
    mSize = 0;
  }

private:
  static const Key& KeyOf(const value_type& value) {
    if constexpr (kIsSet)
      return value;
    else
      return value.first;
  }
  static bool Equal(const Key& a, const Key& b) { return a == b; }
  // Every bucket count of the list fits in 32 bits, and a 32-bit division is
  // much cheaper than a 64-bit one.
  size_t BucketOf(uint32_t hash) const { return hash % static_cast<uint32_t>(mBuckets.size()); }

  template <class It, class TablePtr>
  static It FirstFrom(TablePtr table, size_t bucket) {
    const size_t count = table->mBuckets.size();
    for (; bucket < count; ++bucket)
      if (table->mBuckets[bucket]) return It(table->mBuckets[bucket], bucket, table);
    return It(nullptr, count, table);
  }

  Node* FindInChain(size_t bucket, uint32_t hash, const Key& key) const {
    for (Node* node = mBuckets[bucket]; node; node = node->mNext)
      if (node->mHash == hash && Equal(KeyOf(node->mValue), key)) return node;
    return nullptr;
  }

  Node* LinkFront(size_t bucket, uint32_t hash, const value_type& value) {
    Node* node = mPool.Make(mBuckets[bucket], hash, value);
    mBuckets[bucket] = node;
    ++mSize;
    return node;
  }

  // Grows to the list entry not below `wanted` when `wanted` exceeds the
  // bucket count; chains move in bucket order, each element to the front of
  // its new chain.
  void Grow(size_t wanted) {
    const size_t oldCount = mBuckets.size();
    if (wanted <= oldCount) return;
    const size_t newCount = HashBucketCountFor(wanted);
    if (newCount <= oldCount) return;
    std::vector<Node*> fresh(newCount, nullptr);
    for (size_t bucket = 0; bucket < oldCount; ++bucket) {
      while (Node* node = mBuckets[bucket]) {
        mBuckets[bucket] = node->mNext;
        const size_t target = node->mHash % static_cast<uint32_t>(newCount);
        node->mNext = fresh[target];
        fresh[target] = node;
      }
    }
    mBuckets.swap(fresh);
  }

  // Copies chain by chain into a table of the same bucket count, keeping
  // each chain's order.
  void CopyFrom(const ChainedHashTable& other) {
    for (size_t bucket = 0; bucket < other.mBuckets.size(); ++bucket) {
      Node** tail = &mBuckets[bucket];
      for (Node* node = other.mBuckets[bucket]; node; node = node->mNext) {
        *tail = mPool.Make(nullptr, node->mHash, node->mValue);
        tail = &(*tail)->mNext;
        ++mSize;
      }
    }
  }

  // Nodes are carved from blocks owned by the table, which saves a heap
  // allocation (and its overhead) per element; erased nodes are reused.
  class NodePool {
  public:
    NodePool() : mFree(nullptr), mNext(nullptr), mEnd(nullptr) {}
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    ~NodePool() { Release(); }

    void swap(NodePool& other) noexcept {
      mBlocks.swap(other.mBlocks);
      std::swap(mFree, other.mFree);
      std::swap(mNext, other.mNext);
      std::swap(mEnd, other.mEnd);
    }

    Node* Make(Node* next, uint32_t hash, const value_type& value) {
      Slot* slot = Take();
      try {
        return new (slot) Node{next, hash, value};
      } catch (...) {
        Give(slot);
        throw;
      }
    }
    void Destroy(Node* node) {
      node->~Node();
      Give(reinterpret_cast<Slot*>(node));
    }
    // Frees every block; every node must have been destroyed.
    void Release() {
      for (Slot* block : mBlocks) ::operator delete(block);
      mBlocks.clear();
      mFree = mNext = mEnd = nullptr;
    }

  private:
    union Slot {
      Slot* mNextFree;
      alignas(Node) unsigned char mStorage[sizeof(Node)];
    };
    static constexpr size_t kFirstBlock = 16;
    static constexpr size_t kLargestBlock = 8192;

    Slot* Take() {
      if (mFree) {
        Slot* slot = mFree;
        mFree = slot->mNextFree;
        return slot;
      }
      if (mNext == mEnd) {
        // Blocks double in size up to a limit, so small tables stay small.
        const size_t count = mBlocks.empty() ? kFirstBlock : std::min(kLargestBlock, 2 * static_cast<size_t>(mEnd - mBlocks.back()));
        mBlocks.reserve(mBlocks.size() + 1);
        Slot* block = static_cast<Slot*>(::operator new(count * sizeof(Slot)));
        mBlocks.push_back(block);
        mNext = block;
        mEnd = block + count;
      }
      return mNext++;
    }
    void Give(Slot* slot) {
      slot->mNextFree = mFree;
      mFree = slot;
    }

    std::vector<Slot*> mBlocks;
    Slot* mFree;  // destroyed nodes, ready for reuse
    Slot* mNext;  // first unused slot of the newest block
    Slot* mEnd;
  };

  std::vector<Node*> mBuckets;
  size_t mSize;
  NodePool mPool;
};

#endif
