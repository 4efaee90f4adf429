// An allocation failure anywhere in a program's run becomes a message and exit
// status 1 instead of an abort. A program runs its work through
// RunReportingOutOfMemory and names each stage of the work with SetTask, so
// that the message can say what it was doing when the memory ran out.
//
// Header only: the programs that link no library use it too.
#ifndef OUTOFMEMORY_H
#define OUTOFMEMORY_H

#include <cstdio>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>

// What the program is doing now, worded to follow "while": "reading in.ace".
inline std::string& CurrentTask() {
  static std::string task = "starting";
  return task;
}

inline void SetTask(const std::string& task) { CurrentTask() = task; }

// Returns what `work` returns; when an allocation fails (std::bad_alloc, or
// std::length_error for a size beyond what a container can hold), writes
// "ERROR: out of memory while <task>." on standard error and returns 1, for
// the program's main to return, so that exit handlers still run. The stack is
// unwound by then, so the memory of the failed stage is free again.
template <class Work>
int RunReportingOutOfMemory(Work work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  std::cout.flush();
  std::fflush(stdout);
  std::fprintf(stderr, "ERROR: out of memory while %s.\n", CurrentTask().c_str());
  return 1;
}

#endif
