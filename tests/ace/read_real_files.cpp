// ACE files written by other assemblers and editors: read, compared with an
// independent parser's summary, written back and read again.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "AceTestUtils.h"
#include "sequence/TestSupport.h"
#include "ParseUtils.h"
#include "peer_checks.h"

namespace {

const std::string kData = SharedDataDirectory();

struct SummaryRow {
  std::string contig;
  int padded;
  int reads;
};

// biopython_summary.tsv: file, contig, padded=N, unpadded=N, reads=N, ...
// Rows are keyed by the file's base name.
std::map<std::string, std::vector<SummaryRow>> LoadSummary(const std::string &path) {
  std::map<std::string, std::vector<SummaryRow>> rows;
  std::istringstream in(FileText(path));
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::istringstream words(line);
    std::string word;
    while (std::getline(words, word, '\t')) fields.push_back(word);
    if (fields.size() < 5) continue;
    std::string file = fields[0].substr(fields[0].rfind('/') + 1);
    rows[file].push_back({fields[1], std::atoi(fields[2].c_str() + 7),
                          std::atoi(fields[4].c_str() + 6)});
  }
  return rows;
}

struct RealFile {
  std::string path;
  std::string summaryKey;
};

std::vector<RealFile> RealFiles() {
  std::vector<RealFile> files;
  for (const char *name :
       {"bioperl_27-contig_Newbler.ace", "bioperl_acefile.ace.1",
        "bioperl_assembly_with_singlets.ace", "bioperl_reference_ace.ace",
        "bioperl_singlet_w_CT.ace", "bioperl_test_project.fasta.screen.ace.1",
        "bioperl_test_project.fasta.screen.ace.2", "biopython_consed_sample.ace",
        "biopython_contig1.ace", "biopython_seq.cap.ace"})
    files.push_back({kData + "/ace/" + name, name});
  files.push_back({kData + "/mira_lambda/lambda_out.ace", "lambda_out.ace"});
  return files;
}

std::map<std::string, std::vector<SummaryRow>> AllSummaries() {
  auto rows = LoadSummary(kData + "/ace/biopython_summary.tsv");
  auto mira = LoadSummary(kData + "/mira_lambda/biopython_summary.tsv");
  rows.insert(mira.begin(), mira.end());
  return rows;
}

std::string WriteTemp(const ScratchDir &dir, const std::string &name, const std::string &text) {
  std::string path = dir.Path(name);
  std::ofstream out(path, std::ios::binary);
  out << text;
  return path;
}

}  // namespace

TEST(AceRealFiles, AgreeWithIndependentParserAndRoundTrip) {
  REQUIRE_SHARED_DATA();
  auto summary = AllSummaries();
  for (const RealFile &file : RealFiles()) {
    SCOPED_TRACE(file.path);
    AceFile ace;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(ace.Read(file.path));
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages, "");
    EXPECT_EQ(ace.mValid, 1);

    const std::vector<SummaryRow> &rows = summary[file.summaryKey];
    ASSERT_EQ(ace.size(), rows.size());
    int reads = 0;
    for (size_t i = 0; i < rows.size(); i++) {
      EXPECT_EQ(ace[i].mName, rows[i].contig);
      EXPECT_EQ((int)ace[i].mBases.size(), rows[i].padded);
      EXPECT_EQ((int)ace[i].mReads.size(), rows[i].reads);
      reads += (int)ace[i].mReads.size();
      for (Sequence &read : ace[i].mReads) EXPECT_FALSE(read.mName.empty());
    }
    EXPECT_EQ(ace.mNumReads, reads);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::string written = WriteAceText(ace);
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    AceFile again;
    EXPECT_EQ(ReadAceText(again, written), "");
    ExpectSameAssembly(ace, again, "written back");
    EXPECT_EQ(again.mValid, 1);
  }
}

