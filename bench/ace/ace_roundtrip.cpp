// Reads an ACE file (with its read-quality file when one is given) and writes
// it back as the programs do; prints the read and write times in seconds.
#include <chrono>
#include <cstdio>
#include <string>

#include "AceFile.h"
#include "FileUtils.h"

int trimWindow = 20;
float trimHeight = 1.5f;

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: ace_roundtrip in.ace out.ace [reads.qual]\n");
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  std::string aceName = argv[1];
  std::string outName = argv[2];
  Clock::time_point start = Clock::now();
  AceFile ace;
  bool ok;
  if (argc > 3) {
    std::string qualityName = argv[3];
    ok = ace.ReadAll(aceName, qualityName);
  } else {
    ok = ace.Read(aceName);
  }
  if (!ok) return 1;
  Clock::time_point read = Clock::now();

  OutputFile out(outName);
  if (!out.is_open()) {
    std::fprintf(stderr, "Unable to open %s\n", outName.c_str());
    return 1;
  }
  long long reads = 0;
  for (Contig &contig : ace) reads += (long long)contig.mReads.size();
  out << "AS " << ace.size() << " " << reads << "\n";
  for (Contig &contig : ace) contig.WriteAce(out);
  if (!out.close()) return 1;
  Clock::time_point written = Clock::now();

  std::printf("read %.3f write %.3f contigs %zu reads %lld\n",
              std::chrono::duration<double>(read - start).count(),
              std::chrono::duration<double>(written - read).count(), ace.size(), reads);
  return 0;
}
