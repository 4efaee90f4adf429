// Split regions are applied in the order of their starts, and problem-file
// lines become checkpoints field by field.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ProblemFile.h"
#include "SplitPoints.h"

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
      {"c7 left", "c7", "left", 0, 0, 0},  // missing numbers read as 0
      {"c7", "c7", "", 0, 0, 0},
  };
  for (const Case &c : cases) {
    ContigCheck check = ParseCheckpoint(c.line);
    EXPECT_EQ(check.contigName, c.name) << c.line;
    EXPECT_EQ(check.kind, c.kind) << c.line;
    EXPECT_EQ(check.start, c.start) << c.line;
    EXPECT_EQ(check.end, c.end) << c.line;
    EXPECT_EQ(check.forced, c.forced) << c.line;
    EXPECT_EQ(check.mergedPair, 0);
    EXPECT_EQ(check.consumed, 0);
  }
}

TEST(ReadCheckpoints, SkipsTwoHeaderLinesAndBlankLines) {
  std::istringstream in("c1 left 1 2\nheader two\n\n \t \nc2 right 3 4\r\nc3 force 5 6");
  ContigChecks checks;
  EXPECT_TRUE(ReadCheckpoints(in, checks));
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(checks[0].contigName, "c2");
  EXPECT_EQ(checks[0].end, 4);
  EXPECT_EQ(checks[1].contigName, "c3");  // last line without a newline
  EXPECT_EQ(checks[1].forced, 1);
}

TEST(ReadCheckpoints, ReadsLinesOfAnyLength) {
  std::string longField(400000, 'x');
  std::istringstream in("h1\nh2\nc1 force 10 20 " + longField + "\nc2 force 30 40\n");
  ContigChecks checks;
  EXPECT_TRUE(ReadCheckpoints(in, checks));
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(checks[1].contigName, "c2");
  EXPECT_EQ(checks[1].start, 30);
}

}  // namespace
