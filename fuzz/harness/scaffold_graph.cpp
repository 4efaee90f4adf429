// The scaffold graph file reader on arbitrary bytes.
#include <sstream>

#include "FuzzSupport.h"
#include "InputRefused.h"
#include "Scaffold.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::istringstream in(fuzz::Text(data, size));
  ScaffoldGraph graph;
  SkippedContigLines skipped;
  try {
    graph.Read(in, &skipped);
  } catch (const InputRefused &) {
    // refused, as the program refuses it
  }
  return 0;
}
