// Split regions are applied in the order of their starts, problem-file lines
// become checkpoints field by field or are refused, and the warnings on what
// of a problem file a run does not use.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "InputRefused.h"
#include "ProblemFile.h"
#include "SplitPoints.h"

// The settings of the tail finders, which every program linking the ACE
// library defines (zelka-crashcut in Options.cpp, which these tests do not
// link); this definition serves the whole test binary.
int trimWindow = 20;
float trimHeight = 1.5f;

namespace {

TEST(SortSplits, OrdersRegionsByStartKeepingTheirEnds) {
  struct Case {
    std::vector<int> starts, ends, wantStarts, wantEnds;
  };
  const std::vector<Case> cases = {
      {{4000, 100, 2500}, {5000, 900, 2600}, {100, 2500, 4000}, {900, 2600, 5000}},
      {{}, {}, {}, {}},
      {{-1, 7, -3}, {10, 8, 2}, {-3, -1, 7}, {2, 10, 8}},
      // Equal starts keep their order.
      {{50, 10, 50}, {60, 20, 55}, {10, 50, 50}, {20, 60, 55}},
  };
  for (const Case &c : cases) {
    std::vector<int> starts = c.starts, ends = c.ends;
    SortSplits(starts, ends);
    EXPECT_EQ(starts, c.wantStarts);
    EXPECT_EQ(ends, c.wantEnds);
  }
}

TEST(SortSplits, ListsOfDifferentLengthsStayUnchanged) {
  std::vector<int> starts = {30, 10}, ends = {40};
  testing::internal::CaptureStderr();
  SortSplits(starts, ends);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "SortSplits:: left and right sizes don't match.\n");
  EXPECT_EQ(starts, (std::vector<int>{30, 10}));
  EXPECT_EQ(ends, (std::vector<int>{40}));
}

TEST(ParseCheckpoint, TakesNameKindStartEnd) {
  struct Case {
    std::string line, name, kind;
    int start, end, forced;
  };
  const std::vector<Case> cases = {
      {"Contig1162\tforce\t3129\t4987", "Contig1162", "force", 3129, 4987, 1},
      {"c7 left 100 150 extra 99", "c7", "left", 100, 150, 0},
      {"c7  right\t-20   -5", "c7", "right", -20, -5, 0},
      {"c7 manualforcesplit 1 2", "c7", "manualforcesplit", 1, 2, 1},
      {"c7 Force 1 2", "c7", "Force", 1, 2, 0},
      // Other kind words are kept as they stand; a sign may lead a number,
      // and numbers beyond the int range are held at its ends.
      {"c7 suspect +7 99999999999", "c7", "suspect", 7, 2147483647, 0},
  };
  for (const Case &c : cases) {
    ContigCheck check;
    std::string problem;
    ASSERT_TRUE(ParseCheckpoint(c.line, check, problem)) << c.line << ": " << problem;
    EXPECT_EQ(check.contigName, c.name) << c.line;
    EXPECT_EQ(check.kind, c.kind) << c.line;
    EXPECT_EQ(check.start, c.start) << c.line;
    EXPECT_EQ(check.end, c.end) << c.line;
    EXPECT_EQ(check.forced, c.forced) << c.line;
    EXPECT_EQ(check.mergedPair, 0);
    EXPECT_EQ(check.consumed, 0);
  }
}

// A line that is not a checkpoint would become one cut at 0..0 or a
// checkpoint of missing numbers: it is refused, saying what it lacks.
TEST(ParseCheckpoint, RefusesLinesThatAreNoCheckpoint) {
  const std::string expected = "expected a checkpoint (CONTIG KIND START END); ";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Contig1 force abc abc", "the start 'abc' is not an integer."},
      {"Contig1 force 10 2x", "the end '2x' is not an integer."},
      {"Contig1 force 3.5 9", "the start '3.5' is not an integer."},
      {"Contig1 force - 9", "the start '-' is not an integer."},
      {"Contig1 force 1,000 1100", "the start '1,000' is not an integer."},
      {"Contig1 force 10", "the line holds only 3 fields."},
      {"c7", "the line holds only 1 field."},
      {"Contig1 force " + std::string(70, '7') + "x 9",
       "the start '" + std::string(60, '7') + "...' is not an integer."},
      {"Contig1 force 1\r 9", "the start '1\\x0d' is not an integer."},
  };
  for (const auto &c : cases) {
    ContigCheck check;
    std::string problem;
    EXPECT_FALSE(ParseCheckpoint(c.first, check, problem)) << c.first;
    EXPECT_EQ(problem, expected + c.second) << c.first;
  }
}

