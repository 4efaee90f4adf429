// Ending a run that failed, for the programs that print progress lines
// ("Writing X...") on standard output.
#ifndef RUNFAILURE_H
#define RUNFAILURE_H

#include <cstdlib>
#include <iostream>
#include <string>

#include "StandardOutput.h"

// Ends the progress line left open on standard output (when there is one),
// reports `message` on standard error (unless it is empty: the library has
// reported the failure itself) and exits with status 1. Output files not yet
// complete are removed on the way out (OutputPaths.h).
[[noreturn]] inline void Fail(const std::string &message, bool progressLineOpen = true) {
  if (progressLineOpen)
    std::cout << std::endl;
  else
    std::cout.flush();
  if (!message.empty()) std::cerr << message << std::endl;
  StandardOutputFailed();  // reported too; the status is 1 either way
  std::exit(1);
}

#endif
