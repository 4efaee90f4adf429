// Command line of vlq-mertally: five positional numbers.
#pragma once
#include <cstdint>

struct Arguments {
  uint16_t oligolen = 0;  // k, 1 to 32
  uint32_t size = 0;      // hash slots, 1 to 4294967295
  uint16_t slices = 0;    // 0 counts every mer
  uint16_t slice = 0;     // below slices; 0 when slices is 0 or 1
  uint16_t mincount = 0;  // 0 prints no word lines
};

// Fills args from argv; false when there are not exactly five arguments. A value that is
// not a whole number, or lies outside its argument's range, is refused here: its message
// and the usage text on standard error, status 1.
bool parseArguments(int argc, char** argv, Arguments& args);

// The one-line usage text on standard error.
void printUsage();
