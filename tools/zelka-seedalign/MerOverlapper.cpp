#include "MerOverlapper.h"

#include <algorithm>
#include <iostream>

#include "InputRefused.h"
#include "ParseUtils.h"

namespace {

// True when the line holds nothing but blanks and tabs (a line end, say, at
// the end of a list put together by hand): such a line names no mer.
bool BlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Splits a kill-list line into its mer and its count. The line is a mer, a
// tab or blanks, and an integer count (vlq-mertally right-aligns it after the
// tab), and nothing more; a line of another form (a mer alone, a count before
// its mer, a FASTA line) would be taken with a count of 0 or as a mer of
// other letters, so it is refused, naming its line.
void SplitKillListLine(std::string_view line, size_t lineNumber, std::string_view& mer,
                       int& count) {
  size_t pos = 0;
  mer = NextWord(line, pos);
  const std::string_view countWord = NextWord(line, pos);
  const bool wellFormed = !mer.empty() && mer.data() == line.data() && mer[0] != '>' &&
                          IntegerWord(countWord, count) && NextWord(line, pos).empty();
  if (!wellFormed)
    throw InputRefused(AtLine(lineNumber) + "expected a mer and its count, not " +
                       QuotedExcerpt(line) + ".");
}

// vlq-mertally writes its mer lines between two heading lines (its arguments
// and its totals) and a closing histogram of its counts (a heading, then one
// line per count: the count, a tab, the number of table slots holding it).
// Its whole output is taken as a kill list as its mer lines alone: those
// lines are known by their exact beginnings and passed over, the histogram's
// lines only after its heading, so that a line of that form anywhere else is
// still read as a mer line.
const std::string_view kTallyHeadings[] = {"Arguments processed: ", "Total reads: "};
const std::string_view kTallyBinsHeading = "Nmer abundance bins:";

bool StartsWith(std::string_view line, std::string_view start) {
  return line.substr(0, start.size()) == start;
}

bool IsTallyHeading(std::string_view line) {
  for (std::string_view heading : kTallyHeadings)
    if (StartsWith(line, heading)) return true;
  return false;
}

bool IsTallyBinLine(std::string_view line) {
  const size_t tab = line.find('\t');
  int ignored = 0;
  return tab != std::string_view::npos && IntegerWord(line.substr(0, tab), ignored) &&
         IntegerWord(line.substr(tab + 1), ignored);
}

}  // namespace

uint64_t MerOverlapper::ReadRepeatMers(std::istream& in, int minCount) {
  const size_t k = static_cast<size_t>(Mer::mMerSize);
  LineReader reader(in);
  uint64_t tooLong = 0;
  bool inTallyBins = false;  // after vlq-mertally's histogram heading, while its lines go on
  while (reader.NextRefusingZero()) {
    const std::string_view line = reader.Line();
    const uint64_t lines = reader.LineNumber();
    std::string_view mer;
    int count = 0;
    if (StartsWith(line, kTallyBinsHeading)) {
      inTallyBins = true;
    } else if (!BlankLine(line) && !IsTallyHeading(line) &&
               !(inTallyBins && IsTallyBinLine(line))) {
      inTallyBins = false;
      SplitKillListLine(line, lines, mer, count);
      if (count >= minCount) {
        // A word made for another mer size would be read as a meaningless prefix.
        if (mer.size() > k)
          ++tooLong;
        else
          mKillHash.Add(mer.data(), count);  // stops at the blank or tab after a shorter word
      }
    }
    if (lines % 500000 == 0) {
      const double insertions = static_cast<double>(SimpleMerHash::mTotalInsertions);
      const double collisions = static_cast<double>(SimpleMerHash::mCollisions);
      const double steps = static_cast<double>(SimpleMerHash::mWalkSteps);
      std::cout << "Mers seen:" << lines << "\tInsertions: " << SimpleMerHash::mTotalInsertions
                << "\tCollisions: " << SimpleMerHash::mCollisions << " ("
                << (insertions > 0 ? collisions / insertions : 0.0) << ")"
                << "\tWalk steps: " << SimpleMerHash::mWalkSteps << " ("
                << (collisions > 0 ? steps / collisions : 0.0) << ")"
                << "\tLoad: "
                << (SimpleMerHash::mHashSize > 0 ? insertions / SimpleMerHash::mHashSize : 0.0)
                << std::endl;
    }
  }
  if (tooLong > 0)
    std::cerr << "WARNING: " << tooLong << " kill list lines skipped: their word is longer than "
              << k << " bases." << std::endl;
  return reader.LineNumber();
}

