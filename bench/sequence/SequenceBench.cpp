// GetLine throughput and the string hash map against std::unordered_map on
// the same seeded keys. Inputs are generated in memory or under /tmp.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <unistd.h>
#include <zlib.h>

#include "CLibraryAdditions.h"
#include "FileUtils.h"
#include "InputFile.h"
#include "ParseUtils.h"

namespace {

// About 60 MB of FASTA-like text: a header, then 60-base lines.
const std::string& LineText() {
  // Built once, on the first call, by the lambda and kept for the whole run; every benchmark then
  // reads the same text.
  static const std::string text = [] {
    std::mt19937 random(12345);
    std::string out;
    const char* bases = "ACGT";
    // Stops at the first read that takes the text to 60,000,000 bytes or more, so the text ends
    // slightly past that size.
    for (int read = 0; out.size() < 60000000; ++read) {
      out += ">read" + std::to_string(read) + " template=t" + std::to_string(read / 2) + "\n";
      // random() % 10 is 0 to 9, so each read gets 5 to 14 lines.
      const int lines = 5 + static_cast<int>(random() % 10);
      for (int l = 0; l < lines; ++l) {
        // The low two bits pick one of the four bases.
        for (int b = 0; b < 60; ++b) out += bases[random() & 3];
        out += '\n';
      }
    }
    return out;
  }();
  return text;
}

// The process id keeps two runs apart, e.g. pid 4321 with ".fa" gives
// "/tmp/sequence_bench_4321.fa".
std::string TempFile(const char* suffix) { return "/tmp/sequence_bench_" + std::to_string(getpid()) + suffix; }

const std::string& PlainFile() {
  static const std::string name = [] {
    const std::string file = TempFile(".fa");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its name is returned.
    std::ofstream(file, std::ios::binary) << LineText();
    return file;
  }();
  return name;
}

const std::string& GzipFile() {
  static const std::string name = [] {
    const std::string file = TempFile(".fa.gz");
    // "wb6" writes at zlib compression level 6.
    gzFile out = gzopen(file.c_str(), "wb6");
    gzwrite(out, LineText().data(), static_cast<unsigned>(LineText().size()));
    gzclose(out);
    return file;
  }();
  return name;
}

template <class Stream>
void CountLines(benchmark::State& state, Stream& in) {
  std::string line;
  size_t lines = 0;
  while (GetLine(in, line)) ++lines;
  benchmark::DoNotOptimize(lines);
  (void)state;
}

void BM_GetLine_Memory(benchmark::State& state) {
  // Generating the text here keeps its cost out of the timed loop; the calls to PlainFile and
  // GzipFile below do the same for the files.
  LineText();
  for (auto _ : state) {
    std::istringstream in(LineText());
    CountLines(state, in);
  }
  // Bytes are counted as the uncompressed text size in every case, so the gzip figure compares
  // with the others on the same text.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LineText().size()));
}
BENCHMARK(BM_GetLine_Memory)->Unit(benchmark::kMillisecond);

void BM_GetLine_IfstreamFile(benchmark::State& state) {
  PlainFile();
  for (auto _ : state) {
    std::ifstream in(PlainFile());
    CountLines(state, in);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LineText().size()));
}
BENCHMARK(BM_GetLine_IfstreamFile)->Unit(benchmark::kMillisecond);

void BM_GetLine_idlxstreamPlainFile(benchmark::State& state) {
  PlainFile();
  for (auto _ : state) {
    idlxstream in;
    in.open(PlainFile());
    CountLines(state, in);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LineText().size()));
}
BENCHMARK(BM_GetLine_idlxstreamPlainFile)->Unit(benchmark::kMillisecond);

void BM_GetLine_idlxstreamGzipFile(benchmark::State& state) {
  GzipFile();
  for (auto _ : state) {
    idlxstream in;
    in.open(GzipFile());
    CountLines(state, in);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LineText().size()));
}
BENCHMARK(BM_GetLine_idlxstreamGzipFile)->Unit(benchmark::kMillisecond);

// Read names like those of assemblies: a prefix, a random plate number and
// a well, and a direction suffix.
std::vector<std::string> Names(size_t count) {
  std::mt19937 random(777);
  std::vector<std::string> names;
  names.reserve(count);
  for (size_t i = 0; i < count; ++i)
    names.push_back("gnl|ti|" + std::to_string(random() % 100000000) + "_" + std::to_string(i) +
                    (i % 2 ? ".b1" : ".g1"));
  return names;
}

template <class Map>
size_t Build(const std::vector<std::string>& names) {
  Map map;
  for (size_t i = 0; i < names.size(); ++i) map[names[i]] = static_cast<int>(i);
  // Returning the size gives DoNotOptimize a result that depends on every insertion.
  return map.size();
}

// Times building and destroying a map of all names. One untimed build first
// takes the heap's first growth from the system out of the figures, which
// would otherwise fall on whichever map runs first.
template <class Map>
void Insert(benchmark::State& state) {
  const std::vector<std::string> names = Names(static_cast<size_t>(state.range(0)));
  benchmark::DoNotOptimize(Build<Map>(names));
  // Each iteration both builds and destroys a map, so freeing its nodes is timed too.
  for (auto _ : state) benchmark::DoNotOptimize(Build<Map>(names));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}

template <class Map>
void Find(benchmark::State& state) {
  const std::vector<std::string> names = Names(static_cast<size_t>(state.range(0)));
  Map map;
  for (size_t i = 0; i < names.size(); ++i) map[names[i]] = static_cast<int>(i);
  std::vector<std::string> probes = names;
  // A fixed seed gives the same probe order on every run, unrelated to insertion order.
  std::shuffle(probes.begin(), probes.end(), std::mt19937(5));
  for (auto _ : state) {
    long sum = 0;
    // Every probe was inserted above, so find never returns end here.
    for (const std::string& name : probes) sum += map.find(name)->second;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * probes.size()));
}

template <class Map>
void Iterate(benchmark::State& state) {
  const std::vector<std::string> names = Names(static_cast<size_t>(state.range(0)));
  Map map;
  for (size_t i = 0; i < names.size(); ++i) map[names[i]] = static_cast<int>(i);
  for (auto _ : state) {
    long sum = 0;
    for (const auto& entry : map) sum += entry.second;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}

using StdMap = std::unordered_map<std::string, int>;

// 1 << 20 is 1,048,576 names and 4 << 20 is 4,194,304.
BENCHMARK_TEMPLATE(Insert, String2IntMap)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Insert, StdMap)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Find, String2IntMap)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Find, StdMap)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Iterate, String2IntMap)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Iterate, StdMap)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// Removes the generated files at exit.
struct Cleanup {
  // Runs at normal program exit; an unlink of a file never created just fails, and its result is
  // ignored.
  ~Cleanup() {
    unlink(TempFile(".fa").c_str());
    unlink(TempFile(".fa.gz").c_str());
  }
} cleanup;

}  // namespace

// Defines main, which runs every benchmark registered above.
BENCHMARK_MAIN();
