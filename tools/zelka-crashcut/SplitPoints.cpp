/*
 * Sorts a contig's parallel split-start and split-end lists by start, pairing each start with its
 * end as a SplitPoint so the two lists stay matched.
 */
#include "SplitPoints.h"

#include <algorithm>
#include <iostream>

void SortSplits(std::vector<int> &splitStarts, std::vector<int> &splitEnds) {
  if (splitStarts.size() != splitEnds.size()) {
    std::cerr << "SortSplits:: left and right sizes don't match." << std::endl;
    return;
  }
  std::vector<SplitPoint> points(splitStarts.size());
  for (size_t i = 0; i < points.size(); i++) points[i] = SplitPoint{splitStarts[i], splitEnds[i]};
  // Starts {9,3,3} with ends {12,7,5} become {3,3,9} with {7,5,12}.
  std::stable_sort(points.begin(), points.end());
  for (size_t i = 0; i < points.size(); i++) {
    splitStarts[i] = points[i].left;
    splitEnds[i] = points[i].right;
  }
}
