// Times, on one ACE file: reading it, every profile of every contig, and
// AceFile::GetContigsSharingTemplates for every contig in turn. A sample of
// contigs is also run the way every call would go without the kept template
// names (every contig's records rebuilt per call), to show the difference.
// Usage: profiles_bench file.ace [sampleContigs]
// The summary goes to standard error; standard output carries the library's
// own lines.
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s file.ace [sampleContigs]\n", argv[0]);
    return 1;
  }
  int sample = argc > 2 ? std::atoi(argv[2]) : 20;

  auto start = std::chrono::steady_clock::now();
  AceFile ace;
  ace.Read(std::string(argv[1]));
  double readTime = Seconds(start);
  size_t reads = 0;
  for (Contig &contig : ace) reads += contig.mReads.size();

  start = std::chrono::steady_clock::now();
  long long checksum = 0;
  std::vector<int> depth, wgs, bac, coverage, span;
  for (Contig &contig : ace) {
    contig.GetCoverage(depth);
    contig.GetWGSBACCoverage(wgs, bac);
    contig.GetTemplateCoverage(coverage);
    contig.GetTemplateSpan(span);
    for (size_t p = 0; p < depth.size(); p++) checksum += depth[p] + wgs[p] + 2 * coverage[p] + 3 * span[p];
  }
  double profileTime = Seconds(start);

  start = std::chrono::steady_clock::now();
  long long links = 0;
  for (size_t i = 0; i < ace.size(); i++) {
    std::vector<int> sharing;
    ace.GetContigsSharingTemplates((int)i, sharing);
    links += (long long)sharing.size();
  }
  double sharingTime = Seconds(start);

  // Without the kept names: every call rebuilds every contig's records.
  start = std::chrono::steady_clock::now();
  int sampled = 0;
  for (size_t i = 0; i < ace.size() && sampled < sample; i += ace.size() / sample + 1, sampled++) {
    for (Contig &contig : ace) contig.GetTemplateInfo(contig.mTemplates);
  }
  double rebuildPerCall = sampled ? Seconds(start) / sampled : 0;

  std::fprintf(stderr,
               "contigs %zu  reads %zu\n"
               "read file                          %8.2f s\n"
               "all profiles of all contigs        %8.2f s  (%.2f x read)  checksum %lld\n"
               "sharing templates, every contig    %8.2f s  (%.2f x read)  links %lld\n"
               "  rebuilding every contig per call %8.2f s per call, %.1f s for all contigs "
               "(%.1f x read, estimated from %d calls)\n",
               ace.size(), reads, readTime, profileTime, profileTime / readTime, checksum,
               sharingTime, sharingTime / readTime, links, rebuildPerCall,
               rebuildPerCall * ace.size(), rebuildPerCall * ace.size() / readTime, sampled);
  return 0;
}
