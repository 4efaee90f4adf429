/*
 * Builds the mer location index of a source chunk and answers seed lookups against it. BuildIndex
 * sizes the open-addressing table from the chunk's window count, then runs two passes: CountRead
 * counts each mer's occurrences in mSlots and marks the windows it accepted; a prefix sum turns
 * each count into its list's offset in mPlaces; and PlaceRead fills the lists from the accepted
 * windows only. Lookups go through Places, which hides emptied lists. The scratch vectors are
 * static and are shared by every call and every map.
 */
#include "MerHashMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "CLibraryAdditions.h"
#include "ParseUtils.h"

template <class Location>
void MerSearchResultVec<Location>::SortBySourceBaseIdx() {
  // Sorts by source position, then by query position compared as unsigned, so a negative position
  // sorts after every other: -1 compares as 4294967295.
  std::stable_sort(this->begin(), this->end(),
                   [](const MerSearchResult<Location>& a, const MerSearchResult<Location>& b) {
                     if (a.mSourcePos != b.mSourcePos) return a.mSourcePos < b.mSourcePos;
                     return static_cast<unsigned>(a.mQueryPos) < static_cast<unsigned>(b.mQueryPos);
                   });
}

template <class Location>
void MerSearchResultVec<Location>::SortByMerCount() {
  std::stable_sort(this->begin(), this->end(),
                   [](const MerSearchResult<Location>& a, const MerSearchResult<Location>& b) {
                     return a.mKillCount < b.mKillCount;
                   });
}

template <class Location>
void MerSearchResultVec<Location>::SortBySourceRead() {
  // The sort is stable, so sorting by source position, then kill count, then read leaves each
  // read's hits ordered by kill count, with ties in source-position order.
  std::stable_sort(this->begin(), this->end(),
                   [](const MerSearchResult<Location>& a, const MerSearchResult<Location>& b) {
                     return a.mSourceRead < b.mSourceRead;
                   });
}

template <class HashF, class Location>
MerHashMap<HashF, Location>::MerHashMap() : mBuckets(HashBucketCountFor(100)) {}

template <class HashF, class Location>
void MerHashMap<HashF, Location>::AddToHashMap(std::istream& source, int first, int last,
                                               SimpleMerHash& kill, std::string& buffer) {
  std::cout << "\tScanning to first read in source..." << std::flush;
  LineReader lines(source);
  // Counts the header lines passed over. With first = 2, the first two headers raise it to 2 and
  // the third stops the scan, leaving that header in buffer for the read loop.
  int headers = 0;
  bool found = FindFirstRecord(lines);
  while (found) {
    buffer.assign(lines.Line());
    if (!buffer.empty() && buffer[0] == '>') {
      if (headers == first) break;
      ++headers;
    }
    found = lines.NextRefusingZero();
  }
  if (!found) buffer.clear();
  int next = 0;
  std::cout << "done.  First Read =" << (found ? GetNextWSDelimitedString(buffer, 0, next) : "")
            << std::endl;

  // Takes up to last - first + 1 reads (0 to 9 gives ten). A read is kept even when the stream
  // ends while it is being read, and the loop then stops.
  for (int j = 0; j <= last - first; ++j) {
    mSourceReads.emplace_back();
    Sequence3Bit& read = mSourceReads.back();
    read.GetNextReadTrimLowQual(lines, buffer);
    mReadSizes.push_back(read.mBaseSize);
    mReadNames.push_back(read.mName);
    if (!source.good() || buffer.empty()) break;
  }
  BuildIndex(kill);
}

template <class HashF, class Location>
void MerHashMap<HashF, Location>::WindowsOf(const Sequence3Bit& read, std::vector<uint64_t>& codes,
                                            std::vector<int>& positions) {
  codes.clear();
  positions.clear();
  const int k = Mer::mMerSize;
  if (read.mBaseSize < k) return;
  static std::vector<uint8_t> bases;
  bases.resize(read.mBaseSize);
  read.DecodeCodes(0, read.mBaseSize, bases.data());
  // The mer rolls along the read: the new base enters at the top.
  const int topShift = 2 * (k - 1);
  uint64_t code = 0;
  int run = 0;  // bases since the last N or X
  for (int i = 0; i < read.mBaseSize; ++i) {
    uint8_t c = bases[i];
    // After k steps the window's first base sits at bits 0 and 1, as in the Mer constructor, and
    // no bit reaches above 2k.
    code = (code >> 2) | (static_cast<uint64_t>(c & 3) << topShift);
    // Bit 4 marks N or X, and any earlier N or X has left the code once k clean bases follow. With
    // k = 3 and A C N G T A, run goes 1 2 0 1 2 3, so only position 3 is emitted.
    run = (c & 4) ? 0 : run + 1;
    if (run >= k) {
      codes.push_back(code);
      positions.push_back(i - k + 1);
    }
  }
}

