#include "Graph.h"

#include <cstring>
#include <ostream>

NodeVector nodes;
StrHash nMap(100);

int getNodeID(const char *name, size_t length) {
  StrHash::Key key = StrHash::keyOf(name, length);
  int id = nMap.find(key, [&](int candidate) {
    const std::string &known = nodes[candidate].name;
    return known.size() == length && std::memcmp(known.data(), name, length) == 0;
  });
  if (id >= 0) return id;
  nodes.emplace_back(std::string(name, length));
  id = static_cast<int>(nodes.size() - 1);
  nMap.insert(key, id);
  return id;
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
