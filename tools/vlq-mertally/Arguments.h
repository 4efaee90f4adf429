// Command line of vlq-mertally: five positional numbers.
#pragma once
#include <cstdint>

struct Arguments {
  uint16_t oligolen = 0;  // k, 1 to 32
  uint32_t size = 0;      // hash slots, at least 1
  uint16_t slices = 0;    // 0 counts every mer
  uint16_t slice = 0;     // below slices when slicing
  uint16_t mincount = 0;  // 0 prints no word lines
};

// Fills args from argv; false when an argument is missing, not a number or out of range.
bool parseArguments(int argc, char** argv, Arguments& args);

// The one-line usage text on standard error.
void printUsage();