namespace {
const size_t kAhead = 16;  // windows between a prefetch and its use
}

template <class HashF, class Location>
void MerHashMap<HashF, Location>::CountRead(int read, SimpleMerHash& kill,
                                            std::vector<bool>& indexed, uint64_t& window) {
  static std::vector<uint64_t> codes;
  static std::vector<int> positions;
  static std::vector<uint64_t> homes;
  WindowsOf(mSourceReads[read], codes, positions);
  // firstWindow numbers this read's first window within the chunk. `window` advances past every
  // window of the read, N or X included, so CountRead and PlaceRead index `indexed` the same way.
  const uint64_t firstWindow = window;
  if (mSourceReads[read].mBaseSize >= Mer::mMerSize)
    window += mSourceReads[read].mBaseSize - Mer::mMerSize + 1;
  // Mers of the kill list seen more often than mMaxSeedCount are left out.
  if (!SimpleMerHash::IsEmpty()) {
    static std::vector<uint64_t> words;
    words.resize(codes.size());
    for (size_t w = 0; w < codes.size(); ++w) words[w] = SimpleMerHash::Mer2Word(Mer(codes[w]));
    for (size_t w = 0; w < codes.size() && w < kAhead; ++w) SimpleMerHash::Prefetch(words[w]);
    size_t kept = 0;
    for (size_t w = 0; w < codes.size(); ++w) {
      if (w + kAhead < codes.size()) SimpleMerHash::Prefetch(words[w + kAhead]);
      int count;
      if (kill.Contains(Mer(codes[w]), count) && count > mMaxSeedCount) {
        ++mKilledCount;
        continue;
      }
      codes[kept] = codes[w];
      positions[kept++] = positions[w];
    }
    codes.resize(kept);
    positions.resize(kept);
  }
  homes.resize(codes.size());
  for (size_t w = 0; w < codes.size(); ++w) homes[w] = HomeSlot(codes[w]);
  for (size_t w = 0; w < codes.size(); ++w) {
    if (w + kAhead < codes.size()) Prefetch(homes[w + kAhead]);
    // Marks the window so that PlaceRead adds exactly the windows counted here, without asking the
    // kill list again.
    indexed[firstWindow + positions[w]] = true;
    // A chained table grows before every insertion; the progress lines
    // report the bucket count it would have.
    if (mDistinct + 1 > mBuckets) mBuckets = HashBucketCountFor(mDistinct + 1);
    // Probing always ends: capacity exceeds mWindows, which bounds the distinct codes, so an empty
    // slot remains.
    uint64_t slot = ProbeFrom(homes[w], codes[w]);
    // While counting, a slot holds its code's occurrences, and the first occurrence stores the
    // key.
    if (mSlots[slot] == 0) {
      mKeys[slot] = codes[w];
      mSlots[slot] = 1;
      ++mDistinct;
    } else {
      ++mSlots[slot];
    }
  }
}

template <class HashF, class Location>
void MerHashMap<HashF, Location>::PlaceRead(int read, const std::vector<bool>& indexed,
                                            uint64_t& window) {
  static std::vector<uint64_t> codes;
  static std::vector<int> positions;
  static std::vector<uint64_t> homes;
  static std::vector<uint32_t> lists;
  WindowsOf(mSourceReads[read], codes, positions);
  const uint64_t firstWindow = window;
  if (mSourceReads[read].mBaseSize >= Mer::mMerSize)
    window += mSourceReads[read].mBaseSize - Mer::mMerSize + 1;
  size_t kept = 0;
  // Drops the windows CountRead left out, so each remaining code has a slot holding a list offset.
  for (size_t w = 0; w < codes.size(); ++w)
    if (indexed[firstWindow + positions[w]]) {
      codes[kept] = codes[w];
      positions[kept++] = positions[w];
    }
  codes.resize(kept);
  homes.resize(kept);
  lists.resize(kept);
  for (size_t w = 0; w < kept; ++w) homes[w] = HomeSlot(codes[w]);
  // Two stages ahead: first the table slot, then the mer's list.
  const uint32_t limit = mMerLimit > 1 ? static_cast<uint32_t>(mMerLimit) : 1u;
  // The slot holds 1 + the list's offset, so subtracting one gives the offset.
  auto locate = [&](size_t w) {
    lists[w] = mSlots[ProbeFrom(homes[w], codes[w])] - 1;
    __builtin_prefetch(&mPlaces[lists[w]]);
  };
  for (size_t w = 0; w < kept && w < kAhead; ++w) Prefetch(homes[w]);
  // Slots are fetched kAhead windows ahead and located kAhead / 2 ahead, so a slot's line has time
  // to arrive before ProbeFrom reads it.
  for (size_t w = 0; w < kept && w < kAhead / 2; ++w) locate(w);
  for (size_t w = 0; w < kept; ++w) {
    if (w + kAhead < kept) Prefetch(homes[w + kAhead]);
    if (w + kAhead / 2 < kept) locate(w + kAhead / 2);
    uint32_t* list = &mPlaces[lists[w]];
    // The region holds 1 + min(count, limit) words, so the limit check keeps writes inside it.
    // Reads and windows run in source order, so places are stored in that order.
    if (*list < limit) {
      list[1 + *list] = MakeLocation(read, positions[w]);
      ++*list;
    }
  }
}

