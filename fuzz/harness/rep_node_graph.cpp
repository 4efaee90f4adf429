// The rep-node graph file reader on arbitrary bytes read from a file: the
// contigs it names, with the sides each line mentions, the lines it ignores,
// and the warnings on a file without Rep_node: lines, on the lines that name
// no contig of an assembly and on those that name one but neither side.
#include <vector>

#include "ContigEvalUtils.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static fuzz::MemoryFile file;
  static AceFile ace = [] {
    AceFile one;
    one.emplace_back();
    one.back().mName = "Contig12";
    return one;
  }();
  std::vector<RepNode> nodes;
  IgnoredRepNodes ignored;
  if (ReadRepNodes(file.Hold(data, size), nodes, &ignored)) {
    WarnNoRepNodeLine("graph", nodes, ignored);
    WarnRepNodesNamingNoContig("graph", nodes, ignored, ace);
    WarnRepNodesWithoutSide("graph", nodes, ace);
  }
  return 0;
}
