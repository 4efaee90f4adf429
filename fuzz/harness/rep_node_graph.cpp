// Both readers of the rep-node graph file on arbitrary bytes: the contig
// names zelka-crashcut takes from it, and the contig sides of zelka-endclip.
#include "ContigEvalUtils.h"
#include "ContigSides.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static fuzz::MemoryFile file;
  const std::string &name = file.Hold(data, size);
  try {
    StringSet names;
    GetProblemContigs(name, names);
    String2StringMap sides;
    GetProblemContigs(name, sides);
  } catch (const fuzz::ProgramEnded &) {
  }
  return 0;
}
