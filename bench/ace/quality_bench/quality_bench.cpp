// Times the read-quality reader alone: reads the assembly once, then gives
// its reads the values of the read-quality file N times (the records read
// and attached, as zelka-crashcut and zelka-endclip do, without the set-up
// that follows), and prints the best and the median wall time and the best
// processor time. The driver uses only what every version of the reader
// offers, so that it can be built against an earlier one.
//
// usage: quality_bench [-n N] ACE QUALITIES
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "AceFile.h"
#include "BenchClock.h"
#include "InputFile.h"

int trimWindow = 20;
float trimHeight = 1.5f;

int main(int argc, char **argv) {
  int repeat = 10;
  const int first = TakeRepeatOption(argc, argv, repeat);
  if (argc - first != 2) {
    std::fprintf(stderr, "usage: quality_bench [-n N] ACE QUALITIES\n");
    return 2;
  }
  AceFile ace;
  {
    idlxstream in;
    if (!in.OpenExactly(argv[first]) || !ace.Read(in)) {
      std::fprintf(stderr, "cannot read %s\n", argv[first]);
      return 1;
    }
  }
  ace.BuildReadHash();
  std::vector<double> walls, processors;
  size_t values = 0;
  for (int i = 0; i < repeat; i++) {
    // Each run starts from reads without values: the first record for a read wins.
    for (Contig &contig : ace) contig.mReadQualities.clear();
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = ProcessorSeconds();
    idlxstream in;
    if (!in.OpenExactly(argv[first + 1])) {
      std::fprintf(stderr, "cannot open %s\n", argv[first + 1]);
      return 1;
    }
    (void)ace.GetReadsQuality(in);
    processors.push_back(ProcessorSeconds() - processorStart);
    walls.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!ace.mReadProblem.empty()) {
      std::fprintf(stderr, "%s%s\n", argv[first + 1], ace.mReadProblem.c_str());
      return 1;
    }
  }
  for (const Contig &contig : ace)
    for (const SequenceQuality &quality : contig.mReadQualities) values += quality.mValues.size();
  std::vector<double> sorted = walls;
  std::sort(sorted.begin(), sorted.end());
  std::printf("%s: best %.2f ms median %.2f ms processor %.2f ms values %zu\n", argv[first + 1],
              1000 * sorted.front(), 1000 * sorted[sorted.size() / 2],
              1000 * *std::min_element(processors.begin(), processors.end()), values);
  return 0;
}
