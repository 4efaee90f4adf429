#include "FrontierQueue.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

std::vector<int> popAll(FrontierQueue &queue) {
  std::vector<int> order;
  while (!queue.empty()) order.push_back(queue.pop().nid);
  return order;
}

TEST(FrontierQueue, EqualDistancesLeaveInHeapOrder) {
  struct Case {
    std::vector<uint32_t> dists;  // pushed in this order, node id = position + 1
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{7, 7, 7, 7, 7}, {1, 3, 5, 2, 4}},
      {{7, 7}, {1, 2}},
      {{7, 7, 7}, {1, 2, 3}},
      {{9, 7, 7, 3}, {4, 3, 2, 1}},
      // A negative extension wraps to a huge distance and leaves last.
      {{static_cast<uint32_t>(-1), 2, 7}, {2, 3, 1}},
  };
  for (const Case &c : cases) {
    FrontierQueue queue;
    for (size_t i = 0; i < c.dists.size(); ++i)
      queue.push(QueueNode(static_cast<int>(i + 1), false, c.dists[i]));
    EXPECT_EQ(queue.size(), c.dists.size());
    EXPECT_EQ(popAll(queue), c.expected);
  }
}

TEST(FrontierQueue, PopsNondecreasingDistancesUnderMixedUse) {
  std::mt19937 random(11);
  FrontierQueue queue;
  size_t pushed = 0, popped = 0;
  uint32_t last = 0;
  for (int round = 0; round < 20000; ++round) {
    if (queue.empty() || random() % 3 != 0) {
      // Pushes never go below the last popped distance, as in the search.
      queue.push(QueueNode(round, false, last + random() % 50));
      ++pushed;
    } else {
      QueueNode entry = queue.pop();
      ASSERT_GE(entry.dist, last);
      last = entry.dist;
      ++popped;
    }
  }
  EXPECT_EQ(queue.size(), pushed - popped);
}

}  // namespace
