// vlq-mertally's FASTA scanner on arbitrary bytes given as its standard
// input, counting into a table as the program does. The last input byte picks
// the mer size (1 to 32, both table layouts) and the slicing.
#include <cstdio>

#include "FuzzSupport.h"

// The scanner is internal to the program's source file; the harness takes
// the whole file, with the program's own main renamed out of the way.
#define main vlq_mertally_main
#include "main.cpp"
#undef main

namespace {

// Prime and larger than any input the fuzzer is run with (at most 8 KiB), so
// the table never fills: an input holds fewer distinct mers than bytes.
const uint32_t kTableSize = 8209;

template <class Slots>
void Count(const Arguments &args, FILE *input) {
  OligoHash<Slots> hash;
  if (!hash.setup(args)) return;
  FILE *const standardInput = stdin;
  stdin = input;
  uint64_t zeroLine;
  FastaStart start;
  BaseLineDigit digit;
  scanInput(hash, args.oligolen, zeroLine, start, digit);
  stdin = standardInput;
  hash.drain();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::TailNumbers tail(data, size);
  const uint8_t choice = tail.Byte();
  Arguments args;
  args.oligolen = 1 + choice % 32;
  args.size = kTableSize;
  args.slices = (choice & 0x20) ? 13 : 0;
  args.slice = (choice & 0x20) ? choice % 13 : 0;
  args.mincount = 2;
  if (size == 0) return 0;  // fmemopen wants at least one byte
  FILE *input = fmemopen(const_cast<uint8_t *>(data), size, "rb");
  if (input == nullptr) return 0;
  if (args.oligolen <= PackedSlots::kMaxOligolen)
    Count<PackedSlots>(args, input);
  else
    Count<WideSlots>(args, input);
  fclose(input);
  return 0;
}
