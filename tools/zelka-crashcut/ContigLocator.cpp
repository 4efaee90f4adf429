#include "ContigLocator.h"

int ContigLocator::Find(const AceFile &ace, const std::string &name) {
  if (!mBuilt) {
    mFirstIndex.clear();
    mFirstIndex.reserve(ace.size());
    // emplace keeps the first index of a name that occurs more than once.
    for (size_t i = 0; i < ace.size(); i++) mFirstIndex.emplace(ace[i].mName, (int)i);
    mBuilt = true;
  }
  auto found = mFirstIndex.find(name);
  return found == mFirstIndex.end() ? -1 : found->second;
}
