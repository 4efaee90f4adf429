#include "Binning.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "FrontierQueue.h"
#include "Options.h"

OutputFile binRpt;
OutputFile binAll;
int outBinSave = 1;
std::string prefix;

namespace {

enum class Direction { Right, Left };

// Debug letters of the search, looked up once per pass: the search tests them for
// every node and edge it visits.
struct SearchDebug {
  bool steps = debugging("24");
  bool refusals = debugging("4");
  bool moves = debugging("2");
};

// Repeat limit of an edge list; a negative limit keeps no edge.
size_t coreEdgeLimit() { return OptMaxEdges > 0 ? static_cast<size_t>(OptMaxEdges) : 0; }

// Going right from a forward read (or left from a reversed one) follows its right end.
bool followsRightEnd(Direction direction, bool reversed) {
  return (direction == Direction::Right) != reversed;
}

// One step of the search that grows `bin` from `start`: pops the nearest entry,
// claims its unbinned neighbours in the pass direction and lets it join the bin
// when the bin and the frontier are within their limits. When they are not, the
// popped node and everything still queued are released and the pass ends.
void searchStep(int start, Direction direction, NidVector &bin, FrontierQueue &queue,
                const SearchDebug &debug) {
  const QueueNode cur = queue.pop();
  const int d = nodes[cur.nid].binDist;
  if (debug.steps)
    std::cout << "26: Processing node " << nodes[cur.nid].name << " with distance " << cur.dist
              << " has orientation " << cur.orientation << "\n";

  if (OptBinDist == -1 || d < OptBinDist) {
    const bool followRight = followsRightEnd(direction, cur.orientation);
    const EdgeVector &edges = followRight ? nodes[cur.nid].rightEdges : nodes[cur.nid].leftEdges;
    // The neighbours lie anywhere in the node array: load them all before the first test.
    for (const Edge &edge : edges) __builtin_prefetch(&nodes[edge.target].binDist);
    for (const Edge &edge : edges) {
      if (!q_able(edge.target)) {
        if (debug.refusals)
          std::cout << nodes[edge.target].name << " can't be added based on "
                    << nodes[cur.nid].name << "\n";
        continue;
      }
      const int extension = followRight ? edge.rightExtension : edge.leftExtension;
      Node &target = nodes[edge.target];
      target.bin_with_dist(d + 1);
      const bool orientation = cur.orientation != edge.reverse;
      // The edge list that the target will follow when popped, loaded while it waits.
      __builtin_prefetch(followsRightEnd(direction, orientation) ? target.rightEdges.data()
                                                                 : target.leftEdges.data());
      queue.push(QueueNode(edge.target, orientation, cur.dist + static_cast<uint32_t>(extension)));
      if (debug.moves) std::cout << "26: Adding " << nodes[edge.target].name << "\n";
    }
  }

  const bool binHasRoom = bin.size() < static_cast<size_t>(OptBinMax);
  const bool frontierFits =
      queueSizeSelection < 0 || queue.size() <= static_cast<size_t>(queueSizeSelection);
  if (binHasRoom && frontierFits) {
    if (cur.nid != start) {
      bin.push_back(cur.nid);
      if (debug.moves)
        std::cout << "26A: " << nodes[cur.nid].name << " went in bin " << outBinSave << "\n";
    }
    return;
  }

  if (debug.moves) std::cout << "26: Emptying the queue at node " << nodes[cur.nid].name << "\n";
  nodes[cur.nid].unbin();
  while (!queue.empty()) nodes[queue.pop().nid].unbin();
}

void searchFrom(int start, Direction direction, NidVector &bin, FrontierQueue &queue,
                const SearchDebug &debug) {
  queue.push(QueueNode(start, false, 0));
  while (!queue.empty()) searchStep(start, direction, bin, queue, debug);
}

void printNames(const char *label, const NidVector &ids) {
  std::cout << label;
  for (int id : ids) std::cout << " " << nodes[id].name;
  std::cout << "\n";
}

}  // namespace

bool q_able(int nid) { return nodes[nid].binDist == -1; }

