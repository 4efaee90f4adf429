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
#include "DigitInBases.h"
#include "FastaStart.h"
#include "OligoHash.h"
#include "OutOfMemory.h"
#include "OutputPaths.h"
#include "Slots.h"
#include "ReadBlock.h"
#include "StandardOutput.h"
#include "TextStart.h"
#include "ZeroByte.h"

clock_t begin;

long secondsSinceBegin() { return long((clock() - begin) / CLOCKS_PER_SEC); }

namespace {

// What one input byte does outside a header line.
enum ByteClass : uint8_t { kA = 0, kC = 1, kG = 2, kT = 3, kSkip, kHeader, kBreak, kReturn, kDigit };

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
    of['\r'] = kReturn;
    // No sequence holds a digit: a line of numbers is a quality file given for reads.
    for (int c = '0'; c <= '9'; ++c) of[c] = kDigit;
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

// How the scan of standard input ended.
enum class Scan { kRead, kCompressed, kZeroByte, kNotFasta, kDigit };

// Streams standard input in large blocks, keeping a rolling forward and reverse-complement
// code so every base costs constant work. kCompressed, with nothing counted, when the input
// is gzip data. A zero byte is damage, looked for per block: kZeroByte, with `zeroLine` its
// line, and nothing of its block counted. An input whose first line that is not blank is no
// header is of another kind (FASTQ): kNotFasta, with `start` telling the line, nothing of it
// counted. A UTF-8 byte-order mark is no part of that line; in the scan its bytes break a
// run, and at the start of the input there is none yet. A digit outside a header line is no
// base: kDigit, with `digit` telling where, the counts left as they are.
template <class Slots>
Scan scanInput(OligoHash<Slots>& hash, unsigned oligolen, uint64_t& zeroLine, FastaStart& start,
               BaseLineDigit& digit) {
  static const ByteClasses classes;
  const uint64_t mask = ~uint64_t(0) >> (64 - 2 * oligolen);
  const unsigned top = 2 * (oligolen - 1);
  uint64_t forward = 0, reverse = 0, run = 0;
  bool inHeader = false;
  bool returnAtBlockEnd = false;  // the last block ended with a CR outside a header
  bool first = true;
  BlockLineCount lines;
  std::vector<unsigned char> buffer(kReadBlock);
  size_t got;
  while ((got = readInput(buffer, hash.reads >= 65536)) > 0) {
    const unsigned char* p = buffer.data();
    const unsigned char* end = p + got;
    const char* text = reinterpret_cast<const char*>(p);
    if (first && StartsWithGzipSignature(text, got)) return Scan::kCompressed;
    // Lines counted apart from the scan below, which a counter would slow down more.
    if ((zeroLine = lines.ZeroLine(text, got)) != 0) return Scan::kZeroByte;
    if (!start.Found()) {
      const size_t mark = first && StartsWithByteOrderMark(text, got) ? kByteOrderMarkSize : 0;
      if (start.Scan(text + mark, text + got) && !start.BeginsRecord()) return Scan::kNotFasta;
    }
    first = false;
    if (returnAtBlockEnd && *p != '\n') forward = reverse = run = 0;
    returnAtBlockEnd = false;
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
        // A CR right before a newline (or the end of the input) belongs to the line end,
        // so a CRLF file counts as its LF copy; anywhere else it breaks the run.
        if (c == kReturn) {
          if (p == end) {
            returnAtBlockEnd = true;
            continue;
          }
          if (*p == '\n') continue;
        }
        if (c == kDigit) {
          digit = DigitInBlock(text, reinterpret_cast<const char*>(end),
                               reinterpret_cast<const char*>(p - 1), lines.Lines());
          return Scan::kDigit;
        }
        forward = reverse = run = 0;
      }
    }
  }
  return Scan::kRead;
}

template <class Slots>
int run(const Arguments& args) {
  OligoHash<Slots> hash;
  SetTask("allocating the mer table of " + std::to_string(args.size) + " slots");
  if (!hash.setup(args)) throw std::bad_alloc();
  SetTask("counting mers");
  uint64_t zeroLine = 0;
  FastaStart start;
  BaseLineDigit digit;
  switch (scanInput(hash, args.oligolen, zeroLine, start, digit)) {
    case Scan::kRead:
      break;
    case Scan::kCompressed:
      fprintf(stderr,
              "ERROR: standard input is gzip-compressed; decompress it first "
              "(zcat FILE | vlq-mertally ...).\n");
      return 1;
    case Scan::kZeroByte:
      // On a line of its own after any progress line, as a read error is.
      fprintf(stderr, "%s%s\n", hash.reads >= 65536 ? "\n" : "",
              ZeroByteError("standard input", zeroLine).c_str());
      return 1;
    case Scan::kNotFasta:
      fprintf(stderr, "%s\n", NotFastaError("standard input", start.Line(), start.First()).c_str());
      return 1;
    case Scan::kDigit:
      // On a line of its own after any progress line, as a read error is.
      fprintf(stderr, "%s%s\n", hash.reads >= 65536 ? "\n" : "",
              DigitInBasesError("standard input", digit.line, digit.word).c_str());
      return 1;
  }
  hash.drain();  // a full table must be reported before the progress line is ended
  // Input without a read (empty, or blank lines only) gets its totals and histogram as
  // any run does; the warning keeps a wrong redirect from passing for a real count.
  const bool noRead = hash.reads == 0;
  ++hash.reads;
  fputc('\n', stderr);
  if (noRead) fputs("WARNING: standard input holds no read; no mer is counted.\n", stderr);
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
  // Standard output written into the file being read would corrupt the counts (or, with
  // ">", has emptied it already).
  InputSet input;
  input.AddStandardInput();
  if (!CheckOutputAgainstInputs("/dev/stdout", input)) return 1;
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