std::vector<int> MerOverlapper::EndSamplePositions(const Sequence3Bit& query) const {
  std::vector<int> positions;
  const int length = query.mBaseSize;
  const int k = Mer::mMerSize;
  const int gap = Step();
  const int half = static_cast<int>(mSamplesPerRead * 0.5);
  // 64-bit positions: stepping past the end of a read near the int limit
  // must not wrap.
  auto blocked = [&](int64_t p) { return query.ContainsNX(static_cast<int>(p), k); };

  int64_t p = 0;
  while (p + k <= length && blocked(p)) p += gap;
  int64_t leftLimit = -1;
  for (int t = 0; t < half; ++t) {
    leftLimit = p + k - 1;
    if (p + k <= length) positions.push_back(static_cast<int>(p));
    p += gap;
    while (p + k <= length && blocked(p)) p += gap;
  }
  // The right end's windows start after the last left window ends.
  p = length - k;
  while (p > leftLimit && blocked(p)) p -= gap;
  for (int t = 0; t < half; ++t) {
    if (p > leftLimit && p >= 0) positions.push_back(static_cast<int>(p));
    p -= gap;
    while (p > leftLimit && blocked(p)) p -= gap;
  }
  return positions;
}

std::vector<int> MerOverlapper::InteriorSamplePositions(const Sequence3Bit& query) const {
  std::vector<int> positions;
  const int length = query.mBaseSize;
  const int k = Mer::mMerSize;
  const int gap = Step();
  int64_t p = 0;  // 64 bits for the same reason as above
  while (p + k <= length && query.ContainsNX(static_cast<int>(p), k)) p += gap;
  for (int t = 0; t < mSamplesPerRead; ++t) {
    if (p + k <= length) positions.push_back(static_cast<int>(p));
    p += gap;
    while (p + k <= length && query.ContainsNX(static_cast<int>(p), k)) p += gap;
  }
  return positions;
}

void MerOverlapper::SearchEndSamplesAgainstHash(const Sequence3Bit& query,
                                                MerSearchResultVec<MerLocation>& forward,
                                                MerSearchResultVec<MerLocation>& reverse) {
  for (int p : EndSamplePositions(query))
    mSourceHash.FindBothLocations(query, p, forward, reverse, mKillHash);
}

void MerOverlapper::SearchSamplesAgainstHash(const Sequence3Bit& query,
                                             MerSearchResultVec<MerLocation>& forward,
                                             MerSearchResultVec<MerLocation>& reverse) {
  for (int p : InteriorSamplePositions(query))
    mSourceHash.FindBothLocations(query, p, forward, reverse, mKillHash);
}

void MerOverlapper::EvaluateHits(MerSearchResultVec<MerLocation>& hits, ReadOverlaps& overlaps,
                                 const Sequence3Bit& query, bool reverse, char orientation) {
  static std::vector<uint8_t> queryCodes;
  static std::vector<uint8_t> sourceCodes;
  const int k = Mer::mMerSize;
  const int queryLength = query.mBaseSize;
  queryCodes.resize(static_cast<size_t>(queryLength) + 1);
  query.DecodeCodes(0, queryLength, queryCodes.data());

  for (size_t h = 0; h < hits.size(); ++h) {
    // Only the first hit of each source read is used.
    if (h > 0 && hits[h].mSourceRead == hits[h - 1].mSourceRead) continue;
    const MerSearchResult<MerLocation>& hit = hits[h];
    const Sequence3Bit& source = mSourceHash.mSourceReads[hit.mSourceRead];
    const int sourceLength = source.mBaseSize;
    const int qp = reverse ? queryLength - hit.mQueryPos - k : hit.mQueryPos;
    const int sp = hit.mSourcePos;
    const int d = qp - sp;
    const int qStart = std::max(0, d);
    const int sStart = std::max(0, -d);
    const int span = std::min(queryLength - qStart, sourceLength - sStart);
    const int left = d;
    const int right = (queryLength - qp) - (sourceLength - sp);

    const int sourceSpan = static_cast<int>(
        std::min<int64_t>(sourceLength - sStart, static_cast<int64_t>(span) + mBandSize));
    sourceCodes.resize(static_cast<size_t>(sourceSpan) + 1);
    source.DecodeCodes(sStart, sourceSpan, sourceCodes.data());
    int score = BandedScore(queryCodes.data() + qStart, span, sourceCodes.data(), sourceSpan,
                            mBandSize);
    if (score < OverlapThreshold(mMaxMismatchPercent, span)) continue;
    OverlapInfo& entry = overlaps[hit.mSourceRead];
    if (entry.mScore == 0 || entry.mScore < score) {
      entry.mSpan = span;
      entry.mScore = score;
      entry.mLeftExtension = left;
      entry.mRightExtension = right;
      entry.mOrientation = orientation;
      entry.mSeedCount = hit.mKillCount;
    }
  }
}

