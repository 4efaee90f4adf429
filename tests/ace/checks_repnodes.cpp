// Contig names from a rep-node graph file.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "ContigEvalUtils.h"

namespace {

std::set<std::string> Sorted(const StringSet &names) { return std::set<std::string>(names.begin(), names.end()); }

// The fixture's last line has no newline and must still count.
TEST(Checks, RepNodeNameRules) {
  const std::string path = std::string(TEST_FIXTURES) + "/checks_repnodes.txt";
  StringSet names;
  names.insert("Earlier");
  testing::internal::CaptureStdout();
  GetProblemContigs(path, names);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Reading problem contigs from " + path + "...\n"
            "Adding Contig12 to problem contigs list.\n"
            "Adding Contig12 to problem contigs list.\n"
            "Adding 7Rep to problem contigs list.\n"
            "Adding Contig5right to problem contigs list.\n"
            "Adding Contig12 to problem contigs list.\n");
  EXPECT_EQ(Sorted(names), (std::set<std::string>{"Earlier", "Contig12", "7Rep", "Contig5right"}));
}

TEST(Checks, RepNodeLongLineIsReadWhole) {
  char path[] = "/tmp/checks_repnodes_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    std::ofstream out(path);
    out << std::string(600000, 'x') << " Rep_node: LongLine_left\nRep_node: After\n";
  }
  StringSet names;
  testing::internal::CaptureStdout();
  GetProblemContigs(path, names);
  testing::internal::GetCapturedStdout();
  std::remove(path);
  EXPECT_EQ(Sorted(names), (std::set<std::string>{"LongLine", "After"}));
}

TEST(Checks, RepNodeFileMissingEndsWithStatus1) {
  StringSet names;
  EXPECT_EXIT(GetProblemContigs("/nonexistent/graph.txt", names), testing::ExitedWithCode(1),
              "^Unable to open /nonexistent/graph.txt\n$");
}

}  // namespace
