#include "Graph.h"

#include <cstring>
#include <ostream>

NodeVector &nodes = *new NodeVector;
StrHash &nMap = *new StrHash(100);

namespace {

uint64_t word(const char *chars) {
  uint64_t value;
  std::memcpy(&value, chars, 8);
  return value;
}

// True when `known` is the name of `length` characters at `name`. Names of 8 to 16
// characters, the common case for read names, are compared as their first and
// last eight characters (which may overlap), without a call.
bool sameName(const NodeName &known, const char *name, size_t length) {
  if (known.size() != length) return false;
  if (length < 8 || length > 16) return std::memcmp(known.data(), name, length) == 0;
  return word(known.data()) == word(name) &&
         word(known.data() + length - 8) == word(name + length - 8);
}

}  // namespace

int getNodeID(const char *name, size_t length, uint64_t hash) {
  int id = nMap.find(hash, [&](int candidate) { return sameName(nodes[candidate].name, name, length); });
  if (id >= 0) return id;
  nodes.emplace_back(name, length);
  id = static_cast<int>(nodes.size() - 1);
  nMap.insert(hash, id);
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
