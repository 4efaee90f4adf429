// Contig checks: merging of left/right checkpoints, the feature expansion and
// the split rules.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AceFile.h"
#include "ContigEvalUtils.h"
#include "templates_helpers.h"

namespace {

// Sets forced when the kind contains "force" anywhere, so "forcesplit" and "x-force" give 1 while
// "left" and "right" give 0.
ContigCheck Check(const std::string &contig, const std::string &kind, int start, int end) {
  ContigCheck check;
  check.contigName = contig;
  check.kind = kind;
  check.start = start;
  check.end = end;
  check.forced = kind.find("force") != std::string::npos ? 1 : 0;
  return check;
}

// A checkpoint already flagged as a merged pair, its length counted inclusively: 500..600 gives
// 101.
ContigCheck Merged(const std::string &contig, int start, int end) {
  ContigCheck check = Check(contig, "merged", start, end);
  check.mergedPair = 1;
  check.length = end - start + 1;
  return check;
}

// Length shows only for merged pairs and consumed only when set, so comparing descriptions checks
// those fields too.
std::string Describe(const ContigCheck &c) {
  return c.contigName + " " + c.kind + " " + std::to_string(c.start) + ".." + std::to_string(c.end) +
         (c.mergedPair ? " len " + std::to_string(c.length) : "") + (c.consumed ? " consumed" : "");
}

std::vector<std::string> Describe(const ContigChecks &checks) {
  std::vector<std::string> out;
  for (const ContigCheck &check : checks) out.push_back(Describe(check));
  return out;
}

// The table shows the merge rule: a left and a right of one contig merge when the absolute
// distance from the left's start to the right's end is below 5000, and the merged checkpoint spans
// those two points. So 100 and 5100 (distance 5000) stay apart, 100 and 5099 merge with len 5000,
// and left 1000 ties at 1010 with right ends -10 and 2010, taking the earlier.
TEST(Checks, MergePairsTable) {
  struct Case {
    const char *what;
    std::vector<ContigCheck> checks;
    std::vector<std::string> result;
    std::string printed;
  } cases[] = {
      {"close pair merges",
       {Check("c", "left", 100, 150), Check("c", "right", 3000, 3050)},
       {"c merged 100..3050 len 2951"},
       "Merging Checkpoints: c left 100-150\tc right 3000-3050\n"},
      {"too far apart",
       {Check("c", "left", 100, 150), Check("c", "right", 6000, 6050)},
       {"c left 100..150", "c right 6000..6050"},
       ""},
      {"exactly maxDistance does not merge",
       {Check("c", "left", 100, 150), Check("c", "right", 5000, 5100)},
       {"c left 100..150", "c right 5000..5100"},
       ""},
      {"one less merges",
       {Check("c", "right", 5000, 5099), Check("c", "left", 100, 150)},
       {"c merged 100..5099 len 5000"},
       "Merging Checkpoints: c right 5000-5099\tc left 100-150\n"},
      {"equal distances: the earlier mate",
       {Check("c", "left", 1000, 1010), Check("c", "right", -20, -10), Check("c", "right", 1500, 2010)},
       {"c merged -10..1000 len 1011", "c right 1500..2010"},
       "Merging Checkpoints: c left 1000-1010\tc right -20--10\n"},
      {"kind words compare exactly; contigs must match",
       {Check("c", "Left", 100, 150), Check("c", "right", 300, 350), Check("d", "left", 100, 150)},
       {"c Left 100..150", "c right 300..350", "d left 100..150"},
       ""},
      {"greedy in list order",
       {Check("c", "left", 1000, 1010), Check("c", "right", 1450, 1500), Check("c", "left", 1400, 1410),
        Check("c", "right", 1900, 2000), Check("c", "left", 1950, 1960)},
       // L1 takes R1 although R1 is nearer to L2; L2 takes R2 although R2
       // is nearer to L3.
       {"c merged 1000..1500 len 501", "c merged 1400..2000 len 601", "c left 1950..1960"},
       "Merging Checkpoints: c left 1000-1010\tc right 1450-1500\n"
       "Merging Checkpoints: c left 1400-1410\tc right 1900-2000\n"},
  };
  for (const Case &test : cases) {
    SCOPED_TRACE(test.what);
    ContigChecks checks;
    checks.assign(test.checks.begin(), test.checks.end());
    checks[0].consumed = 1;  // stale flags are reset first
    testing::internal::CaptureStdout();
    checks.MergePairs(5000);
    // A merge prints its two checkpoints in list order as start-end, joined by a tab; a case
    // without a merge prints nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), test.printed);
    EXPECT_EQ(Describe(checks), test.result);
  }
}

// A pair is found from either side; an index outside the list, or a consumed checkpoint on either
// side, gives -1 instead of a mate index.
TEST(Checks, FindClosestMateEdges) {
  ContigChecks checks;
  checks.push_back(Check("c", "left", 100, 150));
  checks.push_back(Check("c", "right", 200, 250));
  EXPECT_EQ(checks.FindClosestMate(0, 5000), 1);
  EXPECT_EQ(checks.FindClosestMate(1, 5000), 0);
  // 250 - 100 = 150 is not below 150, the same strict limit the merge table shows.
  EXPECT_EQ(checks.FindClosestMate(0, 150), -1);  // distance 150
  EXPECT_EQ(checks.FindClosestMate(-1, 5000), -1);
  EXPECT_EQ(checks.FindClosestMate(2, 5000), -1);
  checks[1].consumed = 1;
  EXPECT_EQ(checks.FindClosestMate(0, 5000), -1);
  checks[0].consumed = 1;
  checks[1].consumed = 0;
  EXPECT_EQ(checks.FindClosestMate(0, 5000), -1);
}

// Each bound moves outward while the value under it is at or below the threshold, stopping on the
// first index above it or one past an end. In {3,3,0,0,0,3} from 2, left stops on 1 and right on
// 5; in {0,0,0} both run off to -1 and 3.
TEST(Checks, ExpandFeatureTable) {
  struct Case {
    std::vector<int> values;
    int threshold, left, right, expectedLeft, expectedRight;
  } cases[] = {
      {{3, 3, 0, 0, 0, 3}, 0, 2, 2, 1, 5},
      {{0, 0, 0}, 0, 1, 1, -1, 3},
      {{1, 2, 3}, 0, 1, 1, 1, 1},
      {{1, 2, 3, 2, 1}, 2, 0, 0, -1, 2},
      {{0, -1, 0}, 0, -1, -1, -1, -1},  // a negative right stays
      {{0, 0, 0}, 0, 10, 7, 10, 7},     // indexes past the end stay
  };
  for (const Case &test : cases) {
    int left = test.left, right = test.right;
    ExpandFeature(test.values, test.threshold, left, right);
    EXPECT_EQ(left, test.expectedLeft);
    EXPECT_EQ(right, test.expectedRight);
  }
}

// Contigs made to trigger the rules. The mate pairs are named "gnl..." so
// that only the other reads count in the read-class profile B.
Contig RuleContig(int kind) {
  // Kinds 0 to 3 feed the rule table below; any other kind gives a contig with no bases and no
  // reads.
  switch (kind) {
    case 0: {
      // T 1 at 1..501, S 1 at 101..400, B 1 everywhere.
      Contig contig = MakeContig("c600", 600);
      AddRead(contig, "gnl.f", 1, 'U', 100, Ds("t"));
      AddRead(contig, "gnl.r", 401, 'C', 100, Ds("t"));
      AddRead(contig, "bac", 1, 'U', 600, "");
      return contig;
    }
    case 1:
    case 2: {
      // T 1 at 1..2999, S 1 at 101..2900; B 0 at 100..2098 (1999 zeros) or
      // at 100..2097 (1998 zeros).
      Contig contig = MakeContig(kind == 1 ? "gap1999" : "gap1998", 3000);
      AddRead(contig, "gnl.f", 1, 'U', 100, Ds("t"));
      AddRead(contig, "gnl.r", 2901, 'C', 100, Ds("t"));
      AddRead(contig, "bacL", 1, 'U', 100, "");
      // bacR's 1-based start sets where B's zero run ends: 2100 puts its first base at index 2099,
      // leaving 100..2098 uncovered after bacL's 0..99.
      AddRead(contig, "bacR", kind == 1 ? 2100 : 2099, 'U', 1000, "");
      return contig;
    }
    case 3: {
      // Every profile positive over 100..2150.
      Contig contig = MakeContig("long", 2300);
      AddRead(contig, "gnl.f", 1, 'U', 50, Ds("t"));
      AddRead(contig, "gnl.r", 2151, 'C', 50, Ds("t"));
      AddRead(contig, "bac", 1, 'U', 2300, "");
      return contig;
    }
    default:
      return MakeContig("empty", 0);
  }
}

// Each case puts one checkpoint after a forced split on contig "other". TEMPLATE0 bounds -1:1 and
// 501:600 border T's zeros at 0 and 502..599 (600 is one past the end), TSPAN0 -1:101 borders S's
// zeros at 0..100, and 99:2099 borders gap1999's 1999 B zeros; gap1998's 1998 zeros do not trigger
// rule 2 for a plain left.
TEST(Checks, IdentifySplitsRuleLines) {
  struct Case {
    int contig;
    ContigCheck check;
    std::string rule;  // the end of the line
    bool split;
    int left, right;
  } cases[] = {
      {0, Check("c600", "forcesplit", 200, 300), "RULE 0 FORCED MANUAL SPLIT  200:300", true, 200, 300},
      {0, Check("c600", "left", 0, 50), "RULE 1 TEMPLATE0    -1:1", true, -1, 1},
      {0, Check("c600", "right", 550, 560), "RULE 1 TEMPLATE0    501:600", true, 501, 600},
      {0, Check("c600", "right", 520, -1), "RULE 1 TEMPLATE0    501:600", true, 501, 600},
      {0, Check("c600", "right", -5, 0), "RULE 1 TEMPLATE0    -1:1", true, -1, 1},
      {0, Check("c600", "left", 50, 60), "RULE 3 TSPAN0       -1:101", true, -1, 101},
      {0, Check("c600", "left", 500, 20), "RULE NONE", false, 0, 0},
      {0, Check("c600", "left", 200, 300), "RULE NONE", false, 0, 0},
      {1, Check("gap1999", "left", 500, 600), "RULE 2 BIG BAC CRASH 99:2099", true, 99, 2099},
      {2, Check("gap1998", "left", 500, 600), "RULE NONE", false, 0, 0},
      {2, Merged("gap1998", 500, 600), "RULE 4 BAC CRASH+MG 500:500", true, 500, 500},
      {3, Merged("long", 100, 2099), "RULE 5 MERGEDPAIR  100:2099", true, 100, 2099},
      {3, Merged("long", 100, 2100), "RULE NONE", false, 0, 0},
      {4, Merged("empty", 5, 9), "RULE 5 MERGEDPAIR  5:9", true, 5, 9},
      {4, Check("empty", "left", 5, 9), "RULE NONE", false, 0, 0},
  };
  // Rule 5 splits a merged pair of length 2000 in the long contig but not one of 2001; in the
  // empty contig only the merged pair splits.
  for (const Case &test : cases) {
    SCOPED_TRACE(test.rule);
    Contig contig = RuleContig(test.contig);
    ContigChecks checks;
    checks.push_back(Check("other", "forcesplit", 1, 2));
    checks.push_back(test.check);
    // Seeded entries show that splits are appended rather than replacing them.
    std::vector<int> starts = {42}, ends = {43};
    testing::internal::CaptureStdout();
    IdentifySplits(contig, checks, starts, ends);
    std::string printed = testing::internal::GetCapturedStdout();
    // One line per checkpoint of this contig: name, tab, "Merged" for merged pairs, the
    // checkpoint's own start:end, then the rule reached or RULE NONE.
    EXPECT_EQ(printed, contig.mName + "\t" + (test.check.mergedPair ? "Merged" : "") + "Checkpoint " +
                           std::to_string(test.check.start) + ":" + std::to_string(test.check.end) +
                           "  -->\t\t" + test.rule + "\n");
    std::vector<int> expectedStarts = {42}, expectedEnds = {43};
    if (test.split) {
      expectedStarts.push_back(test.left);
      expectedEnds.push_back(test.right);
    }
    EXPECT_EQ(starts, expectedStarts);
    EXPECT_EQ(ends, expectedEnds);
    ASSERT_EQ(checks.size(), 2u);  // unchanged
    EXPECT_EQ(Describe(checks[1]), Describe(test.check));
  }
}

// Several checkpoints of one contig, in list order; the contig's template
// list is left refilled.
TEST(Checks, IdentifySplitsWalksTheContigsCheckpointsInOrder) {
  Contig contig = RuleContig(0);
  ContigChecks checks;
  checks.push_back(Check("c600", "left", 200, 300));
  // Differs from "c600" only by a trailing character, so the contig name must match exactly, not
  // as a prefix.
  checks.push_back(Check("c6000", "forcesplit", 1, 2));
  // A kind that merely contains "force" is forced by Check and split by rule 0 on its own bounds.
  checks.push_back(Check("c600", "x-force", 10, 20));
  std::vector<int> starts, ends;
  testing::internal::CaptureStdout();
  IdentifySplits(contig, checks, starts, ends);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "c600\tCheckpoint 200:300  -->\t\tRULE NONE\n"
            "c600\tCheckpoint 10:20  -->\t\tRULE 0 FORCED MANUAL SPLIT  10:20\n");
  EXPECT_EQ(starts, std::vector<int>{10});
  EXPECT_EQ(ends, std::vector<int>{20});
  // gnl.f's mate gnl.r lies in the same contig, so the refilled template list reports a good mate.
  EXPECT_TRUE(contig.HasGoodMateInContig("gnl.f"));
}

}  // namespace
