// Cutting a contig at a region: sorting its reads into a left, a middle and a
// right set, moving the middle and right sets into new contigs, voting the
// changed consensus sequences again, and applying a list of regions to one
// contig of an assembly.
#include <algorithm>
#include <climits>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "AceFile.h"
#include "PieceFiles.h"
#include "PieceNames.h"

namespace {

// Largest consensus index covered by a read of the contig, at least 0.
long long LastCoveredIndex(const Contig &contig) {
  long long maxEnd = 0;
  for (size_t i = 0; i < contig.mReads.size() && i < contig.mAlignStart.size(); i++)
    maxEnd = std::max(maxEnd, (long long)contig.mAlignStart[i] + (long long)contig.mReads[i].mBases.size() - 2);
  return maxEnd;
}

int ClampToInt(long long value) {
  return (int)std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value));
}


// True when the assembly's read-name index holds one entry per read and
// every read of contig `contigIdx` is indexed under it: the state in which
// every reader and every split leave the assembly.
bool ReadHashIsCurrent(AceFile &ace, int contigIdx) {
  size_t reads = 0;
  for (const Contig &c : ace) reads += c.mReads.size();
  if (ace.mReadHash.size() != reads) return false;
  for (const Sequence &read : ace[contigIdx].mReads) {
    auto range = ace.mReadHash.equal_range(read.mName);
    bool found = false;
    for (auto it = range.first; it != range.second && !found; ++it) found = it->second == contigIdx;
    if (!found) return false;
  }
  return true;
}

// Brings a current read-name index up to date after contig `contigIdx` (of
// an assembly that had `originalSize` contigs) was cut into pieces appended
// from `originalSize` on, and the contigs at the sorted original indexes
// `deleted` were removed. Only the names of the cut contig's reads
// (`cutNames`) change contigs; they are indexed again in contig order, as a
// full rebuild indexes them, and every other entry is renumbered past the
// deletions. The result holds, for every name, the contig indexes in the
// order a full rebuild gives; a rebuild would rehash every read of the
// assembly after every split.
void UpdateReadHash(AceFile &ace, int contigIdx, int originalSize, const std::vector<std::string> &cutNames,
                    const std::vector<int> &deleted) {
  auto renumber = [&](int old) {
    return old - (int)(std::lower_bound(deleted.begin(), deleted.end(), old) - deleted.begin());
  };
  auto derived = [&](int old) { return old == contigIdx || old >= originalSize; };

  // Contig indexes holding each moved name, other than the cut contig's
  // pieces: those contigs did not change.
  std::unordered_map<std::string, std::vector<int>> holders;
  std::vector<const std::string *> order;
  for (const std::string &name : cutNames) {
    auto added = holders.emplace(name, std::vector<int>());
    if (!added.second) continue;
    order.push_back(&added.first->first);
    auto range = ace.mReadHash.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
      if (!derived(it->second)) added.first->second.push_back(renumber(it->second));
    ace.mReadHash.erase(name);
  }
  if (!deleted.empty())
    for (auto &entry : ace.mReadHash) entry.second = renumber(entry.second);

  const int oldCount = (int)ace.size() + (int)deleted.size();
  for (int old = 0; old < oldCount; old++) {
    if (!derived(old) || std::binary_search(deleted.begin(), deleted.end(), old)) continue;
    const int now = renumber(old);
    for (const Sequence &read : ace[now].mReads) holders[read.mName].push_back(now);
  }
  for (const std::string *name : order) {
    std::vector<int> &indexes = holders[*name];
    std::sort(indexes.begin(), indexes.end());
    for (int idx : indexes) ace.mReadHash.insert(std::make_pair(*name, idx));
  }
}

}  // namespace

