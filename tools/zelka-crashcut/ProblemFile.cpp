// Problem-file reader.
#include "ProblemFile.h"

#include "InputFile.h"
#include "ParseUtils.h"

namespace {
const int kHeaderLines = 2;
}

ContigCheck ParseCheckpoint(const std::string &line) {
  ContigCheck check;
  int pos = 0;
  check.contigName = NextString(line, pos);
  check.kind = NextString(line, pos);
  check.start = NextInt(line, pos);
  check.end = NextInt(line, pos);
  check.forced = Contains(check.kind, "force") ? 1 : 0;
  check.mergedPair = 0;
  check.consumed = 0;
  return check;
}

bool ReadCheckpoints(std::istream &in, ContigChecks &checks) {
  LineReader lines(in);
  std::string line;
  while (lines.NextRefusingZero()) {
    line.assign(lines.Line());
    if (lines.LineNumber() <= kHeaderLines || ContainsOnlyWS(line)) continue;
    checks.push_back(ParseCheckpoint(line));
  }
  return !in.bad();
}