// A read takes the AF record that names it: with every contig's AF records
// sorted by read name, each file reads as it is. (Records of a name that
// reads share, as in one of the files, keep their order: they go with those
// reads in order.)
TEST(AceRealFiles, AlignRecordsInAnotherOrderReadAsTheOriginal) {
  REQUIRE_SHARED_DATA();
  auto byName = [](std::vector<std::string> &block) {
    auto name = [](const std::string &line) { return line.substr(3, line.find(' ', 3) - 3); };
    std::stable_sort(block.begin(), block.end(), [&](const std::string &a, const std::string &b) {
      return name(a) < name(b);
    });
  };
  for (const RealFile &file : RealFiles()) {
    SCOPED_TRACE(file.path);
    const std::string text = FileText(file.path);
    AceFile original, sorted;
    ASSERT_EQ(ReadAceText(original, text), "");
    EXPECT_EQ(ReadAceText(sorted, WithAlignBlocksReordered(text, byName)), "");
    EXPECT_EQ(sorted.mReadProblem, "");
    ExpectSameAssembly(original, sorted, "AF records sorted by name");
  }
}

// A copy whose last line lost its line end was cut short, and is refused,
// unless that line closes a tag block: whatever the last record is (a DS
// line, an empty one of a CAP3 file).
TEST(AceRealFiles, ALastLineWithoutLineEndIsTruncated) {
  REQUIRE_SHARED_DATA();
  for (const RealFile &file : RealFiles()) {
    SCOPED_TRACE(file.path);
    std::string text = FileText(file.path);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    const size_t lines = (size_t)std::count(text.begin(), text.end(), '\n') + 1;
    AceFile ace;
    ReadAceText(ace, text);
    if (text.substr(text.rfind('\n') + 1) == "}")
      EXPECT_EQ(ace.mReadProblem, "");
    else
      EXPECT_EQ(ace.mReadProblem,
                " is truncated: its last line, line " + std::to_string(lines) + ", has no line end.");
  }
}

// A writer that counts singlets in the AS line but leaves them out: its
// copy of the phrap assembly reads with one warning, as that assembly without
// its three singlets, contig for contig (in the writer's order, and with the
// DS and QA lines it rewrote: fields reordered, "QA -1 -1" clips given as
// the whole read).
TEST(AceRealFiles, ACopyWithoutItsSingletsReadsAsTheOriginal) {
  REQUIRE_SHARED_DATA();
  const std::string copyName = kData + "/ace/bioperlwriter_acefile.ace";
  AceFile original, copy;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(original.Read(kData + "/ace/bioperl_acefile.ace.1"));
  testing::internal::GetCapturedStderr();
  testing::internal::CaptureStderr();
  ASSERT_TRUE(copy.Read(copyName));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "WARNING: " + copyName +
                ": its AS line counts 3 contigs and 3 reads more than the file holds, as "
                "singlets that were not written; none is taken for lost.\n");
  EXPECT_EQ(copy.mUnwrittenSinglets, 3);
  ASSERT_EQ(original.size(), 53u);
  ASSERT_EQ(copy.size(), 50u);
  AceFile expected;
  for (Contig &contig : copy) {
    auto same = std::find_if(original.begin(), original.end(),
                             [&](const Contig &c) { return c.mName == contig.mName; });
    ASSERT_NE(same, original.end()) << contig.mName;
    expected.push_back(*same);
    ASSERT_EQ(expected.back().mReads.size(), contig.mReads.size()) << contig.mName;
    for (size_t r = 0; r < contig.mReads.size(); r++)
      expected.back().mReads[r].mDescription = contig.mReads[r].mDescription;
    expected.back().mQALines = contig.mQALines;
  }
  ExpectSameAssembly(expected, copy, "the copy without singlets");
  // What it lacks are the singlets: one read each.
  int singlets = 0;
  for (const Contig &contig : original) {
    const bool inCopy = std::any_of(copy.begin(), copy.end(),
                                    [&](const Contig &c) { return c.mName == contig.mName; });
    if (!inCopy) {
      EXPECT_EQ(contig.mReads.size(), 1u) << contig.mName;
      singlets++;
    }
  }
  EXPECT_EQ(singlets, 3);
  // The copy cut before its last contig (of two reads) lacks more than singlets.
  const std::string text = FileText(copyName);
  AceFile cut;
  ReadAceText(cut, text.substr(0, text.find("\nCO Contig9 ") + 1));
  EXPECT_EQ(cut.mReadProblem, " is truncated: its AS line announces 53 contigs, 49 found.");
}

