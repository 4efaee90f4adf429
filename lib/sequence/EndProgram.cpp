/*
 * Keeps one process-wide handler; EndProgram calls it first, then falls back to std::exit(status).
 */
#include "EndProgram.h"

#include <cstdlib>

namespace {
EndProgramHandler installedHandler = nullptr;
}

void SetEndProgramHandler(EndProgramHandler handler) { installedHandler = handler; }

void EndProgram(int status) {
  if (installedHandler != nullptr) installedHandler(status);
  std::exit(status);
}