void Contig::FindReadSets(int splitStart, int splitEnd, std::vector<std::string> &leftReads,
                          std::vector<std::string> &middleReads, std::vector<std::string> &rightReads) {
  leftReads.clear();
  middleReads.clear();
  rightReads.clear();
  for (size_t i = 0; i < mReads.size() && i < mAlignStart.size(); i++) {
    const std::string &name = mReads[i].mName;
    const long long first = (long long)mAlignStart[i] - 1;
    const long long last = first + (long long)mReads[i].mBases.size() - 1;
    const bool spansStart = first <= splitStart && splitStart <= last;
    const bool spansEnd = first <= splitEnd && splitEnd <= last;
    // Only a read lying over a bound needs its mate; asking only those keeps
    // the template lookups to the reads at the cut.
    const bool good = (spansStart || spansEnd) && HasGoodMateInContig(name);
    if (spansStart && !good)
      middleReads.push_back(name);
    else if (splitStart < first && last < splitEnd)
      middleReads.push_back(name);
    else if (spansEnd && !good)
      middleReads.push_back(name);
    else if (splitEnd < first)
      rightReads.push_back(name);
    else if (spansEnd && good)
      rightReads.push_back(name);
    else
      leftReads.push_back(name);  // ends before splitStart, or spans it with a good mate
  }
}

void Contig::SplitContig(int splitStart, int splitEnd, Contig &NewC1, Contig &NewC2) {
  std::vector<std::string> leftReads, middleReads, rightReads;
  FindReadSets(splitStart, splitEnd, leftReads, middleReads, rightReads);
  std::cout << "\t" << mName << "\tSplitContig: " << splitStart << "\t" << splitEnd << "\t" << leftReads.size()
            << "\t" << middleReads.size() << "\t" << rightReads.size() << "\n";
  const std::string cut = mName;
  if (!rightReads.empty()) {
    NamePiece(NewC2, cut + "R", cut);
    SplitContigRight(rightReads, NewC2);
  }
  if (!middleReads.empty()) {
    NamePiece(NewC1, cut + "M", cut);
    SplitContigRight(middleReads, NewC1);
  }
  NamePiece(*this, cut + "L", cut);
}

void Contig::SplitContigRight(std::vector<std::string> &readNames, Contig &other) {
  int leftmostAltered = 0, rightmostAltered = 0;
  FindConsensusChangePoints(readNames, leftmostAltered, rightmostAltered);

  for (const std::string &name : readNames) CopyRead(other, name);
  int minStart = 0, maxStart = 0;
  other.FixupAlignStarts(0, minStart, maxStart);

  // The reader keeps every contig's reads within an int's span, so the
  // re-based piece's last index fits in an int.
  const long long maxEnd = LastCoveredIndex(other);
  other.mBases.assign((size_t)maxEnd + 1, '*');
  other.mConsensusQuality.mValues.assign((size_t)maxEnd + 1, 0);
  other.ComputeConsensus(0, (int)maxEnd);
  other.mNumPaddedBases = (int)other.mBases.size();
  other.mNumReads = (int)other.mReads.size();
  std::cout << other.mName << "\tNewC size=" << other.mBases.size() << " NumReads: " << other.mReads.size() << "\n";
  other.ComputeSyntheticBS();
  other.mNumBaseSeqs = (int)other.mBaseSegments.size();
  WritePieceFile(other);

  RemoveReads(readNames);
  mNumPaddedBases = (int)mBases.size();
  mNumReads = (int)mReads.size();
  std::cout << mName << "\tsize=" << mBases.size() << " NumReads: " << mReads.size() << "\n";
  mNumBaseSeqs = (int)mBaseSegments.size();
  if (!mBases.empty()) {
    ComputeConsensus(leftmostAltered, (int)mBases.size() - 1);
    TrimPadTail();
  }
  ComputeSyntheticBS();
  std::cout << "After compute consensus: " << mName << "\tsize=" << mBases.size() << " NumReads: " << mReads.size()
            << "\n";
}

bool Contig::TemplateCoverIsZero() {
  std::vector<int> coverage;
  GetTemplateCoverage(coverage);
  return std::none_of(coverage.begin(), coverage.end(), [](int value) { return value > 0; });
}

