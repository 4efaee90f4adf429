// Times the ACE reader alone: reads each file into the model N times (the
// parse only: no read index, qualities, trims or statistics) and prints the
// best and the median wall time, and the best processor time (which waits
// for the processor on a busy machine do not count in). The driver uses only
// what every version of the reader offers, so that it can be built against
// an earlier one.
//
// usage: read_bench [-n N] FILE...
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

namespace {

// One parse of `path`: its wall and processor time in seconds; false when
// the reader refused the file.
bool ReadOnce(const std::string &path, double &wall, double &processor, size_t &contigs,
              size_t &reads) {
  const auto start = std::chrono::steady_clock::now();
  const double processorStart = ProcessorSeconds();
  idlxstream in;
  if (!in.OpenExactly(path)) return false;
  AceFile ace;
  const bool ok = ace.Read(in);
  processor = ProcessorSeconds() - processorStart;
  wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  contigs = ace.size();
  reads = 0;
  for (const Contig &contig : ace) reads += contig.mReads.size();
  return ok;
}

}  // namespace

int main(int argc, char **argv) {
  int repeat = 10;
  const int first = TakeRepeatOption(argc, argv, repeat);
  if (first >= argc) {
    std::fprintf(stderr, "usage: read_bench [-n N] FILE...\n");
    return 1;
  }
  for (int f = first; f < argc; f++) {
    std::vector<double> walls, processors;
    size_t contigs = 0, reads = 0;
    for (int i = 0; i < repeat; i++) {
      double wall = 0, processor = 0;
      if (!ReadOnce(argv[f], wall, processor, contigs, reads)) {
        std::fprintf(stderr, "read_bench: %s was refused\n", argv[f]);
        return 1;
      }
      walls.push_back(wall);
      processors.push_back(processor);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(processors.begin(), processors.end());
    std::printf("%s best %.2f ms median %.2f ms processor %.2f ms (%d runs, %zu contigs, %zu reads)\n",
                argv[f], walls.front() * 1e3, walls[walls.size() / 2] * 1e3,
                processors.front() * 1e3, repeat, contigs, reads);
  }
  return 0;
}
