// Templates of a real assembler-written ACE file against its true mate table.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AceFile.h"
#include "test_environment.h"

namespace {

// Loads an assembler-written ACE file and checks its template records against a tab-separated
// table of true mate pairs. Each read name is mapped to its contig, then every contig's records
// are built once. A mate pair whose reads share a contig must appear as a paired record. A pair
// split across contigs must link those contigs and show up between them.
const std::string kDir = SharedDataDirectory() + "/mira_lambda/";

TEST(TemplatesLambda, MatePairsAppearAsRecordsAndLinks) {
  REQUIRE_SHARED_DATA();
  AceFile ace;
  // The reader's console output is captured and discarded only to keep the log quiet.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ace.Read(kDir + "lambda_out.ace");
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(ace.size(), 12u);

  // A read name found in two contigs keeps the later index.
  std::map<std::string, int> contigOf;
  for (size_t i = 0; i < ace.size(); i++)
    for (const Sequence &read : ace[i].mReads) contigOf[read.mName] = (int)i;

  std::ifstream mates(kDir + "reads.mates.tsv");
  ASSERT_TRUE(mates.good());
  std::string line;
  std::getline(mates, line);  // header
  int together = 0, apart = 0;
  std::vector<std::set<std::pair<std::string, std::string>>> pairsOf(ace.size());
  std::vector<std::vector<TemplateInfo>> records(ace.size());
  // Building records prints a line for each template that cannot be reduced to a pair, so that
  // output is captured until the loop ends.
  testing::internal::CaptureStdout();
  for (size_t i = 0; i < ace.size(); i++) {
    ace[i].GetTemplateInfo(records[i]);
    for (const TemplateInfo &record : records[i])
      if (record.paired) pairsOf[i].insert({record.leftRead, record.rightRead});
  }
  while (std::getline(mates, line)) {
    std::istringstream fields(line);
    std::string templateName, forward, reverse;
    fields >> templateName >> forward >> reverse;
    // Rows whose reads are not both in the assembly are skipped and counted in neither total.
    if (!contigOf.count(forward) || !contigOf.count(reverse)) continue;
    int a = contigOf[forward], b = contigOf[reverse];
    SCOPED_TRACE(templateName);
    if (a == b) {
      together++;
      // Left and right follow positions, not the table's columns, so either order counts.
      EXPECT_TRUE(pairsOf[a].count({forward, reverse}) || pairsOf[a].count({reverse, forward}));
    } else {
      apart++;
      std::vector<int> sharing;
      ace.GetContigsSharingTemplates(a, sharing);
      EXPECT_NE(std::find(sharing.begin(), sharing.end(), b), sharing.end());
      std::vector<TemplateInfo> found;
      ace.FindTemplatesBetween(a, b, found);
      bool seen = false;
      // Found records come from contig a, where only the forward read lies, so it is the left
      // read.
      for (const TemplateInfo &record : found) seen |= record.leftRead == forward;
      EXPECT_TRUE(seen);
    }
  }
  testing::internal::GetCapturedStdout();
  EXPECT_GT(together, 200);
  EXPECT_GT(apart, 0);
}

}  // namespace
