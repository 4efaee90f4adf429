// A whole split on an assembly read from arbitrary bytes, as zelka-crashcut
// runs it: read (with placeholder qualities), forced split regions on one
// contig through the split rules, the split with its piece names checked,
// the written assembly, and that output read back. The last input bytes pick the contig, the number of
// regions (1 to 3), their bounds and the shortest middle piece kept.
#include <sstream>
#include <vector>

#include "AceFile.h"
#include "ContigEvalUtils.h"
#include "FuzzSupport.h"
#include "PieceNames.h"
#include "SplitPoints.h"

namespace {

bool ReadAssembly(const std::string &text, AceFile &ace) {
  std::istringstream in(text);
  try {
    if (!ace.Read(in)) return false;
  } catch (const fuzz::ProgramEnded &) {
    return false;  // more CO records than the AS line announced
  }
  ace.BuildReadHash();
  ace.SetUpQualitiesAndTrims();
  ace.ComputeAllContigStats();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::TailNumbers tail(data, size);
  const uint8_t contigChoice = tail.Byte();
  const int regions = 1 + tail.Byte() % 3;
  std::vector<int> bounds;
  for (int i = 0; i < 2 * regions; ++i) bounds.push_back(tail.Int16());
  const int minMiddle = tail.Byte() * 16;

  AceFile ace;
  if (!ReadAssembly(fuzz::Text(data, size), ace)) return 0;
  ace.AddFakeQualityValues();
  if (!ace.CheckUniqueReadNames("input") || ace.empty()) return 0;

  const int index = contigChoice % (int)ace.size();
  Contig &contig = ace[index];
  ContigChecks checks;
  for (int i = 0; i < regions; ++i) {
    ContigCheck check;
    check.contigName = contig.mName;
    check.kind = "force";
    check.forced = 1;
    check.start = bounds[2 * i];
    check.end = bounds[2 * i + 1];
    checks.push_back(check);
  }
  checks.MergePairs(5000);
  std::vector<int> splitStarts, splitEnds;
  IdentifySplits(contig, checks, splitStarts, splitEnds);
  SortSplits(splitStarts, splitEnds);
  // A piece that would put one name into the output twice ends the run,
  // as in the program, before anything is written.
  try {
    if (!splitStarts.empty()) ace.MultiSplitContig(minMiddle, index, splitStarts, splitEnds);
    RefusePieceNamesTaken(ace);
  } catch (const fuzz::ProgramEnded &) {
    return 0;
  }

  std::ostringstream out;
  long long reads = 0;
  for (const Contig &c : ace) reads += (long long)c.mReads.size();
  out << "AS " << ace.size() << " " << reads << "\n";
  for (Contig &c : ace) c.WriteAce(out);

  AceFile back;
  ReadAssembly(out.str(), back);
  return 0;
}
