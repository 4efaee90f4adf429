// Finds contigs of an assembly by their exact name.
#ifndef CRASHCUT_CONTIGLOCATOR_H
#define CRASHCUT_CONTIGLOCATOR_H

#include <string>
#include <unordered_map>

#include "AceFile.h"

// Answers "the first contig, in assembly order, named exactly `name`" from a
// name index instead of a scan per lookup. The index is rebuilt on the first
// lookup after Invalidate, which the caller must call whenever contigs are
// added, removed or renamed.
class ContigLocator {
 public:
  // Index of the first contig named `name`, or -1 when there is none.
  int Find(const AceFile &ace, const std::string &name);
  void Invalidate() { mBuilt = false; }

 private:
  std::unordered_map<std::string, int> mFirstIndex;
  bool mBuilt = false;
};

#endif
