// Coverage profiles and tail finders.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AceFile.h"
#include "templates_helpers.h"

// The settings of the tail finders, which every program linking the ACE
// library defines; this definition serves the whole test binary.
int trimWindow = 20;
// The defaults for the runs below; Settings swaps in other values per case and restores these on
// scope exit.
float trimHeight = 1.5f;

namespace {

// A profile with `value` at first..last (inclusive) and 0 elsewhere.
std::vector<int> Steps(int length, std::vector<std::vector<int>> runs) {
  // Each run is {first, last, value} and values add, so overlapping runs sum and a negative value
  // builds the negative stretch the span test expects.
  std::vector<int> profile(length, 0);
  for (const std::vector<int> &run : runs)
    for (int p = run[0]; p <= run[1]; p++) profile[p] += run[2];
  return profile;
}

TEST(Coverage, OnePairInA600BaseConsensus) {
  Contig contig = MakeContig("c", 600);
  AddPair(contig, "t", 1, 401);
  std::vector<int> coverage, span;
  contig.GetTemplateCoverage(coverage);
  contig.GetTemplateSpan(span);
  EXPECT_EQ(coverage, Steps(600, {{1, 501, 1}}));
  EXPECT_EQ(span, Steps(600, {{101, 400, 1}}));
  ASSERT_EQ(contig.mTemplates.size(), 1u);  // refilled by the span profile
}

TEST(Coverage, TemplateProfileEdges) {
  // The right read ends beyond the consensus: coverage to the last index.
  Contig beyond = MakeContig("c", 300);
  AddPair(beyond, "t", 1, 250);
  std::vector<int> profile;
  beyond.GetTemplateCoverage(profile);
  // The pair reaches past index 299, yet the profile keeps its 300 entries and stops at the last
  // index.
  EXPECT_EQ(profile, Steps(300, {{1, 299, 1}}));

  // Overlapping reads: span keys 101 and 80 lower indexes 81..100.
  Contig overlap = MakeContig("c", 300);
  AddPair(overlap, "t", 1, 81);
  overlap.GetTemplateSpan(profile);
  EXPECT_EQ(profile, Steps(300, {{81, 100, -1}}));

  // A left read starting before the consensus counts from index 0; a pair
  // that starts beyond the consensus counts nowhere; a pair that is not
  // oriented counts nowhere.
  Contig mixed = MakeContig("c", 300);
  AddPair(mixed, "early", -50, 100);
  AddPair(mixed, "late", 400, 600);
  AddRead(mixed, "s1", 10, 'U', 50, Ds("same"));
  AddRead(mixed, "s2", 200, 'U', 50, Ds("same"));
  mixed.GetTemplateCoverage(profile);
  EXPECT_EQ(profile, Steps(300, {{0, 200, 1}}));
}

// With no bases, GetTemplateCoverage leaves its output as given and fills no templates, while
// GetTemplateSpan clears its output yet fills the template list, and the read profiles come back
// empty.
TEST(Coverage, EmptyConsensus) {
  Contig contig = MakeContig("c", 0);
  AddPair(contig, "t", 1, 401);
  std::vector<int> coverage = {7, 7}, wgs = {1}, bac = {1}, span = {1}, depth = {1};
  contig.GetTemplateCoverage(coverage);
  EXPECT_EQ(coverage, (std::vector<int>{7, 7}));
  EXPECT_TRUE(contig.mTemplates.empty());
  contig.GetTemplateSpan(span);
  EXPECT_TRUE(span.empty());
  EXPECT_EQ(contig.mTemplates.size(), 1u);
  contig.GetCoverage(depth);
  EXPECT_TRUE(depth.empty());
  contig.GetWGSBACCoverage(wgs, bac);
  EXPECT_TRUE(wgs.empty());
  EXPECT_TRUE(bac.empty());
}

// Depth counts each read from its 1-based start minus one for its length, clipped to the
// consensus. Read classes split on a case-sensitive "gnl": "Gnl1" at index 7 counts in bac, while
// the gnl|ti| read gives wgs its 1s at 5..7.
TEST(Coverage, ReadDepthAndReadClasses) {
  Contig contig = MakeContig("c", 8);
  AddRead(contig, "r1", 1, 'U', 3, "");              // 0..2
  AddRead(contig, "r2", -2, 'U', 5, "");             // 0..1
  AddRead(contig, "gnl|ti|12345", 6, 'C', 10, "");   // 5..7
  AddRead(contig, "Gnl1", 8, 'U', 1, "");            // 7
  std::vector<int> depth, wgs, bac;
  contig.GetCoverage(depth);
  contig.GetWGSBACCoverage(wgs, bac);
  EXPECT_EQ(depth, (std::vector<int>{2, 2, 1, 0, 0, 1, 1, 2}));
  EXPECT_EQ(wgs, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(bac, (std::vector<int>{2, 2, 1, 0, 0, 0, 0, 1}));
}

// The profiles as the straightforward definitions compute them: per index,
// the reads that cover it, and the running sum over the template start/end
// maps with one lookup per index.
std::vector<int> NaiveDepth(Contig &contig, int readClass) {
  std::vector<int> out(contig.mBases.size(), 0);
  for (size_t p = 0; p < out.size(); p++) {
    for (size_t r = 0; r < contig.mReads.size(); r++) {
      bool gnl = contig.mReads[r].mName.find("gnl") != std::string::npos;
      if (readClass == 1 && !gnl) continue;
      if (readClass == 2 && gnl) continue;
      long long offset = (long long)p - contig.mAlignStart[r] + 1;
      if (offset >= 0 && offset < (long long)contig.mReads[r].mBases.size()) out[p]++;
    }
  }
  return out;
}

// Adds a start key at p before recording and subtracts an end key after, so both ends are
// inclusive: starts {1:1} and ends {501:1} give 1 at 1..501.
std::vector<int> NaiveSweep(size_t length, Int2IntMap &starts, Int2IntMap &ends) {
  std::vector<int> out(length, 0);
  int sum = 0;
  for (size_t p = 0; p < length; p++) {
    if (starts.find((int)p) != starts.end()) sum += starts[(int)p];
    out[p] = sum;
    if (ends.find((int)p) != ends.end()) sum -= ends[(int)p];
  }
  return out;
}

TEST(Coverage, SweepsMatchTheDefinitionsOnRandomContigs) {
  // A fixed seed keeps the 200 rounds the same on every run.
  std::mt19937 random(20261212);
  for (int round = 0; round < 200; round++) {
    SCOPED_TRACE(round);
    int length = (int)(random() % 400);
    Contig contig = MakeContig("c", length);
    int reads = (int)(random() % 40);
    for (int r = 0; r < reads; r++) {
      // Starts run from -50 to 449 and lengths from 0 to 119, so reads overhang both ends or have
      // no bases, against consensus lengths from 0 to 399.
      int start = (int)(random() % 500) - 50;
      int readLength = (int)(random() % 120);
      char orientation = random() % 2 ? 'U' : 'C';
      std::string name = (random() % 4 ? "read" : "gnl|ti|") + std::to_string(r);
      // Only 12 template names, so templates collect several reads each.
      AddRead(contig, name, start, orientation, readLength, Ds("t" + std::to_string(random() % 12)));
    }
    std::vector<int> depth, wgs, bac, coverage, span;
    contig.GetCoverage(depth);
    contig.GetWGSBACCoverage(wgs, bac);
    EXPECT_EQ(depth, NaiveDepth(contig, 0));
    EXPECT_EQ(wgs, NaiveDepth(contig, 1));
    EXPECT_EQ(bac, NaiveDepth(contig, 2));

    testing::internal::CaptureStdout();  // irreducible templates
    contig.GetTemplateCoverage(coverage);
    contig.GetTemplateSpan(span);
    std::vector<TemplateInfo> records;
    contig.GetTemplateInfo(records);
    testing::internal::GetCapturedStdout();
    Int2IntMap starts, ends, spanStarts, spanEnds;
    contig.BuildTemplateStartEnd(records, starts, ends);
    contig.BuildTemplateSpanStartEnd(records, spanStarts, spanEnds);
    if (length > 0) {
      EXPECT_EQ(coverage, NaiveSweep(length, starts, ends));
    }
    EXPECT_EQ(span, NaiveSweep(length, spanStarts, spanEnds));
  }
}

// The tail finders as defined: every window summed afresh.
int NaiveLeftTail(const std::vector<int> &values, int position) {
  // Divides by the full window even when the window is cut short at the end, so {40,0,0} with
  // window 20 passes at index 0 since 40/20 = 2 reaches 1.5; with no passing window the position
  // is returned unchanged.
  int n = (int)values.size();
  for (int i = 0; i < n; i++) {
    int sum = 0;
    for (int j = 0; j < trimWindow; j++)
      if (i + j < n) sum += values[i + j];
    if ((float)sum / (float)trimWindow >= trimHeight) return i;
  }
  return position;
}

// The mirror image: each window runs leftward from n-1-k and the answer is its rightmost index.
int NaiveRightTail(const std::vector<int> &values, int position) {
  int n = (int)values.size();
  for (int k = 0; k < n; k++) {
    int sum = 0;
    for (int j = 0; j < trimWindow; j++)
      if (n - 1 - k - j >= 0) sum += values[n - 1 - k - j];
    if ((float)sum / (float)trimWindow >= trimHeight) return n - 1 - k;
  }
  return position;
}

// Sets the global settings for one scope and puts the previous values back in its destructor.
struct Settings {
  Settings(int window, float height) : oldWindow(trimWindow), oldHeight(trimHeight) {
    trimWindow = window;
    trimHeight = height;
  }
  ~Settings() {
    trimWindow = oldWindow;
    trimHeight = oldHeight;
  }
  int oldWindow;
  float oldHeight;
};

// Each pair is {value, count}.
std::vector<int> Repeat(std::vector<std::pair<int, int>> runs) {
  std::vector<int> values;
  for (auto &run : runs) values.insert(values.end(), run.second, run.first);
  return values;
}

// Worked: for ten 0s then thirty 2s, the window at 5 holds five 0s and fifteen 2s, 30/20 = 1.5,
// while at 4 it gets 28/20 = 1.4. The one-short case peaks at 29/20. A zero window divides 0 by 0,
// a NaN that no comparison passes; a negative window gives 0/-3, which meets a height of 0.
TEST(Coverage, TailFindersTable) {
  struct Case {
    const char *what;
    std::vector<int> values;
    int window;
    float height;
    int left, right;  // -7: unchanged
  } cases[] = {
      {"window 5..24 averages exactly 1.5", Repeat({{0, 10}, {2, 30}}), 20, 1.5f, 5, 39},
      {"from the right: window 15..34", Repeat({{2, 30}, {0, 10}}), 20, 1.5f, 0, 34},
      {"one short of the threshold", Repeat({{0, 10}, {2, 14}, {1, 1}, {0, 20}}), 20, 1.5f, -7, -7},
      {"shorter than the window", {40, 0, 0}, 20, 1.5f, 0, 2},
      {"all zero", Repeat({{0, 50}}), 20, 1.5f, -7, -7},
      {"empty", {}, 20, 1.5f, -7, -7},
      {"window of one", {0, 1, 2, 0}, 1, 1.5f, 2, 2},
      {"window 0 never passes", {5, 5}, 0, 0.0f, -7, -7},
      {"negative window: the empty sum", {5, 5}, -3, 0.0f, 0, 1},
  };
  for (const Case &test : cases) {
    SCOPED_TRACE(test.what);
    Settings settings(test.window, test.height);
    std::vector<int> values = test.values;
    int left = -7, right = -7;
    FindLeftTail(values, left);
    FindRightTail(values, right);
    EXPECT_EQ(left, test.left);
    EXPECT_EQ(right, test.right);
  }
}

TEST(Coverage, TailFindersMatchTheDefinitionOnRandomProfiles) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; round++) {
    // Windows of 1 to 40 and heights 0.0 to 2.9 in tenths.
    Settings settings(1 + (int)(random() % 40), (float)(random() % 30) / 10.0f);
    std::vector<int> values(random() % 120);
    // Values from -1 to 3, so sums can shrink as the window moves.
    for (int &value : values) value = (int)(random() % 5) - 1;
    int left = -7, right = -7;
    FindLeftTail(values, left);
    FindRightTail(values, right);
    ASSERT_EQ(left, NaiveLeftTail(values, -7)) << round;
    ASSERT_EQ(right, NaiveRightTail(values, -7)) << round;
  }
}

}  // namespace
