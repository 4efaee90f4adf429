// Sorting the reads of a contig into left, middle and right sets around a
// region, by position and by whether a mate pair holds them.
#include <gtest/gtest.h>

#include "AceFile.h"
#include "split_test_contigs.h"

using namespace splittest;

namespace {

// A read over the 0-based indexes first..last.
PlacedRead Over(const std::string &name, int first, int last, const std::string &templ = "", char comp = 'U') {
  return PlacedRead{name, first + 1, std::string(last - first + 1, 'A'), 30, comp, templ};
}

struct Sets {
  std::vector<std::string> left, middle, right;
};

Sets ReadSets(Contig &c, int splitStart, int splitEnd) {
  Sets s;
  s.left = {"stale"};
  c.FindReadSets(splitStart, splitEnd, s.left, s.middle, s.right);
  return s;
}

}  // namespace

// Region 1000..2000 with reads over 1-800, 900-1500 (good mate), 1200-1800,
// 1900-2600 (mate in the wrong orientation) and 2100-3000.
TEST(SplitReadSets, FiveReadExample) {
  Contig c = MakeContig("c", std::string(4000, 'A'),
                        {Over("r1", 1, 800), Over("r2", 900, 1500, "t2"), Over("r3", 1200, 1800),
                         Over("r4", 1900, 2600, "t4"), Over("r5", 2100, 3000),
                         Over("m2", 3100, 3500, "t2", 'C'), Over("m4", 3600, 3900, "t4", 'U')});
  Sets s = ReadSets(c, 1000, 2000);
  EXPECT_EQ(s.left, (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(s.middle, (std::vector<std::string>{"r3", "r4"}));
  EXPECT_EQ(s.right, (std::vector<std::string>{"r5", "m2", "m4"}));
}

// One read at a time (with its mate far right when it has a good one), region
// 100..200.
TEST(SplitReadSets, OneReadTable) {
  struct Case {
    const char *what;
    int first, last;
    bool goodMate;
    const char *set;
  };
  const std::vector<Case> cases = {
      {"ends before start", 10, 99, false, "left"},
      {"ends exactly at start, no mate", 10, 100, false, "middle"},
      {"ends exactly at start, good mate", 10, 100, true, "left"},
      {"inside the region", 101, 199, false, "middle"},
      {"inside the region, good mate", 101, 199, true, "middle"},
      {"starts exactly at end, no mate", 200, 260, false, "middle"},
      {"starts exactly at end, good mate", 200, 260, true, "right"},
      {"starts after end", 201, 260, true, "right"},
      {"spans both bounds, no mate", 50, 250, false, "middle"},
      {"spans both bounds, good mate", 50, 250, true, "right"},
      {"region of one index, read over it", 100, 100, false, "middle"},
  };
  for (const Case &t : cases) {
    std::vector<PlacedRead> reads = {Over("x", t.first, t.last, t.goodMate ? "t" : "")};
    if (t.goodMate) reads.push_back(Over("mate", 900, 950, "t", 'C'));
    Contig c = MakeContig("c", std::string(1000, 'A'), reads);
    Sets s = ReadSets(c, 100, 200);
    const std::vector<std::string> &got = std::string(t.set) == "left"     ? s.left
                                          : std::string(t.set) == "middle" ? s.middle
                                                                           : s.right;
    EXPECT_TRUE(!got.empty() && got[0] == "x") << t.what;
    EXPECT_EQ(s.left.size() + s.middle.size() + s.right.size(), reads.size()) << t.what;
  }
}

// Mates are judged from the template list as the checks left it: a contig
// whose list was never filled has no good mate.
TEST(SplitReadSets, EmptyTemplateListMeansNoGoodMate) {
  Contig c = MakeContig("c", std::string(1000, 'A'), {Over("x", 10, 100, "t"), Over("mate", 900, 950, "t", 'C')});
  c.mTemplates.clear();
  Sets s = ReadSets(c, 100, 200);
  EXPECT_EQ(s.middle, (std::vector<std::string>{"x"}));
}
