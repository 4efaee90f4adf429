#include "Arguments.h"

#include <cstdio>

namespace {

// Reads a non-negative decimal number no larger than limit. When allowTrailingD is set, a
// single "d" after the digits is accepted (hash sizes are often written as "1000000d").
bool parseNumber(const char* text, uint64_t limit, bool allowTrailingD, uint64_t& value) {
  const char* p = text;
  value = 0;
  if (*p < '0' || *p > '9') return false;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + uint64_t(*p - '0');
    if (value > limit) return false;
  }
  if (allowTrailingD && *p == 'd') ++p;
  return *p == '\0';
}

}  // namespace

bool parseArguments(int argc, char** argv, Arguments& args) {
  if (argc != 6) return false;
  uint64_t k, size, slices, slice, mincount;
  if (!parseNumber(argv[1], 32, false, k) || k < 1) return false;
  if (!parseNumber(argv[2], UINT32_MAX, true, size) || size < 1) return false;
  if (!parseNumber(argv[3], UINT16_MAX, false, slices)) return false;
  if (!parseNumber(argv[4], UINT16_MAX, false, slice)) return false;
  if (slices != 0 && slice >= slices) return false;
  if (!parseNumber(argv[5], UINT16_MAX, false, mincount)) return false;
  args.oligolen = uint16_t(k);
  args.size = uint32_t(size);
  args.slices = uint16_t(slices);
  args.slice = uint16_t(slice);
  args.mincount = uint16_t(mincount);
  return true;
}

void printUsage() {
  fputs("usage: vlq-mertally k(1-32) hashsize(>=1) slices(0=none) slice(<slices) mincount(0=no words)\n",
        stderr);
}
