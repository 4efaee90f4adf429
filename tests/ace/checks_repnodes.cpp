// Contig names from a rep-node graph file.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "ContigEvalUtils.h"
#include "sequence/TestSupport.h"

namespace {

std::set<std::string> Names(const std::vector<RepNode> &nodes) {
  std::set<std::string> names;
  for (const RepNode &node : nodes) names.insert(node.contig);
  return names;
}

// The rep nodes ReadRepNodes finds in a file holding `text` (its progress
// lines dropped); the read must succeed.
std::vector<RepNode> RepNodesOf(const std::string &text, IgnoredRepNodes *ignored = nullptr) {
  ScratchDir dir;
  const std::string path = dir.Path("graph.txt");
  {
    std::ofstream out(path);
    out << text;
  }
  std::vector<RepNode> nodes;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(ReadRepNodes(path, nodes, ignored));
  testing::internal::GetCapturedStdout();
  return nodes;
}

// The fixture's last line has no newline and must still count.
TEST(Checks, RepNodeNameRules) {
  const std::string path = std::string(TEST_FIXTURES) + "/checks_repnodes.txt";
  std::vector<RepNode> nodes(1);
  nodes[0].contig = "Earlier";
  testing::internal::CaptureStdout();
  EXPECT_TRUE(ReadRepNodes(path, nodes));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Adding Contig12 to problem contigs list.\n"
            "Adding Contig12 to problem contigs list.\n"
            "Adding 7Rep to problem contigs list.\n"
            "Adding Contig5right to problem contigs list.\n"
            "Adding Contig12 to problem contigs list.\n");
  EXPECT_EQ(Names(nodes), (std::set<std::string>{"Earlier", "Contig12", "7Rep", "Contig5right"}));
}

TEST(Checks, RepNodeLongLineIsReadWhole) {
  const std::vector<RepNode> nodes =
      RepNodesOf(std::string(600000, 'x') + " Rep_node: LongLine_left\nRep_node: After\n");
  EXPECT_EQ(Names(nodes), (std::set<std::string>{"LongLine", "After"}));
}

// The side words count anywhere on the line; each line is one entry.
TEST(Checks, RepNodeSidesPerLine) {
  const std::vector<RepNode> nodes =
      RepNodesOf("Rep_node: A_left\nx right Rep_node: A\nRep_node: B_x left right\nRep_node: C\n");
  std::vector<std::string> seen;
  for (const RepNode &node : nodes)
    seen.push_back(node.contig + (node.left ? "+L" : "") + (node.right ? "+R" : ""));
  EXPECT_EQ(seen, (std::vector<std::string>{"A+L", "A+R", "B+L+R", "C"}));
}

// The Rep_node lines that name no contig: those the name rule ignores, kept
// by the reader, and those naming a contig the assembly lacks. The warning
// counts both and shows the first in the file.
TEST(Checks, RepNodesNamingNoContigAreWarnedOnce) {
  const std::string path = std::string(TEST_FIXTURES) + "/checks_repnodes.txt";
  std::vector<RepNode> nodes;
  IgnoredRepNodes ignored;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(ReadRepNodes(path, nodes, &ignored));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ignored.count, 1);
  EXPECT_EQ(ignored.first, "Contig_12_left");
  EXPECT_EQ(ignored.nodesBefore, 2u);

  // The assembly's contigs, the ignored lines counted (0: as if the file had
  // none), and the warning as "COUNT:FIRST" ("" for none).
  struct Case {
    std::vector<std::string> contigs;
    long long ignoredCount;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{"Contig12", "7Rep", "Contig5right"}, 1, "1:Contig_12_left"},
      {{"Contig12"}, 1, "3:Contig_12_left"},         // 7Rep comes after the ignored line
      {{"7Rep", "Contig5right"}, 1, "4:Contig12"},   // the first line names no contig
      {{"Contig12", "7Rep"}, 0, "1:Contig5right"},
      {{"Contig12", "7Rep", "Contig5right"}, 0, ""},  // every line names a contig
  };
  for (const Case &c : cases) {
    AceFile ace;
    for (const std::string &name : c.contigs) {
      ace.emplace_back();
      ace.back().mName = name;
    }
    IgnoredRepNodes seen = ignored;
    seen.count = c.ignoredCount;
    testing::internal::CaptureStderr();
    WarnRepNodesNamingNoContig("g.txt", nodes, seen, ace);
    std::string expected;
    if (!c.expected.empty()) {
      const size_t colon = c.expected.find(':');
      expected = "WARNING: " + c.expected.substr(0, colon) +
                 " Rep_node lines of g.txt name no contig of the assembly (first: " +
                 c.expected.substr(colon + 1) + ").\n";
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected) << c.expected;
  }
}

// A graph file that trims nothing as it may be meant: one without a single
// "Rep_node:" line, and lines naming a contig of the assembly (Contig1,
// Contig2) that no line gives a side. Each warning comes once.
TEST(Checks, RepNodeFilesThatTrimNothingAreWarned) {
  AceFile ace;
  for (const char *name : {"Contig1", "Contig2"}) {
    ace.emplace_back();
    ace.back().mName = name;
  }
  const std::string noLine = "WARNING: g.txt holds no Rep_node: line; no contig is trimmed.\n";
  auto withoutSide = [](const char *count, const char *first) {
    return std::string("WARNING: ") + count +
           " Rep_node lines of g.txt name a contig but neither side (first: " + first +
           "); those contigs are not trimmed but rebuilt from their reads, renamed with M appended.\n";
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", noLine},
      {">r1\nACGT\n", noLine},
      {"Rep_node Contig1_left\nrep_node: Contig1_left\nREP_NODE: Contig2_right\n", noLine},
      {"Rep_node: Contig_1_left\n", ""},  // a Rep_node: line; the name-rule warning tells
      {"Rep_node: Contig1_left\nRep_node: Contig2_right\n", ""},
      {"Rep_node:  Contig1_Left \nRep_node: Contig2_x\nRep_node: Contig3\nRep_node: Contig1\n",
       withoutSide("3", "Contig1_Left")},
      // A side from another line trims the contig.
      {"Rep_node: Contig1\nRep_node: Contig2\nRep_node: Contig1_right\n", withoutSide("1", "Contig2")},
  };
  for (const auto &c : cases) {
    IgnoredRepNodes ignored;
    const std::vector<RepNode> nodes = RepNodesOf(c.first, &ignored);
    testing::internal::CaptureStderr();
    WarnNoRepNodeLine("g.txt", nodes, ignored);
    WarnRepNodesWithoutSide("g.txt", nodes, ace);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.second) << c.first;
  }
}

// A file that cannot be opened or read is reported to the caller.
TEST(Checks, RepNodeFileMissingOrUnreadableIsReported) {
  std::vector<RepNode> nodes;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ReadRepNodes("/nonexistent/graph.txt", nodes));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ERROR: Unable to open /nonexistent/graph.txt: No such file or directory.\n");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ReadRepNodes("/tmp", nodes));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: Unable to open /tmp: Is a directory.\n");
  EXPECT_TRUE(nodes.empty());
}

}  // namespace