// What becomes of a piece of a cut. It is dropped when it holds no read
// (whatever minSize is, a contig without reads cannot be written as a usable
// "CO" record), or when no template holds it together and it is shorter than
// minSize.
enum class PieceFate { kKept, kEmpty, kShort };

static PieceFate FateOfPiece(Contig &piece, int minSize) {
  if (piece.mBases.empty() || piece.mReads.empty()) return PieceFate::kEmpty;
  if (piece.TemplateCoverIsZero() && (int)piece.mBases.size() < minSize) return PieceFate::kShort;
  return PieceFate::kKept;
}

bool AceFile::MultiSplitContig(int minSize, int contigIdx, std::vector<int> &splitStarts,
                               std::vector<int> &splitEnds) {
  if (contigIdx < 0 || contigIdx >= (int)size()) return false;
  const size_t regions = std::min(splitStarts.size(), splitEnds.size());
  std::vector<int> SplitContigIdx(regions, contigIdx);
  // Left pieces to delete, by index: the assembly only grows while regions
  // are applied, so the indexes stay valid, and a piece cut again is listed
  // once. The name a piece had when it was listed is the one announced,
  // also when a later region cut it again.
  std::vector<int> ContigsToDelete;
  std::vector<std::string> namesToDelete;
  std::vector<bool> deletedAsShort;
  bool changed = false;
  const int originalSize = (int)size();
  const bool hashCurrent = ReadHashIsCurrent(*this, contigIdx);
  std::vector<std::string> cutNames;
  for (const Sequence &read : (*this)[contigIdx].mReads) cutNames.push_back(read.mName);

  for (size_t k = 0; k < regions; k++) {
    const int cutIdx = SplitContigIdx[k];
    if (cutIdx < 0) continue;
    changed = true;
    Contig NewC1, NewC2;
    (*this)[cutIdx].SplitContig(splitStarts[k], splitEnds[k], NewC1, NewC2);
    Contig &C = (*this)[cutIdx];
    std::cout << "\tC.size=" << C.mBases.size() << "\tNewC1.size=" << NewC1.mBases.size()
              << "\tNewC2.size()=" << NewC2.mBases.size() << "\n";
    std::cout << "\tCreads=" << C.mReads.size() << "\tNewC1reads=" << NewC1.mReads.size()
              << "\tNewC2Reads=" << NewC2.mReads.size() << "\n";

    // Later regions may cut this piece again, and the cut looks its reads up
    // by name: index them as the assembly-wide rebuild would (the new pieces
    // are indexed by the copying already).
    for (size_t j = 0; j < C.mReads.size(); j++) C.mReadIdxMap[C.mReads[j].mName] = (int)j;

    const PieceFate leftFate = FateOfPiece(C, minSize);
    if (leftFate != PieceFate::kKept &&
        std::find(ContigsToDelete.begin(), ContigsToDelete.end(), cutIdx) == ContigsToDelete.end())
    {
      ContigsToDelete.push_back(cutIdx);
      namesToDelete.push_back(C.mName);
      deletedAsShort.push_back(leftFate == PieceFate::kShort);
    }
    int middleIdx = -1, rightIdx = -1;
    const PieceFate middleFate = FateOfPiece(NewC1, minSize);
    if (middleFate == PieceFate::kKept) {
      std::cout << "\tAdd C1 " << NewC1.mName << "\n";
      push_back(std::move(NewC1));
      middleIdx = (int)size() - 1;
    } else if (middleFate == PieceFate::kShort) {
      mDroppedShort.Add(NewC1);
    }
    const PieceFate rightFate = FateOfPiece(NewC2, minSize);
    if (rightFate == PieceFate::kKept) {
      std::cout << "\tAdd C2 " << NewC2.mName << "\n";
      push_back(std::move(NewC2));
      rightIdx = (int)size() - 1;
    } else if (rightFate == PieceFate::kShort) {
      mDroppedShort.Add(NewC2);
    }
    AdjustSplitPoints((int)k, cutIdx, middleIdx, rightIdx, splitStarts, splitEnds, SplitContigIdx);
  }

  // Deleting shifts the later contigs up, so each listed index is lowered by
  // the number of listed contigs before it that are already gone.
  std::vector<int> deleted;
  for (size_t n = 0; n < ContigsToDelete.size(); n++) {
    const int listed = ContigsToDelete[n];
    int current = listed - (int)std::count_if(deleted.begin(), deleted.end(), [&](int d) { return d < listed; });
    std::cout << "\tDeleting " << namesToDelete[n] << "..." << std::flush;
    // A later region may have cut the short piece again: it loses the reads
    // it holds now. One that has none left loses nothing.
    if (deletedAsShort[n] && !(*this)[current].mReads.empty()) mDroppedShort.Add((*this)[current]);
    erase(begin() + current);
    deleted.push_back(listed);
    std::cout << "done." << std::endl;
  }

  // The read-name index and the statistics are brought up to date once,
  // after the last cut and deletion: nothing in between reads them (each
  // piece keeps its own read index up to date). An index that was current
  // before is updated for the moved reads only; any other is rebuilt.
  if (changed) {
    if (hashCurrent) {
      std::sort(deleted.begin(), deleted.end());
      UpdateReadHash(*this, contigIdx, originalSize, cutNames, deleted);
    } else {
      BuildReadHash();
    }
    ComputeAllContigStats();
  }
  return std::find(ContigsToDelete.begin(), ContigsToDelete.end(), contigIdx) != ContigsToDelete.end();
}

