// The problem-file reader on arbitrary bytes, followed by the merging of
// close left and right checkpoints that zelka-crashcut does next.
#include <sstream>

#include "FuzzSupport.h"
#include "ProblemFile.h"
#include "ZeroByte.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::istringstream in(fuzz::Text(data, size));
  ContigChecks checks;
  try {
    ReadCheckpoints(in, checks);
  } catch (const ZeroByteLine &) {
    return 0;  // refused, as the program refuses it
  }
  checks.MergePairs(5000);
  return 0;
}
