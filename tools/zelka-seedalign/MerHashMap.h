// The mer location index of the source chunk: every mer of every source
// read with the places where it occurs, unless the kill list marks the mer
// as too frequent.
//
// Layout: an open-addressing table keyed by the 64-bit mer code, each slot
// pointing into one flat array of places; a mer's places are stored as a
// count followed by the places in source order. A place (MerLocation) is the
// offset of the mer's first base in the chunk's reads laid end to end, which
// `DecodeLocation` turns back into read index and position.
#ifndef MERHASHMAP_H
#define MERHASHMAP_H

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "HugeArray.h"
#include "Mer.h"
#include "Sequence3Bit.h"
#include "SimpleMerHash.h"

typedef uint32_t MerLocation;

// The hash of a mer code (a 64-bit mixer: the codes of short mers use only
// their low bits).
struct MerHashF {
  uint64_t operator()(uint64_t code) const {
    code ^= code >> 33;
    code *= 0xff51afd7ed558ccdULL;
    code ^= code >> 33;
    code *= 0xc4ceb9fe1a85ec53ULL;
    code ^= code >> 33;
    return code;
  }
};

// One seed hit: a place of a sampled query mer in the source chunk.
template <class Location>
struct MerSearchResult {
  Location mLocation;   // the place in the chunk
  int mQueryPos;        // position of the sampled mer in the forward query
  int mNumLocations;    // places stored for the mer
  int mKillCount;       // the mer's kill-list count, 0 when absent
  int mSourceRead;      // read index of mLocation within the chunk
  int mSourcePos;       // position of mLocation within that read
};

template <class Location>
class MerSearchResultVec : public std::vector<MerSearchResult<Location>> {
public:
  // Stable sorts: by source position then query position (unsigned); by
  // kill-list count; by source read.
  void SortBySourceBaseIdx();
  void SortByMerCount();
  void SortBySourceRead();
};

template <class HashF, class Location>
class MerHashMap {
public:
  MerHashMap();
  ~MerHashMap() = default;
  MerHashMap(const MerHashMap&) = delete;
  MerHashMap& operator=(const MerHashMap&) = delete;

  int mMaxSeedCount = 200;     // kill-list count above which a mer is not indexed
  uint64_t mKilledCount = 0;   // source mer occurrences left out for the kill list
  Sequence3BitVector mSourceReads;  // the chunk's reads, 0 = read -b
  int mFilteredCount = 0;      // mers emptied by the repeat cutoff
  float mFilteredMean = 0;     // mean places of the emptied mers
  int mFilteredMax = 0;        // most places of an emptied mer
  int mMerLimit = 1000;        // most places kept per mer
  float mMean = 0;             // mean places per distinct mer
  float mStdDev = 0;           // sample standard deviation of that number
  std::vector<std::string> mReadNames;
  std::vector<int> mReadSizes;

  // Loads reads `first` to `last` (0-based, inclusive) of the source stream,
  // reading lines into `buffer`, and indexes their mers. Throws what the FASTA
  // reader throws (Sequence3Bit.h).
  void AddToHashMap(std::istream& source, int first, int last, SimpleMerHash& kill,
                    std::string& buffer);
  // Indexes the reads in mSourceReads (AddToHashMap calls it after loading),
  // printing a progress line every 5000 reads.
  void BuildIndex(SimpleMerHash& kill);
  // Records one place of an indexed mer: appended to its list unless the
  // list holds mMerLimit places already (the first place is always kept).
  void AddLocation(const Mer& mer, int read, int position);
  void ComputeMerStats();
  // Empties the list of every mer with more than `cutoff` places.
  void RemoveRepeats(int cutoff);
  // Appends a hit per stored place of the query mer at `position`, or of
  // its reverse complement (the hit keeps the forward position).
  void FindMerLocations(const Sequence3Bit& query, int position,
                        MerSearchResultVec<Location>& hits, SimpleMerHash& kill);
  void FindRevMerLocations(const Sequence3Bit& query, int position,
                           MerSearchResultVec<Location>& hits, SimpleMerHash& kill);
  // Both lookups of one sample with one kill-hash lookup.
  void FindBothLocations(const Sequence3Bit& query, int position,
                         MerSearchResultVec<Location>& forward,
                         MerSearchResultVec<Location>& reverse, SimpleMerHash& kill);

  uint64_t DistinctMers() const { return mDistinct; }
  // Bucket count a chained table with the library's growth policy would have.
  uint64_t BucketCount() const { return mBuckets; }
  // The places stored for a mer (count, pointer), or 0 when absent or empty.
  uint32_t Places(uint64_t code, const Location*& places) const;
  Location MakeLocation(int read, int position) const {
    return static_cast<Location>(mReadStarts[read] + position);
  }
  void DecodeLocation(Location location, int& read, int& position) const;

private:
  static const uint32_t kEmptied = 0x80000000u;  // count flag: list emptied
  uint64_t HomeSlot(uint64_t code) const {
    return static_cast<uint64_t>((static_cast<unsigned __int128>(HashF()(code)) * mSlots.size()) >> 64);
  }
  // The slot holding the code, or the empty slot where it would go.
  uint64_t FindSlot(uint64_t code) const { return ProbeFrom(HomeSlot(code), code); }
  uint64_t ProbeFrom(uint64_t slot, uint64_t code) const {
    while (mSlots[slot] != 0 && mKeys[slot] != code)
      if (++slot == mSlots.size()) slot = 0;
    return slot;
  }
  void Prefetch(uint64_t slot) const {
    __builtin_prefetch(&mKeys[slot]);
    __builtin_prefetch(&mSlots[slot]);
  }
  // The mers of a read's windows that hold no N or X, with their positions.
  void WindowsOf(const Sequence3Bit& read, std::vector<uint64_t>& codes, std::vector<int>& positions);
  void CountRead(int read, SimpleMerHash& kill, std::vector<bool>& indexed, uint64_t& window);
  void PlaceRead(int read, const std::vector<bool>& indexed, uint64_t& window);
  void AppendHits(uint64_t code, int position, int killCount,
                  MerSearchResultVec<Location>& hits) const;

  HugeArray<uint64_t> mKeys;   // mer code of each slot
  HugeArray<uint32_t> mSlots;  // 0 empty; while counting the count, then 1 + offset of the list
  HugeArray<uint32_t> mPlaces; // per mer: count (kEmptied flag), then the places
  std::vector<uint64_t> mReadStarts;  // offset of each read's first base; one more at the end
  uint64_t mDistinct = 0;
  uint64_t mBuckets = 0;
  uint64_t mWindows = 0;  // windows of the chunk's reads (mer starts)
};

#endif
