// The scaffold graph file: what the reader makes of odd layouts, and the writer's shift to
// 1-based positions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "InputRefused.h"
#include "Scaffold.h"

namespace {

ScaffoldGraph ReadText(const std::string &text) {
  std::istringstream in(text);
  ScaffoldGraph graph;
  graph.Read(in);
  return graph;
}

std::string Names(const Scaffold &scaffold) {
  std::string names;
  for (const ScaffoldContig &c : scaffold) names += "[" + c.mName + "]";
  return names;
}

}  // namespace

TEST(ScaffoldGraphRead, SkipsBlankLinesAndTakesNamesWithoutTheirColon) {
  ScaffoldGraph graph = ReadText(
      "junk before\nContig0 1 2 +\nSCAFFOLD:   S1   1234\nContig5:\t1\t10\t+\n\n\t\n"
      "Contig6:\t+20\t30\t- extra\n:\t40\t50\t+\n");
  ASSERT_EQ(graph.size(), 1u);
  EXPECT_EQ(graph[0].mName, "S1");
  EXPECT_EQ(graph[0].mSize, 1234);
  EXPECT_EQ(Names(graph[0]), "[Contig5][Contig6][]");
  EXPECT_EQ(graph[0][1].mStart, 20);
  EXPECT_EQ(graph[0][1].mEnd, 30);
  EXPECT_EQ(graph[0][1].mOrientation, '-');
  EXPECT_EQ(graph.mContigIndex["Contig5"], 0);
}

// A contig line without its ':' would lose the last character of its name
// and could name another contig; a header without its ':' would leave the
// whole file skipped. Each is refused, naming the line.
TEST(ScaffoldGraphRead, RefusesLinesThatAreNoContigLineAndGraphsWithoutContigs) {
  const std::string expected = ": line 3: expected a contig line (NAME: START END ORIENTATION); ";
  const std::string header = "SCAFFOLD:\tS1\t400\nContig1:\t1\t150\t+\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {header + "Contig137\t1\t1404\t+\n", expected + "the name 'Contig137' does not end in ':'."},
      {header + "SCAFFOLD\tS2\t110\n", expected + "the name 'SCAFFOLD' does not end in ':'."},
      {header + "Contig2:\t251\t380\n", expected + "the line holds only 3 fields."},
      {header + "Contig2:\n", expected + "the line holds only 1 field."},
      {header + "Contig2:\tabc\t380\t-\n", expected + "the start 'abc' is not an integer."},
      {header + "Contig2:\t251\t380-\t-", expected + "the end '380-' is not an integer."},
      {header + "Contig2:\t251\t3.8e2\t-\n", expected + "the end '3.8e2' is not an integer."},
      // Only '-' reverses a contig, so any other orientation would write it forward.
      {header + "Contig2:\t251\t380\tR\n", expected + "the orientation 'R' is not + or -."},
      {header + "Contig2:\t251\t380\tminus\n", expected + "the orientation 'minus' is not + or -."},
      {header + "Contig2:\t251\t380\t-strand\n", expected + "the orientation '-strand' is not + or -."},
      // A span that runs backwards; a span of one base (end equal to start)
      // and an empty one (end one below the start) are read.
      {header + "Contig2:\t380\t251\t-\n", expected + "the end '251' is below the start '380'."},
      {header + "Contig2:\t7\t7\t+\nContig3:\t1\t-5\t+\n",
       ": line 4: expected a contig line (NAME: START END ORIENTATION); the end '-5' is below the start '1'."},
      {header + "Contig2:\t7\t6\t+\nContig3:\t7\t5\t+\n",
       ": line 4: expected a contig line (NAME: START END ORIENTATION); the end '5' is below the start '7'."},
      // No header line: every line is skipped.
      {"SCAFFOLD\tS1\t400\nContig1:\t1\t150\t+\n", " holds no scaffold."},
      {"", " holds no scaffold."},
      {"A: 1 2 +\nx name 42", " holds no scaffold."},
      // Headers without contig lines.
      {"# graph\nSCAFFOLD: S1 5\n\nSCAFFOLD: S2 7\n", " holds no scaffold."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.first);
    std::istringstream in(c.first);
    ScaffoldGraph graph;
    try {
      graph.Read(in);
      ADD_FAILURE() << "read";
    } catch (const InputRefused &refused) {
      EXPECT_EQ(refused.what(), c.second);
    }
  }
}

