// The rep-node graph file reader on arbitrary bytes read from a file: the
// contigs it names, with the sides each line mentions.
#include <vector>

#include "ContigEvalUtils.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static fuzz::MemoryFile file;
  std::vector<RepNode> nodes;
  ReadRepNodes(file.Hold(data, size), nodes);
  return 0;
}
