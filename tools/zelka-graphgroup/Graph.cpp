#include "Graph.h"

#include <cstring>
#include <ostream>

NodeVector &nodes = *new NodeVector;
StrHash &nMap = *new StrHash(100);

int getNodeID(const char *name, size_t length, uint64_t hash) {
  int id = nMap.find(name, length, hash);
  if (id >= 0) return id;
  nodes.emplace_back(std::string(name, length));
  id = static_cast<int>(nodes.size() - 1);
  nMap.insert(name, length, hash, id);
  return id;
}

int getNodeID(const char *name, size_t length) {
  return getNodeID(name, length, StrHash::hashOf(name, length));
}

int getNodeID(const std::string &name) { return getNodeID(name.data(), name.size()); }

std::ostream &operator<<(std::ostream &os, const Edge &edge) {
  return os << nodes[edge.target].name << "=" << edge.target << "/" << edge.weight;
}

std::ostream &operator<<(std::ostream &os, const EdgeVector &edges) {
  for (const Edge &edge : edges) os << " " << edge;
  return os;
}

std::ostream &operator<<(std::ostream &os, const Node &node) {
  return os << "\t" << node.name << "/" << (node.binDist != -1 ? "t" : "f") << " L:"
            << node.leftEdges << " R:" << node.rightEdges << "\n";
}

std::ostream &operator<<(std::ostream &os, const NodeVector &all) {
  for (const Node &node : all) os << node;
  return os;
}
