// Moving reads between contigs: removing a read, copying a read into another
// contig, re-basing align starts and cutting trailing pads off a consensus.
// None of these votes a consensus again; the splitter does that afterwards.
#include <algorithm>
#include <climits>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "AceFile.h"
#include "ParseUtils.h"

namespace {

// Drops every entry whose index is marked. A list shorter than the read list
// loses only the marked entries it has.
template <class List>
void EraseMarked(List &list, const std::vector<char> &removed) {
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); i++) {
    if (i < removed.size() && removed[i]) continue;
    if (kept != i) list[kept] = std::move(list[i]);
    kept++;
  }
  list.resize(kept);
}

// The "QA" line the contig writer makes for a read without a stored line.
std::string DefaultQALine(const Sequence &read) {
  int last = (int)read.mBases.size() - 1;
  return "QA 1 " + std::to_string(last) + " 1 " + std::to_string(last);
}

}  // namespace

void Contig::RemoveRead(std::string name) {
  RemoveReads(std::vector<std::string>{name});
}

// Removing reads one by one would erase from every per-read list and rebuild
// the read index and the template registry once per read; for the thousands
// of reads a split moves that is quadratic. The reads to remove are therefore
// chosen exactly as the one-by-one removal would choose them (a name maps to
// its last remaining read once the index has been rebuilt), and the lists and
// indexes are rebuilt once at the end.
void Contig::RemoveReads(const std::vector<std::string> &names) {
  std::vector<char> removed(mReads.size(), 0);
  int removedCount = 0;
  // After the first removal: read indexes of each listed name, ascending.
  std::unordered_map<std::string, std::vector<int>> byName;

  for (const std::string &name : names) {
    int idx = -1;
    if (removedCount == 0) {
      auto found = mReadIdxMap.find(name);
      // An index entry that no longer names this read (left over from an
      // earlier state of the contig) must not remove some other read.
      if (found != mReadIdxMap.end() && found->second >= 0 &&
          found->second < (int)mReads.size() && mReads[found->second].mName == name)
        idx = found->second;
    } else {
      if (byName.empty()) {
        for (const std::string &listed : names) byName[listed];
        for (size_t i = 0; i < mReads.size(); i++) {
          auto entry = byName.find(mReads[i].mName);
          if (entry != byName.end()) entry->second.push_back((int)i);
        }
      }
      std::vector<int> &candidates = byName[name];
      while (!candidates.empty() && removed[candidates.back()]) candidates.pop_back();
      if (!candidates.empty()) idx = candidates.back();
    }
    if (idx < 0) {
      std::cerr << "Can't remove " << name << " Not in index." << std::endl;
      continue;
    }
    removed[idx] = 1;
    removedCount++;
  }
  if (removedCount == 0) return;

  EraseMarked(mReads, removed);
  EraseMarked(mReadQualities, removed);
  EraseMarked(mAlignStart, removed);
  EraseMarked(mComplemented, removed);
  EraseMarked(mReadTrimStart, removed);
  EraseMarked(mReadTrimEnd, removed);
  EraseMarked(mQALines, removed);

  // Segments name reads and consensus ranges that no longer hold; the writer
  // and the splitter derive synthetic ones.
  mBaseSegments.clear();

  mReadIdxMap.clear();
  for (size_t i = 0; i < mReads.size(); i++) mReadIdxMap[mReads[i].mName] = (int)i;

  mTemplateReads.clear();
  mReadTemplates.clear();
  mReadDirections.clear();
  for (size_t i = 0; i < mReads.size(); i++) RecordTemplateInfo((int)i);

  mNumReads -= removedCount;
}

void Contig::CopyRead(Contig &destination, std::string name) {
  auto found = mReadIdxMap.find(name);
  if (found == mReadIdxMap.end() || found->second < 0 || found->second >= (int)mReads.size() ||
      mReads[found->second].mName != name) {
    std::cout << "Can't move " << name << " Doesn't exist." << std::endl;
    return;
  }
  const size_t src = found->second;
  const size_t n = destination.mReads.size();
  destination.mReadIdxMap[name] = (int)n;

  // Every per-read list of the destination gets entry n; a source list that
  // lacks the read's entry gives the value meaning "nothing known".
  destination.mReads.push_back(mReads[src]);
  destination.mReadQualities.resize(n + 1);
  destination.mReadQualities[n] = src < mReadQualities.size() ? mReadQualities[src] : SequenceQuality();
  destination.mAlignStart.resize(n + 1);
  destination.mAlignStart[n] = src < mAlignStart.size() ? mAlignStart[src] : 0;
  destination.mComplemented.resize(n + 1);
  destination.mComplemented[n] = src < mComplemented.size() ? mComplemented[src] : 'U';
  destination.mReadTrimStart.resize(n + 1);
  destination.mReadTrimStart[n] = src < mReadTrimStart.size() ? mReadTrimStart[src] : -1;
  destination.mReadTrimEnd.resize(n + 1);
  destination.mReadTrimEnd[n] = src < mReadTrimEnd.size() ? mReadTrimEnd[src] : -1;
  // A source without a stored "QA" line for the read (an ACE file without QA
  // records) gives the line the writer would have written for it.
  destination.mQALines.resize(n + 1);
  destination.mQALines[n] = src < mQALines.size() ? mQALines[src] : DefaultQALine(mReads[src]);

  destination.mBaseSegments.assign(1, BaseSegment{0, 0, name});

  auto templ = mReadTemplates.find(name);
  if (templ != mReadTemplates.end() && !ContainsOnlyWS(templ->second)) {
    destination.mReadTemplates[name] = templ->second;
    destination.mTemplateReads.insert(std::make_pair(templ->second, (int)n));
  }

  destination.mTrimStart = 0;
  destination.mTrimEnd = 0;
}

void Contig::FixupAlignStarts(int offset, int &minStart, int &maxStart) {
  // A contig without reads reports 99999999; otherwise the least start, however large
  // (starts read from a file may exceed that figure).
  const size_t count = std::min(mReads.size(), mAlignStart.size());
  minStart = count == 0 ? 99999999 : INT_MAX;
  maxStart = 0;
  for (size_t i = 0; i < count; i++) {
    if (mAlignStart[i] < minStart) minStart = mAlignStart[i];
    if (mAlignStart[i] > maxStart) maxStart = mAlignStart[i];
  }
  mMinAlignStart = minStart;
  mMaxAlignStart = maxStart;
  // Computed wide: starts read from a file may lie far apart.
  const long long shift = (long long)offset - minStart;
  for (int &start : mAlignStart) start = (int)(start + shift);
}

void Contig::TrimPadTail() {
  if (mBases.empty() || mBases.back() != '*') return;
  size_t length = mBases.size();
  while (length > 0 && mBases[length - 1] == '*') length--;
  mBases.resize(length);
  if (mConsensusQuality.mValues.size() > length) mConsensusQuality.mValues.resize(length);
  mNumPaddedBases = (int)length;
}
