// The end-trimming pass.
#include "EndTrimmer.h"

#include <iostream>
#include <string>
#include <utility>

#include "ParseUtils.h"

namespace {

// A contig whose two tails both lie inside it and are closer than this is
// too short a well-covered stretch to keep: it is removed, not trimmed.
const int kMinTrimmedSpan = 1500;

}  // namespace

EndTrimmer::EndTrimmer(const String2StringMap &sides, bool selectAll, int minKeepSize)
    : mSides(sides), mSelectAll(selectAll), mMinKeepSize(minKeepSize) {}

bool EndTrimmer::IsKept(const Contig &piece) const {
  // A piece without reads cannot be written as a usable contig, whatever
  // the minimum size.
  return !piece.mReads.empty() && (long long)piece.mBases.size() >= mMinKeepSize;
}

void EndTrimmer::Run(AceFile &ace) {
  std::cout << "Trimming contigs " << "\n";
  const size_t initial = ace.size();
  mFates.assign(initial, ContigFate::kWritten);

  // With a graph file the appended pieces are visited too (and trimmed when
  // the file names them). Without one every contig is selected, so a pass
  // that visited its own pieces would never end: it stops at the contigs
  // the assembly held when it began.
  for (size_t i = 0; i < (mSelectAll ? initial : ace.size()); i++) Treat(ace, i);
  std::cout << "done." << std::endl;

  DeleteShortPieces(ace);
}

void EndTrimmer::Treat(AceFile &ace, size_t index) {
  auto found = mSides.find(ace[index].mName);
  if (!mSelectAll && found == mSides.end()) {
    std::cout << "Skipping contig " << ace[index].mName << "\n";
    return;
  }
  Contig &contig = ace[index];
  const std::string sides = found == mSides.end() ? std::string() : found->second;

  // An empty consensus leaves the profile as it is: start from empty.
  mProfile.clear();
  contig.GetTemplateCoverage(mProfile);

  int leftTail = -1, rightTail = -1;
  if (Contains(sides, "left"))
    FindLeftTail(mProfile, leftTail);
  else
    leftTail = 0;
  if (Contains(sides, "right"))
    FindRightTail(mProfile, rightTail);
  else
    rightTail = (int)mProfile.size();

  const long long length = (long long)contig.mBases.size();
  std::cout << contig.mName << "\tsides=" << sides << "\t" << length << "\tleftTail: " << leftTail
            << "\trightTail: " << rightTail << "\t";

  const bool noCoverage = leftTail <= 0 && rightTail <= 0;
  const bool interior = leftTail > 0 && rightTail > 0 && rightTail < length;
  if (noCoverage || (interior && rightTail - leftTail < kMinTrimmedSpan)) {
    std::cout << "Mark for removal: " << contig.mName << "\t size=" << rightTail - leftTail << "\n";
    mFates[index] = ContigFate::kRemoved;
    return;
  }

  Contig middle, right;
  contig.SplitContig(leftTail, rightTail, middle, right);
  std::cout << "C.size=" << contig.mBases.size() << " NewC1.size=" << middle.mBases.size()
            << " NewC2.size=" << right.mBases.size() << "\n";

  // Decided before appending: appending may move the contigs. A piece with
  // reads that is not kept is too short.
  if (!IsKept(contig)) {
    mFates[index] = ContigFate::kDeleted;
    if (!contig.mReads.empty()) mDropped.Add(contig);
  }
  for (Contig *piece : {&middle, &right}) {
    if (!IsKept(*piece)) {
      if (!piece->mReads.empty()) mDropped.Add(*piece);
      continue;
    }
    ace.push_back(std::move(*piece));
    mFates.push_back(ContigFate::kWritten);
  }
}

// The left pieces marked for deletion are deleted by position, not by name:
// another contig whose name contains a piece's name stays. The read index
// and the statistics are rebuilt once afterwards; nothing reads them between
// two deletions.
void EndTrimmer::DeleteShortPieces(AceFile &ace) {
  size_t kept = 0;
  for (size_t i = 0; i < ace.size(); i++) {
    if (mFates[i] == ContigFate::kDeleted) continue;
    if (kept != i) {
      ace[kept] = std::move(ace[i]);
      mFates[kept] = mFates[i];
    }
    kept++;
  }
  if (kept == ace.size()) return;
  ace.erase(ace.begin() + kept, ace.end());
  mFates.resize(kept);
  ace.CleanInitFromContigs();
}