template <class HashF, class Location>
void MerHashMap<HashF, Location>::BuildIndex(SimpleMerHash& kill) {
  const int k = Mer::mMerSize;
  // A prefix sum of read sizes: sizes 100 and 50 give 0, 100, 150.
  mReadStarts.assign(1, 0);
  mWindows = 0;
  for (const Sequence3Bit& read : mSourceReads) {
    mReadStarts.push_back(mReadStarts.back() + read.mBaseSize);
    if (read.mBaseSize >= k) mWindows += read.mBaseSize - k + 1;
  }
  // Every base offset must fit a 32-bit MerLocation.
  if (mReadStarts.back() >= 0xFFFFFFFFull) {
    std::cerr << "ERROR: The source chunk holds " << mReadStarts.back()
              << " bases; at most 4294967294 fit in one chunk." << std::endl;
    exit(1);
  }
  // With 300 windows: 300 + 100 + 64 = 464 slots.
  const uint64_t capacity = mWindows + mWindows / 3 + 64;  // load factor at most 0.75
  mKeys.Assign(capacity);
  mSlots.Assign(capacity);
  std::vector<bool> indexed(mWindows, false);

  // Count the places of every mer, then lay the lists out in one array.
  uint64_t window = 0;
  uint64_t bases = 0;
  for (size_t j = 0; j < mSourceReads.size(); ++j) {
    bases += mSourceReads[j].mBaseSize;
    if (j > 0 && j % 5000 == 0)
      std::cout << "\t" << j << " reads (" << bases << " bases) added.  Hash buckets: "
                << mBuckets << "  HashSize =" << mDistinct
                << " LoadFactor=" << static_cast<float>(mDistinct) / static_cast<float>(mBuckets)
                << std::endl;
    CountRead(static_cast<int>(j), kill, indexed, window);
  }
  const uint32_t limit = mMerLimit > 1 ? static_cast<uint32_t>(mMerLimit) : 1u;
  uint64_t total = 0;
  // Replaces each count by 1 + its list's offset, so 0 still means empty. Counts 3 and 1500 with
  // limit 1000 give offsets 0 and 4, stored as 1 and 5, and a total of 1005.
  for (uint32_t& slot : mSlots) {
    if (slot == 0) continue;
    uint64_t offset = total;
    total += 1 + std::min(slot, limit);
    slot = static_cast<uint32_t>(offset + 1);
  }
  if (total >= 0xFFFFFFFFull) {
    std::cerr << "ERROR: The source chunk holds too many mer places (" << total
              << ") for one index." << std::endl;
    exit(1);
  }
  // The array starts zero-filled, so every list's count starts at 0 for PlaceRead.
  mPlaces.Assign(total);
  window = 0;
  for (size_t j = 0; j < mSourceReads.size(); ++j) PlaceRead(static_cast<int>(j), indexed, window);
}

template <class HashF, class Location>
void MerHashMap<HashF, Location>::AddLocation(const Mer& mer, int read, int position) {
  if (mSlots.empty()) return;
  uint64_t slot = FindSlot(mer.mCode);
  if (mSlots[slot] == 0) return;  // not counted: not indexed
  uint32_t* list = &mPlaces[mSlots[slot] - 1];
  const uint32_t limit = mMerLimit > 1 ? static_cast<uint32_t>(mMerLimit) : 1u;
  if (*list < limit) {
    list[1 + *list] = MakeLocation(read, position);
    ++*list;
  }
}

template <class HashF, class Location>
void MerHashMap<HashF, Location>::ComputeMerStats() {
  double sum = 0;
  uint64_t n = 0;
  for (uint32_t slot : mSlots)
    if (slot != 0) {
      // Masking kEmptied counts an emptied list as 0 places. Counts are of stored places, so they
      // are capped at the limit.
      sum += mPlaces[slot - 1] & ~kEmptied;
      ++n;
    }
  mMean = n > 0 ? static_cast<float>(sum / n) : 0.0f;
  double squares = 0;
  for (uint32_t slot : mSlots)
    if (slot != 0) {
      float d = static_cast<float>(mPlaces[slot - 1] & ~kEmptied) - mMean;
      squares += static_cast<double>(d) * d;
    }
  mStdDev = n > 1 ? static_cast<float>(std::sqrt(squares / (n - 1))) : 0.0f;
}

