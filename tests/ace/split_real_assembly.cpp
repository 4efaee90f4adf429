// Splitting contigs of a real assembler-written ACE file (with its read
// qualities): the result writes, reads back the same, and keeps every read.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "AceFile.h"
#include "peer_checks.h"
#include "sequence/TestSupport.h"
#include "split_test_contigs.h"

using namespace splittest;

namespace {

const std::string kLambda = SharedDataDirectory() + "/mira_lambda/";

int IndexOf(const AceFile &ace, const std::string &name) {
  for (size_t i = 0; i < ace.size(); i++)
    if (ace[i].mName == name) return (int)i;
  return -1;
}

// Reads the lambda assembly and splits four of its contigs at fixed regions
// (three regions on the longest one), as zelka-crashcut does after its
// checks have filled the template lists.
void ReadAndSplit(AceFile &ace) {
  std::string aceName = kLambda + "lambda_out.ace", qualName = kLambda + "reads.fasta.qual";
  testing::internal::CaptureStderr();
  ace.ReadAll(aceName, qualName);
  testing::internal::GetCapturedStderr();
  struct Cut {
    const char *contig;
    std::vector<int> starts, ends;
  };
  const std::vector<Cut> cuts = {{"lambda_c2", {2500}, {2600}},
                                 {"lambda_c3", {4000, 9000, 15000}, {4300, 9050, 15020}},
                                 {"lambda_c5", {100}, {9800}},
                                 {"lambda_c11", {700}, {700}}};
  testing::internal::CaptureStdout();
  for (const Cut &cut : cuts) {
    int idx = IndexOf(ace, cut.contig);
    ASSERT_GE(idx, 0) << cut.contig;
    std::vector<int> span;
    ace[idx].GetTemplateSpan(span);
    std::vector<int> starts = cut.starts, ends = cut.ends;
    ace.MultiSplitContig(0, idx, starts, ends);
  }
  testing::internal::GetCapturedStdout();
}

// Writes the assembly into `dir`; returns the file's name.
std::string WriteAssembly(AceFile &ace, const ScratchDir &dir) {
  std::string path = dir.Path("split.ace");
  std::ofstream out(path);
  size_t reads = 0;
  for (const Contig &c : ace) reads += c.mReads.size();
  out << "AS " << ace.size() << " " << reads << "\n";
  testing::internal::CaptureStderr();
  for (Contig &c : ace) c.WriteAce(out);
  testing::internal::GetCapturedStderr();
  return path;
}

}  // namespace

TEST(SplitRealAssembly, SplitsWriteReadBackAndKeepEveryRead) {
  REQUIRE_SHARED_DATA();
  AceFile before;
  std::string aceName = kLambda + "lambda_out.ace", qualName = kLambda + "reads.fasta.qual";
  testing::internal::CaptureStderr();
  before.ReadAll(aceName, qualName);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(before.size(), 12u);

  AceFile ace;
  ReadAndSplit(ace);
  // Every piece holds reads, and each read of the input is in exactly one
  // contig (no minimum size: only pieces without reads are dropped).
  EXPECT_GT(ace.size(), before.size());
  for (const Contig &c : ace) {
    EXPECT_FALSE(c.mReads.empty()) << c.mName;
    EXPECT_FALSE(c.mBases.empty()) << c.mName;
    EXPECT_EQ(c.mConsensusQuality.mValues.size(), c.mBases.size()) << c.mName;
    EXPECT_EQ(c.mAlignStart.size(), c.mReads.size()) << c.mName;
  }
  EXPECT_EQ(ReadCounts(ace), ReadCounts(before));
  EXPECT_EQ(IndexOf(ace, "lambda_c2"), -1);
  EXPECT_GE(IndexOf(ace, "lambda_c2L"), 0);
  EXPECT_GE(IndexOf(ace, "lambda_c1"), 0);

  // Written and read back: the same contigs, consensus and read placement.
  ScratchDir dir;
  std::string path = WriteAssembly(ace, dir);
  AceFile again;
  testing::internal::CaptureStderr();
  again.Read(path);
  std::string readErrors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(readErrors.find("INCONSISTENT"), std::string::npos) << readErrors;
  ASSERT_EQ(again.size(), ace.size());
  for (size_t i = 0; i < ace.size(); i++) {
    EXPECT_EQ(again[i].mName, ace[i].mName);
    EXPECT_EQ(Bases(again[i]), Bases(ace[i])) << ace[i].mName;
    EXPECT_EQ(ReadNames(again[i]), ReadNames(ace[i])) << ace[i].mName;
    EXPECT_EQ(again[i].mAlignStart, ace[i].mAlignStart) << ace[i].mName;
    EXPECT_EQ(again[i].mBaseSegments.size(), ace[i].mBaseSegments.size()) << ace[i].mName;
  }
}

// An independent ACE parser reads the written file with the same contigs and
// reads (skipped where Biopython is not installed, outside CI).
TEST(SplitRealAssembly, BiopythonParsesTheResult) {
  REQUIRE_SHARED_DATA();
  REQUIRE_BIOPYTHON();
  const std::string &python = PeerPython();
  AceFile ace;
  ReadAndSplit(ace);
  ScratchDir dir;
  std::string path = WriteAssembly(ace, dir);
  std::string report = dir.Path("report.txt");
  std::string command = python + " -c 'import sys\nfrom Bio.Sequencing import Ace\n"
                        "for c in Ace.parse(open(sys.argv[1])):\n"
                        "    print(c.name, len(c.sequence), c.nreads, len(c.reads), len(c.bs))' " +
                        path + " > " + report;
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ostringstream expected;
  for (const Contig &c : ace)
    expected << c.mName << " " << c.mBases.size() << " " << c.mReads.size() << " " << c.mReads.size() << " "
             << c.mBaseSegments.size() << "\n";
  std::ifstream in(report);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), expected.str());
}
