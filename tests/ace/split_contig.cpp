// Cutting contigs: one hand-made contig end to end, several regions on one
// contig, which pieces are kept and deleted, and the piece files.
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "AceFile.h"
#include "OutputPaths.h"
#include "PieceFiles.h"
#include "split_test_contigs.h"

using namespace splittest;

namespace {

// 70 consensus bases; read bases are cut from them.
const std::string kGenome = "ACGTTGCAAGCTTACGGATCCATGCAGTCGATCGGTACCTAGGCATTCGAAGTCCTAGGATCCGTACGTA";

std::string G(int first, int last) { return kGenome.substr(first, last - first + 1); }

// Two mate pairs with a gap of template coverage between them, and two reads
// without mates in the gap; g2 disagrees with g1 at index 38.
Contig TwoPairsWithGap() {
  std::string g2 = G(37, 46);
  g2[1] = g2[1] == 'A' ? 'C' : 'A';
  return MakeContig("X", kGenome,
                    {{"p1f", 1, G(0, 19), 30, 'U', "tp1"},
                     {"p1r", 21, G(20, 34), 30, 'C', "tp1"},
                     {"g1", 32, G(31, 38), 30},
                     {"g2", 38, g2, 30},
                     {"p2f", 36, G(35, 54), 30, 'U', "tp2"},
                     {"p2r", 51, G(50, 69), 30, 'C', "tp2"}});
}

// Runs the test in a fresh working directory, for the "qvmtest/" files.
class SplitInTempDir : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ace_split_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mDir = pattern;
    char *old = getcwd(nullptr, 0);
    mOldDir = old;
    free(old);
    ASSERT_EQ(chdir(mDir.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(mOldDir.c_str()), 0);
    std::string command = "rm -rf '" + mDir + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  std::string mDir, mOldDir;
};

std::string FileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Exists(const std::string &path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The names in a directory, hidden ones (temporaries) included.
std::set<std::string> DirectoryNames(const std::string &dir) {
  std::set<std::string> names;
  if (DIR *listing = opendir(dir.c_str())) {
    while (dirent *entry = readdir(listing)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(listing);
  }
  return names;
}

void WriteText(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// What a program sets up before its cuts: the run's inputs, its output
// names, its output group, and the piece files that join them.
struct PieceRun {
  InputSet inputs;
  OutputNames outputNames;
  OutputGroup outputs;
  std::unique_ptr<PieceFiles> pieces;
  void Start() { pieces.reset(new PieceFiles(inputs, outputNames, outputs)); }
};

std::string AceText(Contig c) {
  std::ostringstream out;
  c.WriteAce(out);
  return out.str();
}

std::vector<std::string> Names(const AceFile &ace) {
  std::vector<std::string> names;
  for (const Contig &c : ace) names.push_back(c.mName);
  return names;
}

// Splits one contig of a fresh assembly; returns the progress lines.
std::string Split(AceFile &ace, int minSize, int contigIdx, std::vector<int> starts, std::vector<int> ends) {
  testing::internal::CaptureStdout();
  ace.MultiSplitContig(minSize, contigIdx, starts, ends);
  return testing::internal::GetCapturedStdout();
}

std::vector<PlacedRead> Tiled(const std::string &prefix, int length, int step, int readLength) {
  std::vector<PlacedRead> reads;
  for (int first = 0; first + readLength <= length; first += step) {
    char name[32];
    snprintf(name, sizeof name, "%s%03d", prefix.c_str(), first);
    reads.push_back({name, first + 1, std::string(readLength, 'A'), 30});
  }
  return reads;
}

}  // namespace

TEST_F(SplitInTempDir, TwoPairsWithGapEndToEnd) {
  ASSERT_EQ(mkdir("qvmtest", 0775), 0);
  PieceRun run;
  run.Start();
  AceFile ace;
  ace.push_back(TwoPairsWithGap());
  const auto inputReads = ReadCounts(ace);
  testing::internal::CaptureStderr();
  std::string progress = Split(ace, 0, 0, {30}, {39});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(progress,
            "\tX\tSplitContig: 30\t39\t2\t2\t2\n"
            "XR\tNewC size=34 NumReads: 2\n"
            "X\tsize=70 NumReads: 4\n"
            "After compute consensus: X\tsize=47 NumReads: 4\n"
            "XM\tNewC size=15 NumReads: 2\n"
            "X\tsize=47 NumReads: 2\n"
            "After compute consensus: X\tsize=35 NumReads: 2\n"
            "\tC.size=35\tNewC1.size=15\tNewC2.size()=34\n"
            "\tCreads=2\tNewC1reads=2\tNewC2Reads=2\n"
            "\tAdd C1 XM\n"
            "\tAdd C2 XR\n");
  ASSERT_EQ(Names(ace), (std::vector<std::string>{"XL", "XM", "XR"}));
  const Contig &left = ace[0], &middle = ace[1], &right = ace[2];
  EXPECT_EQ(ReadNames(left), (std::vector<std::string>{"p1f", "p1r"}));
  EXPECT_EQ(ReadNames(middle), (std::vector<std::string>{"g1", "g2"}));
  EXPECT_EQ(ReadNames(right), (std::vector<std::string>{"p2f", "p2r"}));
  EXPECT_EQ(ReadCounts(ace), inputReads);

  // The left piece keeps its coordinates; indexes from the first moved read's
  // start on are voted again from its own reads, then the pads cut off.
  EXPECT_EQ(left.mAlignStart, (std::vector<int>{1, 21}));
  EXPECT_EQ(Bases(left), G(0, 34));
  std::vector<int> leftQuality(32, 20);
  leftQuality.insert(leftQuality.end(), 3, 30);
  EXPECT_EQ(left.mConsensusQuality.mValues, leftQuality);

  // New pieces start at 0; index x of X is x - mMinAlignStart in a piece.
  EXPECT_EQ(middle.mMinAlignStart, 32);
  EXPECT_EQ(middle.mAlignStart, (std::vector<int>{0, 6}));
  EXPECT_EQ(Bases(middle), G(32, 37) + "N" + G(39, 46));
  EXPECT_EQ(middle.mConsensusQuality.mValues,
            (std::vector<int>{30, 30, 30, 30, 30, 60, 0, 30, 30, 30, 30, 30, 30, 30, 30}));
  EXPECT_EQ(right.mMinAlignStart, 36);
  EXPECT_EQ(right.mAlignStart, (std::vector<int>{0, 15}));
  EXPECT_EQ(Bases(right), G(36, 69));
  std::vector<int> rightQuality(34, 30);
  for (int p = 14; p <= 18; p++) rightQuality[p] = 60;
  EXPECT_EQ(right.mConsensusQuality.mValues, rightQuality);
  EXPECT_EQ(right.mNumPaddedBases, 34);
  EXPECT_EQ(right.mNumReads, 2);

  // Synthetic base segments of the new pieces.
  ASSERT_EQ(right.mBaseSegments.size(), 2u);
  EXPECT_EQ(right.mNumBaseSeqs, 2);
  EXPECT_EQ(right.mBaseSegments[0].start, 1);
  EXPECT_EQ(right.mBaseSegments[0].end, 19);
  EXPECT_EQ(right.mBaseSegments[0].readName, "p2f");
  EXPECT_EQ(right.mBaseSegments[1].start, 20);
  EXPECT_EQ(right.mBaseSegments[1].end, 34);
  EXPECT_EQ(right.mBaseSegments[1].readName, "p2r");

  // The assembly's read index follows the pieces.
  EXPECT_EQ(ace.mReadHash.find("g2")->second, 1);
  EXPECT_EQ(ace.mReadHash.find("p2r")->second, 2);

  // Piece files: the new pieces as written by the contig writer, under
  // their names once the run's outputs are committed.
  EXPECT_FALSE(Exists("qvmtest/XR"));
  ASSERT_TRUE(run.outputs.Commit());
  EXPECT_EQ(DirectoryNames("qvmtest"), (std::set<std::string>{"XM", "XR"}));
  const std::string rightText = FileText("qvmtest/XR");
  EXPECT_EQ(rightText, AceText(right));
  EXPECT_NE(rightText.find("\nCO XR 34 2 2 U\n"), std::string::npos);
  EXPECT_NE(rightText.find("AF p2f U 0\nAF p2r C 15\nBS 1 19 p2f\nBS 20 34 p2r\n"), std::string::npos);
  EXPECT_EQ(FileText("qvmtest/XM"), AceText(middle));
}

TEST_F(SplitInTempDir, ShortPieceWithoutTemplatesIsDropped) {
  AceFile ace;
  ace.push_back(TwoPairsWithGap());
  std::string progress = Split(ace, 20, 0, {30}, {39});
  EXPECT_EQ(progress.find("Add C1"), std::string::npos);
  EXPECT_NE(progress.find("\tAdd C2 XR\n"), std::string::npos);
  ASSERT_EQ(Names(ace), (std::vector<std::string>{"XL", "XR"}));
  // Every read stays in exactly one contig, except those of the dropped piece.
  auto counts = ReadCounts(ace);
  EXPECT_EQ(counts, (std::map<std::string, int>{{"p1f", 1}, {"p1r", 1}, {"p2f", 1}, {"p2r", 1}}));
  // The dropped middle piece and its two reads are counted for the warning.
  EXPECT_EQ(ace.mDroppedShort.contigs, 1);
  EXPECT_EQ(ace.mDroppedShort.reads, 2);
  // No "qvmtest/" directory: nothing is written and nothing created, and a
  // name that could not be written there goes unmentioned.
  EXPECT_FALSE(Exists("qvmtest"));
  AceFile slashed;
  slashed.push_back(TwoPairsWithGap());
  slashed[0].mName = "a/X";
  testing::internal::CaptureStderr();
  Split(slashed, 0, 0, {30}, {39});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SplitInTempDir, DebugFilesStayInsideTheDirectory) {
  ASSERT_EQ(mkdir("qvmtest", 0775), 0);
  {
    std::ofstream precious("precious");
    precious << "keep me";
  }
  ASSERT_EQ(symlink("../precious", "qvmtest/XR"), 0);
  PieceRun run;
  run.Start();
  AceFile ace;
  ace.push_back(TwoPairsWithGap());
  Split(ace, 0, 0, {30}, {39});
  ASSERT_TRUE(run.outputs.Commit());
  EXPECT_EQ(FileText("precious"), "keep me");
  EXPECT_FALSE(FileText("qvmtest/XM").empty());

  // A piece whose name holds a "/" is not written, and a warning names it.
  ASSERT_EQ(mkdir("qvmtest/a", 0775), 0);
  AceFile slashed;
  slashed.push_back(TwoPairsWithGap());
  slashed[0].mName = "a/X";
  testing::internal::CaptureStderr();
  Split(slashed, 0, 0, {30}, {39});
  std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_NE(warnings.find("WARNING"), std::string::npos);
  EXPECT_NE(warnings.find("a/XR"), std::string::npos);
  EXPECT_NE(warnings.find("a/XM"), std::string::npos);
  EXPECT_FALSE(Exists("qvmtest/a/XR"));
  EXPECT_EQ(Names(slashed), (std::vector<std::string>{"a/XL", "a/XM", "a/XR"}));
}

// The piece files are outputs of the run: written under temporary names,
// they replace earlier files of their names only when the run's outputs
// are committed; a run that fails before (its group dropped, or an exit)
// leaves the earlier files and no temporary.
TEST_F(SplitInTempDir, PieceFilesTakeTheirNamesWithTheRunsOutputs) {
  ASSERT_EQ(mkdir("qvmtest", 0775), 0);
  WriteText("qvmtest/XR", "earlier");
  {
    PieceRun run;
    run.Start();
    AceFile ace;
    ace.push_back(TwoPairsWithGap());
    Split(ace, 0, 0, {30}, {39});
    EXPECT_EQ(DirectoryNames("qvmtest").size(), 3u);  // XR and two temporaries
  }
  EXPECT_EQ(FileText("qvmtest/XR"), "earlier");
  EXPECT_EQ(DirectoryNames("qvmtest"), std::set<std::string>{"XR"});

  EXPECT_EXIT(
      {
        PieceRun run;
        run.Start();
        AceFile ace;
        ace.push_back(TwoPairsWithGap());
        Split(ace, 0, 0, {30}, {39});
        std::exit(1);
      },
      testing::ExitedWithCode(1), "");
  EXPECT_EQ(FileText("qvmtest/XR"), "earlier");
  EXPECT_EQ(DirectoryNames("qvmtest"), std::set<std::string>{"XR"});

  PieceRun run;
  run.Start();
  AceFile ace;
  ace.push_back(TwoPairsWithGap());
  Split(ace, 0, 0, {30}, {39});
  ASSERT_TRUE(run.outputs.Commit());
  EXPECT_EQ(FileText("qvmtest/XR"), AceText(ace[2]));
  EXPECT_EQ(DirectoryNames("qvmtest"), (std::set<std::string>{"XM", "XR"}));
}

// A piece whose file would be an input of the run, another output of the
// run or an earlier piece of the same name ends the run at its cut, before
// its file is written, with status 1; nothing takes a name.
TEST_F(SplitInTempDir, PieceNamedLikeAnInputOrAnotherOutputEndsTheRun) {
  ASSERT_EQ(mkdir("qvmtest", 0775), 0);
  WriteText("qvmtest/XR", "checkpoints");
  struct Row {
    const char *what;
    void (*arrange)(PieceRun &);
    int cuts;  // of one fresh X each
    const char *message;
  };
  const Row rows[] = {
      {"an input", [](PieceRun &run) { run.inputs.Add("qvmtest/XR"); }, 1,
       "ERROR: output file qvmtest/XR is also an input file (qvmtest/XR).\n"},
      {"an input by another path", [](PieceRun &run) { run.inputs.Add("./qvmtest/../qvmtest/XR"); }, 1,
       "ERROR: output file qvmtest/XR is also an input file (./qvmtest/../qvmtest/XR).\n"},
      {"another output", [](PieceRun &run) { run.outputNames.Add("./qvmtest/XM"); }, 1,
       "ERROR: output files ./qvmtest/XM and qvmtest/XM are the same file.\n"},
      {"an earlier piece", [](PieceRun &) {}, 2,
       "ERROR: piece XR of contig X has the name of piece XR of contig X, made earlier in the run; nothing is "
       "written.\n"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EXIT(
        {
          PieceRun run;
          row.arrange(run);
          run.Start();
          for (int cut = 0; cut < row.cuts; cut++) {
            AceFile ace;
            ace.push_back(TwoPairsWithGap());
            Split(ace, 0, 0, {30}, {39});
          }
          std::exit(run.outputs.Commit() ? 0 : 2);
        },
        testing::ExitedWithCode(1), testing::Eq(std::string(row.message)));
    EXPECT_EQ(FileText("qvmtest/XR"), "checkpoints");
    EXPECT_EQ(DirectoryNames("qvmtest"), std::set<std::string>{"XR"});
  }
}

// A piece file that cannot be written (here beyond the file-size limit, as
// on a full disk) is left out: the run's outputs still take their names, and
// one warning at the end counts the pieces left out and gives the first
// with the system's reason.
TEST_F(SplitInTempDir, PieceFileThatCannotBeWrittenIsLeftOut) {
  ASSERT_EQ(mkdir("qvmtest", 0775), 0);
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit;
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        limit.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &limit);
        PieceRun run;
        run.Start();
        AceFile ace;
        ace.push_back(TwoPairsWithGap());
        Split(ace, 0, 0, {30}, {39});
        // The death test's own record of standard error is a file too.
        limit.rlim_cur = unlimited;
        setrlimit(RLIMIT_FSIZE, &limit);
        if (!run.outputs.Commit()) std::exit(2);
        run.pieces->ReportLeftOut();
        std::exit(0);
      },
      testing::ExitedWithCode(0),
      testing::Eq(std::string(
          "WARNING: 2 piece files of qvmtest/ could not be written and are left out (first: qvmtest/XR: File too "
          "large).\n")));
  EXPECT_TRUE(DirectoryNames("qvmtest").empty());
}

// Three regions on one contig of 59 tiled reads (no mates), the second and
// third in the right piece of the first cut, the third in the right piece of
// the second cut. Each later region is re-aimed in the frame of the piece
// that holds it; the left piece of the first cut has the most reads but is
// never a candidate for regions that lie in the cut right piece.
TEST_F(SplitInTempDir, RegionsFollowThePiecesThatHoldThem) {
  AceFile ace;
  ace.push_back(MakeContig("X", std::string(600, 'A'), Tiled("t", 600, 10, 20)));
  const auto inputReads = ReadCounts(ace);
  Split(ace, 0, 0, {400, 450, 530}, {410, 460, 540});
  ASSERT_EQ(Names(ace), (std::vector<std::string>{"XL", "XM", "XRL", "XRM", "XRRL", "XRRM", "XRRR"}));
  auto firsts = [](const Contig &c) {
    std::vector<std::string> names = ReadNames(c);
    return names.front() + ".." + names.back() + "/" + std::to_string(names.size());
  };
  EXPECT_EQ(firsts(ace[0]), "t000..t380/39");
  EXPECT_EQ(firsts(ace[1]), "t390..t410/3");
  EXPECT_EQ(firsts(ace[2]), "t420..t430/2");
  EXPECT_EQ(firsts(ace[3]), "t440..t460/3");
  EXPECT_EQ(firsts(ace[4]), "t470..t510/5");
  EXPECT_EQ(firsts(ace[5]), "t520..t540/3");
  EXPECT_EQ(firsts(ace[6]), "t550..t580/4");
  EXPECT_EQ(ReadCounts(ace), inputReads);
}

// A listed left piece is deleted by identity: an unrelated contig whose name
// contains the piece's name stays.
TEST_F(SplitInTempDir, DeletesTheListedPieceNotANameAlike) {
  AceFile ace;
  ace.push_back(MakeContig("11L", std::string(100, 'A'), Tiled("k", 100, 10, 20)));
  ace.push_back(MakeContig("1", std::string(100, 'A'), Tiled("o", 100, 10, 20)));
  std::string progress = Split(ace, 1000, 1, {45}, {55});
  EXPECT_NE(progress.find("\tDeleting 1L...done.\n"), std::string::npos);
  EXPECT_EQ(Names(ace), (std::vector<std::string>{"11L"}));
  EXPECT_EQ(ReadNames(ace[0]).size(), 9u);
  EXPECT_EQ(ace.mReadHash.count("o000"), 0u);
  EXPECT_EQ(ace.mReadHash.count("k000"), 1u);
}

// A short left piece cut twice is listed and deleted once, announced under
// the name it had when it was listed; with no read in the middle or right
// set a cut only appends "L" to the name.
TEST_F(SplitInTempDir, PieceCutTwiceIsDeletedOnce) {
  AceFile ace;
  ace.push_back(MakeContig("Y", std::string(100, 'A'),
                           {{"a", 1, std::string(10, 'C')}, {"b", 1, std::string(10, 'C')},
                            {"c", 21, std::string(21, 'G')}, {"d", 31, std::string(21, 'G')}}));
  std::string progress = Split(ace, 1000, 0, {12, 15}, {14, 16});
  EXPECT_NE(progress.find("\tYL\tSplitContig: 15\t16\t2\t0\t0\n"), std::string::npos);
  EXPECT_NE(progress.find("\tDeleting YL...done.\n"), std::string::npos);
  EXPECT_EQ(progress.find("Deleting YLL"), std::string::npos);
  EXPECT_TRUE(ace.empty());
  // Counted once each: the right piece (c, d) and the left piece (a, b).
  EXPECT_EQ(ace.mDroppedShort.contigs, 2);
  EXPECT_EQ(ace.mDroppedShort.reads, 4);
}

// With no minimum size a piece is still never kept without reads: the left
// piece that lost every read is deleted.
TEST_F(SplitInTempDir, LeftPieceWithoutReadsIsDeleted) {
  AceFile ace;
  ace.push_back(MakeContig("Z", std::string(50, 'A'), {{"a", 6, std::string(16, 'C')}, {"b", 11, std::string(21, 'C')}}));
  std::string progress = Split(ace, 0, 0, {1}, {2});
  EXPECT_NE(progress.find("\tDeleting ZL...done.\n"), std::string::npos);
  ASSERT_EQ(Names(ace), (std::vector<std::string>{"ZR"}));
  // A piece without reads loses no data and is not counted as dropped.
  EXPECT_EQ(ace.mDroppedShort.contigs, 0);
  EXPECT_EQ(Bases(ace[0]), std::string(25, 'C'));
  EXPECT_EQ(ace[0].mAlignStart, (std::vector<int>{0, 5}));
}

TEST(SplitContig, TemplateCoverIsZero) {
  Contig paired = MakeContig("p", std::string(60, 'A'),
                             {{"f", 1, std::string(10, 'A'), 30, 'U', "t"}, {"r", 40, std::string(10, 'A'), 30, 'C', "t"}});
  EXPECT_FALSE(paired.TemplateCoverIsZero());
  Contig facingAway = MakeContig("q", std::string(60, 'A'),
                                 {{"f", 1, std::string(10, 'A'), 30, 'C', "t"}, {"r", 40, std::string(10, 'A'), 30, 'C', "t"}});
  EXPECT_TRUE(facingAway.TemplateCoverIsZero());
  Contig empty;
  EXPECT_TRUE(empty.TemplateCoverIsZero());
}

// After a split the assembly's read-name index gives, for every name, the
// contig indexes a full rebuild gives, in the same order, also for names that
// occur in several contigs or twice in one.
TEST_F(SplitInTempDir, ReadIndexMatchesFullRebuild) {
  std::mt19937 random(3);
  const int pool = 40;
  for (int round = 0; round < 60; round++) {
    AceFile ace;
    for (int c = 0; c < 4; c++) {
      std::vector<PlacedRead> reads;
      const int count = 1 + random() % 25;
      for (int r = 0; r < count; r++)
        reads.push_back(PlacedRead("n" + std::to_string(random() % pool), 1 + (int)(random() % 280),
                                 std::string(10 + random() % 30, 'A')));
      ace.push_back(MakeContig("c" + std::to_string(c), std::string(300, 'A'), reads));
    }
    ace.BuildReadHash();
    std::vector<int> starts, ends;
    for (int k = 0, regions = 1 + random() % 3; k < regions; k++) starts.push_back(random() % 300);
    std::sort(starts.begin(), starts.end());
    for (int start : starts) ends.push_back(start + random() % 40);
    const int minSize = std::vector<int>{0, 30, 1000}[random() % 3];
    testing::internal::CaptureStderr();
    Split(ace, minSize, random() % 4, starts, ends);
    testing::internal::GetCapturedStderr();

    AceFile rebuilt = ace;
    rebuilt.BuildReadHash();
    ASSERT_EQ(ace.mReadHash.size(), rebuilt.mReadHash.size()) << "round " << round;
    for (int n = 0; n < pool; n++) {
      const std::string name = "n" + std::to_string(n);
      std::vector<int> got, expected;
      auto range = ace.mReadHash.equal_range(name);
      for (auto it = range.first; it != range.second; ++it) got.push_back(it->second);
      range = rebuilt.mReadHash.equal_range(name);
      for (auto it = range.first; it != range.second; ++it) expected.push_back(it->second);
      ASSERT_EQ(got, expected) << "round " << round << " " << name;
    }
    for (size_t c = 0; c < ace.size(); c++)
      for (const Sequence &read : ace[c].mReads)
        ASSERT_EQ(ace[c].mReadIdxMap.find(read.mName)->second, rebuilt[c].mReadIdxMap.find(read.mName)->second);
  }
}

// Re-aiming after a cut: only regions held by the contig just cut move; the
// pieces are tried largest first, the cut contig in its own coordinates, a
// new piece from its mMinAlignStart on.
TEST(SplitContig, AdjustSplitPoints) {
  AceFile ace;
  ace.push_back(MakeContig("AL", std::string(100, 'A'), {{"a", 1, "A"}}));
  ace.push_back(MakeContig("other", std::string(500, 'A'), {{"o", 1, "A"}}));
  ace.push_back(MakeContig("AM", std::string(50, 'A'), {{"m1", 1, "A"}, {"m2", 1, "A"}}));
  ace.push_back(MakeContig("AR", std::string(300, 'A'), {{"r1", 1, "A"}, {"r2", 1, "A"}, {"r3", 1, "A"}}));
  ace[0].mMinAlignStart = 40;  // the cut contig keeps its own frame whatever this holds
  ace[2].mMinAlignStart = 120;
  ace[3].mMinAlignStart = 150;
  std::vector<int> starts = {0, 10, 130, 160, 460, 20, 30, -5};
  std::vector<int> ends = {0, 12, 135, 170, 470, 25, 35, 0};
  std::vector<int> held = {0, 0, 0, 0, 0, 1, -1, 0};
  ace.AdjustSplitPoints(0, 0, 2, 3, starts, ends, held);
  // Region 1: only AL holds 10. Region 2: 130 lies in AR (from 150)? no; in
  // AM (120..169) yes. Region 3: AR (3 reads) is tried first: 160 - 150 = 10.
  // Region 4: beyond every piece. Regions 5 and 6 are not held by AL.
  EXPECT_EQ(held, (std::vector<int>{0, 0, 2, 3, -1, 1, -1, -1}));
  EXPECT_EQ(starts, (std::vector<int>{0, 10, 10, 10, 460, 20, 30, -5}));
  EXPECT_EQ(ends, (std::vector<int>{0, 12, 15, 20, 470, 25, 35, 0}));
}
