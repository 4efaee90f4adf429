// The search frontier: a binary min-heap on the accumulated extension, held in an
// array. Its push and pop are spelled out (rather than taken from the standard
// library) because the order in which entries of equal distance leave the queue
// decides which reads join a bin, and must not depend on the library in use.
#ifndef ZELKA_GRAPHGROUP_FRONTIERQUEUE_H
#define ZELKA_GRAPHGROUP_FRONTIERQUEUE_H

#include <cstddef>
#include <cstdint>
#include <vector>

struct QueueNode {
  int nid = -1;
  bool orientation = false;  // reached in reverse orientation relative to the start node
  uint32_t dist = 0;         // accumulated extension from the start node, modulo 2^32

  QueueNode() = default;
  QueueNode(int nid, bool orientation, uint32_t dist)
      : nid(nid), orientation(orientation), dist(dist) {}
};

struct IsFurtherFromTheStartingReadThan {
  bool operator()(const QueueNode &a, const QueueNode &b) const { return a.dist > b.dist; }
};

class FrontierQueue {
 public:
  bool empty() const { return mHeap.empty(); }
  size_t size() const { return mHeap.size(); }

  void push(const QueueNode &entry) {
    mHeap.push_back(entry);
    siftUp(mHeap.size() - 1, entry);
  }

  // Removes and returns an entry of smallest distance. The last entry refills the
  // root's place: the hole walks down to the smaller child (the right one on a
  // tie) until it reaches the bottom, and the last entry is then sifted up from there.
  QueueNode pop() {
    QueueNode top = mHeap.front();
    QueueNode last = mHeap.back();
    mHeap.pop_back();
    const size_t count = mHeap.size();
    if (count == 0) return top;
    size_t hole = 0;
    for (;;) {
      size_t right = 2 * hole + 2;
      if (right < count) {
        size_t child = further(mHeap[right], mHeap[right - 1]) ? right - 1 : right;
        mHeap[hole] = mHeap[child];
        hole = child;
      } else {
        if (right == count) {  // one child only
          mHeap[hole] = mHeap[right - 1];
          hole = right - 1;
        }
        break;
      }
    }
    siftUp(hole, last);
    return top;
  }

 private:
  void siftUp(size_t hole, const QueueNode &entry) {
    while (hole > 0) {
      size_t parent = (hole - 1) / 2;
      if (!further(mHeap[parent], entry)) break;
      mHeap[hole] = mHeap[parent];
      hole = parent;
    }
    mHeap[hole] = entry;
  }

  IsFurtherFromTheStartingReadThan further;
  std::vector<QueueNode> mHeap;
};

#endif