void AceFile::AdjustSplitPoints(int k, int leftIdx, int middleIdx, int rightIdx, std::vector<int> &splitStarts,
                                std::vector<int> &splitEnds, std::vector<int> &SplitContigIdx) {
  auto valid = [&](int idx) { return idx >= 0 && idx < (int)size(); };
  std::vector<ReadSize> pieces;
  for (int idx : {leftIdx, middleIdx, rightIdx})
    pieces.push_back(ReadSize{idx, valid(idx) ? (int)(*this)[idx].mReads.size() : 0});
  std::stable_sort(pieces.begin(), pieces.end());

  const size_t regions = std::min({splitStarts.size(), splitEnds.size(), SplitContigIdx.size()});
  for (size_t j = (size_t)std::max(k + 1, 0); j < regions; j++) {
    // Regions held by another contig are in that contig's frame.
    if (SplitContigIdx[j] < 0 || SplitContigIdx[j] != leftIdx) continue;
    int target = -1;
    long long offset = 0;
    for (const ReadSize &piece : pieces) {
      if (!valid(piece.contigIndex)) continue;
      const Contig &contig = (*this)[piece.contigIndex];
      // The cut contig keeps its coordinates; a new piece starts at its
      // mMinAlignStart in them.
      long long pieceOffset = piece.contigIndex == leftIdx ? 0 : contig.mMinAlignStart;
      long long start = (long long)splitStarts[j] - pieceOffset;
      if (start >= 0 && start < (long long)contig.mBases.size()) {
        target = piece.contigIndex;
        offset = pieceOffset;
        break;
      }
    }
    SplitContigIdx[j] = target;
    if (target >= 0) {
      splitStarts[j] = ClampToInt(splitStarts[j] - offset);
      splitEnds[j] = ClampToInt(splitEnds[j] - offset);
    }
  }
}

void ReportDroppedContigs(const DroppedContigs &dropped, int minSize) {
  if (dropped.contigs == 0) return;
  std::cout.flush();
  std::cerr << "WARNING: " << dropped.contigs << " contigs (" << dropped.reads << " reads) shorter than -M "
            << minSize << " were dropped; -M 0 keeps them." << std::endl;
}
