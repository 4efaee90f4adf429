// Contig names from a rep-node graph file.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "ContigEvalUtils.h"

namespace {

std::set<std::string> Names(const std::vector<RepNode> &nodes) {
  std::set<std::string> names;
  for (const RepNode &node : nodes) names.insert(node.contig);
  return names;
}

// The rep nodes ReadRepNodes finds in a file holding `text` (its progress
// lines dropped); the read must succeed.
std::vector<RepNode> RepNodesOf(const std::string &text) {
  char path[] = "/tmp/checks_repnodes_XXXXXX";
  int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  close(fd);
  {
    std::ofstream out(path);
    out << text;
  }
  std::vector<RepNode> nodes;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(ReadRepNodes(path, nodes));
  testing::internal::GetCapturedStdout();
  std::remove(path);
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

// A file that cannot be opened or read is reported to the caller.
TEST(Checks, RepNodeFileMissingOrUnreadableIsReported) {
  std::vector<RepNode> nodes;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ReadRepNodes("/nonexistent/graph.txt", nodes));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to open /nonexistent/graph.txt\n");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ReadRepNodes("/tmp", nodes));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: graph file /tmp could not be read.\n");
  EXPECT_TRUE(nodes.empty());
}

}  // namespace