void MerOverlapper::EvaluateFwdHits(MerSearchResultVec<MerLocation>& hits, ReadOverlaps& overlaps,
                                    const Sequence3Bit& query) {
  EvaluateHits(hits, overlaps, query, false, 'f');
}

void MerOverlapper::EvaluateRevHits(MerSearchResultVec<MerLocation>& hits, ReadOverlaps& overlaps,
                                    const Sequence3Bit& query) {
  if (hits.empty()) return;
  Sequence3Bit complement;
  query.ReverseComplement(complement);
  EvaluateHits(hits, overlaps, complement, true, 'r');
}

void MerOverlapper::FindOverlapsWithSource(const Sequence3Bit& query, std::ostream& out) {
  if (query.mBaseSize < mMinReadSize) {
    std::cout << query.mName << " size < " << mMinReadSize << " skipping." << std::endl;
    return;
  }
  MerSearchResultVec<MerLocation> forward;
  MerSearchResultVec<MerLocation> reverse;
  if (mInteriorSampling)
    SearchSamplesAgainstHash(query, forward, reverse);
  else
    SearchEndSamplesAgainstHash(query, forward, reverse);
  for (MerSearchResultVec<MerLocation>* hits : {&forward, &reverse}) {
    hits->SortBySourceBaseIdx();
    hits->SortByMerCount();
    hits->SortBySourceRead();
  }
  ReadOverlaps overlaps;
  EvaluateFwdHits(forward, overlaps, query);
  EvaluateRevHits(reverse, overlaps, query);
  SaveOverlaps(out, query.mName, query.mBaseSize, overlaps);
}

void MerOverlapper::SaveOverlaps(std::ostream& out, const std::string& queryName,
                                 int /*queryLength*/, ReadOverlaps& overlaps) {
  if (overlaps.empty()) return;
  // The stored extensions tell how far the query reaches past the source's
  // ends, in the source's orientation; the other views negate them, and for
  // a reverse pair also swap them.
  const bool asStored = (mFlipDirection != 0) == (mOriginRelative != 0);
  if (!mFlipDirection) out << queryName << '\t';
  for (const auto& pair : overlaps) {
    const OverlapInfo& o = pair.second;
    int first = o.mLeftExtension;
    int second = o.mRightExtension;
    if (!asStored) {
      if (o.mOrientation == 'r') std::swap(first, second);
      first = -first;
      second = -second;
    }
    const std::string& sourceName = mSourceHash.mReadNames[pair.first];
    if (mFlipDirection) out << sourceName << '\t' << queryName << ' ';
    else out << sourceName << ' ';
    out << '{' << o.mSpan << ',' << o.mScore << ',' << first << ',' << second << ','
        << o.mOrientation << ',' << o.mSeedCount << '}';
    if (mFlipDirection) out << std::endl;
    else out << '\t';
  }
  if (!mFlipDirection) out << std::endl;
}

uint64_t MerOverlapper::ComputeAllOverlaps(std::istream& queries, std::ostream& out) {
  std::cout << "\tComparing reads to source..." << std::endl;
  static std::string gseqbuf;
  LineReader lines(queries);
  // The reader starts with the first header pending.
  if (FindFirstRecord(lines))
    gseqbuf.assign(lines.Line());
  else
    gseqbuf.clear();
  uint64_t count = 0;
  for (;;) {
    Sequence3Bit read;
    bool taken = read.GetNextReadTrimLowQual(lines, gseqbuf);
    if (taken && read.mBaseSize > 0) {
      FindOverlapsWithSource(read, out);
      ++count;
      if (count % 25000 == 0) std::cout << "\t" << count << " reads examined." << std::endl;
    }
    if (!taken || !queries.good()) break;
  }
  std::cout << "\tdone. ReadCount=" << count << std::endl;
  std::cout << "\t" << gBandCount << " banded alignments performed." << std::endl;
  return count;
}
