#include "Arguments.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "OptionNumber.h"

namespace {

// A value outside its argument's range is named before the usage text, which follows
// as for any other bad command line.
[[noreturn]] void refuseArgument(const std::string& message) {
  fprintf(stderr, "%s\n", message.c_str());
  printUsage();
  exit(1);
}

// The hash size: the number of table slots, 1 to 4294967295 (the table is indexed by
// 32-bit slot numbers), so it may lie beyond the int range that the shared reader holds.
// A single "d" after it is accepted (hash sizes are often written as "1000003d"). Its form
// is the shared reader's, and so is a refusal of that form.
uint32_t hashSizeValue(std::string_view text) {
  const char* const name = "hashsize";
  std::string_view number = text;
  if (!number.empty() && number.back() == 'd') number.remove_suffix(1);
  int small = 0;
  const WholeValue kind = ReadWholeValue(number, small);
  if (kind == WholeValue::kNotNumber) refuseArgument(WholeValueRefusal(name, kind, text));
  uint64_t size = 0;  // a negative size stays 0, below the range
  if (kind == WholeValue::kNumber && small > 0)
    size = uint64_t(small);
  else if (kind == WholeValue::kOutOfRange && number.front() != '-')
    // Beyond the int range; a number too large for strtoull is held at its largest value.
    size = strtoull(std::string(number).c_str(), nullptr, 10);
  if (size < 1 || size > UINT32_MAX)
    refuseArgument(WholeRangeRefusal(name, 1, UINT32_MAX, text));
  return uint32_t(size);
}

}  // namespace

bool parseArguments(int argc, char** argv, Arguments& args) {
  if (argc != 6) return false;
  args.oligolen = uint16_t(WholeOptionValue("k", argv[1], 1, 32, refuseArgument));
  args.size = hashSizeValue(argv[2]);
  args.slices = uint16_t(WholeOptionValue("slices", argv[3], 0, UINT16_MAX, refuseArgument));
  // No slicing (0) and a single slice (1) both leave one slice, numbered 0.
  const int lastSlice = args.slices < 2 ? 0 : args.slices - 1;
  args.slice = uint16_t(WholeOptionValue("slice", argv[4], 0, lastSlice, refuseArgument));
  args.mincount = uint16_t(WholeOptionValue("mincount", argv[5], 0, UINT16_MAX, refuseArgument));
  return true;
}

void printUsage() {
  fputs("usage: vlq-mertally k(1-32) hashsize(>=1) slices(0=none) slice(<slices) mincount(0=no words)\n",
        stderr);
}
