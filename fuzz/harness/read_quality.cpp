// The read-quality file reader on arbitrary bytes, both ways the programs
// call it: record by record, and whole into a small assembly whose reads it
// names (each record given to the read of its name, reversed for a
// complemented read), followed by the quality set-up.
#include <sstream>

#include "AceFile.h"
#include "FuzzSupport.h"
#include "ParseUtils.h"

namespace {

// Two contigs with reads r1 (forward, with pads), r2 (complemented) and r3.
const char kAssembly[] =
    "AS 2 3\n\n"
    "CO c1 12 2 1 U\nACGT*ACGTACG\n\nBQ\n20 20 20 20 20 20 20 20 20 20 20\n\n"
    "AF r1 U 1\nAF r2 C 3\nBS 1 12 r1\n\n"
    "RD r1 12 0 0\nAC*GTACGTACG\n\nQA 1 12 1 12\nDS CHROMAT_FILE: r1 TEMPLATE: t1 DIRECTION: fwd\n\n"
    "RD r2 8 0 0\nGTACGTAC\n\nQA 1 8 1 8\nDS TEMPLATE: t1 DIRECTION: rev\n\n"
    "CO c2 6 1 1 U\nACGTAC\n\nBQ\n30 30 30 30 30 30\n\nAF r3 U 1\nBS 1 6 r3\n\n"
    "RD r3 6 0 0\nACGTAC\n\nQA 1 6 1 6\nDS \n";

const AceFile &Assembly() {
  static const AceFile assembly = [] {
    AceFile ace;
    std::istringstream in(kAssembly);
    ace.Read(in);
    ace.BuildReadHash();
    return ace;
  }();
  return assembly;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  {
    std::istringstream in(text);
    AceFile reader;
    SequenceQuality record;
    readbuf = "^";  // no line read yet
    while (in.good()) reader.GetNextQuality(in, record);
  }
  AceFile ace = Assembly();
  std::istringstream in(text);
  ace.GetReadsQuality(in);
  ace.SetUpQualitiesAndTrims();
  return 0;
}
