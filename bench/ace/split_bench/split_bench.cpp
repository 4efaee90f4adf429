// Contig splitting benchmark driver: reads an ACE file, then cuts N contigs
// at one region each (the middle 100 positions), as zelka-crashcut does after
// its checks, and reports the wall time of each phase on standard error.
// A second figure compares the range vote with voting every position on its
// own over all reads, on the first 20 contigs.
//
// usage: split_bench ACE QUAL|- [N] [MINSIZE]   (progress lines go to standard output;
//        "-" reads the ACE file alone, with placeholder read qualities)
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "AceFile.h"

int trimWindow = 20;
float trimHeight = 1.5f;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::cerr << "usage: split_bench ACE QUAL|- [N] [MINSIZE]\n";
    return 1;
  }
  std::string aceName = argv[1], qualName = argv[2];
  const int count = argc > 3 ? std::atoi(argv[3]) : 500;
  const int minSize = argc > 4 ? std::atoi(argv[4]) : 1000;

  AceFile ace;
  auto start = std::chrono::steady_clock::now();
  if (qualName == "-")
    ace.Read(aceName);
  else
    ace.ReadAll(aceName, qualName);
  const double readTime = Seconds(start);
  size_t reads = 0;
  for (const Contig &c : ace) reads += c.mReads.size();
  std::cerr << "read: " << readTime << " s (" << ace.size() << " contigs, " << reads << " reads)\n";

  // The checks fill each contig's template list before it is cut.
  std::vector<std::string> names;
  for (size_t i = 0; i < ace.size() && (int)names.size() < count; i++) names.push_back(ace[i].mName);
  start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < names.size(); i++) {
    std::vector<int> span;
    ace[i].GetTemplateSpan(span);
  }
  const double templateTime = Seconds(start);

  start = std::chrono::steady_clock::now();
  for (const std::string &name : names) {
    int idx = -1;
    for (size_t i = 0; i < ace.size(); i++)
      if (ace[i].mName == name) {
        idx = (int)i;
        break;
      }
    if (idx < 0) continue;
    const int middle = (int)ace[idx].mBases.size() / 2;
    std::vector<int> starts = {middle - 50}, ends = {middle + 50};
    ace.MultiSplitContig(minSize, idx, starts, ends);
  }
  const double splitTime = Seconds(start);
  reads = 0;
  for (const Contig &c : ace) reads += c.mReads.size();
  std::cerr << "template lists: " << templateTime << " s\n";
  std::cerr << "split " << names.size() << " contigs: " << splitTime << " s (now " << ace.size() << " contigs, "
            << reads << " reads)\n";
  std::cerr << "split / read: " << splitTime / readTime << "\n";

  // Range vote against one vote per position over all reads: the first 20
  // contigs, and one deep contig built here (20,000 reads of 750 bases over
  // 100,000 positions, depth 150).
  Contig deep;
  deep.mName = "deep";
  deep.mBases.assign(100000, 'A');
  deep.mConsensusQuality.mValues.assign(100000, 20);
  unsigned seed = 7;
  for (int r = 0; r < 20000; r++) {
    seed = seed * 1103515245u + 12345u;
    Sequence read;
    read.mName = "d" + std::to_string(r);
    for (int k = 0; k < 750; k++) read.mBases.push_back("ACGT"[(seed >> (k % 16)) & 3]);
    SequenceQuality quality;
    quality.mValues.assign(750, 30);
    deep.mReads.push_back(read);
    deep.mReadQualities.push_back(quality);
    deep.mAlignStart.push_back(1 + (int)(seed % 99250));
    deep.mComplemented.push_back('U');
  }
  struct Job {
    const char *what;
    std::vector<Contig *> contigs;
  };
  std::vector<Contig *> first;
  for (size_t i = 0; i < std::min<size_t>(20, ace.size()); i++) first.push_back(&ace[i]);
  for (const Job &job : {Job{"first 20 contigs", first}, Job{"deep contig", {&deep}}}) {
    start = std::chrono::steady_clock::now();
    for (Contig *c : job.contigs) c->ComputeConsensus(0, (int)c->mBases.size() - 1);
    const double sweepTime = Seconds(start);
    start = std::chrono::steady_clock::now();
    long long mismatches = 0;
    for (Contig *c : job.contigs)
      for (int p = 0; p < (int)c->mBases.size(); p++) {
        char base;
        int quality;
        c->ComputeConsensus(p, base, quality);
        mismatches += base != c->mBases[p] || quality != c->mConsensusQuality.mValues[p];
      }
    const double scanTime = Seconds(start);
    std::cerr << "vote " << job.what << ": range sweep " << sweepTime << " s, per-position scan " << scanTime
              << " s (" << mismatches << " differences)\n";
  }
  return 0;
}
