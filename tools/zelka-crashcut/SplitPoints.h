// Split regions of one contig: parallel lists of starts and ends.
#ifndef CRASHCUT_SPLITPOINTS_H
#define CRASHCUT_SPLITPOINTS_H

#include <vector>

// One split region, ordered by its left end alone.
struct SplitPoint {
  int left = 0;
  int right = 0;
  bool operator<(const SplitPoint &other) const { return left < other.left; }
};

// Sorts the parallel lists by start, ascending; regions with equal starts
// keep their order. Lists of different lengths are reported on standard
// error and left unchanged.
void SortSplits(std::vector<int> &splitStarts, std::vector<int> &splitEnds);

#endif
