// Assembly-wide bookkeeping: the read-name index and the check that read
// names are unique.
#include "AceFile.h"

#include <iostream>
#include <string_view>
#include <unordered_map>

void AceFile::BuildReadHash() {
  mReadHash.clear();
  for (size_t i = 0; i < size(); i++) {
    Contig &contig = (*this)[i];
    for (size_t j = 0; j < contig.mReads.size(); j++) {
      const std::string &name = contig.mReads[j].mName;
      mReadHash.insert(std::make_pair(name, (int)i));
      // Entries of names no longer in the contig are left as they are; for a
      // duplicated name the later read wins.
      contig.mReadIdxMap[name] = (int)j;
    }
  }
}

void AceFile::CleanInitFromContigs() {
  BuildReadHash();
  ComputeAllContigStats();
}

bool AceFile::CheckUniqueReadNames(const std::string &fileName) const {
  size_t reads = 0;
  for (const Contig &contig : *this) reads += contig.mReads.size();
  std::unordered_map<std::string_view, size_t> holder;  // read name -> contig index
  holder.reserve(reads);
  for (size_t i = 0; i < size(); i++) {
    for (const Sequence &read : (*this)[i].mReads) {
      auto added = holder.emplace(read.mName, i);
      if (added.second) continue;
      std::cerr << "ERROR: " << fileName << ": read name " << read.mName << " occurs twice (contigs "
                << (*this)[added.first->second].mName << " and " << (*this)[i].mName << ")."
                << std::endl;
      return false;
    }
  }
  return true;
}