// A graph whose first header was lost skips its first scaffold's contig lines:
// the reader counts the skipped lines that read as contig lines.
TEST(ScaffoldGraphRead, CountsSkippedLinesThatReadAsContigLines) {
  struct Case {
    const char *text;
    long long count;
    size_t firstLine;
  };
  const Case cases[] = {
      {"# made by hand\nSCAFFOLD: S1 5\nA: 1 2 +\n", 0, 0},
      {"Contig0 1 2 +\nA: 1 2 R\nA: 3 1 +\n\nSCAFFOLD: S1 5\nA: 1 2 +\n", 0, 0},
      {"note\nA: 1 2 +\n\nB: 3 4 -\nSCAFFOLD: S1 5\nC: 1 2 +\nD: 3 4 +\n", 2, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    ScaffoldGraph graph;
    SkippedContigLines skipped;
    graph.Read(in, &skipped);
    EXPECT_EQ(skipped.count, c.count);
    EXPECT_EQ(skipped.firstLine, c.firstLine);
    EXPECT_EQ(graph.size(), 1u);
  }
}

TEST(ScaffoldGraphRead, HeaderLinesAtTheEnd) {
  struct Case {
    const char *text;
    size_t scaffolds;
    const char *lastName;
    int lastSize;
    size_t lastContigs;
  };
  const Case cases[] = {
      // A final header followed by a newline opens an empty scaffold.
      {"SCAFFOLD: S1 5\nA: 1 2 +\nSCAFFOLD: S2 7\n", 2, "S2", 7, 0},
      // A final header without a newline starts nothing; the scaffold before it stays.
      {"SCAFFOLD: S1 5\nA: 1 2 +\nSCAFFOLD: S2 7", 1, "S1", 5, 1},
      // A header without a size reads size 0.
      {"SCAFFOLD: S9\nB: 3 4 -\n", 1, "S9", 0, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    ScaffoldGraph graph = ReadText(c.text);
    ASSERT_EQ(graph.size(), c.scaffolds);
    EXPECT_EQ(graph.back().mName, c.lastName);
    EXPECT_EQ(graph.back().mSize, c.lastSize);
    EXPECT_EQ(graph.back().size(), c.lastContigs);
  }
}

TEST(ScaffoldGraphRead, LongLinesAreReadWhole) {
  const std::string name(400000, 'c');
  ScaffoldGraph graph = ReadText("SCAFFOLD: S1 5\n" + name + ": 1 2 +\nB: 3 4 -\n");
  ASSERT_EQ(graph.size(), 1u);
  ASSERT_EQ(graph[0].size(), 2u);
  EXPECT_EQ(graph[0][0].mName, std::string(399999, 'c') + "c");
  EXPECT_EQ(graph[0][1].mName, "B");
}

TEST(ScaffoldWrite, ShiftsToOneBasedAndSetsTheSizeFromTheLastContig) {
  ScaffoldGraph graph = ReadText("SCAFFOLD: S7 1\nContig12: 0 4119 +\nContig3: 4170 8999 -\n");
  std::ostringstream out;
  graph[0].Write(out);
  EXPECT_EQ(out.str(),
            "SCAFFOLD:\tS7\t9000\nContig12:\t1\t4120\t+\nContig3:\t4171\t9000\t-\n");
  Scaffold empty;
  empty.mName = "nothing";
  std::ostringstream none;
  empty.Write(none);
  EXPECT_EQ(none.str(), "");
}

// A contig that quality trimming leaves without bases is written with its end
// one below its start; the layout reads back as written, at the int range's
// ends too (a start beyond it is held at 2147483647).
TEST(ScaffoldGraphRead, EmptySpansReadBack) {
  ScaffoldGraph built = ReadText("SCAFFOLD: S1 1\nA: 0 -1 +\nB: 100 249 -\nC: 300 299 +\n");
  std::ostringstream written;
  built[0].Write(written);
  EXPECT_EQ(written.str(), "SCAFFOLD:\tS1\t300\nA:\t1\t0\t+\nB:\t101\t250\t-\nC:\t301\t300\t+\n");
  ScaffoldGraph graph =
      ReadText(written.str() + "D: -2147483648 -2147483648 +\nE: 99999999999 2147483646 -\n");
  ASSERT_EQ(graph.size(), 1u);
  EXPECT_EQ(Names(graph[0]), "[A][B][C][D][E]");
  EXPECT_EQ(graph[0][2].mStart, 301);
  EXPECT_EQ(graph[0][2].mEnd, 300);
  EXPECT_EQ(graph[0][4].mStart, 2147483647);
  EXPECT_EQ(graph[0][4].mEnd, 2147483646);
}
