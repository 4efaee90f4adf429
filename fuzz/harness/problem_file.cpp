// The problem-file reader on arbitrary bytes, followed by the warnings on the
// lines the run would not use and the merging of close left and right
// checkpoints that zelka-crashcut does next.
#include <sstream>

#include "FuzzSupport.h"
#include "InputRefused.h"
#include "ProblemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static AceFile ace = [] {
    AceFile one;
    one.emplace_back();
    one.back().mName = "Contig12";
    one.back().mBases.assign(100, 'A');  // checkpoints inside and outside it
    return one;
  }();
  std::istringstream in(fuzz::Text(data, size));
  ProblemFileContent problems;
  try {
    if (!ReadCheckpoints(in, problems)) return 0;
  } catch (const InputRefused &) {
    return 0;  // refused, as the program refuses it
  }
  WarnUnusedCheckpoints("problems", problems, ace);
  problems.checks.MergePairs(5000);
  return 0;
}