bool q_able(EdgeVector &edges) {
  const size_t limit = coreEdgeLimit();
  if (debugging("4")) std::cout << "26: " << edges.size() << " edges in q_able search!\n";
  if (edges.size() <= limit) return true;
  std::sort(edges.begin(), edges.end());
  const int cutWeight = edges[limit].weight;
  size_t j = limit;
  while (j > 0 && edges[j - 1].weight <= cutWeight) --j;
  edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(j), edges.end());
  if (debugging("4")) std::cout << "26: j = " << j << "\n";
  return j > 0;
}

void enqueue(const EdgeVector &edges) {
  for (const Edge &edge : edges) ++nodes[edge.target].sinkCount;
}

std::ostream &operator<<(std::ostream &os, const NidVector &bin) {
  // Lines are gathered and written in large blocks rather than inserted into the
  // stream three items at a time, and the nodes, which lie anywhere in the node
  // array, are loaded some lines ahead.
  const size_t kAhead = 8;
  const size_t kPieceBytes = size_t(1) << 16;
  std::string lines;
  for (size_t i = 0; i < bin.size(); ++i) {
    if (i + kAhead < bin.size()) __builtin_prefetch(&nodes[bin[i + kAhead]]);
    lines += prefix;
    lines += nodes[bin[i]].name;
    lines += '\n';
    if (lines.size() >= kPieceBytes) {
      os.write(lines.data(), static_cast<std::streamsize>(lines.size()));
      lines.clear();
    }
  }
  return os.write(lines.data(), static_cast<std::streamsize>(lines.size()));
}

void print_bin(NidVector &bin, int number) {
  if (number == -1) number = outBinSave++;
  binRpt << "Bin " << number << " with " << bin.size() << " nodes.\n";
  if (!OptAllSinks) prefix = std::to_string(number) + " ";
  binAll << bin;
  if (debugging("p")) printNames("\tBin contents:", bin);
  bin.clear();
}

void bin_bfs() {
  const size_t count = nodes.size();
  binRpt << "Max, min bin sizes are: " << OptBinMax << ", " << OptBinMin << "\n"
         << "Node count is: " << count << "\n";
  if (debugging("2")) std::cout << "26: OptBinDist = " << OptBinDist << "\n";

  NidVector bin, sub;
  FrontierQueue queue;
  const SearchDebug debug;
  for (size_t s = 0; s < count; ++s) {
    const int start = static_cast<int>(s);
    if (!q_able(start)) continue;
    if (debug.steps) std::cout << "26: Starting new bin with node " << nodes[s].name << "\n";
    nodes[s].bin_with_dist(0);
    searchFrom(start, Direction::Right, bin, queue, debug);
    searchFrom(start, Direction::Left, bin, queue, debug);
    nodes[s].bin_with_dist(0);
    bin.push_back(start);
    if (debug.moves) std::cout << "26B: " << nodes[s].name << " went in bin " << outBinSave << "\n";

    const long long size = static_cast<long long>(bin.size());
    if (size >= OptBinMax) {
      print_bin(bin, -1);
      binRpt << "\tmaximal bin.\n";
    } else if (size >= OptBinMin) {
      print_bin(bin, -1);
      binRpt << "\tBin above minimum.\n";
    } else {
      // Too small: pooled into bin 0; its reads keep their claim and join no other bin.
      if (debugging("s")) printNames("Sub-minimal bin:", bin);
      if (debug.moves)
        for (int id : bin) std::cout << "26C: " << nodes[id].name << " went in bin 0\n";
      sub.insert(sub.end(), bin.begin(), bin.end());
      bin.clear();
    }
  }
  if (debugging("s")) printNames("Subminimal bins:", sub);
  print_bin(sub, 0);
  binRpt << "\tSubminimal bins.\n";
}

void binAllSinks() {
  for (Node &node : nodes) {
    if (q_able(node.leftEdges)) enqueue(node.leftEdges);
    if (q_able(node.rightEdges)) enqueue(node.rightEdges);
  }
  const long long maxSinks = 3LL * static_cast<long long>(coreEdgeLimit());
  NidVector bin;
  for (size_t id = 0; id < nodes.size(); ++id)
    if (nodes[id].sinkCount >= 1 && nodes[id].sinkCount <= maxSinks) bin.push_back(static_cast<int>(id));
  print_bin(bin, -1);
}

void resetBins() {
  for (Node &node : nodes) {
    node.unbin();
    node.sinkCount = 0;
  }
  outBinSave = 1;
}
