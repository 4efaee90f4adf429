// zelka-graphgroup's overlap-graph reader on arbitrary bytes, and on the same
// bytes after a FASTA record, into a fresh graph each time. The last input
// byte turns the reader's switches on and off (sink-relative extensions,
// separate left and right edges, span weights, low seed-count and weight
// limits).
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "Graph.h"
#include "Options.h"

namespace {

// The graph is the program's global, never freed: emptied after each input,
// so that every input is read into a fresh graph.
void EmptyGraph() {
  nodes.clear();
  nMap = StrHash(100);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::TailNumbers tail(data, size);
  const uint8_t switches = tail.Byte();
  OptSinkRelative = switches & 1;
  OptLRends = (switches >> 1) & 1;
  OptSpanWeight = (switches >> 2) & 1;
  OptKillRpt = (switches & 8) ? 12 : 1 << 30;
  OptIgnore = (switches & 16) ? 35 : -(1 << 30);

  const std::string text = fuzz::Text(data, size);
  std::istringstream in(text);
  const GraphReading reading = readGraphFile(in);
  // A zero byte is refused exactly when the text holds one (unless other damage
  // comes first), and only damage comes with a problem to report.
  const bool holdsZero = text.find('\0') != std::string::npos;
  if (reading.result == GraphRead::kZeroByte && !holdsZero) __builtin_trap();
  if (reading.result == GraphRead::kRead && holdsZero) __builtin_trap();
  const bool damaged =
      reading.result == GraphRead::kZeroByte || reading.result == GraphRead::kMalformed;
  if (damaged == reading.problem.empty()) __builtin_trap();
  for (const Node &node : nodes) {
    for (const Edge &edge : node.leftEdges)
      if (edge.target < 0 || (size_t)edge.target >= nodes.size()) __builtin_trap();
    for (const Edge &edge : node.rightEdges)
      if (edge.target < 0 || (size_t)edge.target >= nodes.size()) __builtin_trap();
  }
  EmptyGraph();

  // Whatever follows it, a FASTA record at the start is refused at its header line.
  const std::string record = ">r1\nACGT\n";
  std::istringstream fasta(record + text);
  const GraphReading afterRecord = readGraphFile(fasta);
  if (afterRecord.result != GraphRead::kMalformed ||
      afterRecord.problem.rfind(": line 1: '>r1' ", 0) != 0)
    __builtin_trap();
  EmptyGraph();
  return 0;
}
