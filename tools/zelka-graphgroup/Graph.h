// The overlap graph held in memory: one node per read name, each with ordered
// lists of weighted, oriented edges, and the index from read name to node id.
#ifndef ZELKA_GRAPHGROUP_GRAPH_H
#define ZELKA_GRAPHGROUP_GRAPH_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "PageArena.h"
#include "StrHash.h"

// 16 bytes: a graph of millions of reads holds tens of millions of edges.
struct Edge {
  int target;
  int16_t weight;  // the reader reduces every weight to the signed 16-bit range
  bool reverse;
  int leftExtension;
  int rightExtension;

  Edge(int target, int weight, bool reverse, int leftExtension, int rightExtension)
      : target(target), weight(static_cast<int16_t>(weight)), reverse(reverse),
        leftExtension(leftExtension), rightExtension(rightExtension) {}

  // Heavier edges sort first.
  bool operator<(const Edge &other) const { return weight > other.weight; }
};

class EdgeVector : public std::vector<Edge, ArenaAllocator<Edge>> {};

// A read name, kept in the arena with its node: the graph is never freed, and a name
// too long for the string's inline buffer would otherwise be a heap block that only
// arena pages point to, which the leak checker does not scan.
using NodeName = std::basic_string<char, std::char_traits<char>, ArenaAllocator<char>>;

struct Node {
  NodeName name;
  int binDist;    // edge hops from the start node of the node's bin; -1 while in no bin
  int sinkCount;  // core edges ending here (all-sinks mode)
  EdgeVector leftEdges;
  EdgeVector rightEdges;  // filled only when left and right ends are kept apart (+E)

  Node(const char *name, size_t length) : name(name, length), binDist(-1), sinkCount(0) {}
  void unbin() { binDist = -1; }
  void bin_with_dist(int d) { binDist = d; }
};

class NodeVector : public std::vector<Node, ArenaAllocator<Node>> {};
class NidVector : public std::vector<int> {};

// Both live until the process ends and are never destroyed: freeing millions of
// edge lists one by one at exit would only cost time.
extern NodeVector &nodes;
extern StrHash &nMap;

// Id of the node named `name`, appending a new node on first sight.
int getNodeID(const std::string &name);
int getNodeID(const char *name, size_t length);
// The same, for a name whose StrHash::hashOf is known.
int getNodeID(const char *name, size_t length, uint64_t hash);

enum class GraphRead {
  kRead,        // read to its end
  kFailed,      // the stream failed while being read (the lines before it are kept)
  kCompressed,  // the stream starts with the gzip signature; nothing was added
  kZeroByte,    // a line holds a zero byte
  kMalformed    // a pair's annotation is not {span,score,left,right,orientation,seed},
                // or the lines hold a FASTA record
};

// What reading one overlap graph stream came to.
struct GraphReading {
  GraphRead result = GraphRead::kRead;
  // For kZeroByte and kMalformed: the damage and its line, worded to follow the
  // input's name (": line N ..."). The lines before it have been added.
  std::string problem;
  // The pairs of read name and well-formed annotation read, those dropped
  // (self-overlaps, seed counts above -k, light edges) included.
  long long overlaps = 0;
};

// Adds the nodes and edges of one overlap graph stream.
GraphReading readGraphFile(std::istream &in);

std::ostream &operator<<(std::ostream &os, const Edge &edge);
std::ostream &operator<<(std::ostream &os, const EdgeVector &edges);
std::ostream &operator<<(std::ostream &os, const Node &node);
std::ostream &operator<<(std::ostream &os, const NodeVector &all);

#endif