TEST(AceRealFiles, ReadsWithoutDSLinesStayApart) {
  REQUIRE_SHARED_DATA();
  std::string path = kData + "/ace/biopython_contig1.ace";
  AceFile ace;
  testing::internal::CaptureStderr();
  ace.Read(path);
  testing::internal::GetCapturedStderr();
  // Every RD record is a read of its own, in file order.
  std::vector<std::string> expected, names;
  std::istringstream in(FileText(path));
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, 3, "RD ") == 0) expected.push_back(line.substr(3, line.find(' ', 3) - 3));
  int withoutDescription = 0;
  for (Contig &contig : ace)
    for (Sequence &read : contig.mReads) {
      names.push_back(read.mName);
      withoutDescription += read.mDescription.empty();
    }
  EXPECT_EQ(names, expected);
  EXPECT_EQ(withoutDescription, 3);
}

TEST(AceRealFiles, MiraTemplatesAndReadQualities) {
  REQUIRE_SHARED_DATA();
  std::string aceName = kData + "/mira_lambda/lambda_out.ace";
  std::string qualName = kData + "/mira_lambda/reads.fasta.qual";
  AceFile ace;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(ace.ReadAll(aceName, qualName));
  std::string messages = testing::internal::GetCapturedStderr();
  // The assembler edited some reads, so their quality records are a little
  // short: those reads are reported and get zeros, all others their values.
  // It trimmed many more, whose records are longer than the reads.
  int forced = 0;
  for (size_t at = messages.find("Forcing size to match: "); at != std::string::npos;
       at = messages.find("Forcing size to match: ", at + 1))
    forced++;
  int registered = 0, withQuality = 0, reads = 0;
  for (Contig &contig : ace) {
    registered += (int)contig.mTemplateReads.size();
    for (size_t r = 0; r < contig.mReads.size(); r++) {
      reads++;
      ASSERT_EQ(contig.mReadQualities[r].mValues.size(), contig.mReads[r].mBases.size());
      for (int value : contig.mReadQualities[r].mValues)
        if (value > 0) {
          withQuality++;
          break;
        }
    }
  }
  EXPECT_EQ(reads, 592);
  EXPECT_EQ(registered, 592);  // every MIRA read names its template
  EXPECT_GT(withQuality, reads / 2);
  EXPECT_EQ(withQuality + forced, reads);
  // One warning counts both, beside the line per short read.
  EXPECT_EQ(forced, 105);
  EXPECT_NE(messages.find("WARNING: 531 of 592 reads of " + aceName +
                          " have a quality count that differs from their bases in " + qualName +
                          " (105 too few, 426 too many; first: lambda_00020.b1)"),
            std::string::npos);
}

// The most widely used independent ACE reader must accept what we write.
TEST(AceRealFiles, BiopythonReadsWhatWeWrite) {
  REQUIRE_BIOPYTHON();
  const std::string &python = PeerPython();
  ScratchDir dir;
  std::string arguments, expected;
  int index = 0;
  for (const RealFile &file : RealFiles()) {
    AceFile ace;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ace.Read(file.path);
    std::string written = WriteAceText(ace);
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    arguments += " " + WriteTemp(dir, "written" + std::to_string(index++) + ".ace", written);
    int reads = 0;
    for (Contig &contig : ace) reads += (int)contig.mReads.size();
    expected += std::to_string(ace.size()) + " " + std::to_string(reads) + "\n";
  }
  std::string counts = WriteTemp(dir, "counts.txt", "");
  // One interpreter run for all files: contig and read counts per file.
  std::string command = python +
                        " -c 'import sys\nfrom Bio.Sequencing import Ace\n"
                        "out = open(sys.argv[1], \"w\")\n"
                        "for name in sys.argv[2:]:\n"
                        "    n = r = 0\n"
                        "    for c in Ace.parse(open(name)):\n"
                        "        n += 1; r += len(c.reads)\n"
                        "        assert len(c.af) == len(c.reads) == c.nreads\n"
                        "    out.write(\"%d %d\\n\" % (n, r))' " +
                        counts + arguments;
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(FileText(counts), expected);
}