template <class HashF, class Location>
void MerHashMap<HashF, Location>::RemoveRepeats(int cutoff) {
  uint64_t total = 0;
  for (uint32_t slot : mSlots) {
    if (slot == 0) continue;
    uint32_t& count = mPlaces[slot - 1];
    if (count & kEmptied) continue;
    // Compared in 64 bits: a cutoff of -1 empties every list, where an unsigned comparison would
    // make it 4294967295 and empty none.
    if (static_cast<int64_t>(count) > cutoff) {
      ++mFilteredCount;
      if (static_cast<int>(count) > mFilteredMax) mFilteredMax = static_cast<int>(count);
      total += count;
      // Only the flag remains, so Places reports the mer as absent, while its places stay unused
      // in mPlaces.
      count = kEmptied;
    }
  }
  mFilteredMean = mFilteredCount > 0 ? static_cast<float>(total) / mFilteredCount : 0.0f;
}

template <class HashF, class Location>
uint32_t MerHashMap<HashF, Location>::Places(uint64_t code, const Location*& places) const {
  if (mSlots.empty()) return 0;
  uint64_t slot = FindSlot(code);
  if (mSlots[slot] == 0) return 0;
  const uint32_t* list = &mPlaces[mSlots[slot] - 1];
  if (*list & kEmptied) return 0;
  places = list + 1;
  return *list;
}

template <class HashF, class Location>
void MerHashMap<HashF, Location>::DecodeLocation(Location location, int& read, int& position) const {
  // Takes the first start greater than the location: with starts 0, 100, 150, location 120 gives
  // read 1, position 20. Equal starts of empty reads are passed over, so the read found is the
  // non-empty one.
  auto after = std::upper_bound(mReadStarts.begin(), mReadStarts.end(), static_cast<uint64_t>(location));
  read = static_cast<int>(after - mReadStarts.begin()) - 1;
  position = static_cast<int>(location - mReadStarts[read]);
}

template <class HashF, class Location>
void MerHashMap<HashF, Location>::AppendHits(uint64_t code, int position, int killCount,
                                             MerSearchResultVec<Location>& hits) const {
  const Location* places = nullptr;
  uint32_t count = Places(code, places);
  for (uint32_t i = 0; i < count; ++i) {
    MerSearchResult<Location> hit;
    hit.mLocation = places[i];
    hit.mQueryPos = position;
    hit.mNumLocations = static_cast<int>(count);
    hit.mKillCount = killCount;
    DecodeLocation(places[i], hit.mSourceRead, hit.mSourcePos);
    hits.push_back(hit);
  }
}

template <class HashF, class Location>
void MerHashMap<HashF, Location>::FindMerLocations(const Sequence3Bit& query, int position,
                                                   MerSearchResultVec<Location>& hits,
                                                   SimpleMerHash& kill) {
  // Built without the N/X test, so N reads as G and X as A.
  Mer mer(query, position);
  int killCount = 0;
  kill.Contains(mer, killCount);
  AppendHits(mer.mCode, position, killCount, hits);
}

template <class HashF, class Location>
void MerHashMap<HashF, Location>::FindRevMerLocations(const Sequence3Bit& query, int position,
                                                      MerSearchResultVec<Location>& hits,
                                                      SimpleMerHash& kill) {
  Mer mer(query, position);
  mer.ReverseComplement();
  int killCount = 0;
  kill.Contains(mer, killCount);
  AppendHits(mer.mCode, position, killCount, hits);
}

template <class HashF, class Location>
void MerHashMap<HashF, Location>::FindBothLocations(const Sequence3Bit& query, int position,
                                                    MerSearchResultVec<Location>& forward,
                                                    MerSearchResultVec<Location>& reverse,
                                                    SimpleMerHash& kill) {
  Mer mer(query, position);
  int killCount = 0;  // a mer and its reverse complement share one canonical word
  // Without a kill list the lookup is skipped, and every hit gets a kill count of 0.
  if (!SimpleMerHash::IsEmpty()) kill.Contains(mer, killCount);
  AppendHits(mer.mCode, position, killCount, forward);
  mer.ReverseComplement();
  AppendHits(mer.mCode, position, killCount, reverse);
}

// The template bodies live in this file, so only these argument types can be linked against.
template class MerSearchResultVec<MerLocation>;
template class MerHashMap<MerHashF, MerLocation>;
