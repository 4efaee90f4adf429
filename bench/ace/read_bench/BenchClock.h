// What the ACE bench drivers share: the processor clock, and the "-n N"
// option that sets how many times a driver repeats its reading.
#ifndef BENCHCLOCK_H
#define BENCHCLOCK_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Processor time of this process in seconds: waits for the processor on a
// busy machine do not count in.
inline double ProcessorSeconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return (double)now.tv_sec + now.tv_nsec * 1e-9;
}

// Takes a leading "-n N" (the number of readings, at least 1; else
// `repeat` stays) and returns the index of the first file argument.
inline int TakeRepeatOption(int argc, char **argv, int &repeat) {
  if (argc > 2 && std::strcmp(argv[1], "-n") == 0) {
    repeat = std::max(1, std::atoi(argv[2]));
    return 3;
  }
  return 1;
}

#endif
