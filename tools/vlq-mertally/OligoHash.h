// Fixed-size open-addressing table counting canonical mers of one slice of the code space.
#pragma once
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "Arguments.h"
#include "StandardOutput.h"

extern clock_t begin;

// Whole seconds of processor time since begin.
long secondsSinceBegin();

template <class Slots>
class OligoHash {
 public:
  uint64_t mers = 0;       // canonical mers handed to addcount
  uint64_t distinct = 0;   // occupied slots
  uint64_t reads = 0;      // reads seen by the scanner
  uint64_t slicemers = 0;  // mers that passed the slice test

  // Allocates the table; false when the memory is not available.
  bool setup(const Arguments& args) {
    size = args.size;
    size32 = args.size;
    slices = args.slices;
    slice = args.slice;
    oligolen = args.oligolen;
    mincount = args.mincount;
    static const uint16_t staticprimes[13] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41};
    nsteps = slices == 13 ? 11 : 13;
    for (unsigned i = 0; i < nsteps; ++i) {
      uint32_t step = staticprimes[i] == slices ? 1 : staticprimes[i];
      // Small tables take the step modulo their size so a probe never leaves the table.
      steps[i] = step % size;
    }
    return slots.allocate(size);
  }

  // Counts one canonical key. Keys of the slice are placed a few calls later, after their
  // start slot has been prefetched; placement order is the order of the calls.
  void addcount(uint64_t key) {
    ++mers;
    // One slice of one holds every key (its slice must be 0), so only more slices divide.
    if (slices > 1 && key % slices != slice) return;
    ++slicemers;
    uint32_t h = uint32_t(key >> 32) ^ uint32_t(key);
    Pending& p = pending[(head + npending) & (kPipeline - 1)];
    p.key = key;
    p.start = h % size32;
    p.step = steps[h % nsteps];
    __builtin_prefetch(slots.address(p.start), 1);
    if (++npending == kPipeline) placeOldest();
  }

  // Places every key still waiting in the prefetch pipeline.
  void drain() {
    while (npending != 0) placeOldest();
  }

  // The progress line on standard error, flushed, without a newline.
  void progress() {
    drain();
    uint64_t percent = slicemers == 0 ? 0 : 100 * distinct / slicemers;
    fprintf(stderr, "\r%llu reads, %llu mers, %llu mers in slice, %llu distinct in hash (%llu percent), %ld seconds.",
            ull(reads), ull(mers), ull(slicemers), ull(distinct), ull(percent), secondsSinceBegin());
    fflush(stderr);
  }

  // The k lower-case letters of a canonical key, first base first; the buffer is
  // overwritten by every call.
  const char* bases(uint64_t key) const {
    static char word[33];
    for (int i = int(oligolen) - 1; i >= 0; --i) {
      word[i] = "acgt"[key & 3];
      key >>= 2;
    }
    word[oligolen] = '\0';
    return word;
  }

  // Totals line, word lines (count at least mincount), heading and histogram on stdout.
  void dump() {
    drain();
    printf("Total reads: %llu\tmers: %llu\tslicemers: %llu\tdistinct: %llu\tseconds: %ld\n",
           ull(reads), ull(mers), ull(slicemers), ull(distinct), secondsSinceBegin());
    std::vector<uint64_t> bins(65536, 0);
    std::vector<char> out;
    out.reserve(kOutBlock + 64);
    for (uint64_t i = 0; i < size; ++i) {
      uint16_t count = slots.count(i);
      ++bins[count];
      if (mincount != 0 && count >= mincount) {
        appendWordLine(out, bases(slots.key(i)), count);
        if (out.size() >= kOutBlock) {
          writeOutput(out);
          out.clear();
        }
      }
    }
    writeOutput(out);
    fputs("Nmer abundance bins:\n", stdout);
    for (unsigned v = 0; v < 65536; ++v)
      if (bins[v] != 0) printf("%u\t%llu\n", v, ull(bins[v]));
    RequireStandardOutput();
  }

 private:
  static constexpr unsigned kPipeline = 16;  // power of two
  static constexpr size_t kOutBlock = 1 << 16;

  struct Pending {
    uint64_t key;
    uint32_t start;
    uint32_t step;
  };

  static unsigned long long ull(uint64_t v) { return v; }

  // Writes a block of word lines. A write error ends the run at once, so that a cut-off
  // kill list never passes for a complete one.
  static void writeOutput(const std::vector<char>& out) {
    if (fwrite(out.data(), 1, out.size(), stdout) != out.size()) RequireStandardOutput(errno);
  }

  // Double hashing from the start slot by the key's step; a probe that comes back to its
  // start without finding the key or an empty slot means the table is full.
  void placeOldest() {
    const Pending& p = pending[head];
    head = (head + 1) & (kPipeline - 1);
    --npending;
    uint64_t i = p.start;
    while (!slots.empty(i) && !slots.holds(i, p.key)) {
      i += p.step;
      if (i >= size) i -= size;
      if (i == p.start) break;
    }
    if (slots.empty(i)) {
      slots.store(i, p.key);
      ++distinct;
    } else if (slots.holds(i, p.key)) {
      slots.bump(i);
    } else {
      fprintf(stderr, "\nFull hash on word %s, probe %lu, insertion %llu\n", bases(p.key),
              static_cast<unsigned long>(p.start), ull(distinct));
      exit(1);
    }
  }

  // "%s\t%4d\n" without the cost of printf per line.
  static void appendWordLine(std::vector<char>& out, const char* word, unsigned count) {
    for (const char* c = word; *c; ++c) out.push_back(*c);
    out.push_back('\t');
    char digits[8];
    int n = 0;
    do {
      digits[n++] = char('0' + count % 10);
      count /= 10;
    } while (count != 0);
    for (int pad = n; pad < 4; ++pad) out.push_back(' ');
    while (n > 0) out.push_back(digits[--n]);
    out.push_back('\n');
  }

  Slots slots;
  uint64_t size = 0;
  uint32_t size32 = 0;  // the same, for a 32-bit division per key
  uint16_t slices = 0, slice = 0, oligolen = 0, mincount = 0;
  uint32_t steps[13] = {};
  unsigned nsteps = 13;
  Pending pending[kPipeline];
  unsigned head = 0, npending = 0;
};