TEST(ReadCheckpoints, SkipsTwoHeadingLinesAndBlankLines) {
  std::istringstream in("c1 left 1 2\nheader two\n\n \t \nc2 right 3 4\r\nc3 force 5 6");
  ProblemFileContent problems;
  EXPECT_TRUE(ReadCheckpoints(in, problems));
  EXPECT_EQ(problems.headings, (std::vector<std::string>{"c1 left 1 2", "header two"}));
  const ContigChecks &checks = problems.checks;
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(checks[0].contigName, "c2");
  EXPECT_EQ(checks[0].end, 4);
  EXPECT_EQ(checks[1].contigName, "c3");  // last line without a newline
  EXPECT_EQ(checks[1].forced, 1);
}

TEST(ReadCheckpoints, ReadsLinesOfAnyLength) {
  std::string longField(400000, 'x');
  std::istringstream in("h1\nh2\nc1 force 10 20 " + longField + "\nc2 force 30 40\n");
  ProblemFileContent problems;
  EXPECT_TRUE(ReadCheckpoints(in, problems));
  ASSERT_EQ(problems.checks.size(), 2u);
  EXPECT_EQ(problems.checks[1].contigName, "c2");
  EXPECT_EQ(problems.checks[1].start, 30);
}

TEST(ReadCheckpoints, RefusesTheFirstLineThatIsNoCheckpointNamingIt) {
  std::istringstream in("h1\nh2\nc1 force 10 20\n\nc2 force abc abc\nc3 force\n");
  ProblemFileContent problems;
  try {
    ReadCheckpoints(in, problems);
    FAIL() << "read";
  } catch (const InputRefused &refused) {
    EXPECT_STREQ(refused.what(),
                 ": line 5: expected a checkpoint (CONTIG KIND START END); the start 'abc' is not an integer.");
  }
}

// The run uses checkpoints of the assembly's contigs only, and never the
// heading lines: both are said once the assembly is read. So are a file
// without checkpoints and checkpoints outside their contig's consensus
// indexes (0 to 99 here).
TEST(WarnUnusedCheckpoints, NamesHeadingsThatReadAsCheckpointsAndCountsUnknownContigs) {
  AceFile ace;
  for (const char *name : {"Contig1", "Contig2"}) {
    ace.emplace_back();
    ace.back().mName = name;
    ace.back().mBases.assign(100, 'A');
  }
  struct Case {
    std::string text, warnings;
  };
  const std::string headingsSkipped =
      " reads as a checkpoint, but the first two lines are headings and are skipped.\n";
  const std::vector<Case> cases = {
      // Written without headings: both lines read as checkpoints.
      {"Contig1 force 10 20\nContig2\tleft\t1\t2\nContig1 force 30 40\n",
       "WARNING: p.txt: line 1" + headingsSkipped + "WARNING: p.txt: line 2" + headingsSkipped},
      // Headings that look alike but name no contig, or hold no numbers.
      {"Contig3 force 10 20\ncontig kind start end\nContig1 force 30 40\n", ""},
      // Checkpoints of other contigs (names compare exactly): one count.
      {"h\nh\nContig1 force 1 2\ncontig1 force 3 4\nContig1L left 5 6\ncontig1 right 7 8\n",
       "WARNING: 3 checkpoints of p.txt name no contig of the assembly (first: contig1).\n"},
      {"h\nh\n", "WARNING: p.txt holds no checkpoint after its headings; no contig is cut.\n"},
      {"h\nh\n\n \t\n", "WARNING: p.txt holds no checkpoint after its headings; no contig is cut.\n"},
      // Beyond the last index, a negative start, an end below its start.
      {"h\nh\nContig1 force 10 20\nContig1 left 90 100\nContig2 force -1 5\nContig2 left 30 20\n"
       "Contig1 right 0 99\nContig1 left 200 300\nContig9 left 200 300\n",
       "WARNING: 1 checkpoints of p.txt name no contig of the assembly (first: Contig9).\n"
       "WARNING: 4 checkpoints of p.txt lie outside their contig (first: line 4); such a "
       "checkpoint may cut where it was not meant to, or rename its contig without a cut.\n"},
  };
  for (const Case &c : cases) {
    std::istringstream in(c.text);
    ProblemFileContent problems;
    ASSERT_TRUE(ReadCheckpoints(in, problems)) << c.text;
    testing::internal::CaptureStderr();
    WarnUnusedCheckpoints("p.txt", problems, ace);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warnings) << c.text;
  }
}

}  // namespace
