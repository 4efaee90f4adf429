// vlq-mertally: counts the canonical mers of FASTA reads on standard input within one slice
// of the mer code space and prints the totals, the kill list of frequent mers and the
// histogram of the counts.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "Arguments.h"
#include "OligoHash.h"
#include "OutOfMemory.h"
#include "Slots.h"
#include "ReadBlock.h"
#include "StandardOutput.h"

clock_t begin;

long secondsSinceBegin() { return long((clock() - begin) / CLOCKS_PER_SEC); }

namespace {

// What one input byte does outside a header line.
enum ByteClass : uint8_t { kA = 0, kC = 1, kG = 2, kT = 3, kSkip, kHeader, kBreak };

struct ByteClasses {
  uint8_t of[256];
  ByteClasses() {
    memset(of, kBreak, sizeof of);
    of['A'] = of['a'] = kA;
    of['C'] = of['c'] = kC;
    of['G'] = of['g'] = kG;
    of['T'] = of['t'] = kT;
    // A read may be split over lines and carry pads; these continue the run.
    of['\t'] = of['\n'] = of[' '] = of['*'] = kSkip;
    of['>'] = kHeader;
  }
};

// Standard input is read in blocks of this size.
const size_t kReadBlock = ReadBlockSize(1 << 20);

// Fills the buffer from standard input; 0 at its end. A read error (standard input a
// directory, or closed) is not an end: it is reported, on a line of its own after
// any progress line, and ends the program.
size_t readInput(std::vector<unsigned char>& buffer, bool progressShown) {
  const size_t got = fread(buffer.data(), 1, buffer.size(), stdin);
  if (got == 0 && ferror(stdin)) {
    fprintf(stderr, "%sERROR: cannot read standard input: %s.\n", progressShown ? "\n" : "",
            strerror(errno));
    exit(1);
  }
  return got;
}

// Streams standard input in large blocks, keeping a rolling forward and reverse-complement
// code so every base costs constant work.
template <class Slots>
void scanInput(OligoHash<Slots>& hash, unsigned oligolen) {
  static const ByteClasses classes;
  const uint64_t mask = ~uint64_t(0) >> (64 - 2 * oligolen);
  const unsigned top = 2 * (oligolen - 1);
  uint64_t forward = 0, reverse = 0, run = 0;
  bool inHeader = false;
  std::vector<unsigned char> buffer(kReadBlock);
  size_t got;
  while ((got = readInput(buffer, hash.reads >= 65536)) > 0) {
    const unsigned char* p = buffer.data();
    const unsigned char* end = p + got;
    while (p < end) {
      if (inHeader) {
        const void* newline = memchr(p, '\n', size_t(end - p));
        if (newline == nullptr) break;
        p = static_cast<const unsigned char*>(newline) + 1;
        inHeader = false;
        run = 0;  // no mer spans two reads
        continue;
      }
      uint8_t c = classes.of[*p++];
      if (c <= kT) {
        forward = ((forward << 2) | c) & mask;
        reverse = (reverse >> 2) | (uint64_t(3 - c) << top);
        if (++run >= oligolen) hash.addcount(forward < reverse ? forward : reverse);
      } else if (c == kSkip) {
        continue;
      } else if (c == kHeader) {
        if (++hash.reads % 65536 == 0) hash.progress();
        inHeader = true;
      } else {
        forward = reverse = run = 0;
      }
    }
  }
}

template <class Slots>
int run(const Arguments& args) {
  OligoHash<Slots> hash;
  SetTask("allocating the mer table of " + std::to_string(args.size) + " slots");
  if (!hash.setup(args)) throw std::bad_alloc();
  SetTask("counting mers");
  scanInput(hash, args.oligolen);
  hash.drain();  // a full table must be reported before the progress line is ended
  ++hash.reads;
  fputc('\n', stderr);
  hash.dump();
  return 0;
}

}  // namespace

int tally(int argc, char** argv) {
  Arguments args;
  if (!parseArguments(argc, argv, args)) {
    printUsage();
    return 1;
  }
  begin = clock();
  printf("Arguments processed: Oligo len: %u, Hash size: %lu, Hash slices: %u, Hash slice: %u\tMin count reported: %u\n",
         unsigned(args.oligolen), static_cast<unsigned long>(args.size), unsigned(args.slices),
         unsigned(args.slice), unsigned(args.mincount));
  RequireStandardOutput();
  if (args.oligolen <= PackedSlots::kMaxOligolen) return run<PackedSlots>(args);
  return run<WideSlots>(args);
}

int main(int argc, char** argv) {
  return StandardOutputStatus(RunReportingOutOfMemory([&] { return tally(argc, argv); }));
}
